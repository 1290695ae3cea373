#include "App/FenWarloAppDelegate.h"
#include "Application/Application.h"
#include "Camera/Device.h"
#include "Console/Console.h"
#include "Core/FreedPages.h"
#include "Settings/Settings.h"
#include "UI/Views/Screen.h"
#include "WebView/WebEngine.h"

#include <QApplication>
#include <QIcon>
#include <QJsonObject>
#include <QPixmap>

int main(int argc, char** argv) {
    core::keepFreedPages();
    // Without its settings the app would reach no service and sign with an empty key. Reading
    // them has already logged the one line that names the file and the reason.
    if (!settings::usable()) {
        return 1;
    }
    web::prepareProcess();
    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(true);
    // Windows without a title of their own show the app's name.
    QApplication::setApplicationDisplayName(QStringLiteral("Courier"));
    // Artwork is drawn for the display in use, not for the phone's finer one.
    ui::Screen::setScale(application.devicePixelRatio());
    // The app's own icon on its windows, as on the phone's home screen.
    QApplication::setWindowIcon(QIcon(QPixmap::fromImage(app::Application::icon())));
    // Pages ask for sharing through "share::" links; the web page screen decides on them
    // itself, so the engine must hand them over instead of refusing an unknown scheme.
    web::addAppScheme(QStringLiteral("share"));
    // Without a folder of camera frames this machine has no camera, as a desktop has none.
    const QStringList arguments = QApplication::arguments();
    const qsizetype framesAt = arguments.indexOf(QStringLiteral("--camera-frames"));
    if (framesAt >= 0 &&
        (framesAt + 1 >= arguments.size() ||
         !cam::Device::defaultDevice()->useFrameFolder(arguments.at(framesAt + 1)))) {
        console::log(
            QStringLiteral("--camera-frames: no images in %1").arg(arguments.value(framesAt + 1)));
    }
    QObject::connect(&application, &QCoreApplication::aboutToQuit, &app::Application::shared(),
                     &app::Application::terminate);
    FenWarloAppDelegate delegate;
    delegate.didFinishLaunchingWithOptions(QJsonObject());
    return application.exec();
}

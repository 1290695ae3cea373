#include "App/FenWarloAppDelegate.h"
#include "WebView/WebEngine.h"

#include <QApplication>
#include <QJsonObject>

int main(int argc, char** argv) {
    web::prepareProcess();
    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(true);
    // Windows without a title of their own show the app's name.
    QApplication::setApplicationDisplayName(QStringLiteral("Courier"));
    // Pages ask for sharing through "share::" links; the web page screen decides on them
    // itself, so the engine must hand them over instead of refusing an unknown scheme.
    web::addAppScheme(QStringLiteral("share"));
    FenWarloAppDelegate delegate;
    delegate.didFinishLaunchingWithOptions(QJsonObject());
    return application.exec();
}

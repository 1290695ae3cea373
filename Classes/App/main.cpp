#include "App/FenWarloAppDelegate.h"

#include <QApplication>
#include <QJsonObject>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(true);
    FenWarloAppDelegate delegate;
    delegate.didFinishLaunchingWithOptions(QJsonObject());
    return application.exec();
}

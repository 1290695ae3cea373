#include "WebView/WebEngine.h"

#include <gtest/gtest.h>
#include <QApplication>

int main(int argc, char** argv) {
    // Tests never need a screen; the offscreen platform renders widgets all the same.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // Tests make no noise: players and sounds run silently on the clock alone.
    if (qEnvironmentVariableIsEmpty("KR_AUDIO_OUTPUT")) {
        qputenv("KR_AUDIO_OUTPUT", "none");
    }
    web::prepareProcess();
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    const int result = RUN_ALL_TESTS();
    // Objects handed to deleteLater() in the last test go now, not as leaks at exit.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return result;
}

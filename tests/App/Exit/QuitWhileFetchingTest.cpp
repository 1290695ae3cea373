#include "CannedHttpServer.h"
#include "TestSupport.h"

#include <gtest/gtest.h>
#include <QProcess>
#include <QProcessEnvironment>

namespace {

// The app quits while its socket, its HTTP client, a recording's download and a web image all
// wait on a server, and the server answers every one of them just as the quit is asked for:
// the answers reach the network while the application object goes. No network thread is left
// running once that object has gone, the program ends cleanly (no crash, no sanitizer report),
// nothing reports to the app once it quits, and the shared clients called after the
// application object has gone do nothing. Once the app's own way of quitting, through its
// event loop, and once the test program's, which runs none.
TEST(QuitWhileFetching, NothingIsDeliveredOnceTheApplicationGoes) {
    // A body long enough to keep the network reading through the quit.
    const QByteArray answer = krtest::CannedHttpServer::response(200, QByteArray(1 << 20, 'x'));
    for (const char* mode : {"loop", "return"}) {
        SCOPED_TRACE(mode);
        krtest::CannedHttpServer server{QByteArray()};
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("KR_DATA_ROOT", krtest::tempDir());
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("KR_AUDIO_OUTPUT", "none");
        QProcess child;
        child.setProcessEnvironment(env);
        child.start(QStringLiteral(KR_QUIT_WHILE_FETCHING),
                    {QString::number(server.port()), QString::fromLatin1(mode)});
        QByteArray out;
        QObject::connect(&child, &QProcess::readyReadStandardOutput,
                         [&] { out += child.readAllStandardOutput(); });
        const auto ended = [&] { return child.state() == QProcess::NotRunning; };

        // The handshake, the request, the recording and the image.
        EXPECT_TRUE(krtest::waitUntil([&] { return server.requests() == 4 || ended(); }))
            << server.requests();
        child.write("quit\n");
        EXPECT_TRUE(krtest::waitUntil([&] { return out.contains("quitting\n") || ended(); }));
        server.answerHeld(answer);
        if (!krtest::waitUntil(ended, 60000)) {
            child.kill();
            EXPECT_TRUE(krtest::waitUntil(ended)) << "killed, it still ran";
            ADD_FAILURE() << "the program kept running";
        }
        out += child.readAllStandardOutput();
        const QByteArray err = child.readAllStandardError();
        EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << err.toStdString();
        EXPECT_EQ(child.exitCode(), 0) << err.toStdString();
        EXPECT_FALSE(err.contains("Sanitizer") || err.contains("runtime error"))
            << err.toStdString();
        const qsizetype quitting = out.indexOf("quitting\n");
        ASSERT_GE(quitting, 0) << out.toStdString();
        EXPECT_FALSE(out.mid(quitting).contains("reported")) << out.toStdString();
        EXPECT_TRUE(out.contains("network threads left: 0\n")) << out.toStdString();
        EXPECT_TRUE(out.endsWith("done\n")) << out.toStdString();
        EXPECT_FALSE(out.contains("no recording download")) << out.toStdString();
    }
}

}  // namespace

#include "TestSupport.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>

namespace {

// The courier program as the system starts it, with a settings file it cannot use: it stops
// at once, non-zero, saying on one line which file it was, and never what the file holds.
TEST(ProgramStart, StopsWithOneLineNamingTheSettingsFileItCannotUse) {
    struct Case {
        const char* name;
        QByteArray content;  // null: no file at all
    };
    const Case cases[] = {
        {"missing", QByteArray()},
        {"damaged", R"({"signing":{"defaultSignKey":"s3cret-value"},)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = krtest::tempDir() + "/settings.json";
        if (!c.content.isNull()) {
            QFile out(file);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(c.content);
        }
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("KR_SETTINGS", file);
        env.insert("QT_QPA_PLATFORM", "offscreen");
        QProcess courier;
        courier.setProcessEnvironment(env);
        courier.start(QStringLiteral(KR_COURIER_PROGRAM), {});
        ASSERT_TRUE(courier.waitForStarted(30000)) << courier.errorString().toStdString();
        if (!courier.waitForFinished(30000)) {
            courier.kill();
            courier.waitForFinished();
            FAIL() << "the program kept running";
        }
        EXPECT_EQ(courier.exitStatus(), QProcess::NormalExit);
        EXPECT_NE(courier.exitCode(), 0);
        const QStringList lines =
            QString::fromUtf8(courier.readAllStandardError()).split('\n', Qt::SkipEmptyParts);
        ASSERT_EQ(lines.size(), 1) << lines.join('\n').toStdString();
        EXPECT_TRUE(lines.first().contains(file)) << lines.first().toStdString();
        EXPECT_FALSE(lines.first().contains("s3cret")) << lines.first().toStdString();
    }
}

}  // namespace

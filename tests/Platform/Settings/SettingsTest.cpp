/*
 * Tests where settings are loaded from and how a file that cannot be used is handled. The
 * environment variable KR_SETTINGS names a file; without it a copy built into the program is read.
 * Settings are held for the whole process and change on reload, so each test sets the variable,
 * reloads and then reads.
 */
#include "Console/Console.h"
#include "KrBuildPaths.h"
#include "Settings/Settings.h"
#include "TestSupport.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QJsonDocument>

namespace {

class SettingsTest : public ::testing::Test {
protected:
    void TearDown() override {
        // The variable must be gone before the reload, or the next test would start with this
        // one's file.
        qunsetenv("KR_SETTINGS");
        settings::reload();
    }
    QString write(const QByteArray& content) {
        const QString file = krtest::tempDir() + "/settings.json";
        QFile f(file);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        // The file is closed when f leaves scope, so the content is on disk before the caller
        // reloads.
        f.write(content);
        return file;
    }
};

TEST_F(SettingsTest, ProjectDefaultsPointAtTheLocalService) {
    settings::reload();
    EXPECT_TRUE(settings::text("server.actionBase").endsWith("actions/"));
    EXPECT_TRUE(settings::text("server.apiBase").startsWith("http://127.0.0.1:"));
    EXPECT_EQ(settings::text("signing.defaultSignKey").size(), 22);
}

TEST_F(SettingsTest, WithoutANamedFileTheBuiltInCopyOfTheCheckoutsFileIsUsed) {
    qunsetenv("KR_SETTINGS");
    settings::reload();
    EXPECT_TRUE(settings::usable());
    EXPECT_TRUE(settings::path().startsWith(":/")) << "carried inside the program";
    QFile checkout(QStringLiteral(KR_SOURCE_DIR "/config/settings.json"));
    ASSERT_TRUE(checkout.open(QIODevice::ReadOnly));
    const QJsonObject expected = QJsonDocument::fromJson(checkout.readAll()).object();
    // A checkout file that failed to parse would give an empty object, and two empty objects would
    // compare equal below.
    ASSERT_FALSE(expected.isEmpty());
    EXPECT_EQ(settings::all(), expected);
}

TEST_F(SettingsTest, EnvironmentNamesAnotherFile) {
    qputenv("KR_SETTINGS", write(R"({"server":{"apiBase":"https://api.example.test/"}})").toUtf8());
    settings::reload();
    EXPECT_TRUE(settings::usable());
    EXPECT_EQ(settings::text("server.apiBase"), "https://api.example.test/");
    EXPECT_EQ(settings::text("server.missing", "none"), "none");
    // Going a step further into a value that is text gives undefined.
    EXPECT_TRUE(settings::value("server.apiBase.deeper").isUndefined());
}

TEST_F(SettingsTest, DamagedFileNeverLeaksItsTextToTheLog) {
    console::Capture log;
    // The outer closing brace is absent, so parsing fails after the key has already been read.
    qputenv("KR_SETTINGS", write(R"({"signing":{"defaultSignKey":"s3cret-value"})").toUtf8());
    settings::reload();
    EXPECT_TRUE(settings::all().isEmpty());
    ASSERT_EQ(log.lines().size(), 1);
    EXPECT_FALSE(log.contains("s3cret-value"));
}

// A named file that cannot serve leaves no half-read values and one line that says which
// file it was.
TEST_F(SettingsTest, NamedFileThatCannotServeIsReportedByName) {
    struct Case {
        const char* name;
        QByteArray content;  // null: no file at all
        const char* reason;
    };
    // A literal "" makes an empty array that is not null, so the second case writes an empty file
    // and only the first names one that does not exist. The last case is valid JSON with the wrong
    // top level and has its own reason.
    const Case cases[] = {
        {"missing", QByteArray(), "cannot read"},
        {"empty", "", "damaged"},
        {"cut short", R"({"signing":{"defaultSignKey":"s3cret-value")", "damaged"},
        {"array", R"(["s3cret-value"])", "holds no JSON object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file =
            c.content.isNull() ? krtest::tempDir() + "/absent.json" : write(c.content);
        qputenv("KR_SETTINGS", file.toUtf8());
        // A new capture for each case, opened just before the reload, so the count of one line
        // covers that reload alone.
        console::Capture log;
        settings::reload();
        EXPECT_FALSE(settings::usable());
        EXPECT_TRUE(settings::all().isEmpty());
        EXPECT_EQ(settings::text("signing.defaultSignKey", "none"), "none");
        ASSERT_EQ(log.lines().size(), 1);
        EXPECT_TRUE(log.lines().first().contains(file)) << log.lines().first().toStdString();
        EXPECT_TRUE(log.lines().first().contains(c.reason)) << log.lines().first().toStdString();
        EXPECT_FALSE(log.contains("s3cret")) << log.lines().first().toStdString();
    }
}

}  // namespace

#include "Console/Console.h"
#include "Settings/Settings.h"
#include "TestSupport.h"

#include <gtest/gtest.h>
#include <QFile>

namespace {

class SettingsTest : public ::testing::Test {
protected:
    void TearDown() override {
        qunsetenv("KR_SETTINGS");
        settings::reload();
    }
    QString write(const QByteArray& content) {
        const QString file = krtest::tempDir() + "/settings.json";
        QFile f(file);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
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

TEST_F(SettingsTest, EnvironmentNamesAnotherFile) {
    qputenv("KR_SETTINGS", write(R"({"server":{"apiBase":"https://api.example.test/"}})").toUtf8());
    settings::reload();
    EXPECT_EQ(settings::text("server.apiBase"), "https://api.example.test/");
    EXPECT_EQ(settings::text("server.missing", "none"), "none");
    EXPECT_TRUE(settings::value("server.apiBase.deeper").isUndefined());
}

TEST_F(SettingsTest, DamagedFileNeverLeaksItsTextToTheLog) {
    console::Capture log;
    qputenv("KR_SETTINGS", write(R"({"signing":{"defaultSignKey":"s3cret-value"})").toUtf8());
    settings::reload();
    EXPECT_TRUE(settings::all().isEmpty());
    ASSERT_EQ(log.lines().size(), 1);
    EXPECT_FALSE(log.contains("s3cret-value"));
}

}  // namespace

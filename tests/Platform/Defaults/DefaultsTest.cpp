/*
 * Tests the key-value store behind defaults:: together with the property list file it keeps. The
 * store answers from memory while the file is what lasts, so the tests look at both sides:
 * defaults::value shows what this launch sees, onDisk what the next one would find, and
 * defaults::reload forces a fresh read. Each test works under its own data root, and the later
 * ones make writes fail or plant damaged files to see what survives.
 */
#include "Console/Console.h"
#include "Defaults/Defaults.h"
#include "Defaults/PlistFile.h"
#include "Files/Files.h"
#include "TestSupport.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>

namespace {

class DefaultsTest : public ::testing::Test {
protected:
    void SetUp() override { files::setDataRoot(krtest::tempDir()); }
    void TearDown() override { files::setDataRoot(QString()); }

    // A file that cannot be opened gives the same empty result as one with no content.
    static QByteArray fileBytes(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // What a new launch would read from disk.
    static QJsonObject onDisk() {
        // Goes past the values in memory and parses the file itself. A root that is no dictionary
        // turns into an empty object.
        return defaults::readPlist(defaults::path(), QJsonValue::Object).value.toObject();
    }
};

TEST_F(DefaultsTest, ValuesSurviveANewLaunch) {
    struct Case {
        const char* key;
        QJsonValue stored;
        QJsonValue readBack;
    } cases[] = {
        {"text", QStringLiteral("寄件地址: 上海 <&>"), QStringLiteral("寄件地址: 上海 <&>")},
        {"empty text", QString(QLatin1String("")), QString(QLatin1String(""))},
        {"negative", qint64(-1), qint64(-1)},
        {"beyond a double", qint64(9007199254740993LL), qint64(9007199254740993LL)},
        {"real", 2.5, 2.5},
        {"true", true, true},
        {"false", false, false},
        {"dictionary", QJsonObject{{"nNum", 3}, {"list", QJsonArray{"a", 1, QJsonObject{}}}},
         QJsonObject{{"nNum", 3}, {"list", QJsonArray{"a", 1, QJsonObject{}}}}},
        {"nulls inside are left out", QJsonObject{{"a", QJsonValue::Null}, {"b", 1}},
         QJsonObject{{"b", 1}}},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(defaults::setValue(c.key, c.stored)) << c.key;
    }
    // Without this the second loop could be answered from memory and would prove nothing about the
    // file.
    defaults::reload();
    for (const Case& c : cases) {
        const QJsonValue v = defaults::value(c.key);
        EXPECT_EQ(v, c.readBack) << c.key;
        if (c.readBack.isDouble()) {
            // Catches lost digits in large integers: 9007199254740993 is 2^53 + 1 and would come
            // back from a double as 9007199254740992. For 2.5, which is no integer, both sides
            // give the fallback -7.
            EXPECT_EQ(v.toInteger(-7), c.readBack.toInteger(-7)) << c.key;
        }
    }
}

TEST_F(DefaultsTest, EveryWriteReachesAPrivateXmlFileAtOnce) {
    ASSERT_TRUE(defaults::setValue("a", 1));
    ASSERT_TRUE(defaults::setValue("b", "x"));
    EXPECT_EQ(onDisk(), (QJsonObject{{"a", 1}, {"b", "x"}}));
    EXPECT_TRUE(fileBytes(defaults::path()).startsWith("<?xml"));
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(defaults::path()).constData(), &info), 0);
    // The mask drops the file type bits; what remains must be read and write for the owner alone.
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    EXPECT_TRUE(defaults::remove("a"));
    EXPECT_TRUE(defaults::setValue("b", QJsonValue::Null));  // a null removes the key
    // Removing a key that does not exist counts as success.
    EXPECT_TRUE(defaults::remove("never there"));
    EXPECT_EQ(onDisk(), QJsonObject());
    EXPECT_TRUE(defaults::value("a").isUndefined());
}

TEST_F(DefaultsTest, OnlyAChangeWritesTheFileAndSeveralValuesGoInOneWrite) {
    ASSERT_TRUE(defaults::setValues({{"everLaunched", true}, {"firstLaunched", true}}));
    EXPECT_EQ(onDisk(), (QJsonObject{{"everLaunched", true}, {"firstLaunched", true}}));
    // A marker only the file holds shows whether the next calls rewrite it.
    ASSERT_TRUE(defaults::writePlist(
        defaults::path(),
        QJsonObject{{"everLaunched", true}, {"firstLaunched", true}, {"marker", 1}}));
    // The store's memory knows nothing of the marker, so any write from here on would replace the
    // file and lose it.
    EXPECT_TRUE(defaults::setValue("firstLaunched", true));
    // A null for a key that is not there changes nothing either, so the whole batch is no reason
    // to write.
    EXPECT_TRUE(defaults::setValues({{"everLaunched", true}, {"absent", QJsonValue::Null}}));
    EXPECT_TRUE(defaults::remove("absent"));
    EXPECT_EQ(onDisk().value("marker"), 1) << "an unchanged value rewrote the file";
    // A real change does write, and the marker disappears with it, which shows that the check
    // above could have failed.
    EXPECT_TRUE(defaults::setValue("firstLaunched", false));
    EXPECT_EQ(onDisk(), (QJsonObject{{"everLaunched", true}, {"firstLaunched", false}}));
}

TEST_F(DefaultsTest, InterruptedWriteLeavesThePreviousFileAndIsRetried) {
    ASSERT_TRUE(defaults::setValue("odd", "SF1001"));
    {
        // Writes fail until this scope ends; the capture beside it collects what the store logs
        // meanwhile.
        files::InterruptWritesScope interrupted;
        console::Capture log;
        EXPECT_FALSE(defaults::setValue("odd", "SF1002"));
        EXPECT_FALSE(defaults::synchronize());
        EXPECT_TRUE(log.contains("cannot write"));
        EXPECT_EQ(onDisk(), (QJsonObject{{"odd", "SF1001"}}));
        // This launch still sees what it wrote.
        EXPECT_EQ(defaults::value("odd"), "SF1002");
    }
    // No value is set again here: SF1002 stayed in memory after the failed write, and this call
    // alone brings it to the file.
    EXPECT_TRUE(defaults::synchronize());
    EXPECT_EQ(onDisk(), (QJsonObject{{"odd", "SF1002"}}));
}

TEST_F(DefaultsTest, DamagedFileIsMovedAsideAndReported) {
    const struct Case {
        const char* name;
        QByteArray content;
    } cases[] = {
        {"cut short", "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>a</key><str"},
        {"not a property list", "\x01garbage\xff"},
        {"empty file", ""},
        {"an array, not a dictionary",
         "<?xml version=\"1.0\"?><plist version=\"1.0\"><array>"
         "<string>a</string></array></plist>"},
    };
    for (const Case& c : cases) {
        // A new root for each case, so the one file set aside that is counted below can only be
        // its own.
        files::setDataRoot(krtest::tempDir());
        // The new root may lack the store's directory, and QFile does not create directories.
        QDir().mkpath(QFileInfo(defaults::path()).absolutePath());
        QFile file(defaults::path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.content);
        // Brings the buffered bytes to the file before the store reads it.
        file.close();

        console::Capture log;
        // This first read is what meets the damage, so the capture has to be in place before it.
        EXPECT_TRUE(defaults::value("a").isUndefined()) << c.name;
        EXPECT_TRUE(log.contains("damaged")) << c.name;
        const QStringList aside = QDir(QFileInfo(defaults::path()).absolutePath())
                                      .entryList({"UserDefaults.plist.damaged-*"}, QDir::Files);
        // Ends the test when nothing was set aside, since aside.first() below needs an entry.
        ASSERT_EQ(aside.size(), 1) << c.name;

        // New values go to a fresh file; the damaged one keeps what it held.
        EXPECT_TRUE(defaults::setValue("a", 1)) << c.name;
        EXPECT_EQ(onDisk(), (QJsonObject{{"a", 1}})) << c.name;
        EXPECT_EQ(fileBytes(QFileInfo(defaults::path()).absolutePath() + '/' + aside.first()),
                  c.content)
            << c.name;
    }
}

}  // namespace

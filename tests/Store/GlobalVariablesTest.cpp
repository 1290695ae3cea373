/*
 * Checks what the app keeps between launches: lists in plist files in the documents folder, and
 * small values in the defaults. The tests follow a list through writing, interrupted writing,
 * damage and deletion, and then the logout, which clears several stores at once and must spare
 * some others. Every test starts on an empty data root. The scan list in memory hangs on a shared
 * instance that outlives the test, so TearDown resets it by hand.
 */
#include "Console/Console.h"
#include "Defaults/Defaults.h"
#include "Files/Files.h"
#include "Store/KRGlobalVariables.h"
#include "TestSupport.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>

namespace {

using Globals = KRGlobalVariables;

// The type is a number and the time a text; the stored list has to keep them apart.
QJsonObject scan(int type, const char* odd, const char* time) {
    return {{"type", type}, {"odd", odd}, {"time", time}};
}

QString documentFile(const char* name) {
    return files::documentsDirectory() + '/' + name;
}

// A failed open ends this helper and marks the test as failed, but the test itself goes on. The
// bytes are flushed when f closes at the end of the scope.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

class GlobalVariablesTest : public ::testing::Test {
protected:
    void SetUp() override { files::setDataRoot(krtest::tempDir()); }
    void TearDown() override {
        files::setDataRoot(QString());
        Globals::sharedInstance().arrayScanNumber.reset();
    }
};

TEST_F(GlobalVariablesTest, ScanListRoundTrip) {
    // A list never written reads as empty.
    EXPECT_EQ(Globals::localScanNumberList(), QJsonArray());

    const QJsonArray scans{scan(1, "SF1234567890", "1772415000000"),
                           scan(3, "YT9876543210", "1772415001234")};
    ASSERT_TRUE(Globals::setLocalScanNumberList(scans));
    EXPECT_EQ(Globals::localScanNumberList(), scans);
    EXPECT_TRUE(Globals::localScanNumberList().at(0).toObject().value("type").isDouble());

    QFile file(documentFile("SCAN_PELK_NUMBER_PLIST.plist"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray xml = file.readAll();
    // Fixes the form on disk, an XML property list with its key names, which the round trip alone
    // would not show.
    EXPECT_TRUE(xml.startsWith("<?xml"));
    EXPECT_TRUE(xml.contains("<array>"));
    EXPECT_TRUE(xml.contains("<key>odd</key>"));

    ASSERT_TRUE(Globals::setLocalScanNumberList({}));
    EXPECT_EQ(Globals::localScanNumberList(), QJsonArray());
    // Storing an empty list keeps the file; only deleting the list removes it.
    EXPECT_TRUE(QFile::exists(documentFile("SCAN_PELK_NUMBER_PLIST.plist")));
}

TEST_F(GlobalVariablesTest, InterruptedScanWriteKeepsThePreviousList) {
    const QJsonArray before{scan(1, "SF1", "1000"), scan(1, "SF2", "2000")};
    ASSERT_TRUE(Globals::setLocalScanNumberList(before));
    {
        // Writes fail as long as this scope lives. It closes before the checks below, whose last
        // write has to succeed.
        files::InterruptWritesScope interrupted;
        console::Capture log;
        QJsonArray more = before;
        more.append(scan(2, "SF3", "3000"));
        EXPECT_FALSE(Globals::setLocalScanNumberList(more));
        EXPECT_TRUE(log.contains("SCAN_PELK_NUMBER_PLIST.plist"));
    }
    // The half-written temporary file is ignored; the full previous list is read.
    EXPECT_EQ(Globals::localScanNumberList(), before);
    // What the broken write left behind does not hinder the next one.
    EXPECT_TRUE(Globals::setLocalScanNumberList({scan(2, "SF3", "3000")}));
    EXPECT_EQ(Globals::localScanNumberList(), QJsonArray{scan(2, "SF3", "3000")});
}

TEST_F(GlobalVariablesTest, DamagedListIsSetAsideNotOverwritten) {
    // Cut off in the middle: dict, array and plist are opened and never closed.
    writeFile(documentFile("SCAN_PELK_NUMBER_PLIST.plist"),
              "<?xml version=\"1.0\"?><plist><array><dict>");
    console::Capture log;
    EXPECT_EQ(Globals::localScanNumberList(), QJsonArray());
    EXPECT_TRUE(log.contains("damaged"));
    // The name pattern finds the copy set aside; exactly one is expected from one read.
    EXPECT_EQ(QDir(files::documentsDirectory())
                  .entryList({"SCAN_PELK_NUMBER_PLIST.plist.damaged-*"}, QDir::Files)
                  .size(),
              1);
    EXPECT_EQ(Globals::oldCallVoiceMouldPlists(), QJsonArray());
}

TEST_F(GlobalVariablesTest, RedBubbleDefaults) {
    EXPECT_EQ(Globals::getRedBubbleLastTime(), QString(""));
    // QString counts a null text and an empty one as equal, so the line above cannot tell them
    // apart; this one can.
    EXPECT_FALSE(Globals::getRedBubbleLastTime().isNull());
    EXPECT_EQ(Globals::getRedBubbleResult(), QJsonObject());

    // The rows build on each other, as the stored time only moves forward. After 2000, both 1000
    // and 2000 again are turned down, 3000 is taken, and an empty time leaves 3000 in place.
    const struct Case {
        const char* time;
        bool stored;
        const char* after;
    } cases[] = {
        {"2000", true, "2000"}, {"1000", false, "2000"}, {"2000", false, "2000"},
        {"3000", true, "3000"}, {"", false, "3000"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Globals::configRedBubbleLastTime(c.time), c.stored) << c.time;
        EXPECT_EQ(Globals::getRedBubbleLastTime(), c.after) << c.time;
    }
    EXPECT_TRUE(Globals::configRedBubbleResult({{"nNum", 3}}));
    // Drops what is held in memory, so that the values below come from storage.
    defaults::reload();
    EXPECT_EQ(Globals::getRedBubbleResult().value("nNum"), 3);
    EXPECT_EQ(Globals::getRedBubbleLastTime(), "3000");
    EXPECT_TRUE(Globals::deleteRedBubbleResultKey());
    EXPECT_TRUE(Globals::deleteRedBubbleLastTimeKey());
    EXPECT_EQ(Globals::getRedBubbleResult(), QJsonObject());
    // 1 is below the 3000 stored before, yet it is taken: deleting the key also forgot the limit.
    EXPECT_TRUE(Globals::configRedBubbleLastTime("1"));
}

// A list deleted takes the temporary files of its interrupted writes with it; the other
// lists, the files set aside and anything else in the folder stay.
TEST_F(GlobalVariablesTest, DeletedListTakesTheLeftoversOfItsInterruptedWrites) {
    struct Case {
        const char* name;
        const char* list;
        bool (*remove)();
    };
    // Logout runs through the same check as the single deletions, here by way of the scan list.
    const Case cases[] = {
        {"scan list", "SCAN_PELK_NUMBER_PLIST.plist", &Globals::deleteLocalScanNumberList},
        {"notification list", "NOTIFICATION_MESSAGE_PLIST.plist",
         &Globals::deleteOldNotificationMesageLists},
        {"voice-template list", "CALL_VOICE_MOULD_PLIST.plist",
         &Globals::deleteOldCallVoiceMouldPlists},
        {"logout", "SCAN_PELK_NUMBER_PLIST.plist", &Globals::deleteUserDefaults},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new root for each case, so that files of the one before do not count.
        files::setDataRoot(krtest::tempDir());
        const QString list = QString::fromLatin1(c.list);
        const QStringList leftovers{list + ".tmp-a1B2c3", list + ".tmp-ZZZZZZ"};
        // Near misses on purpose: notes.txt.tmp-a1B2c3 has the ending but another file's name,
        // tmp-a1B2c3 has no list name at all, and the damaged copy has the list's name with a
        // different ending.
        const QStringList unrelated{list + ".damaged-20260301-101010000", "a.wav", "notes.txt",
                                    "notes.txt.tmp-a1B2c3", "tmp-a1B2c3"};
        writeFile(documentFile(c.list), "<plist><array/></plist>");
        for (const QString& name : leftovers + unrelated) {
            writeFile(documentFile(name.toUtf8().constData()), "x");
        }
        c.remove();
        // Of eight files written, the list and its two leftovers must go and these five stay. Both
        // sides are in name order for the comparison.
        QStringList expected = unrelated;
        expected.sort();
        EXPECT_EQ(QDir(files::documentsDirectory()).entryList(QDir::Files, QDir::Name), expected);
    }
}

// What killed writes of the scan list leave is gone once the list is deleted at logout.
TEST_F(GlobalVariablesTest, LogoutLeavesNoTemporaryFileOfKilledWrites) {
    ASSERT_TRUE(Globals::setLocalScanNumberList({scan(1, "SF1", "1000")}));
    {
        files::InterruptWritesScope interrupted;
        console::Capture log;
        for (int i = 0; i < 20; ++i) {
            EXPECT_FALSE(Globals::setLocalScanNumberList({scan(1, "SF2", "2000")}));
        }
    }
    // Twenty failed writes leave twenty files, so each had a name of its own. This also makes sure
    // that the logout below has something to remove.
    ASSERT_EQ(QDir(files::documentsDirectory()).entryList({"*.tmp-*"}, QDir::Files).size(), 20);
    Globals::deleteUserDefaults();
    EXPECT_EQ(QDir(files::documentsDirectory()).entryList(QDir::Files), QStringList());
}

TEST_F(GlobalVariablesTest, LogoutCleanUp) {
    // The second round has nothing stored by the lists: logout must succeed then too.
    for (bool filesPresent : {true, false}) {
        files::setDataRoot(krtest::tempDir());
        if (filesPresent) {
            ASSERT_TRUE(Globals::setLocalScanNumberList({scan(1, "SF1", "1000")}));
            ASSERT_TRUE(Globals::setOldCallVoiceMouldPlists({"a.wav"}));
            writeFile(documentFile("NOTIFICATION_MESSAGE_PLIST.plist"), "x");
            writeFile(documentFile("a.wav"), "RIFF");
            Globals::configRedBubbleLastTime("2000");
            Globals::configRedBubbleResult({{"nNum", 3}});
            // A key apart from the two that configRedBubbleLastTime and configRedBubbleResult
            // fill, despite the similar name; logout must leave it.
            defaults::setValue("Red_Bubble_Time", "1772414400001");
        }
        defaults::setValue("localMainParam", QJsonObject{{"callMoney", 15}});
        Globals::sharedInstance().arrayScanNumber =
            std::make_shared<QJsonArray>(QJsonArray{scan(1, "SF9", "9000")});

        EXPECT_TRUE(Globals::deleteUserDefaults()) << filesPresent;

        // The recording a.wav stays, although the list that names it is deleted.
        EXPECT_EQ(QDir(files::documentsDirectory()).entryList(QDir::Files),
                  filesPresent ? QStringList{"a.wav"} : QStringList{})
            << filesPresent;
        EXPECT_FALSE(Globals::sharedInstance().arrayScanNumber);
        // Shows that the keys are gone from storage too, and not just from memory.
        defaults::reload();
        EXPECT_TRUE(defaults::value("RED_BUBBLE_RESULT_KEY").isUndefined());
        EXPECT_TRUE(defaults::value("RED_BUBBLE_LAST_TIME_KEY").isUndefined());
        // The home screen's unread mark is the courier's own, kept for their next login.
        EXPECT_EQ(defaults::value("Red_Bubble_Time").toString(),
                  filesPresent ? "1772414400001" : "");
        // The main parameters stay through a logout in both rounds.
        EXPECT_FALSE(defaults::value("localMainParam").isUndefined());
    }
}

}  // namespace

/*
 * Downloads voice templates from a local canned HTTP server and checks three results together:
 * what the caller is told, what is written to the documents folder, and which names are listed
 * afterwards. The fixture points the data root at a temporary folder and serves the same template
 * bytes with status 200. Answers supplies the two callbacks and records what they report, so a
 * test starts a download, waits for an entry and then compares. The server's request count tells a
 * real fetch from a call answered without one.
 */
#include "CannedHttpServer.h"
#include "Console/Console.h"
#include "Files/Files.h"
#include "QtPrinters.h"
#include "Store/KRGlobalVariables.h"
#include "TestSupport.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QJsonArray>

namespace {

using Globals = KRGlobalVariables;

const QByteArray kTemplate = QByteArray("#!AMR\n") + QByteArray(500, '\x3c');

// The answers of one voice-template download, in order.
struct Answers {
    // The callback holds a pointer to this object, so an Answers must outlive the download it was
    // passed to.
    Globals::VoiceSuccess success() {
        return [this](const QString& name) { seen.append("success " + name); };
    }
    Globals::VoiceFailure failed() {
        return [this](const KRError& error) {
            seen.append(QStringLiteral("failed %1 %2").arg(error.code()).arg(error.domain()));
        };
    }
    bool waitForOne() {
        return krtest::waitUntil([this] { return !seen.isEmpty(); });
    }
    QStringList seen;
};

// A file that cannot be opened gives "<absent>", which keeps it distinct from an empty file.
QByteArray documentBytes(const QString& name) {
    QFile file(files::documentsDirectory() + '/' + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<absent>");
}

class VoiceTemplateTest : public ::testing::Test {
protected:
    void SetUp() override { files::setDataRoot(krtest::tempDir()); }
    void TearDown() override { files::setDataRoot(QString()); }

    QString address(const char* path) const {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(server.port()).arg(path);
    }

    krtest::CannedHttpServer server{krtest::CannedHttpServer::response(200, kTemplate)};
};

TEST_F(VoiceTemplateTest, FetchedIntoTheDocumentsFolderAndListedWithoutBlockingTheCaller) {
    Answers answers;
    // Only the last part of the given name counts: "../../7.amr" is saved, listed and reported as
    // "7.amr".
    Globals::downloadWithVoiceUrl(address("/moulds/7.amr"), "../../7.amr", answers.success(),
                                  answers.failed());
    EXPECT_TRUE(answers.seen.isEmpty()) << "the caller goes on before the answer";
    ASSERT_TRUE(answers.waitForOne());
    EXPECT_EQ(answers.seen, QStringList{"success 7.amr"});
    EXPECT_EQ(documentBytes("7.amr"), kTemplate);
    EXPECT_FALSE(QFile::exists(files::dataRoot() + "/../7.amr")) << "stays in its folder";
    EXPECT_EQ(Globals::oldCallVoiceMouldPlists(), QJsonArray{"7.amr"});

    // Listed: answered without fetching again.
    answers.seen.clear();
    // The record had to be emptied first, or waitForOne() would return at once on the earlier
    // success.
    Globals::downloadWithVoiceUrl(address("/moulds/7.amr"), "7.amr", answers.success(),
                                  answers.failed());
    EXPECT_TRUE(answers.seen.isEmpty());
    ASSERT_TRUE(answers.waitForOne());
    EXPECT_EQ(answers.seen, QStringList{"success 7.amr"});
    EXPECT_EQ(server.requests(), 1);
}

TEST_F(VoiceTemplateTest, UnusableAddressOrNameIsAFailureWithCode2016) {
    struct Case {
        const char* name;
        QString url;
        QString fileName;
    } cases[] = {
        {"no address", QString(), "7.amr"},
        {"no name", address("/7.amr"), QString()},
        {"name of a folder", address("/7.amr"), "moulds/"},
        {"name of the parent", address("/7.amr"), ".."},
        {"local file", QStringLiteral("file:///etc/hostname"), "7.amr"},
        {"ftp", QStringLiteral("ftp://127.0.0.1/7.amr"), "7.amr"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new record for each case, so that one case's failure cannot satisfy the next one's
        // wait.
        Answers answers;
        Globals::downloadWithVoiceUrl(c.url, c.fileName, answers.success(), answers.failed());
        EXPECT_TRUE(answers.seen.isEmpty());
        ASSERT_TRUE(answers.waitForOne());
        EXPECT_EQ(answers.seen, QStringList{"failed 2016 文件路径有误，请认真检查！"});
    }
    // The two bad-name cases carry a working address of this server, so zero requests shows that
    // the name is checked before anything is fetched.
    EXPECT_EQ(server.requests(), 0);
    EXPECT_EQ(Globals::oldCallVoiceMouldPlists(), QJsonArray());
}

TEST_F(VoiceTemplateTest, TemplateThatCannotBeSavedIsAFailureWithCode2016) {
    // A folder where the file should go.
    ASSERT_TRUE(QDir(files::documentsDirectory()).mkdir("7.amr"));
    Answers answers;
    Globals::downloadWithVoiceUrl(address("/7.amr"), "7.amr", answers.success(), answers.failed());
    ASSERT_TRUE(answers.waitForOne());
    // The code is the same as for an unusable address; only the text tells the two failures apart.
    EXPECT_EQ(answers.seen, QStringList{"failed 2016 保存失败！"});
    EXPECT_EQ(Globals::oldCallVoiceMouldPlists(), QJsonArray());
}

TEST_F(VoiceTemplateTest, FailedFetchIsNotAnsweredAndNothingIsListed) {
    krtest::CannedHttpServer missing(krtest::CannedHttpServer::response(404, "none"));
    console::Capture log;
    Answers answers;
    Globals::downloadWithVoiceUrl(QStringLiteral("http://127.0.0.1:%1/7.amr").arg(missing.port()),
                                  "7.amr", answers.success(), answers.failed());
    // Neither callback runs after a 404, so the log line is the one sign that the fetch has ended.
    ASSERT_TRUE(
        krtest::waitUntil([&] { return log.contains("voice template 7.amr not fetched"); }));
    EXPECT_TRUE(answers.seen.isEmpty());
    EXPECT_EQ(documentBytes("7.amr"), "<absent>");
    EXPECT_EQ(Globals::oldCallVoiceMouldPlists(), QJsonArray());
}

TEST_F(VoiceTemplateTest, FormWithoutAnswersIsNamedByTheAddress) {
    Globals& globals = Globals::sharedInstance();
    globals.downloadWithVoiceUrl(address("/moulds/9.amr"));
    EXPECT_EQ(globals.fileContentName, "9.amr");
    // This form takes no callbacks, so the test polls the list. The file is read straight after,
    // which relies on it being written before its name is listed.
    ASSERT_TRUE(krtest::waitUntil(
        [] { return Globals::oldCallVoiceMouldPlists() == QJsonArray{"9.amr"}; }));
    EXPECT_EQ(documentBytes("9.amr"), kTemplate);

    // Listed already: logged, not fetched again.
    console::Capture log;
    // Another folder but the same last part, "9.amr": listing goes by file name, not by whole
    // address.
    globals.downloadWithVoiceUrl(address("/other/9.amr"));
    EXPECT_TRUE(log.contains("_____fileName : 9.amr"));
    EXPECT_EQ(server.requests(), 1);
}

}  // namespace

/*
 * Runs http::Download against servers on the local machine and checks the error it reports, its
 * progress and the files left on disk. The fixture takes a temporary root and names a nested
 * target folder inside it. Tests connect a Seen recorder before starting a download, run the event
 * loop or the manual clock until an end is recorded, then compare the whole tree below root with
 * the expected one. Success and failure come through the same finished signal, success as a null
 * error. Listing root rather than the folder also shows files that strayed out of the folder and
 * partial ones left over.
 */
#include "CannedHttpServer.h"
#include "Clock/ManualClock.h"
#include "Http/Download.h"
#include "PageServer.h"
#include "QtPrinters.h"
#include "TestSupport.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

using http::Download;

// What a download reported, in order.
struct Seen {
    // The lambdas hold this, so the recorder must stay where it is while the download can still
    // emit. It has to be connected before start, or early signals would be missed.
    explicit Seen(Download& download) {
        QObject::connect(&download, &Download::progress, [this](qint64 received, qint64 total) {
            progress.append({received, total});
        });
        QObject::connect(&download, &Download::finished,
                         [this](const http::Error& error) { errors.append(error); });
    }
    // Ends at the first finished, whatever its outcome: a success appends a null error, so it
    // stops the wait as well. Tests check errors.size() afterwards, because a second report would
    // not show here.
    bool waitForEnd() {
        return krtest::waitUntil([this] { return !errors.isEmpty(); });
    }
    // Received and total bytes, in the order they were emitted.
    QList<QPair<qint64, qint64>> progress;
    // One entry for each finished signal; a null error means the download succeeded.
    QList<http::Error> errors;
};

// The marker keeps a file that cannot be opened apart from an empty one, which reads as an empty
// array.
QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<absent>");
}

// Every file below root, as paths relative to it.
QStringList filesBelow(const QString& root) {
    QStringList out;
    // Hidden entries are included so that a leftover with a leading dot is seen too. QDir sorts by
    // name unless told otherwise, and the tests compare these lists in that order.
    QDir dir(root);
    for (const QFileInfo& info :
         dir.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
        // A directory contributes just the files inside it, not itself. An empty a/b/voice
        // therefore yields an empty list, and "nothing left behind" holds even when the folder has
        // been created.
        if (info.isDir()) {
            for (const QString& inner : filesBelow(info.filePath())) {
                out.append(info.fileName() + '/' + inner);
            }
        } else {
            out.append(info.fileName());
        }
    }
    return out;
}

class DownloadTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = krtest::tempDir();
        // Three levels below root, so that a name such as ../../x, if it were followed, would end
        // at root/a/x, where filesBelow(root) still finds it. SetUp does not create the folder.
        folder = root + "/a/b/voice";
        pages.addPage("/mould.amr", body);
    }

    PageServer pages;
    // 6 bytes of header and 3000 of filling, 3006 in all, which is also the total the progress
    // must reach.
    const QByteArray body = QByteArray("#!AMR\n") + QByteArray(3000, '\x5a');
    QString root;
    QString folder;
};

TEST_F(DownloadTest, SavesTheBodyUnderTheLastComponentOfTheNameInsideTheFolder) {
    // What counts is the part after the last slash or backslash: "/etc/x" and "..\\..\\x" both
    // give x, although a backslash is an ordinary character in a Unix file name.
    struct Case {
        const char* fileName;
        const char* saved;
    } cases[] = {
        {"mould.amr", "mould.amr"}, {"../../x", "x"},           {"/etc/x", "x"},
        {"..\\..\\x", "x"},         {"a/../../x.amr", "x.amr"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fileName);
        // Takes the previous case's file away along with the folder, so the download has to create
        // the whole path itself.
        QDir(root).removeRecursively();
        Download download;
        Seen seen(download);
        download.start(pages.url("/mould.amr"), folder, c.fileName);
        EXPECT_TRUE(download.isRunning());
        ASSERT_TRUE(seen.waitForEnd());
        ASSERT_EQ(seen.errors.size(), 1);
        EXPECT_TRUE(seen.errors[0].isNull()) << seen.errors[0].message.toStdString();
        EXPECT_EQ(filesBelow(root), QStringList{QStringLiteral("a/b/voice/") + c.saved});
        EXPECT_EQ(readFile(folder + '/' + c.saved), body);
        EXPECT_EQ(download.filePath(), folder + '/' + c.saved);
        ASSERT_FALSE(seen.progress.isEmpty());
        // The last progress report must be the complete one, (3006, 3006); how many came before it
        // is left open.
        EXPECT_EQ(seen.progress.last(), (QPair<qint64, qint64>(body.size(), body.size())));
        EXPECT_FALSE(download.isRunning());
    }
}

TEST_F(DownloadTest, RefusedAndFailedDownloadsLeaveTheOldFileAlone) {
    krtest::CannedHttpServer failing(krtest::CannedHttpServer::response(503, "busy"));
    // Refusals of the address or the name carry code 0, HTTP failures the status itself. "../" has
    // nothing after its last slash and "a/.." ends in the parent directory, so neither leaves a
    // name to save under.
    struct Case {
        const char* name;
        QUrl url;
        QString fileName;
        QString domain;
        int code;
    } cases[] = {
        {"file address", QUrl::fromLocalFile("/etc/hostname"), "kept.amr", "http.scheme", 0},
        {"ftp address", QUrl("ftp://127.0.0.1/mould.amr"), "kept.amr", "http.scheme", 0},
        {"no address", QUrl(), "kept.amr", "http.scheme", 0},
        {"name of nothing", pages.url("/mould.amr"), "../", "http.file", 0},
        {"name of the parent", pages.url("/mould.amr"), "a/..", "http.file", 0},
        {"missing page", pages.url("/other.amr"), "kept.amr", "http.status", 404},
        {"server error", QUrl(QStringLiteral("http://127.0.0.1:%1/m").arg(failing.port())),
         "kept.amr", "http.status", 503},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(root).removeRecursively();
        QDir().mkpath(folder);
        // The old file bears the very name most cases would save to, so a download that opened or
        // emptied its target before knowing the outcome would be caught by the content check
        // below.
        QFile old(folder + "/kept.amr");
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
        old.close();
        Download download;
        Seen seen(download);
        download.start(c.url, folder, c.fileName);
        // The event loop has not run since start, so even an address that can be refused without
        // any network traffic must be reported later.
        EXPECT_TRUE(seen.errors.isEmpty()) << "never inside the call";
        ASSERT_TRUE(seen.waitForEnd());
        ASSERT_EQ(seen.errors.size(), 1);
        EXPECT_EQ(seen.errors[0].domain, c.domain);
        EXPECT_EQ(seen.errors[0].code, c.code);
        EXPECT_EQ(filesBelow(root), QStringList{"a/b/voice/kept.amr"});
        EXPECT_EQ(readFile(folder + "/kept.amr"), "old");
    }
}

TEST_F(DownloadTest, AServerThatStopsSendingIsCutOffAfterTheTimeOut) {
    // Set up before the download exists, so that its time-out is measured on the manual clock from
    // the beginning.
    clk::ManualClockScope clock;
    // An empty canned response makes a server that takes the request and never answers.
    krtest::CannedHttpServer hung{QByteArray()};
    Download download;
    download.setTimeoutMs(20000);
    Seen seen(download);
    download.start(QUrl(QStringLiteral("http://127.0.0.1:%1/m").arg(hung.port())), folder, "m");
    // Network traffic does not follow the manual clock, so the request has to arrive in real time
    // before the clock is moved.
    ASSERT_TRUE(krtest::waitUntil([&] { return hung.requests() == 1; }));
    // One millisecond short of the 20000 set above, then the last one: the limit is hit exactly at
    // 20000. No wait follows, so the report must come from within advance().
    clock->advance(19999);
    EXPECT_TRUE(seen.errors.isEmpty());
    clock->advance(1);
    ASSERT_EQ(seen.errors.size(), 1);
    EXPECT_EQ(seen.errors[0].domain, "http.timeout");
    EXPECT_EQ(filesBelow(root), QStringList()) << "nothing left behind";
}

TEST_F(DownloadTest, CancelEndsItWithoutAReportAndALaterStartStillWorks) {
    krtest::CannedHttpServer hung{QByteArray()};
    Download download;
    Seen seen(download);
    download.start(QUrl(QStringLiteral("http://127.0.0.1:%1/m").arg(hung.port())), folder, "m");
    // Cancelling once the server has the request tests a transfer under way; the ftp start below
    // tests a report that is still waiting.
    ASSERT_TRUE(krtest::waitUntil([&] { return hung.requests() == 1; }));
    download.cancel();
    EXPECT_FALSE(download.isRunning());
    EXPECT_EQ(filesBelow(root), QStringList()) << "the partial file is gone";

    // A refusal queued for the loop is cancelled too; the start after it is the one reported.
    download.start(QUrl("ftp://127.0.0.1/m"), folder, "m");
    download.cancel();
    download.start(pages.url("/mould.amr"), folder, "m");
    ASSERT_TRUE(seen.waitForEnd());
    // The same recorder listened to all three starts, so a late report from either cancelled one
    // would raise the count to two.
    ASSERT_EQ(seen.errors.size(), 1) << "only the last start reports";
    EXPECT_TRUE(seen.errors[0].isNull());
    EXPECT_EQ(readFile(folder + "/m"), body);
}

// A response that suggests a name through its Content-Disposition header (none when null).
QByteArray suggesting(const char* disposition, const QByteArray& body) {
    QByteArray head = "HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(body.size());
    // A null pointer leaves the header out, whereas an empty string would still send it with no
    // value.
    if (disposition) {
        head += QByteArray("\r\nContent-Disposition: ") + disposition;
    }
    return head + "\r\nConnection: close\r\n\r\n" + body;
}

TEST_F(DownloadTest, ASuggestedNameIsCutToItsLastComponentOrReplacedByTheFallback) {
    // The suggestion comes from the header if there is one, otherwise from the last part of the
    // address with its percent escapes decoded. An empty filename="" does not fall back to a.wav
    // from the address. When both forms are given, filename* wins over filename.
    struct Case {
        const char* disposition;
        const char* path;
        QString suggested;
        QString saved;
    } cases[] = {
        {nullptr, "/r/call-a.wav", "call-a.wav", "call-a.wav"},
        {nullptr, "/r/%E5%BD%95%E9%9F%B3.wav", QStringLiteral("录音.wav"),
         QStringLiteral("录音.wav")},
        {nullptr, "/r/", "", "fallback.wav"},
        {"attachment; filename=\"../x.wav\"", "/r/a.wav", "../x.wav", "x.wav"},
        {"attachment; filename=\"/tmp/x.wav\"", "/r/a.wav", "/tmp/x.wav", "x.wav"},
        {"attachment; filename=\"..\\\\..\\\\x.wav\"", "/r/a.wav", "..\\..\\x.wav", "x.wav"},
        {"attachment; filename=\"\"", "/r/a.wav", "", "fallback.wav"},
        {"attachment; filename=..", "/r/a.wav", "..", "fallback.wav"},
        {"attachment; filename=plain.wav; size=8", "/r/a.wav", "plain.wav", "plain.wav"},
        {"attachment; filename=\"a;b.wav\"", "/r/a.wav", "a;b.wav", "a;b.wav"},
        {"attachment; filename*=UTF-8''%E5%BD%95.wav; filename=\"x.wav\"", "/r/a.wav",
         QStringLiteral("录.wav"), QStringLiteral("录.wav")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.disposition ? c.disposition : c.path);
        QDir(root).removeRecursively();
        krtest::CannedHttpServer server(suggesting(c.disposition, body));
        Download download;
        Seen seen(download);
        QStringList asked;
        // The callback receives the suggestion uncut, "../x.wav" for example, and the download
        // cuts whatever is returned, so x.wav is saved. fileNameOnly is empty for "" and "..", and
        // those cases take the fallback.
        download.startSuggested(
            QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(server.port()).arg(c.path)), folder,
            [&asked](const QString& suggested) {
                asked << suggested;
                return Download::fileNameOnly(suggested).isEmpty() ? QString("fallback.wav")
                                                                   : suggested;
            });
        ASSERT_TRUE(seen.waitForEnd());
        ASSERT_EQ(seen.errors.size(), 1);
        EXPECT_TRUE(seen.errors[0].isNull()) << seen.errors[0].message.toStdString();
        // A list of exactly one entry: the callback is asked once for each download.
        EXPECT_EQ(asked, QStringList{c.suggested});
        EXPECT_EQ(filesBelow(root), QStringList{"a/b/voice/" + c.saved});
        EXPECT_EQ(download.filePath(), folder + '/' + c.saved);
        EXPECT_EQ(readFile(folder + '/' + c.saved), body);
    }
}

TEST_F(DownloadTest, ASuggestedNameNeverReplacesAFileAlreadyThere) {
    QDir().mkpath(folder);
    QFile old(folder + "/x.wav");
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    // The suggestion is cut to x.wav first, and that is the name already taken in the folder.
    krtest::CannedHttpServer server(suggesting("attachment; filename=\"../x.wav\"", body));
    const QUrl url(QStringLiteral("http://127.0.0.1:%1/r/a.wav").arg(server.port()));
    // Two at once: both find the name taken, and neither takes the other's.
    Download first;
    Download second;
    Seen firstSeen(first);
    Seen secondSeen(second);
    // Without a callback the suggested name is used directly, cut to its last component.
    first.startSuggested(url, folder, nullptr);
    second.startSuggested(url, folder, nullptr);
    ASSERT_TRUE(firstSeen.waitForEnd());
    ASSERT_TRUE(secondSeen.waitForEnd());
    EXPECT_TRUE(firstSeen.errors[0].isNull());
    EXPECT_TRUE(secondSeen.errors[0].isNull());

    EXPECT_EQ(readFile(folder + "/x.wav"), "old");
    QStringList saved{QFileInfo(first.filePath()).fileName(),
                      QFileInfo(second.filePath()).fileName()};
    // Which of the two gets x-2.wav depends on which asks first, so the names are sorted before
    // they are compared.
    saved.sort();
    EXPECT_EQ(saved, (QStringList{"x-2.wav", "x-3.wav"}));
    EXPECT_EQ(readFile(first.filePath()), body);
    EXPECT_EQ(readFile(second.filePath()), body);
    EXPECT_EQ(filesBelow(root),
              (QStringList{"a/b/voice/x-2.wav", "a/b/voice/x-3.wav", "a/b/voice/x.wav"}));
}

TEST_F(DownloadTest, AFailedOrRefusedSuggestedDownloadLeavesNothingBehind) {
    // Announces 5000 bytes, sends 100 and closes. The short body has to count as a transport
    // failure, although the status line said 200.
    const QByteArray cut = "HTTP/1.1 200 OK\r\nContent-Length: 5000\r\nConnection: close\r\n\r\n" +
                           QByteArray(100, 'x');
    krtest::CannedHttpServer cutOff(cut);
    // The reply itself is complete and good; ".." leaves no name and no callback supplies one, so
    // the download fails with http.file.
    krtest::CannedHttpServer named(suggesting("attachment; filename=\"..\"", body));
    struct Case {
        const char* name;
        QUrl url;
        QString domain;
    } cases[] = {
        {"cut body", QUrl(QStringLiteral("http://127.0.0.1:%1/r/a.wav").arg(cutOff.port())),
         "http.transport"},
        {"no usable name", QUrl(QStringLiteral("http://127.0.0.1:%1/r/a.wav").arg(named.port())),
         "http.file"},
        {"missing page", pages.url("/missing.wav"), "http.status"},
        {"file address", QUrl::fromLocalFile("/etc/hostname"), "http.scheme"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(root).removeRecursively();
        Download download;
        Seen seen(download);
        download.startSuggested(c.url, folder, nullptr);
        ASSERT_TRUE(seen.waitForEnd());
        ASSERT_EQ(seen.errors.size(), 1);
        EXPECT_EQ(seen.errors[0].domain, c.domain);
        // Just files are counted, so a folder created for the download may remain.
        EXPECT_TRUE(filesBelow(root).isEmpty()) << filesBelow(root).join(',').toStdString();
    }
}

}  // namespace

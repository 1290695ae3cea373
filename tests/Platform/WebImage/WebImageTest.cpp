/*
 * Loads pictures into image views from a running devservice and checks what each view shows, what
 * stays in memory or on disk, and how a fetch ends. A view gets the placeholder first and the
 * picture once the answer is in; the pixels are compared with the files devservice sends. Data
 * root, memory cache and running fetches belong to the whole process, so the fixture sets them up
 * before each test and waits for the fetches before it gives them back. The time-out follows a
 * manual clock and costs no real waiting.
 */
#include "Clock/ManualClock.h"
#include "DevServiceTest.h"
#include "Files/Files.h"
#include "KrBuildPaths.h"
#include "TestSupport.h"
#include "UI/Views/ImageView.h"
#include "WebImage/WebImage.h"

#include "CannedHttpServer.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <memory>

namespace webimagetest {

// Pictures as devservice serves them from its page folder, and a placeholder of our own.
class WebImageTest : public krtest::DevServiceTest {
protected:
    void SetUp() override {
        DevServiceTest::SetUp();
        if (HasFatalFailure()) {
            return;  // the base set-up has failed: nothing below would hold
        }
        // The new root comes before any load; clearCache is needed beside it, as pictures in
        // memory outlive a test.
        files::setDataRoot(krtest::tempDir());
        webimage::clearCache();
        placeholder = ui::Image(QImage(4, 4, QImage::Format_ARGB32));
    }
    void TearDown() override {
        // Waits while this test's data root is still set, so that no late answer falls into the
        // next test.
        EXPECT_TRUE(fetchesEnded());
        webimage::clearCache();
        files::setDataRoot(QString());
    }

    QUrl served(const QString& path) const {
        return QUrl(QStringLiteral("http://127.0.0.1:%1/res/%2").arg(service->port()).arg(path));
    }
    // The file devservice sends: the oracle the shown pixels are checked against.
    static QImage fileOf(const QString& name) {
        return QImage(QStringLiteral(KR_SOURCE_DIR "/devservice/pages/res/acts/202603/") + name);
    }
    // QImage takes pictures of different formats as unequal, so both sides are brought to RGB32
    // first. Alpha plays no part in the comparison.
    static bool shows(const ui::ImageView& view, const QImage& pixels) {
        return view.image().pixels().convertToFormat(QImage::Format_RGB32) ==
               pixels.convertToFormat(QImage::Format_RGB32);
    }
    // False if fetches still run when the wait is over. A failed fetch counts as ended too.
    static bool fetchesEnded() {
        return krtest::waitUntil([] { return webimage::fetchingCount() == 0; });
    }

    // As a member it is in place before SetUp runs and stays until TearDown is done.
    clk::ManualClockScope clock;
    ui::Image placeholder;
};

TEST_F(WebImageTest, PlaceholderFirstThenThePictureKeptInMemoryAndOnDisk) {
    const QUrl sprint = served("res/acts/202603/sprint.png");
    ui::ImageView first;
    webimage::setImageWithURL(&first, sprint, placeholder);
    EXPECT_EQ(first.image(), placeholder);
    ASSERT_TRUE(krtest::waitUntil([&] { return shows(first, fileOf("sprint.png")); }));
    EXPECT_TRUE(QFile::exists(webimage::cacheFilePath(sprint)));

    // Another view of the same address has it at once, from memory, then from the file alone.
    ui::ImageView second;
    webimage::setImageWithURL(&second, sprint, placeholder);
    // Checked without a wait: a kept picture must be set within the call itself.
    EXPECT_TRUE(shows(second, fileOf("sprint.png")));
    webimage::clearCache();
    // clearCache empties the memory and leaves the file. With the service stopped too, the file is
    // the only source left.
    service->stop();
    ui::ImageView third;
    webimage::setImageWithURL(&third, sprint, placeholder);
    EXPECT_TRUE(shows(third, fileOf("sprint.png")));
    EXPECT_EQ(webimage::fetchingCount(), 0);
    ASSERT_TRUE(service->start());
}

TEST_F(WebImageTest, AViewGivenAnotherAddressNeverShowsTheLateAnswer) {
    const QUrl rain = served("res/acts/202603/rain.png");
    ui::ImageView warm;
    webimage::setImageWithURL(&warm, rain, placeholder);
    ASSERT_TRUE(krtest::waitUntil([&] { return shows(warm, fileOf("rain.png")); }));

    // A row shows the sprint banner, then is reused for rain (kept already) before the sprint
    // picture comes.
    ui::ImageView row;
    webimage::setImageWithURL(&row, served("res/acts/202603/sprint.png"), placeholder);
    webimage::setImageWithURL(&row, rain, placeholder);
    EXPECT_TRUE(shows(row, fileOf("rain.png")));
    ASSERT_TRUE(fetchesEnded());
    // Two pictures kept, rain and sprint, show that the late answer did arrive. Without this the
    // next check would also hold for a fetch that was dropped.
    EXPECT_EQ(webimage::cachedCount(), 2) << "the sprint picture came";
    EXPECT_TRUE(shows(row, fileOf("rain.png")));
}

TEST_F(WebImageTest, AFailedLoadKeepsThePlaceholder) {
    struct Case {
        const char* name;
        QString path;
    };
    const Case cases[] = {
        {"not there", "res/acts/202603/none.png"},
        {"a page, not a picture", "res/acts/202603/sprint.html"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QUrl url = served(c.path);
        ui::ImageView view;
        webimage::setImageWithURL(&view, url, placeholder);
        // The placeholder also stands while a fetch runs, so the view is looked at only after its
        // end.
        ASSERT_TRUE(fetchesEnded());
        EXPECT_EQ(view.image(), placeholder);
        EXPECT_FALSE(QFile::exists(webimage::cacheFilePath(url))) << "fetched again next time";
    }
}

TEST_F(WebImageTest, OnlyWebAddressesAreFetched) {
    const QString local =
        QStringLiteral(KR_SOURCE_DIR "/devservice/pages/res/acts/202603/rain.png");
    // The local path names a picture that exists, so its refusal is due to the scheme and not to a
    // missing file.
    for (const QUrl& url :
         {QUrl::fromLocalFile(local), QUrl(QStringLiteral("ftp://127.0.0.1/a.png")), QUrl(),
          QUrl(QStringLiteral("rain.png"))}) {
        SCOPED_TRACE(url.toString().toStdString());
        ui::ImageView view;
        webimage::setImageWithURL(&view, url, placeholder);
        EXPECT_EQ(webimage::fetchingCount(), 0);
        EXPECT_EQ(view.image(), placeholder);
    }
}

TEST_F(WebImageTest, RemovingAllForgetsEveryPictureAndEndsTheFetchesRunning) {
    const QUrl sprint = served("res/acts/202603/sprint.png");
    ui::ImageView shown;
    webimage::setImageWithURL(&shown, sprint, placeholder);
    ASSERT_TRUE(krtest::waitUntil([&] { return shows(shown, fileOf("sprint.png")); }));
    ASSERT_TRUE(QFile::exists(webimage::cacheFilePath(sprint)));
    krtest::CannedHttpServer hung{QByteArray()};
    const QUrl late(QStringLiteral("http://127.0.0.1:%1/late.png").arg(hung.port()));
    ui::ImageView waiting;
    int completed = 0;
    webimage::setImageWithURL(&waiting, late, placeholder, [&] { ++completed; });
    // The request has to reach the server first; only then is a fetch surely running for removeAll
    // to end.
    ASSERT_TRUE(krtest::waitUntil([&] { return hung.requests() == 1; }));

    webimage::removeAll();
    EXPECT_EQ(webimage::cachedCount(), 0);
    EXPECT_EQ(webimage::fetchingCount(), 0);
    // The completion runs once for an ended fetch as well, and before removeAll returns, as
    // nothing is waited for in between.
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(waiting.image(), placeholder);
    EXPECT_TRUE(
        QDir(QFileInfo(webimage::cacheFilePath(sprint)).path()).entryList(QDir::Files).isEmpty());
    // Shown again, the picture is fetched anew.
    ui::ImageView again;
    webimage::setImageWithURL(&again, sprint, placeholder);
    EXPECT_EQ(again.image(), placeholder);
    // A fetch running right after the call shows that neither memory nor disk still had the
    // picture.
    EXPECT_EQ(webimage::fetchingCount(), 1);
    ASSERT_TRUE(krtest::waitUntil([&] { return shows(again, fileOf("sprint.png")); }));
}

TEST_F(WebImageTest, AFetchThatHearsNothingEndsAtTheTimeOut) {
    krtest::CannedHttpServer hung{QByteArray()};
    ui::ImageView view;
    webimage::setImageWithURL(
        &view, QUrl(QStringLiteral("http://127.0.0.1:%1/a.png").arg(hung.port())), placeholder);
    ASSERT_TRUE(krtest::waitUntil([&] { return hung.requests() == 1; }));
    // One millisecond short of the limit the fetch still runs; the next one brings it to exactly
    // kTimeoutMs and ends it.
    clock->advance(webimage::kTimeoutMs - 1);
    EXPECT_EQ(webimage::fetchingCount(), 1);
    clock->advance(1);
    ASSERT_TRUE(fetchesEnded());
    EXPECT_EQ(view.image(), placeholder);
}

}  // namespace webimagetest

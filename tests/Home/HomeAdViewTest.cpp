/*
 * Checks a banner's picture loading and its taps on a shown window. Set-up empties the picture
 * cache and adds the banner to the window, so the first load in a test has to fetch from
 * devservice over HTTP. Loads end asynchronously: the tests wait for the wheel to stop before they
 * compare the picture with the file it was served from. Taps go in through the window and come out
 * as addresses in a log owned by the test.
 */
#include "Clock/ManualClock.h"
#include "DevServiceTest.h"
#include "Files/Files.h"
#include "Home/HomeAdView.h"
#include "KrBuildPaths.h"
#include "TestSupport.h"
#include "UI/Controls/ActivityIndicator.h"
#include "UI/Controls/Button.h"
#include "UI/Views/ImageView.h"
#include "UI/Views/Window.h"
#include "UiSupport.h"
#include "WebImage/WebImage.h"

#include <gtest/gtest.h>
#include <QObject>
#include <QStringList>
#include <memory>

namespace homeadviewtest {

// Writes what it is told into a log that outlives it.
class AdTaps : public QObject, public HomeAdViewDelegate {
public:
    explicit AdTaps(QStringList* log) : log_(log) {}
    void HAVD_onClickShowAd(const QString& adUrl) override { *log_ << adUrl; }

private:
    QStringList* log_;
};

// A banner on a shown window, its picture served by devservice.
class HomeAdViewTest : public krtest::DevServiceTest {
protected:
    void SetUp() override {
        DevServiceTest::SetUp();
        if (HasFatalFailure()) {
            return;  // the base set-up has failed: nothing below would hold
        }
        files::setDataRoot(krtest::tempDir());
        // A picture left by an earlier test would show at once, and the wheel would not be seen
        // turning on the first load.
        webimage::clearCache();
        window.makeKeyAndVisible();
        banner = new HomeAdView(QRectF(0, 100, 375, 120));
        window.addSubview(banner);
    }
    void TearDown() override {
        // No fetch may still be under way when the cache is emptied and the data root put back, or
        // its result could land in the next test's state.
        EXPECT_TRUE(krtest::waitUntil([] { return webimage::fetchingCount() == 0; }));
        webimage::clearCache();
        files::setDataRoot(QString());
    }

    QString served(const QString& path) const {
        return QStringLiteral("http://127.0.0.1:%1/res/%2").arg(service->port()).arg(path);
    }
    // QImage's == compares formats as well as pixels, so this and shown() both convert to RGB32
    // first.
    static QImage fileOf(const QString& name) {
        return QImage(QStringLiteral(KR_SOURCE_DIR "/devservice/pages/res/acts/202603/") + name)
            .convertToFormat(QImage::Format_RGB32);
    }
    QImage shown() const {
        return banner->imageView()->image().pixels().convertToFormat(QImage::Format_RGB32);
    }

    // Declared before the window, so it is destroyed after it.
    clk::ManualClockScope clock;
    ui::Window window;
    HomeAdView* banner = nullptr;
};

TEST_F(HomeAdViewTest, WheelSpinsInThePlaceGivenUntilThePictureHasCome) {
    ui::ActivityIndicator* wheel = banner->activityIndicator();
    EXPECT_EQ(wheel->style(), ui::ActivityIndicator::Style::Gray);
    // Its centre at (375 - 30) / 2 across, and on the banner's middle.
    EXPECT_EQ(wheel->frame(), QRectF(156.5, 44, 32, 32));
    EXPECT_EQ(banner->imageView()->frame(), QRectF(0, 0, 375, 120));
    EXPECT_EQ(banner->adButton()->frame(), QRectF(0, 0, 375, 120));
    EXPECT_FALSE(wheel->isAnimating());

    banner->loadHomeAdImageViewWithImageURL(served("res/acts/202603/sprint.png"));
    EXPECT_TRUE(wheel->isAnimating());
    ASSERT_TRUE(krtest::waitUntil([&] { return !wheel->isAnimating(); }));
    EXPECT_EQ(shown(), fileOf("sprint.png"));

    // A picture that never comes stops the wheel all the same.
    banner->loadHomeAdImageViewWithImageURL(served("res/acts/202603/none.png"));
    EXPECT_TRUE(wheel->isAnimating());
    ASSERT_TRUE(krtest::waitUntil([&] { return !wheel->isAnimating(); }));
    // One kept already shows at once, with no wheel left turning.
    banner->loadHomeAdImageViewWithImageURL(served("res/acts/202603/sprint.png"));
    EXPECT_FALSE(wheel->isAnimating());
}

TEST_F(HomeAdViewTest, TapAnywhereHandsTheTargetToALiveDelegateOnly) {
    banner->adUrl = QStringLiteral("https://example.invalid/ad?id=7&from=home");
    QStringList told;
    auto taps = std::make_unique<AdTaps>(&told);
    banner->setHomeAdViewDelegate(taps.get());
    // Window coordinates: the banner covers y from 100 to 220, so 105 and 215 lie 5 inside its top
    // and bottom edges.
    for (const QPointF& point : {QPointF(5, 105), QPointF(172, 160), QPointF(370, 215)}) {
        krtest::tap(&window, point);
    }
    // One entry for each of the three taps, no tap reported twice.
    EXPECT_EQ(told, QStringList(3, banner->adUrl));

    krtest::tap(&window, QPointF(172, 230));
    EXPECT_EQ(told.size(), 3) << "below the banner";

    // The delegate goes without being unset, so the banner has to notice that by itself. The log
    // lives on in the test and can still be counted.
    taps.reset();
    EXPECT_EQ(banner->homeAdViewDelegate(), nullptr);
    krtest::tap(&window, QPointF(172, 160));
    EXPECT_EQ(told.size(), 3) << "a gone delegate is not told";
}

}  // namespace homeadviewtest

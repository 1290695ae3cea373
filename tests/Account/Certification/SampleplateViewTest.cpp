/*
 * Shows a KRSampleplateView over a window on a manual clock and checks where taps land and what
 * its delegate hears. The fixture lays a button beneath the sample, and its tap count tells
 * whether a touch passed through. Showing and dismissing are each followed by a clock step, since
 * the end state is checked only after the animation time. The same sample is shown again after
 * being taken down, so ownership changes hands during a test.
 */
#include "Account/Certification/KRSampleplateView.h"

#include "Clock/ManualClock.h"
#include "UI/Controls/Button.h"
#include "UI/Text/Label.h"
#include "UI/Views/Image.h"
#include "UI/Views/ImageView.h"
#include "UI/Views/Window.h"
#include "UiSupport.h"

#include <gtest/gtest.h>
#include <memory>

namespace sampleplatetest {

class Recorder : public QObject, public KRSampleplateViewDelegate {
public:
    QStringList calls;
    void KRSV_sampleplateViewDidSelectPhoto(KRSampleplateView*) override { calls << "album"; }
    void KRSV_sampleplateViewDidSelectCamera(KRSampleplateView*) override { calls << "camera"; }
};

// The sample over the window: beside a sheet it lets touches through; alone it takes them and
// a tap takes it down at once.
class SampleplateViewTest : public ::testing::Test {
protected:
    clk::ManualClockScope clock;
    std::unique_ptr<ui::Window> window = std::make_unique<ui::Window>();
    std::unique_ptr<KRSampleplateView> sample =
        std::make_unique<KRSampleplateView>(QRectF(0, 0, 375, 667), nullptr);
    // Spans y 600 to 660, inside the sample's 667 height, so a tap at (187, 630) hits both.
    ui::Button* below = new ui::Button(QRectF(0, 600, 375, 60));
    int tapsBelow = 0;

    void SetUp() override {
        window->makeKeyAndVisible();
        window->addSubview(below);
        below->addAction(ui::ControlEvent::TouchUpInside, window.get(), [this] { ++tapsBelow; });
        sample->setPhotoName("personal_IDplate");
        sample->setPrompt("请确保您的身份证摆正平整，信息清晰可见");
    }
    void TearDown() override {
        // Shown, it is the window's; taken down, ours.
        if (sample->superview()) {
            // Gives up the pointer without deleting. Otherwise the view would be deleted twice, by
            // the window and by the unique_ptr.
            sample.release();
        }
        window.reset();
    }
};

TEST_F(SampleplateViewTest, BesideASheetTouchesGoThroughAndAloneATapTakesItDown) {
    sample->show();
    clock->advance(300);
    EXPECT_EQ(sample->superview(), window.get());
    EXPECT_EQ(sample->alpha(), 1);
    EXPECT_EQ(sample->promptLabel()->text(), "请确保您的身份证摆正平整，信息清晰可见");
    EXPECT_TRUE(sample->photoView()->image() == ui::Image::named("personal_IDplate"));
    krtest::tap(window.get(), QPointF(187, 630));
    EXPECT_EQ(tapsBelow, 1) << "the sheet under it takes the tap";
    sample->dismiss();
    clock->advance(300);
    EXPECT_EQ(sample->superview(), nullptr);

    // Switches from the beside-a-sheet mode to the alone mode; the tap below repeats the same
    // point.
    sample->setIsNotNeedAlertView(true);
    sample->show();
    clock->advance(300);
    krtest::tap(window.get(), QPointF(187, 630));
    EXPECT_EQ(tapsBelow, 1);
    // The clock is not advanced after the tap, so the removal must happen within the tap itself.
    EXPECT_EQ(sample->superview(), nullptr) << "taken down at once, no fade";
}

TEST_F(SampleplateViewTest, ASheetsAnswerGoesToTheDelegateAfterItIsTakenDown) {
    Recorder recorder;
    sample->setDelegate(&recorder);
    // Index 0 reports camera, 1 reports album and 2 only closes, so three rounds leave two calls.
    for (int index : {0, 1, 2}) {
        sample->show();
        clock->advance(300);
        sample->actionSheetClickedButtonAtIndex(index);
        clock->advance(300);
        EXPECT_EQ(sample->superview(), nullptr);
    }
    EXPECT_EQ(recorder.calls, (QStringList{"camera", "album"}));
}

}  // namespace sampleplatetest

/*
 * Checks the rows of the voice call screen: the template row with its play button, and the
 * recipient row. The fixture puts one template row on a shown window; fill() gives it a text and a
 * length, tapPlay() taps its button, and the manual clock then runs the countdown to the
 * millisecond. A listener set as the row's delegate records what it is told, which lets the tests
 * tell a stop by tap from a stop at the end of the countdown. The recipient row needs neither
 * window nor clock and is tested by itself.
 */
#include "Contact/VoiceRows/KRCallTemplateViewCell.h"
#include "Contact/VoiceRows/KRSendVoiceViewCell.h"
#include "TestSupport.h"
#include "UiSupport.h"

#include "Clock/ManualClock.h"
#include "UI/Controllers/ViewController.h"
#include "UI/Controls/Button.h"
#include "UI/Text/Label.h"
#include "UI/Views/ImageView.h"
#include "UI/Views/Screen.h"
#include "UI/Views/Window.h"

#include <gtest/gtest.h>
#include <memory>

namespace voicerowstest {

// Remembers what the row told it.
class Listener : public QObject, public KRVoiceStreamerDelegate {
public:
    void voiceStreamerAnimation(bool playing, const ui::IndexPath& path) override {
        told << qMakePair(playing, path.row);
    }
    // Playing or stopped, with the row number, in the order the calls came.
    QList<QPair<bool, int>> told;
};

// One template row on a shown window, on the manual clock.
class VoiceRowsTest : public ::testing::Test {
protected:
    void SetUp() override {
        window = std::make_unique<ui::Window>();
        auto* root = new ui::ViewController;
        window->setRootViewController(root);
        window->makeKeyAndVisible();
        cell = new KRCallTemplateViewCell;
        cell->setFrame(QRectF(0, 64, ui::Screen::width(), 200));
        root->view()->addSubview(cell);
        cell->setDelegate(&listener);
    }
    void TearDown() override {
        // The window is destroyed and pending deletes are run while the listener, a member of the
        // fixture, still exists.
        window.reset();
        krtest::flushDeletes();
    }

    void fill(qint64 seconds, const QString& content = QStringLiteral("您好，您的快递到了")) {
        KRVoiceMould mould;
        mould.content = content;
        mould.voiceLength = seconds;
        // Every fill uses row 2, the number expected in the listener's records. The same cell is
        // filled again and again, so each fill must replace what the last one set.
        cell->setCellForTemplate(mould, {0, 2});
    }
    void tapPlay() {
        ui::Button* button = cell->btnVoice();
        // Worked out anew for each tap, since the button's width changes with the length of the
        // template.
        krtest::tap(window.get(), button->convertRect(button->bounds(), nullptr).center());
    }

    clk::ManualClockScope clock;
    Listener listener;
    std::unique_ptr<ui::Window> window;
    KRCallTemplateViewCell* cell = nullptr;
};

TEST_F(VoiceRowsTest, FiveSecondTemplateShowsItsLabelsAndWidth) {
    // The widths below hold for a screen 375 wide, so the test ends here on any other.
    ASSERT_EQ(ui::Screen::width(), 375);
    fill(5);
    EXPECT_EQ(cell->lblIndex()->text(), QStringLiteral("模版1"));
    EXPECT_EQ(cell->lblSecond()->text(), QStringLiteral("5 ’’"));
    // Five seconds add 53.75 to the 100 of a template without length. At that rate 40 seconds
    // would come to 530, so the 315 below shows that the width has an upper bound.
    EXPECT_DOUBLE_EQ(cell->btnVoice()->frame().width(), 153.75);
    fill(0);
    EXPECT_DOUBLE_EQ(cell->btnVoice()->frame().width(), 100);
    fill(40);
    EXPECT_DOUBLE_EQ(cell->btnVoice()->frame().width(), 315);
}

TEST_F(VoiceRowsTest, PlayRunsForItsLengthThenStopsWithoutTellingTheDelegate) {
    fill(5);
    tapPlay();
    EXPECT_TRUE(cell->isPlaying());
    EXPECT_TRUE(cell->voiceImage()->isAnimating());
    // One millisecond short of the five seconds; the next one ends it.
    clock->advance(4999);
    EXPECT_TRUE(cell->isPlaying());
    clock->advance(1);
    EXPECT_FALSE(cell->isPlaying());
    EXPECT_FALSE(cell->voiceImage()->isAnimating());
    // Only the start is reported. The end of the countdown stops the row without a call.
    EXPECT_EQ(listener.told, (QList<QPair<bool, int>>{{true, 2}}));
}

// The second run starts 3000 ms after the first. A countdown left over from the first would fire
// 2000 ms into the second, well before the 4999 checked here. The tap that stops is reported as
// false, the end of the second countdown is not.
TEST_F(VoiceRowsTest, TapStopsAtOnceAndTheNextTapCountsAfresh) {
    fill(5);
    tapPlay();
    clock->advance(3000);
    tapPlay();
    EXPECT_FALSE(cell->isPlaying());
    tapPlay();
    clock->advance(4999);
    EXPECT_TRUE(cell->isPlaying()) << "the old countdown ended the new one";
    clock->advance(1);
    EXPECT_FALSE(cell->isPlaying());
    EXPECT_EQ(listener.told, (QList<QPair<bool, int>>{{true, 2}, {false, 2}, {true, 2}}));
}

TEST_F(VoiceRowsTest, NoLengthStartsNoCountdown) {
    // Zero and a negative length are treated alike: the tap starts nothing, and the delegate is
    // not told.
    for (const qint64 seconds : {qint64(0), qint64(-3)}) {
        SCOPED_TRACE(seconds);
        fill(seconds);
        tapPlay();
        EXPECT_FALSE(cell->isPlaying());
        clock->advance(60000);
        EXPECT_FALSE(cell->isPlaying());
        EXPECT_FALSE(cell->voiceImage()->isAnimating());
    }
    EXPECT_TRUE(listener.told.isEmpty());
}

TEST_F(VoiceRowsTest, TemplateTextCases) {
    fill(5, QString());
    EXPECT_EQ(cell->lblText()->text(), QString());
    // The height of the row when the template has no text.
    EXPECT_EQ(cell->cellForHeight(), 94);

    // The text has two pairs of tabs, at 3 and at 8. Just the first pair is expected to be
    // underlined, as a range of length 2 starting at 3.
    fill(5, QStringLiteral("取件码\t\t，柜号\t\t"));
    const QList<ui::TextRange> ranges = cell->lblText()->attributedText().ranges;
    ASSERT_EQ(ranges.size(), 1);
    EXPECT_EQ(ranges.first().location, 3);
    EXPECT_EQ(ranges.first().length, 2);
    EXPECT_TRUE(ranges.first().underline);
}

// The selected state stands for a missing number: the button then shows the prompt in grey. The
// label counts from one, so row 0 is 联系人1 and row 3 is 联系人4.
TEST(VoiceRecipientRowTest, NumberOrPrompt) {
    KRSendVoiceViewCell row;
    row.setCellWithPhone(QString(), {0, 0});
    EXPECT_EQ(row.lblPhones()->text(), QStringLiteral("联系人1"));
    EXPECT_EQ(row.btnPhone()->currentTitle(), QStringLiteral("输入手机号"));
    EXPECT_EQ(row.btnPhone()->titleColor(ui::StateSelected), QColor(188, 188, 188));
    EXPECT_TRUE(row.btnPhone()->isSelected());

    // The same row is filled again, so this also checks that a number clears the selected state
    // left by the prompt.
    row.setCellWithPhone(QStringLiteral("13812345678"), {0, 3});
    EXPECT_EQ(row.lblPhones()->text(), QStringLiteral("联系人4"));
    EXPECT_EQ(row.btnPhone()->currentTitle(), QStringLiteral("13812345678"));
    EXPECT_FALSE(row.btnPhone()->isSelected());
    EXPECT_EQ(row.btnPhone()->titleColor(), QColor(51, 51, 51));
}

}  // namespace voicerowstest

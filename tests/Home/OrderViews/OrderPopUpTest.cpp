/*
 * Drives the two order pop-ups on a real window under a manual clock, so each fade is checked at
 * chosen milliseconds instead of by waiting. One recorder stands in as delegate for both and keeps
 * what their buttons report in order, which lets a test tell a tap that only closes from one that
 * is also passed on. Fades here are over after 350 ms, so the tests step the clock by that much
 * before they expect a view to be fully shown or hidden.
 */
#include "Clock/ManualClock.h"
#include "Home/OrderViews/KRCancelOrderView.h"
#include "Home/OrderViews/KRNoticeView.h"
#include "UI/Controls/Button.h"
#include "UI/Text/Label.h"
#include "UI/Views/LayerEffect.h"
#include "UI/Views/Screen.h"
#include "UI/Views/Window.h"
#include "UiSupport.h"

#include <gtest/gtest.h>
#include <memory>

namespace orderpopuptest {

// Reads the opacity on the layer effect, which moves during a fade, while alpha() already holds
// the fade's end value. A view without such an effect counts as fully painted, 1.
qreal painted(const ui::View* view) {
    const auto* effect = qobject_cast<const ui::LayerEffect*>(view->graphicsEffect());
    return effect ? effect->opacity() : 1;
}

class Taps : public QObject, public KRNoticeViewDelegate, public KRCancelOrderViewDelegate {
public:
    void KRNV_onClickLookOrderDetailInfo(KRNoticeView* view) override {
        taps << QStringLiteral("look %1").arg(view->tag());
        // True only if the fade-out has begun before the delegate is told, since alpha() is then
        // already at its target of 0.
        fadingWhenTold = view->alpha() == 0;
    }
    void cancelOrderViewDidClickSeeDetailBtn(KRCancelOrderView*, ui::Button* button) override {
        taps << button->currentTitle();
    }
    void cancelOrderViewDidClickConfirmBtn(KRCancelOrderView*, ui::Button* button) override {
        taps << button->currentTitle();
    }
    QStringList taps;
    bool fadingWhenTold = false;
};

// The two pop-ups on a window of their own, as the home screen and the app delegate put them.
class OrderPopUpTest : public ::testing::Test {
protected:
    void SetUp() override { window->makeKeyAndVisible(); }
    // Members are destroyed in reverse order, so taps would go before window. Resetting the window
    // here takes it down while the delegate and the manual clock still exist.
    void TearDown() override {
        window.reset();
        krtest::flushDeletes();
    }
    KRNoticeView* notice() {
        auto* view = new KRNoticeView(ui::Screen::bounds());
        window->addSubview(view);
        view->setNoticeViewDelegate(&taps);
        return view;
    }
    void tapOn(ui::View* view) { krtest::tapOn(window.get(), view); }

    clk::ManualClockScope clock;
    std::unique_ptr<ui::Window> window = std::make_unique<ui::Window>();
    Taps taps;
};

TEST_F(OrderPopUpTest, NoticeTitleFollowsTheTypeAndAnotherTypeKeepsIt) {
    struct Case {
        qint64 type;
        const char* title;
    };
    // The order matters: type 4 is unknown and must follow 3, whose title it then keeps.
    const Case cases[] = {{3, "订单已关闭"}, {0, "追单提醒"},   {1, "新订单提醒"},
                          {2, "新订单提醒"}, {3, "订单已关闭"}, {4, "订单已关闭"}};
    KRNoticeView* view = notice();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // A different text for each type, so a message left over from the previous case cannot
        // pass.
        const QString message = QStringLiteral("消息%1").arg(c.type);
        view->showNoticeViewWithMsg(message, c.type);
        EXPECT_EQ(view->titleText(), QString::fromUtf8(c.title));
        EXPECT_EQ(view->messageText(), message);
    }
    EXPECT_EQ(notice()->titleText(), "") << "a new notice has no title until a known type";
}

TEST_F(OrderPopUpTest, NoticeFadesInOverTheWindowAndItsButtonsFadeItOut) {
    // Added after the notice and so above it, until showing the notice brings it to the front.
    auto* cover = new ui::View(window->bounds());
    KRNoticeView* view = notice();
    window->addSubview(cover);
    view->setTag(10010);
    view->showNoticeViewWithMsg(QStringLiteral("您有一笔订单被用户关闭"), 3);
    EXPECT_EQ(window->subviews().last(), view) << "brought to the front";
    clock->advance(200);
    EXPECT_GT(painted(view), 0);
    EXPECT_LT(painted(view), 1);
    clock->advance(150);
    EXPECT_EQ(painted(view), 1);
    EXPECT_TRUE(view->isShowing());

    tapOn(view->laterButton());
    EXPECT_TRUE(taps.taps.isEmpty()) << "later only closes";
    // 340 ms is just short of the end: hidden() turns true only once the whole 350 ms have passed.
    clock->advance(340);
    EXPECT_FALSE(view->hidden());
    clock->advance(10);
    EXPECT_TRUE(view->hidden());
    EXPECT_EQ(view->superview(), window.get()) << "it stays for the next event";

    view->showNoticeViewWithMsg(QStringLiteral("您有一笔订单被用户关闭"), 3);
    clock->advance(350);
    tapOn(view->lookButton());
    EXPECT_EQ(taps.taps, QStringList{"look 10010"});
    EXPECT_TRUE(taps.fadingWhenTold);

    // No delegate: the button only closes it.
    view->setNoticeViewDelegate(nullptr);
    view->showNoticeViewWithMsg(QStringLiteral("用户13900000000指定新订单给您"), 1);
    clock->advance(350);
    tapOn(view->lookButton());
    clock->advance(350);
    EXPECT_TRUE(view->hidden());
    // Still the one entry from the earlier tap, as the recorder is no longer the delegate.
    EXPECT_EQ(taps.taps.size(), 1);
}

TEST_F(OrderPopUpTest, CancelCardShowsTheAddressAndGrowsWithIt) {
    // The card puts itself on the key window, so SetUp must have made the window key first.
    auto* card = new KRCancelOrderView(&taps);
    ASSERT_EQ(card->superview(), window.get()) << "on the key window from the start";
    EXPECT_FALSE(card->isShowing());
    const qreal cardTop = card->viewCurrent()->frame().top();

    card->show(QStringLiteral("杭州市/西湖区文三路1号"));
    EXPECT_EQ(card->addressText(), "寄件地址: 杭州市/西湖区文三路1号");
    const ui::AttributedText shown = card->alertSubContentLabel()->attributedText();
    ASSERT_EQ(shown.ranges.size(), 1);
    EXPECT_EQ(shown.ranges[0].location, 0);
    // Four characters and the colon make 5; the space after them is outside the range.
    EXPECT_EQ(shown.ranges[0].length, 5) << "the prefix lighter than the address";
    const qreal oneLine = card->alertSubContentLabel()->frame().height();
    const qreal buttonsTop = card->seeDetailButton()->frame().top();
    EXPECT_EQ(buttonsTop, card->alertSubContentLabel()->frame().bottom() + 20);
    EXPECT_EQ(card->confirmButton()->frame().top(), buttonsTop);
    EXPECT_EQ(card->viewCurrent()->frame().height(), card->confirmButton()->frame().bottom());

    // A long address: more lines, the buttons and the card's bottom lower, the top where it was.
    card->show(
        QStringLiteral("浙江省/杭州市西湖区文三路1号浙江大学玉泉校区北门对面的快递驿站，"
                       "进门左手边第三个货架旁边的小桌子"));
    // Over twice the one-line height, so the address has really wrapped.
    EXPECT_GT(card->alertSubContentLabel()->frame().height(), 2 * oneLine);
    EXPECT_EQ(card->seeDetailButton()->frame().top(),
              card->alertSubContentLabel()->frame().bottom() + 20);
    EXPECT_EQ(card->viewCurrent()->frame().height(), card->confirmButton()->frame().bottom());
    EXPECT_EQ(card->viewCurrent()->frame().top(), cardTop);

    // An empty address takes the last one away rather than showing it again.
    card->show(QString());
    EXPECT_EQ(card->addressText(), "寄件地址: ");
    EXPECT_EQ(card->alertSubContentLabel()->frame().height(), oneLine);
}

TEST_F(OrderPopUpTest, CancelCardButtonsTellTheDelegateAndTheBackdropDoesNothing) {
    auto* card = new KRCancelOrderView(&taps);
    card->show(QStringLiteral("文三路1号"));
    clock->advance(350);
    // Above the card, on the dimmed backdrop.
    krtest::tap(window.get(), QPointF(187, 60));
    // A full fade's time, so a fade-out wrongly started by the tap would have finished and would
    // show.
    clock->advance(350);
    EXPECT_TRUE(card->isShowing());
    EXPECT_TRUE(taps.taps.isEmpty());

    tapOn(card->seeDetailButton());
    EXPECT_EQ(taps.taps, QStringList{"查看详情"});
    clock->advance(350);
    EXPECT_TRUE(card->hidden());

    // Shown again while fading out: the fade-in wins.
    card->show(QStringLiteral("文三路2号"));
    clock->advance(350);
    tapOn(card->confirmButton());
    clock->advance(100);
    // The fade-out is 100 ms in, with 250 ms left. Its end falls within the next 350 ms and must
    // not hide the card.
    card->show(QStringLiteral("文三路3号"));
    clock->advance(350);
    EXPECT_TRUE(card->isShowing());
    EXPECT_EQ(painted(card), 1);
    // The extra parentheses keep the macro from splitting the list at its comma.
    EXPECT_EQ(taps.taps, (QStringList{"查看详情", "确认"}));
}

}  // namespace orderpopuptest

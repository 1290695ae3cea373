/*
 * Drives the card dialog KRAlertView and the drop-down menu KRMoreAlertView on a real window under
 * a manual clock, checking their layout and what their delegate hears. A test shows a dialog,
 * advances the clock past the fade-in, taps a point in window coordinates and advances again for
 * the fade-out. Flushing deletions then lets it check that the dialog has left the window. One
 * recorder serves as delegate for both kinds, so their indices land in the same list.
 */
#include "Base/Views/KRAlertView.h"
#include "Base/Views/KRMoreAlertView.h"

#include "Clock/ManualClock.h"
#include "Fonts/Fonts.h"
#include "TestSupport.h"
#include "UI/Controls/Button.h"
#include "UI/Lists/ScrollView.h"
#include "UI/Text/Label.h"
#include "UI/Text/TextLayout.h"
#include "UI/Views/Window.h"
#include "UiSupport.h"

#include <gtest/gtest.h>
#include <cmath>
#include <memory>

namespace {

class AlertRecorder : public QObject, public KRAlertViewDelegate, public KRMoreAlertViewDelegate {
public:
    QList<qint64> indices;
    // True only if, during the callback, the dialog was still on the window but already counted as
    // not showing, which places the report at the start of the fade-out and not after removal.
    bool windowHeldDialogWhenTold = false;
    void alertView(KRAlertView* view, qint64 index) override {
        indices << index;
        windowHeldDialogWhenTold = view->superview() != nullptr && !view->isShowing();
    }
    void krMoreAlertView(KRMoreAlertView*, qint64 index) override { indices << index; }
};

class AlertViewTest : public ::testing::Test {
protected:
    clk::ManualClockScope clock;
    std::unique_ptr<ui::Window> window = std::make_unique<ui::Window>();
    // A plain pointer, so that a test can destroy the delegate early. Such a test must set it to
    // null, because TearDown deletes it again and only deleting null is harmless.
    AlertRecorder* recorder = new AlertRecorder;

    void SetUp() override { window->makeKeyAndVisible(); }
    void TearDown() override {
        delete recorder;
        window.reset();
        krtest::flushDeletes();
    }

    // Converting to a null view gives window coordinates, the ones krtest::tap takes. Call it
    // after show(), when the frames are laid out.
    QPointF centerOf(ui::View* view) { return view->convertRect(view->bounds(), nullptr).center(); }
    int dialogsOnWindow() {
        int count = 0;
        for (ui::View* v : window->subviews()) {
            // The || turns the two casts into a single true or false, so each dialog adds one.
            count += qobject_cast<KRAlertView*>(v) || qobject_cast<KRMoreAlertView*>(v);
        }
        return count;
    }
};

TEST_F(AlertViewTest, CardFollowsTheLayoutForOneAndTwoButtons) {
    auto* two = new KRAlertView("确定离开吗？", recorder, "取消", "确定");
    two->show();
    // The card is 335 wide, leaving 20 on each side of the 375-point window, and its top is
    // floor((667 - 125) / 2) = 271. The height adds up as 80 above the line, 1 for the line and 44
    // for the buttons.
    EXPECT_EQ(two->viewCurrent()->frame(), QRectF(20, std::floor((667 - 125) / 2.0), 335, 125));
    EXPECT_EQ(two->titleLabel()->frame(), QRectF(20, 30, 295, 20));
    EXPECT_EQ(two->imageBottomLine()->frame(), QRectF(0, 80, 335, 1));
    EXPECT_EQ(two->btnBack()->frame(), QRectF(0, 81, 167.5, 44));
    EXPECT_EQ(two->imageCenterLine()->frame(), QRectF(167, 81, 1, 44));
    EXPECT_EQ(two->btnNext()->frame(), QRectF(168, 81, 167.5, 44));
    EXPECT_EQ(two->titleLabel()->textColor(), QColor(102, 102, 102));
    two->dismissAlert();

    // An empty second title means no second button: btnNext stays null and the first button takes
    // the full 335 instead of half.
    auto* one = new KRAlertView("只有一个按钮", recorder, "知道了", "");
    one->setColor_Title(QColor(51, 51, 51));
    one->show();
    EXPECT_EQ(one->btnBack()->frame(), QRectF(0, 81, 335, 44));
    EXPECT_EQ(one->btnNext(), nullptr);
    EXPECT_EQ(one->btnBack()->titleColor(ui::StateHighlighted), QColor(252, 91, 83));
    EXPECT_EQ(one->titleLabel()->textColor(), QColor(51, 51, 51));
    one->dismissAlert();

    const QString longTitle = QString(60, QChar(0x5B57));
    auto* tall = new KRAlertView(longTitle, recorder, "取消", "确定");
    tall->show();
    // The measurement must use the label's own font, width and line spacing, or the expected
    // height would not match the dialog's.
    ui::ParagraphStyle style;
    style.lineSpacing = 5;
    style.alignment = Qt::AlignHCenter;
    const qreal measured =
        ui::TextLayout::boundingSize(longTitle, fonts::systemFont(16), 295, style).height();
    // Makes sure the title really wraps; a short one would leave the growth untested.
    ASSERT_GT(measured, 40);
    // Growth is the rounded-up text height less the 20 of a one-line title. A measured 90.4 gives
    // 91 - 20 = 71, so the label becomes 91 high and the card 196.
    const qreal grown = std::floor(measured + 1) - 20;
    EXPECT_EQ(tall->titleLabel()->frame().height(), 20 + grown);
    EXPECT_EQ(tall->viewCurrent()->frame().height(), 125 + grown);
    EXPECT_EQ(tall->titleLabel()->lineSpacing(), 5);
}

TEST_F(AlertViewTest, ReportsTheTappedIndexAsTheFadeBegins) {
    struct Case {
        const char* what;
        QString next;
        std::function<QPointF(KRAlertView*)> where;
        qint64 index;
    };
    // The backdrop point (187, 40) lies well above the card, whose top is at 271, and counts as
    // the first button.
    const Case cases[] = {
        {"first of two", "确定", [&](KRAlertView* a) { return centerOf(a->btnBack()); }, 0},
        {"second of two", "确定", [&](KRAlertView* a) { return centerOf(a->btnNext()); }, 1},
        {"the backdrop", "确定", [](KRAlertView*) { return QPointF(187, 40); }, 0},
        {"the single button", "", [&](KRAlertView* a) { return centerOf(a->btnBack()); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        recorder->indices.clear();
        auto* alert = new KRAlertView("标题", recorder, "取消", c.next);
        alert->show();
        clock->advance(350);
        krtest::tap(window.get(), c.where(alert));
        EXPECT_EQ(recorder->indices, QList<qint64>{c.index});
        EXPECT_TRUE(recorder->windowHeldDialogWhenTold);
        clock->advance(350);
        krtest::flushDeletes();
        EXPECT_EQ(dialogsOnWindow(), 0);
    }
}

TEST_F(AlertViewTest, GoneDelegateIsNotCalledAndTheDialogStillCloses) {
    QPointer<KRAlertView> alert = new KRAlertView("标题", recorder, "取消", "确定");
    alert->show();
    // Showing twice must not leave a second copy or need a second tap to close.
    alert->show();
    clock->advance(350);
    delete recorder;
    // Keeps TearDown from deleting the recorder twice.
    recorder = nullptr;
    krtest::tap(window.get(), centerOf(alert->btnNext()));
    clock->advance(350);
    krtest::flushDeletes();
    EXPECT_TRUE(alert.isNull());
    EXPECT_EQ(dialogsOnWindow(), 0);
}

TEST_F(AlertViewTest, MenuReportsRowIndexAndOutsideTapTellsNobody) {
    auto* menu = new KRMoreAlertView(QStringList{"扫一扫", "添加", "设置"}, recorder, 64, 350);
    // The pointer is centred on x = 350, so it starts at 350 - 16 / 2 = 342. The panel hangs below
    // it at 64 + 11 = 75 and gives each row 40, hence 120 for three.
    EXPECT_EQ(menu->pointer()->frame(), QRectF(342, 64, 16, 11));
    EXPECT_EQ(menu->panel()->frame(), QRectF(375 - 100 - 11, 75, 100, 120));
    menu->show();
    clock->advance(350);
    krtest::tap(window.get(), centerOf(menu->rows().at(2)));
    clock->advance(350);
    EXPECT_EQ(recorder->indices, QList<qint64>{2});

    // A pointer left of the panel's usual place centres a wider panel on it.
    auto* left = new KRMoreAlertView(QStringList{"一", "二"}, recorder, 64, 100);
    // Centred on 100, a panel 160 wide starts at 100 - 80 = 20.
    EXPECT_EQ(left->panel()->frame(), QRectF(20, 75, 160, 80));
    left->show();
    clock->advance(350);
    krtest::tap(window.get(), QPointF(300, 500));
    clock->advance(350);
    krtest::flushDeletes();
    // The list still holds only the row from the first menu, so the outside tap closed the second
    // one without a report.
    EXPECT_EQ(recorder->indices, QList<qint64>{2});
    EXPECT_EQ(dialogsOnWindow(), 0);
}

}  // namespace

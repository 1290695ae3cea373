/*
 * Checks the order detail, the pick-up form and the confirm or outcome alert one screen at a time,
 * with no service behind them. Records go straight into a detail through setOrderDetail, keys and
 * taps go into a form, and a recording delegate stands behind each alert; the tests then read back
 * labels, frames, states and opened URLs. Time moves only when a test sets or advances the
 * fixture's manual clock, so ticks, fades and delays fall at exact milliseconds. Screens and
 * alerts can go by deferred deletion, so a test has to flush deletes before it checks that
 * something is gone.
 */
#include "Application/Application.h"
#include "Base/BaseNavController.h"
#include "Base/BaseViewController.h"
#include "Base/Utils/KRTelephone.h"
#include "Base/Views/KRProgressView.h"
#include "Clock/ManualClock.h"
#include "Console/Console.h"
#include "Model/KRModelMapper.h"
#include "Order/Detail/KRCompletedTakeView.h"
#include "Order/Detail/KRIdentifyPayController.h"
#include "Order/Detail/KRUnfinishedDetailController.h"
#include "Parcel/Scanning/KRQueryScanController.h"
#include "UI/Controllers/NavigationController.h"
#include "UI/Controls/Button.h"
#include "UI/Overlays/ProgressHUD.h"
#include "UI/Text/Keyboard.h"
#include "UI/Text/Label.h"
#include "UI/Text/TextField.h"
#include "UI/Views/ShapeLayer.h"
#include "UI/Views/Window.h"
#include "UiSupport.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QLineEdit>
#include <cmath>
#include <memory>

namespace pickupscreenstest {

using krtest::flushDeletes;

// A bare bottom screen for the stack, so that a form pushed over it can be popped again between
// cases.
class Root : public BaseViewController {};

// What an alert told its delegate, in order.
class TakeRecorder : public QObject, public KRCompletedTakeViewDelegate {
public:
    // Keeps each index in order, so a test can tell both which choice was reported and that it was
    // reported once. In the tests below, 1 comes from the completing button, 0 from the cancel
    // button or from an outcome alert that closes by itself.
    void completedTakeView(KRCompletedTakeView* view, int buttonIndex) override {
        Q_UNUSED(view);
        told << buttonIndex;
    }
    QList<int> told;
};

// The pick-up screens on a window of their own, on the manual clock.
class PickUpScreensTest : public ::testing::Test {
protected:
    // The shared application outlives a test, so it is reset before anything is built on it. The
    // window has its root and is key before settle runs, and the tests start from a stack at rest.
    void SetUp() override {
        app::Application::shared().reset();
        window = std::make_unique<ui::Window>();
        stack = new BaseNavController(new Root);
        stack->setNavigationBarHidden(true);
        window->setRootViewController(stack);
        window->makeKeyAndVisible();
        settle();
    }
    // The window goes first and the flush then carries out the deletions still waiting, all while
    // the manual clock, a member destroyed later, is alive.
    void TearDown() override {
        window.reset();
        flushDeletes();
        app::Application::shared().reset();
    }
    // 400 ms outlasts the alert's 350 ms fade. The flush comes second because timers that fire
    // during the advance may themselves leave objects to be deleted.
    void settle() {
        clock->advance(400);
        flushDeletes();
    }
    void tapOn(ui::View* view) { krtest::tapOn(window.get(), view); }
    // Keys on the field that has the keyboard, as the courier types them.
    void typeKeys(const QString& text) {
        // The keys go to whichever field holds the keyboard, so a caller must have opened the form
        // or tapped the field first. A failed assertion here returns from this helper only; the
        // calling test carries on.
        auto* field = qobject_cast<ui::TextField*>(ui::Keyboard::firstResponder());
        ASSERT_NE(field, nullptr) << "no field has the keyboard";
        for (const QChar c : text) {
            // The key code is only a hint; the character itself travels as the event's text. A
            // full-width "１" also counts as a digit for QChar and gets the code of the 1 key, so a
            // field that refuses it has to judge by the text.
            const int key = c == QLatin1Char('.') ? int(Qt::Key_Period)
                            : c.isDigit()         ? Qt::Key_0 + c.digitValue()
                                                  : int(Qt::Key_unknown);
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
            // sendEvent delivers at once, so the field has dealt with one character before the
            // next is made. Typing rules therefore see each intermediate text, as they would from
            // real keys.
            QApplication::sendEvent(field->editor(), &press);
        }
    }
    // After settling, the form's number field has the keyboard, which lets callers type the number
    // without tapping first.
    KRIdentifyPayController* openForm() {
        auto* form = new KRIdentifyPayController(QStringLiteral("OD1"), 0, 0);
        stack->pushViewController(form, false);
        settle();
        return form;
    }
    // Collects the text of every HUD found under the window, whatever its state.
    QStringList messages() const {
        QStringList texts;
        for (ui::ProgressHUD* hud : window->findChildren<ui::ProgressHUD*>()) {
            texts << hud->labelText();
        }
        return texts;
    }
    // Both times are texts of milliseconds, as the record holds them. All other fields keep their
    // defaults, and a test fills in just those it is about.
    static KROrderDetail order(qint64 deadlineMs, qint64 orderedMs) {
        KROrderDetail d;
        d.orderId = QStringLiteral("OD1");
        d.time = QString::number(deadlineMs);
        d.sTime = QString::number(orderedMs);
        return d;
    }
    // True when the ring's layer has no path at all, which is how a countdown at its end looks.
    static bool ringEmpty(const KRUnfinishedDetailController* detail) {
        return detail->progressView()->circleLayer()->path().isEmpty();
    }

    // Declared first and so destroyed last: members go in reverse order, and whatever the window
    // still holds must not outlive the clock its timers run on.
    clk::ManualClockScope clock;
    console::Capture quiet;  // the lines of released details
    std::unique_ptr<ui::Window> window;
    BaseNavController* stack = nullptr;
};

// The label shows whole hours, minutes and seconds with the fraction dropped, and the ring is
// drawn for one second less than the label shows. With 3725.7 s left the label reads 01:02:05,
// which is 3600 + 120 + 5, and a second later 01:02:04.
TEST_F(PickUpScreensTest, CountdownShowsTheTimeBeforeEachTickAndEndsAtTheDeadline) {
    constexpr qint64 kDeadline = 1772499900000;
    struct Case {
        const char* name;
        qint64 leftMs;  // deadline minus the clock's now when the reply comes
        qint64 spanS;   // order time to deadline
        const char* first;
        const char* second;  // a second later
        bool emptyAfterFirst;
        bool runningAfterSecond;
    };
    // The hours are not cut to two digits: 360000.5 s gives 100:00:00, then 99:59:59. With 0.5 s
    // left the label is already at zero and the ring, a second further on, is empty. In the last
    // case the span is negative, so no share can be drawn and the ring is empty, yet the clock
    // counts on as usual because it needs the deadline alone.
    const Case cases[] = {
        {"an hour and a bit", 3725700, 7200, "01:02:05", "01:02:04", false, true},
        {"a hundred hours", 360000500, 400000, "100:00:00", "99:59:59", false, true},
        {"half a second", 500, 7200, "00:00:00", "00:00:00", true, false},
        {"a deadline passed", -60000, 7200, "00:00:00", "00:00:00", true, false},
        {"an order time after the deadline", 3725700, -10, "01:02:05", "01:02:04", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* detail = new KRUnfinishedDetailController;
        // Its view on the window, as a shown screen's: the countdown runs only there.
        window->addSubview(detail->view());
        // Set before the record goes in, so that exactly leftMs remains when the detail works out
        // its time. Moving the clock this way runs no timers; runDue then runs what is due without
        // any time passing.
        clock->setNowMs(kDeadline - c.leftMs);
        detail->setOrderDetail(order(kDeadline, kDeadline - c.spanS * 1000));
        clock->runDue();
        EXPECT_EQ(detail->leftTimeLabel()->text(), c.first);
        EXPECT_EQ(ringEmpty(detail), c.emptyAfterFirst);
        clock->advance(1000);
        EXPECT_EQ(detail->leftTimeLabel()->text(), c.second);
        EXPECT_EQ(detail->countdownRunning(), c.runningAfterSecond);
        delete detail;
        clock->advance(3000);  // nothing reaches the released screen
    }
}

// Ended at the deadline, the countdown rests; an answer that moves the deadline ahead while the
// screen shows has it tick again.
TEST_F(PickUpScreensTest, ADeadlineMovedAheadStartsTheEndedCountdownAgain) {
    constexpr qint64 kDeadline = 1772499900000;
    auto* detail = new KRUnfinishedDetailController;
    window->addSubview(detail->view());
    clock->setNowMs(kDeadline + 60000);
    // The deadline is a minute past, so this record brings the countdown to its resting state:
    // zeros, and not running.
    detail->setOrderDetail(order(kDeadline, kDeadline - 7200 * 1000));
    clock->advance(1000);
    ASSERT_EQ(detail->leftTimeLabel()->text(), "00:00:00");
    ASSERT_FALSE(detail->countdownRunning());

    // An hour and a bit from now.
    detail->setOrderDetail(order(clock->nowMs() + 3725700, kDeadline - 7200 * 1000));
    // The clock now stands 61 s past the old deadline, and the new one was counted from there, so
    // 3725.7 s are left again.
    clock->runDue();
    EXPECT_EQ(detail->leftTimeLabel()->text(), "01:02:05");
    clock->advance(1000);
    EXPECT_EQ(detail->leftTimeLabel()->text(), "01:02:04");
    EXPECT_TRUE(detail->countdownRunning());
    delete detail;
}

// The extra second in the clock setting makes up for the one the ring runs ahead of the label: 3 h
// and 1 s are left, the ring is drawn for 10800 s of 14400, and the share is exactly 0.75.
TEST_F(PickUpScreensTest, TheRingShowsTheShareOfTheSpanGone) {
    auto* detail = new KRUnfinishedDetailController;
    // 3 of 4 hours left: a quarter gone.
    clock->setNowMs(1772499900000 - 3 * 3600 * 1000 - 1000);
    detail->setOrderDetail(order(1772499900000, 1772499900000 - 4 * 3600 * 1000));
    clock->runDue();
    EXPECT_FLOAT_EQ(detail->progressView()->percent(), 0.75f) << "the share left";
    delete detail;
}

// A phone's clock behind the service's order time leaves more time than the span: none of it
// has gone, and the ring is full beside the clock, never empty as at the deadline.
TEST_F(PickUpScreensTest, TheRingStaysWithinTheSpanWhenThePhonesClockIsBehind) {
    constexpr qint64 kDeadline = 1772499900000;
    constexpr qint64 kOrdered = kDeadline - 4 * 3600 * 1000;
    struct Case {
        const char* name;
        qint64 nowMs;
        const char* clock;
        // The track runs clockwise from 165 degrees through the top to 15 degrees, 210 in all, and
        // the arc covers the share left, so its start moves as time goes. With a quarter gone it
        // begins at 165 + 52.5 = 217.5 degrees, which atan2 reports as -142.5.
        double startDegrees;  // where the arc begins: 165 for the whole track
    };
    // An hour before the order time, 5 h are left of a 4 h span; the label tells the truth while
    // the share is held at 1. A second before it, 4 h and 1 s less the ring's second is the span
    // exactly, the edge where the share is 1 without being held.
    const Case cases[] = {
        {"a quarter of the span gone", kDeadline - 3 * 3600 * 1000 - 1000, "03:00:01", -142.5},
        {"an hour before the order time", kOrdered - 3600 * 1000, "05:00:00", 165},
        {"a second before the order time", kOrdered - 1000, "04:00:01", 165},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* detail = new KRUnfinishedDetailController;
        clock->setNowMs(c.nowMs);
        detail->setOrderDetail(order(kDeadline, kOrdered));
        clock->runDue();
        EXPECT_EQ(detail->leftTimeLabel()->text(), c.clock);
        const float left = detail->progressView()->percent();
        EXPECT_TRUE(left >= 0 && left <= 1) << "the share left: " << left;
        const QPainterPath arc = detail->progressView()->circleLayer()->path();
        EXPECT_FALSE(arc.isEmpty()) << "an empty ring, as at the deadline";
        // The expectation above does not stop the test, and an empty path has no element 0 to
        // read.
        if (!arc.isEmpty()) {
            const QPointF start(arc.elementAt(0).x, arc.elementAt(0).y);
            // The point (106, 106) is the ring's centre. With y growing downwards, a growing angle
            // means clockwise on the screen.
            EXPECT_NEAR(std::atan2(start.y() - 106, start.x() - 106) * 180 / M_PI, c.startDegrees,
                        0.1);
            EXPECT_EQ(arc.currentPosition().toPoint(), QPoint(206, 133)) << "not to the end";
        }
        delete detail;
        clock->advance(3000);
    }
}

TEST_F(PickUpScreensTest, FillsAddressRewardWeightAndNoteFromTheRecord) {
    struct Case {
        const char* sAddr;
        const char* sDetail;
        const char* cost;
        float weight;
        const char* mark;
        const char* address;
        const char* award;
        const char* weightText;
        bool noteShown;
    };
    // The address drops everything up to the first slash and then adds the detail text; with no
    // slash just the detail is left, and with no address at all nothing shows, not even the
    // detail. A reward of "0" or an empty one reads 0.00, others appear as sent. The weight is cut
    // to whole kilograms, 2.9 to 2 and 0.5 to 0, while 0 and -1 both read 1. A note of blanks
    // counts as none.
    const Case cases[] = {
        {"上海市/浦东新区/张江镇", "3号楼", "12", 2.9f, "放前台", "浦东新区/张江镇3号楼",
         "奖励\n12元", "物品重量\n2 公斤内", true},
        {"上海市", "3号楼", "0", 0.5f, "", "3号楼", "奖励\n0.00元", "物品重量\n0 公斤内", false},
        {"", "3号楼", "", 0, " ", "", "奖励\n0.00元", "物品重量\n1 公斤内", false},
        {"a/b", "", "8.5", -1, "", "b", "奖励\n8.5元", "物品重量\n1 公斤内", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        KRUnfinishedDetailController detail;
        KROrderDetail d = order(0, 0);
        d.sAddr = c.sAddr;
        d.sDetail = c.sDetail;
        d.cost = c.cost;
        d.weight = c.weight;
        d.mark = c.mark;
        // Replaces the zero set by order(), giving the time row a known moment to show.
        d.sTime = QStringLiteral("1772413800000");
        detail.setOrderDetail(d);
        EXPECT_EQ(detail.startAddressLabel()->text(), c.address);
        EXPECT_EQ(detail.awardLabel()->text(), c.award);
        EXPECT_EQ(detail.weightLabel()->text(), c.weightText);
        EXPECT_EQ(!detail.messageLabel()->isHidden(), c.noteShown);
        // Formatted here in the machine's own time zone, as the label is, so the test does not
        // depend on where it runs.
        const QString sent =
            QDateTime::fromMSecsSinceEpoch(1772413800000).toString(QStringLiteral("MM-dd HH:mm"));
        EXPECT_EQ(detail.sendOrderTimeLabel()->text(), QStringLiteral("发单时间：") + sent);
        // A hidden note gives up its room: the row moves from 28 up to 0.
        EXPECT_EQ(detail.sendOrderTimeLabel()->frame().y(), c.noteShown ? 28 : 0);
        // Sized to the filled blocks without waiting for the next appearance.
        EXPECT_EQ(detail.backScrollView()->contentSize().height(),
                  detail.otherDetailView()->frame().bottom());
    }
}

// A note of 100,000 characters with no place to break keeps all its lines: the label is as
// tall as they are, draws every one of them, and the screen scrolls down to the times under it.
TEST_F(PickUpScreensTest, ALongNoteKeepsAllItsLinesWithinReach) {
    KRUnfinishedDetailController detail;
    KROrderDetail d = order(0, 0);
    d.mark = QString(100000, QLatin1Char('8'));
    detail.setOrderDetail(d);
    ui::Label* note = detail.messageLabel();
    const QFontMetricsF metrics(note->font());
    // Finds the most digits that fit the label's width with the font's own metrics. It starts at
    // 1, so the division below never has a zero divisor.
    int perLine = 1;
    while (metrics.horizontalAdvance(QString(perLine + 1, QLatin1Char('8'))) <=
           note->frame().width()) {
        ++perLine;
    }
    // Rounds up, so a last line that is partly filled counts: at 30 digits a line, (100000 + 29) /
    // 30 gives 3334 lines.
    const int lines = (100000 + perLine - 1) / perLine;
    EXPECT_FALSE(note->isHidden());
    // Zero means no limit on the number of lines; any other value would cut the note short.
    EXPECT_EQ(note->numberOfLines(), 0);
    // Compared per line, because a small rounding difference in the line height adds up over
    // thousands of lines.
    EXPECT_NEAR(note->frame().height() / lines, metrics.height(), 0.01);
    EXPECT_EQ(note->shownLines().size(), lines);
    EXPECT_GE(detail.sendOrderTimeLabel()->frame().top(), note->frame().bottom());
    EXPECT_EQ(detail.backScrollView()->contentSize().height(),
              detail.otherDetailView()->frame().bottom());
}

// Replies as a faulty service might send them, read as the screen reads a reply: the whole
// dictionary through the mapper. The weight stays a number of the range, and times with a
// decimal part count by their whole milliseconds.
TEST_F(PickUpScreensTest, GarbledNumbersInTheReplyShowValuesOfTheRange) {
    constexpr qint64 kDeadline = 1772499900000;
    const auto shown = [](qint64 ms) {
        return QDateTime::fromMSecsSinceEpoch(ms).toString(QStringLiteral("MM-dd HH:mm"));
    };
    const QString grabbed = shown(1772413800000);
    // A record without a grab time shows the epoch's date and time in the row, not a blank.
    const QString none = shown(0);
    struct Case {
        const char* name;
        QJsonObject fields;  // over a deadline of kDeadline and a span of two hours
        const char* weight;
        const char* clock;  // at 3725.7 s before the deadline
        float ring;         // its percent after the first tick: the share left, 1 when empty
        QString grabTime;
    };
    // The first three weights are too large for a 64-bit integer, 1e19 itself and the other two as
    // infinity once in a float, and are held at its largest value, 9223372036854775807. NaN falls
    // back to 1, like a weight of zero. An order time of 1772492700000.9 counts as 1772492700000,
    // exactly two hours before the deadline, so the ring matches the rows above. A deadline of 12
    // ms after the epoch is long past and leaves zeros.
    const Case cases[] = {
        {"weight 1e19",
         {{"weight", 1e19}},
         "物品重量\n9223372036854775807 公斤内",
         "01:02:05",
         3724.7f / 7200,
         none},
        {"weight past a float",
         {{"weight", 1e308}},
         "物品重量\n9223372036854775807 公斤内",
         "01:02:05",
         3724.7f / 7200,
         none},
        {"weight as the text inf",
         {{"weight", "inf"}},
         "物品重量\n9223372036854775807 公斤内",
         "01:02:05",
         3724.7f / 7200,
         none},
        {"weight NaN", {{"weight", "NaN"}}, "物品重量\n1 公斤内", "01:02:05", 3724.7f / 7200, none},
        {"times with a decimal part",
         {{"time", "1772499900000.0"}, {"sTime", "1772492700000.9"}, {"rTime", "1772413800000.5"}},
         "物品重量\n1 公斤内",
         "01:02:05",
         3724.7f / 7200,
         grabbed},
        {"a deadline of 12.7 ms", {{"time", "12.7"}}, "物品重量\n1 公斤内", "00:00:00", 1, none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QJsonObject reply{{"code", 200},
                          {"orderId", "OD1"},
                          {"time", QString::number(kDeadline)},
                          {"sTime", QString::number(kDeadline - 7200 * 1000)}};
        // insert replaces a key that is already there, so a case can override the default deadline
        // and order time as well as add fields.
        for (auto it = c.fields.begin(); it != c.fields.end(); ++it) {
            reply.insert(it.key(), it.value());
        }
        auto* detail = new KRUnfinishedDetailController;
        clock->setNowMs(kDeadline - 3725700);
        detail->setOrderDetail(KRModelMapper::modelWithDict<KROrderDetail>(reply));
        clock->runDue();
        EXPECT_EQ(detail->weightLabel()->text(), c.weight);
        EXPECT_EQ(detail->leftTimeLabel()->text(), c.clock);
        EXPECT_NEAR(detail->progressView()->percent(), c.ring, 1e-5);
        EXPECT_EQ(detail->rushOrderTimeLabel()->text(), QStringLiteral("抢单时间：") + c.grabTime);
        delete detail;
        clock->advance(3000);
    }
}

TEST_F(PickUpScreensTest, TheCallKeepsOnlyWhatADiallerTakes) {
    struct Case {
        const char* phone;
        const char* dialled;  // empty: nothing dialled
    };
    // Spaces, tabs, line breaks and the no-break space are skipped; digits and + ( ) - * # are
    // kept; the first other character ends the number, a full-width digit included. ";139" ends
    // before it starts, so nothing is dialled. The no-break space is written as its two UTF-8
    // bytes, and the literal is split after them because a hex escape would take the following
    // 0001 as more hex digits.
    const Case cases[] = {
        {"13911110001", "tel:13911110001"},
        {" 139 1111 0001 ", "tel:13911110001"},
        {"+86(139)-1111*0001#", "tel:+86(139)-1111*0001#"},
        {"\t139\n1111\xC2\xA0"
         "0001",
         "tel:13911110001"},
        // The number ends where something else begins; nothing after it is joined on.
        {"139;ext=1?x=y", "tel:139"},
        {"139 1111 0001;ext=22", "tel:13911110001"},
        {"139?1111", "tel:139"},
        {"139,1111", "tel:139"},
        {"139abc0001", "tel:139"},
        {"1391111000１", "tel:1391111000"},
        {";139", ""},
        {"", ""},
        {"   ", ""},
        {"abc", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.phone);
        // Opened URLs add up in the shared application, so each case clears them before counting.
        app::Application::shared().reset();
        KRUnfinishedDetailController detail;
        KROrderDetail d = order(0, 0);
        d.sPhone = c.phone;
        detail.setOrderDetail(d);
        detail.phoneButtonDidClicked();
        const QList<QUrl> opened = app::Application::shared().openedURLs();
        // Tests the first character: an empty expected text stands for no call at all.
        if (*c.dialled) {
            ASSERT_EQ(opened.size(), 1);
            EXPECT_EQ(opened[0].toString(), c.dialled);
        } else {
            EXPECT_TRUE(opened.isEmpty());
        }
    }
}

TEST_F(PickUpScreensTest, NumberAndFeeTypingRulesAndTheReadyButton) {
    struct Case {
        const char* name;
        const char* number;  // typed into the number field
        const char* fee;     // typed into the fee field
        const char* numberShown;
        const char* feeShown;
        bool ready;
    };
    // The button is ready with at least 9 characters in the number and some fee; typing stops at
    // 24 characters. The fee takes one point and two decimals. "9999" is 999 until its fourth key
    // takes it past 1000, and the form then writes "1000.00", while "1000" itself stays as typed.
    // The mixed number loses four characters, and the five left, "SD9ab", are too few for the
    // button.
    const Case cases[] = {
        {"8 characters", "12345678", "5", "12345678", "5", false},
        {"9 characters", "123456789", "5", "123456789", "5", true},
        {"a 25th character", "1234567890123456789012345", "5", "123456789012345678901234", "5",
         true},
        {"a third decimal", "123456789", "12.345", "123456789", "12.34", true},
        {"a second point", "123456789", "1.2.", "123456789", "1.2", true},
        {"9999", "123456789", "9999", "123456789", "1000.00", true},
        {"1000 as typed", "123456789", "1000", "123456789", "1000", true},
        {".5", "123456789", ".5", "123456789", ".5", true},
        {"no fee", "123456789", "", "123456789", "", false},
        // The fee's decimal pad has no comma and no letters, the number's ASCII keyboard no
        // full-width or Chinese characters: what neither could type counts for nothing.
        {"a comma in the fee", "123456789", "12,5", "123456789", "125", true},
        {"letters in the fee", "123456789", "1a2", "123456789", "12", true},
        {"letters alone in the fee", "123456789", "ab", "123456789", "", false},
        {"full-width digits and Chinese in the number", "SD１２３中9ab", "5", "SD9ab", "5", false},
        {"letters in the number", "SD12345678", "5", "SD12345678", "5", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KRIdentifyPayController* form = openForm();
        // The typing below relies on this: the number is typed with no tap on its field.
        ASSERT_EQ(ui::Keyboard::firstResponder(), form->orderNumberText());
        typeKeys(c.number);
        tapOn(form->totalCostText());
        typeKeys(c.fee);
        EXPECT_EQ(form->orderNumberText()->text(), c.numberShown);
        EXPECT_EQ(form->totalCostText()->text(), c.feeShown);
        // "1000.00" set by the form raises no change: the button stays as it was.
        EXPECT_EQ(form->btnSubmit()->userInteractionEnabled(), c.ready);
        // Leaves only the bottom screen, so the next case opens its form on the same stack as the
        // first.
        stack->popViewController(false);
        settle();
    }
}

TEST_F(PickUpScreensTest, SubmitAsksWithTheNumberAndFeeAndChangeKeepsTheFields) {
    KRIdentifyPayController* form = openForm();
    form->orderNumberText()->setText(QStringLiteral("123456789"));
    form->totalCostText()->setText(QStringLiteral("0"));
    // The handler is called directly, so the check on the fee is reached whatever state the button
    // is in.
    form->onClickWithSubmit();
    EXPECT_EQ(messages(), QStringList{"金额不能为0"});
    // A zero fee stops at the message; the confirm alert is not built.
    EXPECT_EQ(form->takeView(), nullptr);

    form->totalCostText()->setText(QStringLiteral("8"));
    form->onClickWithSubmit();
    settle();
    KRCompletedTakeView* alert = form->takeView();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->titleLabel()->text(), "取件信息确认");
    // The alert writes the fee with two decimals, while the field keeps the "8" that was entered.
    EXPECT_EQ(alert->messageLabel()->text(), "快递单号：123456789\n快递费：8.00元");
    EXPECT_EQ(alert->btnCancel()->title(), "修改");
    EXPECT_EQ(alert->btnCompleted()->title(), "确认取件");
    tapOn(alert->btnCancel());
    settle();
    // The alert has gone with its fade-out, so the pointer taken above must not be used from here
    // on.
    EXPECT_EQ(form->takeView(), nullptr);
    EXPECT_EQ(form->orderNumberText()->text(), "123456789");
    EXPECT_EQ(form->totalCostText()->text(), "8");
    // Choosing to change the entries sends nothing, so no confirmation is left waiting.
    EXPECT_FALSE(form->confirmPending());
}

TEST_F(PickUpScreensTest, AScannedCodeIsTakenWholeAndABlankOneChangesNothing) {
    KRIdentifyPayController* form = openForm();
    // With the fee already there, the scanned number alone decides whether the button becomes
    // ready.
    form->totalCostText()->setText(QStringLiteral("5"));
    tapOn(form->scanButton());
    settle();
    auto* scanner = qobject_cast<KRQueryScanController*>(stack->topViewController());
    ASSERT_NE(scanner, nullptr);
    const QString thirty = QStringLiteral("123456789012345678901234567890");
    // Index 1 is the confirming choice. The 30 characters are past the 24 that typing allows,
    // which shows that a scan does not go through the typing limit.
    scanner->textAlertView(nullptr, thirty, 1);  // the manual entry's confirm
    settle();
    EXPECT_EQ(stack->topViewController(), form);
    EXPECT_EQ(form->orderNumberText()->text(), thirty);
    EXPECT_TRUE(form->btnSubmit()->userInteractionEnabled());
    form->scanViewWithMachineReadableCodeObject(QStringLiteral("  "));
    EXPECT_EQ(form->orderNumberText()->text(), thirty);
}

// A scanned code longer than typing allows can be corrected: a change that shortens it, or
// leaves its length, is taken; one that lengthens it past 24 characters is not.
TEST_F(PickUpScreensTest, AScannedCodePastTheLimitCanBeShortenedButNotLengthened) {
    const QString thirty = QStringLiteral("123456789012345678901234567890");
    struct Case {
        const char* name;
        int backspaces;
        const char* typed;
        QString shown;
    };
    // One more character on 30 would make 31, so it is refused. After one backspace the text is 29
    // long, and a key would lengthen it to 30, still past 24. After six it is 24 and a 25th is
    // refused; after seven it is 23, and the typed 7 becomes the 24th character.
    const Case cases[] = {
        {"a backspace", 1, "", thirty.left(29)},
        {"a character typed", 0, "7", thirty},
        {"a backspace, then a character", 1, "7", thirty.left(29)},
        {"six backspaces, then a character", 6, "7", thirty.left(24)},
        {"seven backspaces, then a character", 7, "7", thirty.left(23) + "7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KRIdentifyPayController* form = openForm();
        form->totalCostText()->setText(QStringLiteral("5"));
        form->scanViewWithMachineReadableCodeObject(thirty);
        // The scan puts the keyboard on the number field, and both the backspaces and the typed
        // keys need it there.
        ASSERT_EQ(ui::Keyboard::firstResponder(), form->orderNumberText());
        auto* field = form->orderNumberText();
        for (int i = 0; i < c.backspaces; ++i) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
            QApplication::sendEvent(field->editor(), &press);
        }
        typeKeys(c.typed);
        EXPECT_EQ(field->text(), c.shown);
        EXPECT_TRUE(form->btnSubmit()->userInteractionEnabled());
        stack->popViewController(false);
        settle();
    }
}

TEST_F(PickUpScreensTest, TheOutcomeAlertClosesAfterItsDelayKeptWithinHalfASecondAndThree) {
    struct Case {
        double delay;
        qint64 closesAtMs;
    };
    // Delays are held between 0.5 s and 3 s: 0.2 becomes 500 ms, 10 becomes 3000 ms, and 1.5 is
    // kept.
    const Case cases[] = {{0.2, 500}, {1.5, 1500}, {10, 3000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.delay);
        // Declared ahead of the alert and alive until the end of the case, since the alert calls
        // its delegate only after the fade.
        TakeRecorder recorder;
        // The alert deletes itself once closed; the QPointer turns null then, which the last check
        // of the case reads.
        QPointer<KRCompletedTakeView> alert = new KRCompletedTakeView(
            QStringLiteral("personal_addbank_success"), QStringLiteral("取件成功"),
            QStringLiteral("等待用户支付"), &recorder);
        alert->showDelay(c.delay);
        EXPECT_TRUE(alert->isShowing());
        clock->advance(c.closesAtMs - 100);
        EXPECT_EQ(alert->state(), KRCompletedTakeView::State::Showing);
        clock->advance(100);
        EXPECT_EQ(alert->state(), KRCompletedTakeView::State::Closing);
        EXPECT_TRUE(recorder.told.isEmpty()) << "told after the fade";
        // The fade-out takes 150 ms, and the delegate hears 0 at its end, not when the closing
        // begins.
        clock->advance(150);
        EXPECT_EQ(recorder.told, QList<int>{0});
        flushDeletes();
        EXPECT_TRUE(alert.isNull());
    }
}

TEST_F(PickUpScreensTest, AClosingAlertsButtonsTakeNoTapsAndTheBackdropNone) {
    struct Case {
        const char* next;
        QList<int> told;
    };
    // With no second title the alert has a single button: the completing one takes over the first
    // title, widens to 146 points and still reports 1.
    const Case cases[] = {{"确认取件", {1}}, {"", {1}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.next);
        TakeRecorder recorder;
        auto* alert =
            new KRCompletedTakeView(QStringLiteral("取件信息确认"), QStringLiteral("m"), &recorder,
                                    QStringLiteral("修改"), QString::fromUtf8(c.next));
        alert->show();
        // The full length of the fade-in; a shorter step would leave the alert appearing rather
        // than showing.
        clock->advance(350);
        ASSERT_TRUE(alert->isShowing());
        tapOn(alert->buttonBlack());
        EXPECT_TRUE(alert->isShowing()) << "the backdrop does nothing";
        if (!*c.next) {
            EXPECT_EQ(alert->btnCompleted()->frame().size(), QSizeF(146, 30));
            EXPECT_EQ(alert->btnCompleted()->title(), "修改");
        }
        tapOn(alert->btnCompleted());
        clock->advance(100);
        // Faded out, the window passes touches by; a tap that reaches the button all the same
        // (a touch begun before the fade) changes nothing.
        alert->onClickWithCompleted();
        alert->onClickWithClear();
        // Brings the time since the tap to 400 ms, past the end of the fade, so a late second
        // report would be in the list by now.
        clock->advance(300);
        EXPECT_EQ(recorder.told, c.told);
        flushDeletes();
    }
}

// A button tapped while the alert still fades in tells the choice and closes the alert, so
// none is left over the screen its delegate goes on to.
TEST_F(PickUpScreensTest, AButtonTappedDuringTheFadeInTellsAndCloses) {
    struct Case {
        const char* name;
        const char* next;
        bool cancel;
        int told;
    };
    const Case cases[] = {
        {"confirm", "确认取件", false, 1},
        {"cancel", "确认取件", true, 0},
        {"single button", "", false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TakeRecorder recorder;
        QPointer<KRCompletedTakeView> alert =
            new KRCompletedTakeView(QStringLiteral("取件信息确认"), QStringLiteral("m"), &recorder,
                                    QStringLiteral("修改"), QString::fromUtf8(c.next));
        alert->show();
        clock->advance(100);
        // At 100 ms of the 350 ms fade-in the alert is not fully up yet, which is the state this
        // test needs for its tap.
        ASSERT_EQ(alert->state(), KRCompletedTakeView::State::Appearing);
        tapOn(c.cancel ? alert->btnCancel() : alert->btnCompleted());
        // A tapped button reports at once, with no time passing, unlike the timed outcome alert,
        // which reports after its fade.
        EXPECT_EQ(recorder.told, QList<int>{c.told});
        clock->advance(350);
        flushDeletes();
        EXPECT_TRUE(alert.isNull()) << "still up after the fade-out";
        EXPECT_TRUE(window->findChildren<KRCompletedTakeView*>().isEmpty());
        EXPECT_EQ(recorder.told, QList<int>{c.told}) << "told once";
        // Reached only when a check above has failed: the alert must not stay behind with a
        // delegate that is about to go out of scope.
        if (alert) {
            delete alert;
        }
    }
}

TEST_F(PickUpScreensTest, AShortMessageKeeps16PointsAndALongOneItsWholeHeight) {
    TakeRecorder recorder;
    const QString lines = QStringLiteral("快递单号：123456789\n快递费：8.00元\n第三行");
    struct Case {
        QString message;
        bool tall;
    };
    const Case cases[] = {{QStringLiteral("等待用户支付"), false}, {lines, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        // Never shown: the alert's frames are already laid out when the constructor returns, so
        // they can be read without a window.
        KRCompletedTakeView alert(QStringLiteral("t"), c.message, &recorder, QStringLiteral("修改"),
                                  QStringLiteral("确认取件"));
        const qreal height = alert.messageLabel()->frame().height();
        if (c.tall) {
            EXPECT_GT(height, 30);
            EXPECT_EQ(height, std::floor(height)) << "whole points";
        } else {
            EXPECT_EQ(height, 16);
        }
        // The box ends at the lower edge of its button, so a taller message pushes the button down
        // and the box grows with it.
        EXPECT_EQ(alert.viewCurrent()->frame().height(), alert.btnCompleted()->frame().bottom());
    }
}

}  // namespace pickupscreenstest

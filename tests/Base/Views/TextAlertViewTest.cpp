/*
 * Drives the text entry alert with synthetic keys, pastes, input-method commits and taps, and
 * checks its text, its reports to the delegate and the place of its card. One alert is shown and
 * dismissed repeatedly within a test, so what it keeps from one showing to the next is part of
 * what is checked. The manual clock has to be advanced after each show and each button tap before
 * the settled state can be read.
 */
#include "Base/Views/KRTextAlertView.h"

#include "Clock/ManualClock.h"
#include "TestSupport.h"
#include "UI/Controls/Button.h"
#include "UI/Text/Keyboard.h"
#include "UI/Text/TextView.h"
#include "UI/Views/Window.h"
#include "UiSupport.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QClipboard>
#include <QFontMetricsF>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QTextEdit>
#include <functional>
#include <memory>

namespace {

// Stores each report as "flag:text", where confirm sends 1 and cancel sends 0. A cancel with "1"
// typed in is recorded as "0:1".
class TextAlertRecorder : public QObject, public KRTextAlertViewDelegate {
public:
    QStringList answers;
    void textAlertView(KRTextAlertView*, const QString& text, qint64 flag) override {
        answers << QStringLiteral("%1:%2").arg(flag).arg(text);
    }
};

// Delivers the press straight to the editor whatever widget has the focus. sendEvent returns after
// the event has been handled, so the text can be checked at once.
void key(QWidget* editor, int k, const QString& text = QString(),
         Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QKeyEvent press(QEvent::KeyPress, k, modifiers, text);
    QApplication::sendEvent(editor, &press);
}

class TextAlertViewTest : public ::testing::Test {
protected:
    clk::ManualClockScope clock;
    std::unique_ptr<ui::Window> window = std::make_unique<ui::Window>();
    std::unique_ptr<TextAlertRecorder> recorder = std::make_unique<TextAlertRecorder>();
    std::unique_ptr<KRTextAlertView> alert;

    void SetUp() override {
        window->makeKeyAndVisible();
        alert = std::make_unique<KRTextAlertView>("手动输入运单号", recorder.get(), QString(),
                                                  QString());
    }
    void TearDown() override {
        // The alert may still be a subview of the window here, yet it belongs to the unique_ptr,
        // so it has to go before the window does.
        alert.reset();
        window.reset();
        krtest::flushDeletes();
    }
    // Leaves the alert settled with the keyboard up, which the tap positions and frame checks
    // depend on.
    void showFully() {
        alert->show();
        clock->advance(350 + 250);
    }
    QWidget* editor() { return alert->textQuestion()->editor(); }
    // Gives the centre in window coordinates, as the tap helper needs. The card moves and grows,
    // so the point has to be computed again for each tap.
    QPointF centerOf(ui::View* view) { return view->convertRect(view->bounds(), nullptr).center(); }
};

TEST_F(TextAlertViewTest, LengthLimitCutsTypingPastesAndCommits) {
    const QString thirty = QStringLiteral("123456789012345678901234567890");
    struct Case {
        const char* what;
        // The 0 is passed to setContentCount like the others, and the limit of 60 then applies.
        qint64 count;  // 0: never set
        std::function<void(QWidget*)> act;
        QString expected;
    };
    const auto typeDigits = [](int n) {
        return [n](QWidget* e) {
            for (int i = 0; i < n; ++i) {
                key(e, Qt::Key_7, "7");
            }
        };
    };
    const Case cases[] = {
        {"unset stops typing at 60", 0, typeDigits(61), QString(60, '7')},
        {"24 stops at 24", 24, typeDigits(25), QString(24, '7')},
        {"100 still acts as 60", 100, typeDigits(70), QString(60, '7')},
        {"a paste of 30 into 24 keeps its first 24", 24,
         [&](QWidget* e) {
             QApplication::clipboard()->setText(thirty);
             key(e, Qt::Key_V, QString(), Qt::ControlModifier);
         },
         thirty.left(24)},
        {"an input-method commit is cut alike", 5,
         [](QWidget* e) {
             QInputMethodEvent commit(QString(), {});
             // Eight characters arrive in a single commit and the first five stay, so the limit
             // has to cut inside a commit and not just refuse it.
             commit.setCommitString(QStringLiteral("取件员已到达门口"));
             QApplication::sendEvent(e, &commit);
         },
         QStringLiteral("取件员已到")},
        {"an edit within the limit goes ahead", 24, typeDigits(3), "777"},
        // A character of two units never loses half: one that would pass the limit goes whole.
        {"an emoji committed past the limit goes whole", 5,
         [](QWidget* e) {
             QInputMethodEvent commit(QString(), {});
             // The emoji takes two UTF-16 units, which makes 4 + 2 = 6 against a limit of 5. A
             // plain cut at 5 would leave half a surrogate pair, so four units remain.
             commit.setCommitString(QStringLiteral("取件员已") +
                                    QString::fromUtf8("\xF0\x9F\x98\x80"));
             QApplication::sendEvent(e, &commit);
         },
         QStringLiteral("取件员已")},
    };
    showFully();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All cases share one alert, so the text left by the previous case is cleared before the
        // next limit is set.
        alert->textQuestion()->setText(QString());
        alert->setContentCount(c.count);
        c.act(editor());
        EXPECT_EQ(alert->textQuestion()->text(), c.expected);
    }
}

TEST_F(TextAlertViewTest, ButtonsReportTheTextAndConfirmEmptiesIt) {
    alert->setPlaceholder(QStringLiteral("请输入网点"));
    showFully();
    EXPECT_TRUE(alert->textQuestion()->isFirstResponder());
    EXPECT_EQ(alert->btnBack()->title(), QStringLiteral("取消"));
    EXPECT_EQ(alert->btnNext()->title(), QStringLiteral("确定"));

    // The placeholder is on display at this point but must not be reported as text: this tap is
    // recorded as "1:".
    krtest::tap(window.get(), centerOf(alert->btnNext()));  // empty input
    clock->advance(350);
    EXPECT_FALSE(alert->isShowing());
    EXPECT_EQ(alert->superview(), nullptr);

    showFully();
    key(editor(), Qt::Key_1, "1");
    krtest::tap(window.get(), centerOf(alert->btnBack()));
    clock->advance(350);
    EXPECT_EQ(alert->textQuestion()->text(), "1");  // a cancel keeps it

    showFully();
    krtest::tap(window.get(), centerOf(alert->btnNext()));
    clock->advance(350);
    // The "1" was typed once: the cancel reported and kept it, and the confirm after it reported
    // it again and then emptied the field.
    EXPECT_EQ(recorder->answers, (QStringList{"1:", "0:1", "1:1"}));
    EXPECT_EQ(alert->textQuestion()->text(), "");

    showFully();
    key(editor(), Qt::Key_2, "2");
    // With its delegate deleted the alert must still close without calling it, and the text stays,
    // unlike after a confirm that was reported.
    recorder.reset();  // the delegate goes first
    krtest::tap(window.get(), centerOf(alert->btnNext()));
    clock->advance(350);
    EXPECT_EQ(alert->superview(), nullptr);
    EXPECT_EQ(alert->textQuestion()->text(), "2");
}

TEST_F(TextAlertViewTest, CardGrowsUpwardsAndFollowsTheKeyboardOnEveryShowing) {
    const QRectF first = alert->viewCurrent()->frame();
    // The card is 375 - 2 * 15 = 345 wide and is already placed before the first showing.
    EXPECT_EQ(first, QRectF(15, 667 / 2.0 - 200, 345, 206));
    showFully();
    // Half of the height left above the keyboard, floored before halving, is where the card's
    // centre goes.
    const qreal raised = std::floor(667.0 - ui::Keyboard::kHeight) / 2;
    EXPECT_EQ(alert->viewCurrent()->center().y(), raised);
    const qreal bottom = alert->viewCurrent()->frame().bottom();
    const qreal line = QFontMetricsF(alert->textQuestion()->font()).lineSpacing();

    // Six pairs of Return and a digit make seven lines of text, the first of them empty.
    for (int i = 0; i < 6; ++i) {
        key(editor(), Qt::Key_Return);
        key(editor(), Qt::Key_8, "8");
    }
    // The card gains four line heights while its bottom edge stays put, so its top moves up. The
    // button row and the line under the text move down inside the card by the same amount.
    EXPECT_NEAR(alert->viewCurrent()->frame().height(), 206 + 4 * line, 0.01);
    EXPECT_NEAR(alert->viewCurrent()->frame().bottom(), bottom, 0.01);
    EXPECT_NEAR(alert->viewBottom()->frame().y(), 162 + 4 * line, 0.01);
    EXPECT_NEAR(alert->lineText()->frame().y(), 120 + 4 * line, 0.01);

    krtest::tap(window.get(), centerOf(alert->btnBack()));
    clock->advance(350);
    EXPECT_EQ(alert->viewCurrent()->frame().bottom(), 667 / 2.0);  // keyboard gone
    showFully();
    // Each showing places the centre afresh; a shift added to that of the previous showing would
    // put the card higher each time.
    EXPECT_EQ(alert->viewCurrent()->center().y(), raised);
}

}  // namespace

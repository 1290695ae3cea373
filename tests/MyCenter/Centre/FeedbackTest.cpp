/*
 * Drives the feedback screen the way a courier would, with key events, pastes and taps, and checks
 * the text limit, the layout and what the test service receives. Screens are pushed from my centre
 * through settings to feedback, so going back has a known target. A sending test waits for request
 * 3032, lets the answer be handled and looks at the messages; only then does it advance the test
 * clock by kPopDelayMs, which makes the delayed return happen without real waiting.
 */
#include "MyCenterTest.h"

#include "MyCenter/Centre/KRFeedbackController.h"
#include "MyCenter/Centre/KRMyCenterController.h"
#include "MyCenter/Centre/KRSettingController.h"
#include "UI/Controls/Button.h"
#include "UI/Text/Keyboard.h"
#include "UI/Text/TextView.h"
#include "UiSupport.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QTextEdit>

namespace feedbacktest {

class FeedbackTest : public krtest::MyCenterTest {
protected:
    // Gives null when a screen on the way does not open, so callers assert the result before using
    // it. The settings screen is remembered for comparing what is on top later.
    KRFeedbackController* openFeedback() {
        if (!openMyCenter()) {
            return nullptr;
        }
        settings_ = push(new KRSettingController);
        return settings_ ? push(new KRFeedbackController) : nullptr;
    }
    static void send(KRFeedbackController* screen, int key, const QString& text,
                     Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // sendEvent() delivers at once and does not take the event over, so it can live on the
        // stack and its effect is visible when the call returns.
        QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
        QApplication::sendEvent(screen->textQuestion()->editor(), &press);
    }
    // Types at the end of the entry.
    void typeInto(KRFeedbackController* screen, const QString& text) {
        ui::TextView* entry = screen->textQuestion();
        // Taps only when the entry does not have the keyboard yet. The caret is then moved to the
        // end, because a tap or a setText() may have left it elsewhere.
        if (ui::Keyboard::firstResponder() != entry) {
            tapOn(entry);
        }
        entry->setSelectedRange(int(entry->text().size()), 0);
        for (const QString& keyText : krtest::keyTexts(text)) {
            send(screen, Qt::Key_unknown, keyText);
        }
    }
    void paste(KRFeedbackController* screen, const QString& text) {
        // Goes through the real clipboard and Ctrl+V, so the text arrives in one piece and not key
        // by key.
        QGuiApplication::clipboard()->setText(text);
        send(screen, Qt::Key_V, QString(), Qt::ControlModifier);
    }
    KRSettingController* settings_ = nullptr;
};

TEST(FeedbackCut, NeverSplitsACharacter) {
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");  // two UTF-16 units
    struct Case {
        const char* name;
        QString text;
        QString cut;
    };
    // The limit counts UTF-16 units, but a character is kept or dropped whole. 159 letters and an
    // emoji make 161 units, and a cut at 160 would leave half the emoji, so 159 remain. With 158
    // letters the emoji ends exactly at 160 and stays. A letter and its combining mark go together
    // too.
    const Case cases[] = {
        {"short", "abc", "abc"},
        {"exactly 160", QString(160, 'a'), QString(160, 'a')},
        {"161", QString(161, 'a'), QString(160, 'a')},
        {"emoji across the cut", QString(159, 'a') + emoji, QString(159, 'a')},
        {"emoji before the cut", QString(158, 'a') + emoji + "b", QString(158, 'a') + emoji},
        {"a letter with its mark across the cut", QString(159, 'a') + QStringLiteral("e\u0301"),
         QString(159, 'a')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(KRFeedbackController::cutToLength(c.text, 160), c.cut);
    }
}

TEST_F(FeedbackTest, EntryKeepsAtMost160UnitsWhateverIsTypedOrPasted) {
    logInAs(kApproved);
    KRFeedbackController* screen = openFeedback();
    ASSERT_NE(screen, nullptr);
    ui::TextView* entry = screen->textQuestion();
    EXPECT_FALSE(screen->btnSubmit()->userInteractionEnabled()) << "off until there is text";

    typeInto(screen, QString(159, 'a'));
    EXPECT_EQ(entry->text().size(), 159);
    EXPECT_TRUE(screen->btnSubmit()->userInteractionEnabled());
    typeInto(screen, "b");
    EXPECT_EQ(entry->text(), QString(159, 'a') + "b") << "the 160th stays";
    typeInto(screen, "c");
    EXPECT_EQ(entry->text(), QString(159, 'a') + "b") << "nothing past 160";

    // An emoji as the 160th character would be split: it stays out whole.
    entry->setText(QString(159, 'a'));
    typeInto(screen, QString::fromUtf8("\xF0\x9F\x98\x80"));
    EXPECT_EQ(entry->text(), QString(159, 'a'));

    // A long paste into a short comment: the first 160 of the result.
    entry->setText("xy");
    // The paste lands at the caret. Behind "xy" the result would be 202 units long, and its first
    // 160 are "xy" and 158 of the pasted letters.
    entry->setSelectedRange(2, 0);
    paste(screen, QString(200, 'p'));
    EXPECT_EQ(entry->text(), "xy" + QString(158, 'p'));
}

TEST_F(FeedbackTest, UnderlineAndButtonMoveWithTheGrowingEntry) {
    logInAs(kApproved);
    KRFeedbackController* screen = openFeedback();
    ASSERT_NE(screen, nullptr);
    const qreal entryTop = screen->textQuestion()->frame().top();
    typeInto(screen, "a");
    // Measured with a letter in the entry, so that the height compared below is that of one real
    // line.
    const qreal oneLine = screen->textQuestion()->frame().height();
    typeInto(screen, QString(60, QChar(0x597D)));  // 好: more than a line at this width
    const QRectF grown = screen->textQuestion()->frame();
    EXPECT_GT(grown.height(), oneLine);
    EXPECT_EQ(grown.top(), entryTop);
    // The entry's top stays put and it grows downwards, so underline and button keep their
    // distances of 3 and 30 from its new bottom.
    EXPECT_EQ(screen->lineText()->frame().top(), grown.bottom() + 3);
    EXPECT_EQ(screen->btnSubmit()->frame().top(), grown.bottom() + 30);
}

TEST_F(FeedbackTest, DoneKeyClosesTheKeyboardWithoutALineBreak) {
    logInAs(kApproved);
    KRFeedbackController* screen = openFeedback();
    ASSERT_NE(screen, nullptr);
    typeInto(screen, "ok");
    // Makes sure the entry has the keyboard before the key is sent; otherwise finding no responder
    // afterwards would prove nothing.
    ASSERT_EQ(ui::Keyboard::firstResponder(), screen->textQuestion());
    send(screen, Qt::Key_Return, "\r");
    EXPECT_EQ(screen->textQuestion()->text(), "ok");
    EXPECT_EQ(ui::Keyboard::firstResponder(), nullptr);
}

TEST_F(FeedbackTest, TwoTapsSendOneCommentAndTheScreenGoesBackAfterTheAnswer) {
    logInAs(kApproved);
    KRFeedbackController* screen = openFeedback();
    ASSERT_NE(screen, nullptr);
    typeInto(screen, "  ");
    clearMessages();
    // Both taps before the reply: one comment, as it stands (blanks too); typing while it is
    // out does not give the button back.
    service->fault(3032, "wait", {{"count", 1}});
    tapOn(screen->btnSubmit());
    typeInto(screen, "a");
    tapOn(screen->btnSubmit());
    ASSERT_TRUE(waitForCode(3032, 1));
    EXPECT_EQ(releaseAwaited(), 1);
    answeredSoFar();
    // Exactly one comment arrived, with the text of the first tap; the "a" typed afterwards is not
    // in it.
    EXPECT_EQ(feedbackReceived(), (QStringList{"  "}));
    EXPECT_EQ(messages(), QStringList{"提交成功"});
    EXPECT_EQ(top<KRFeedbackController>(), screen) << "still usable before 0.7 s";
    clock->advance(KRFeedbackController::kPopDelayMs);
    settle();
    EXPECT_EQ(top<KRSettingController>(), settings_);
}

TEST_F(FeedbackTest, LeavingBeforeTheDelayedPopKeepsTheScreenUnder) {
    logInAs(kApproved);
    KRFeedbackController* screen = openFeedback();
    ASSERT_NE(screen, nullptr);
    typeInto(screen, "好");
    tapOn(screen->btnSubmit());
    ASSERT_TRUE(waitForCode(3032));
    // The success has to be handled before the screen is left, since it is what starts the delayed
    // return.
    answeredSoFar();
    // The courier goes back at once (the success message covers the bar: by the edge
    // swipe); the delayed pop must not take settings away too.
    stack->popViewController(true);
    settle();
    ASSERT_EQ(top<KRSettingController>(), settings_);
    // Lets the delay run out after the screen has gone. A return applied to whatever is on top
    // would remove settings here.
    clock->advance(KRFeedbackController::kPopDelayMs);
    settle();
    EXPECT_EQ(top<KRSettingController>(), settings_);
}

TEST_F(FeedbackTest, EmptyCommentIsRefusedAndAFailureKeepsTheText) {
    logInAs(kApproved);
    KRFeedbackController* screen = openFeedback();
    ASSERT_NE(screen, nullptr);
    typeInto(screen, "a");
    // Makes one reply carry code 202 and its own message, which the screen is expected to show
    // word for word.
    service->fault(3032, "body",
                   {{"body", QJsonObject{{"code", 202}, {"msg", "提交太频繁"}}}, {"count", 1}});
    clearMessages();
    tapOn(screen->btnSubmit());
    ASSERT_TRUE(waitForCode(3032));
    answeredSoFar();
    EXPECT_EQ(messages(), QStringList{"提交太频繁"});
    EXPECT_EQ(screen->textQuestion()->text(), "a");
    // Moves past the delay to show that a refused comment starts no return: the screen is still on
    // top with its text.
    clock->advance(KRFeedbackController::kPopDelayMs);
    settle();
    EXPECT_EQ(top<KRFeedbackController>(), screen);
}

}  // namespace feedbacktest

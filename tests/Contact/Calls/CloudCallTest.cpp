/*
 * Drives the cloud-call dial pad and its waiting screen by taps on the app's window, then compares
 * what they show with the requests devservice received. A test opens the pad on a logged-in
 * courier, dials a number and mostly goes on to the waiting screen, which ends by the stop button,
 * by the application turning inactive or by a refusal. Two kinds of waiting are kept apart:
 * clock->advance() moves timers and fades by exact milliseconds, while waitUntil() and
 * waitForCode() wait for traffic with the service. Message, event and request counts add up within
 * a test, so counts are taken just before the step under test.
 */
#include "CallTest.h"

#include "Base/BaseNavController.h"
#include "Contact/Calls/KRCallBaseController.h"
#include "Contact/Calls/KRCallNumberView.h"
#include "Contact/Calls/KRCallRecordTable.h"
#include "Contact/Calls/KRCallViews.h"
#include "Contact/Calls/KRWaitingCallController.h"
#include "Store/KRLocalMainParamUtils.h"
#include "TestSupport.h"

#include "Application/Application.h"
#include "UI/Controls/Button.h"
#include "UI/Text/Label.h"
#include "UI/Views/Animator.h"
#include "UI/Views/ImageView.h"

#include <gtest/gtest.h>
#include <QPointer>

namespace cloudcalltest {

using krtest::waitUntil;

// Operation codes by which requests are looked up and faults are set: the first carries
// calledPhone and calledName, the second the id of the call to stop.
constexpr int kBeginCall = 3067;
constexpr int kStopCall = 3068;

class CloudCallTest : public krtest::CallTest {
protected:
    // A fatal assertion returns only from the function it stands in, so a failure inside
    // CallTest::SetUp() does not stop this one by itself and has to be asked for.
    void SetUp() override {
        CallTest::SetUp();
        if (HasFatalFailure()) {
            return;  // the base set-up has failed: nothing below would hold
        }
        logInTheCourier();
    }
    // The label's text with its grouping blanks, so comparisons cover the grouping as well as the
    // digits.
    static QString shown(KRCallBaseController* screen) {
        return screen->callNumberView()->phoneNumber()->text();
    }
    // The waiting sign is judged by how many of its three frames are visible, 0 to 3, not by which
    // ones.
    static int framesShown(KRWaitingCallController* waiting) {
        int count = 0;
        for (ui::ImageView* frame :
             {waiting->centerOne(), waiting->centerTwo(), waiting->centerThree()}) {
            count += frame->hidden() ? 0 : 1;
        }
        return count;
    }
    // Dials the number and calls it; the waiting screen that opened.
    KRWaitingCallController* call(KRCallBaseController* screen, const QString& number) {
        // An empty number presses no key, so the call goes to whatever the pad already holds. The
        // result is null when the pad refuses the number and no waiting screen opens.
        dial(screen, number);
        tapOn(screen->callNumberView()->callButton());
        return waitingScreen();
    }
    // The call the service has begun: the waiting screen knows its id.
    bool waitForCallId(KRWaitingCallController* waiting) {
        // The id is an optional that stays empty until the service's answer has been taken in; a
        // stop sent before that carries an empty id.
        return waitUntil([waiting] { return waiting->callRecordID().has_value(); });
    }
    // The 1.0 s wait, the 0.1 s fade and the closing slide.
    void letTheScreenClose() {
        // One step of 1100 ms covers the wait and the fade together; the slide starts after them,
        // so settle() has to come second.
        clock->advance(1100);
        settle();
    }
};

TEST_F(CloudCallTest, OpensOnTheDialPadWithTheBarHiddenAndThePrice) {
    // Set before the screen opens, so the price is there when the label is first filled: 12
    // appears in the text as it stands.
    KRLocalMainParamUtils::setMainParam(QJsonObject{{"callMoney", 12}});
    KRCallBaseController* screen = openCallScreen();
    EXPECT_TRUE(screen->navBarView()->hidden());
    EXPECT_TRUE(screen->tabButton(KRCallBaseController::kDialPadTag)->isSelected());
    EXPECT_EQ(screen->callNumberView()->priceLabel()->text(), "每分钟才12分钱，还能免费录音");
    EXPECT_EQ(events(), QStringList{"b_showCallPhone"});
    EXPECT_EQ(app::Application::shared().statusBarStyle(), app::StatusBarStyle::LightContent);
    // The back key leaves the screen.
    tapOn(screen->callNumberView()->backBtn());
    settle();
    // One controller left is the root the screen was pushed on.
    EXPECT_EQ(stack()->viewControllers().size(), 1);
}

TEST_F(CloudCallTest, KeysShowTheNumberInGroupsOfThreeFourAndFour) {
    KRCallBaseController* screen = openCallScreen();
    struct Case {
        const char* keys;  // "<" deletes
        const char* shown;
    };
    // The grouping counts characters, not digits: "*#12" becomes "*#1 2". Eleven keys less seven
    // deletions leave 1380, shown as "138 0"; one more deletion leaves "138" with no blank at its
    // end.
    const Case cases[] = {
        {"123", "123"},
        {"1234", "123 4"},
        {"13800138000", "138 0013 8000"},
        {"138001380009", "138 0013 8000"},   // a twelfth key is dropped
        {"13800138000*#", "138 0013 8000"},  // so is a fourteenth character
        {"12345678", "123 4567 8"},
        {"12345678<", "123 4567"},  // the group's blank goes with its digit
        {"13800138000<<<<<<<", "138 0"},
        {"13800138000<<<<<<<<", "138"},
        {"#", "#"},
        {"*", "*"},
        {"*#12", "*#1 2"},
        {"1<<<", ""},
    };
    // All cases run on one screen, so each has to start from an emptied pad.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        screen->removePhoneNumberInNumberInputView();
        // Lets the fade that emptying the pad may have started run out, so it cannot hide the
        // delete key during the next case.
        clock->advance(300);
        dial(screen, QString::fromUtf8(c.keys));
        EXPECT_EQ(shown(screen), QString::fromUtf8(c.shown));
        // This holds even for "1<<<", which leaves no number: the key hides at the end of its
        // fade, and the clock has not moved since the last key.
        EXPECT_EQ(screen->callNumberView()->deleteNumBtn()->hidden(), false);
    }
    // Emptied, the delete key fades out and hides.
    clock->advance(300);
    EXPECT_TRUE(screen->callNumberView()->deleteNumBtn()->hidden());
}

// The pad may go with its screen (an unanimated return to the root) while its emptied delete
// key fades; the end of the fade then finds nothing of it to touch.
TEST_F(CloudCallTest, AScreenReleasedWhileTheDeleteKeyFadesIsLeftAlone) {
    // QPointer turns null when the screen is deleted, which is how the test knows the pad has
    // really gone.
    QPointer<KRCallBaseController> screen = openCallScreen();
    dial(screen, QStringLiteral("1<"));
    // Without a running fade the rest of the test would pass and prove nothing.
    ASSERT_GT(ui::Animator::runningCount(), 0) << "the delete key is fading";
    stack()->popToRootViewController(false);
    krtest::flushDeletes();
    ASSERT_TRUE(screen.isNull());
    // Carries the clock past the moment the fade would have ended, with the pad already deleted.
    clock->advance(300);
    krtest::flushDeletes();
    EXPECT_EQ(ui::Animator::runningCount(), 0);
    EXPECT_EQ(stack()->viewControllers().size(), 1);
}

TEST_F(CloudCallTest, NumbersThatAreNoMobileNumberAreRefusedOnThePad) {
    KRCallBaseController* screen = openCallScreen();
    // Taken after the screen has opened, so requests made by opening it do not count.
    const qint64 sent = requestsSent();
    // The first two are eleven characters long but hold a star or a hash, the third has ten
    // digits, and the last has eleven but begins with 2. Length alone is therefore not enough to
    // pass.
    for (const char* number : {"138*0013800", "1380013800#", "1380013800", "23800138000"}) {
        SCOPED_TRACE(number);
        screen->removePhoneNumberInNumberInputView();
        EXPECT_EQ(call(screen, QString::fromUtf8(number)), nullptr);
        EXPECT_EQ(messages(), QStringList{"手机号格式错误"});
        clearMessages();
    }
    // An empty number: the call key does nothing.
    screen->removePhoneNumberInNumberInputView();
    tapOn(screen->callNumberView()->callButton());
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(presented(), nullptr);
    EXPECT_EQ(requestsSent(), sent);
    EXPECT_TRUE(bodiesWithCode(kBeginCall).isEmpty());
    // The call event is counted for a call that goes out, not for a press of the key; opening the
    // pad has counted its own event.
    EXPECT_FALSE(events().contains("b_callPhone"));
}

TEST_F(CloudCallTest, ADialledCallGoesOutAndHangingUpStopsItById) {
    KRCallBaseController* screen = openCallScreen();
    KRWaitingCallController* waiting = call(screen, QStringLiteral("13800138000"));
    ASSERT_NE(waiting, nullptr);
    EXPECT_EQ(waiting->phoneLabel()->text(), "138 0013 8000");
    EXPECT_EQ(waiting->waitLabel()->text(), "正在呼叫...");
    EXPECT_EQ(events(), (QStringList{"b_showCallPhone", "b_callPhone"}));
    ASSERT_TRUE(waitForCode(kBeginCall));
    const QJsonObject begin = bodiesWithCode(kBeginCall).first();
    EXPECT_EQ(begin.value("calledPhone"), "13800138000");
    // A number dialled by hand has no name, yet the key must be in the body with an empty text.
    // Asserting its presence first tells a missing key from a wrong value.
    ASSERT_TRUE(begin.contains("calledName"));
    EXPECT_EQ(begin.value("calledName"), "");
    // Hanging up before the id is known takes another path, with an empty id in the first stop;
    // waiting here keeps this test on the plain one.
    ASSERT_TRUE(waitForCallId(waiting));

    tapOn(waiting->stopButton());
    // The call ends on the screen at once, and the pad is emptied.
    EXPECT_EQ(waiting->waitLabel()->text(), "通话结束");
    EXPECT_EQ(waiting->stopButton()->alpha(), 0.6);
    EXPECT_EQ(shown(screen), "");
    ASSERT_TRUE(waitForCode(kStopCall));
    EXPECT_EQ(bodiesWithCode(kStopCall).first().value("id").toString(), *waiting->callRecordID());
    // The service's own list of calls shows that the id matched a call and stopped it, which the
    // request body alone would not.
    const QJsonArray calls = service->control("GET", "calls").value("calls").toArray();
    ASSERT_EQ(calls.size(), 1);
    EXPECT_TRUE(calls[0]["stopped"].toBool());

    // A second tap on the disabled button sends nothing more.
    const qint64 sent = requestsSent();
    tapOn(waiting->stopButton());
    EXPECT_EQ(requestsSent(), sent);
    EXPECT_EQ(bodiesWithCode(kStopCall).size(), 1);
    EXPECT_TRUE(messages().isEmpty());
    letTheScreenClose();
    EXPECT_EQ(presented(), nullptr);
}

TEST_F(CloudCallTest, WaitingSignGrowsEveryHalfSecond) {
    KRCallBaseController* screen = openCallScreen();
    dial(screen, QStringLiteral("13800138000"));
    tapOn(screen->callNumberView()->callButton());
    KRWaitingCallController* waiting = waitingScreen();
    ASSERT_NE(waiting, nullptr);
    // The sign already has two frames when first shown, then grows to three and wraps round to
    // one.
    const int expected[] = {2, 3, 1, 2, 3};
    // No time passes, but what is already due can run, so the first count sees the screen's first
    // shown state.
    clock->advance(0);
    for (int step = 0; step < 5; ++step) {
        SCOPED_TRACE(step * 500);
        EXPECT_EQ(framesShown(waiting), expected[step]);
        // 499 ms and then 1 ms pin the change to the exact half second: two frames hold through
        // 499 ms, three are there at 500, one at 1000.
        clock->advance(499);
        EXPECT_EQ(framesShown(waiting), expected[step]) << "not before the half second";
        clock->advance(1);
    }
}

TEST_F(CloudCallTest, ThePhoneRingingClosesTheScreenWithoutStoppingTheCall) {
    KRCallBaseController* screen = openCallScreen();
    KRWaitingCallController* waiting = call(screen, QStringLiteral("13800138000"));
    ASSERT_NE(waiting, nullptr);
    ASSERT_TRUE(waitForCallId(waiting));
    // The frame at rest, compared below with the one on show to tell that the closing slide has
    // not begun.
    const QRectF frame = waiting->view()->frame();

    const qint64 sent = requestsSent();
    // An incoming phone call reaches the app as a change to the inactive state, and that is all
    // the screen hears of it.
    app::Application::shared().setState(app::State::Inactive);
    EXPECT_EQ(waiting->waitLabel()->text(), "通话结束");
    EXPECT_EQ(shown(screen), "");
    const int framesAtEnd = framesShown(waiting);
    // One millisecond short of the 1000 ms wait and the 100 ms fade, so the screen must still be
    // in place.
    clock->advance(1099);
    EXPECT_EQ(waitingScreen(), waiting);
    EXPECT_EQ(waiting->view()->shownFrame(), frame) << "still waiting out the 1.1 s";
    EXPECT_EQ(framesShown(waiting), framesAtEnd) << "the sign stands still";
    // The last millisecond starts the slide and the next advance gives it 400 ms of its own. The
    // deletes are flushed after that, once the slide is over.
    clock->advance(1);
    clock->advance(400);
    krtest::flushDeletes();
    EXPECT_EQ(presented(), nullptr);

    // Unlike the stop button, this end sends no stop request, although the call's id is known.
    EXPECT_EQ(requestsSent(), sent) << "the call ended here asks the service nothing";
    EXPECT_TRUE(bodiesWithCode(kStopCall).isEmpty());
    // The next key starts a fresh number.
    clock->advance(300);
    EXPECT_TRUE(screen->callNumberView()->deleteNumBtn()->hidden());
    dial(screen, QStringLiteral("1234"));
    EXPECT_EQ(shown(screen), "123 4");
}

// The courier hangs up before the service has answered with the call's id: the stop that
// goes at once carries no id, and the service, which goes on to ring the courier, is told to
// stop the call again once its id comes, whether the screen is still closing or has gone.
TEST_F(CloudCallTest, HangingUpBeforeTheServiceAnsweredStopsTheCallOnceItsIdComes) {
    struct Case {
        const char* name;
        bool screenGone;  // the answer comes after the screen has closed
    };
    for (const Case& c : {Case{"while the screen closes", false}, Case{"after it closed", true}}) {
        SCOPED_TRACE(c.name);
        // Asks the service afresh each time it is used, as the list changes while the test waits.
        const auto calls = [&] {
            return service->control("GET", "calls").value("calls").toArray();
        };
        // Calls and stop requests pile up over the two rounds, so the counts expected below are
        // relative to these.
        const qsizetype begun = calls().size();
        const qsizetype stops = bodiesWithCode(kStopCall).size();
        // The "wait" fault holds back the answer to one begin request until releaseAwaited() lets
        // it go, which makes room for hanging up in between.
        service->fault(kBeginCall, "wait", {{"count", 1}});
        KRCallBaseController* screen = openCallScreen();
        QPointer<KRWaitingCallController> waiting = call(screen, QStringLiteral("13800138000"));
        ASSERT_NE(waiting, nullptr);
        // The service must hold the request before the button is tapped, or the hang-up would not
        // fall between request and answer.
        ASSERT_TRUE(waitForCode(kBeginCall, int(begun) + 1));
        tapOn(waiting->stopButton());
        ASSERT_TRUE(waitForCode(kStopCall, int(stops) + 1));
        EXPECT_EQ(bodiesWithCode(kStopCall).last().value("id"), "");
        // No call of that id: the service's refusal is shown.
        ASSERT_TRUE(waitUntil([&] { return !messages().isEmpty(); }));
        EXPECT_EQ(messages(), QStringList{"通话不存在"});
        if (c.screenGone) {
            letTheScreenClose();
            krtest::flushDeletes();
            // Proves that no waiting screen is left when the answer comes, so the second stop
            // cannot depend on one.
            ASSERT_TRUE(waiting.isNull());
        }

        // Exactly one answer was held, so exactly one is let go.
        EXPECT_EQ(releaseAwaited(), 1);
        ASSERT_TRUE(waitForCode(kStopCall, int(stops) + 2));
        ASSERT_EQ(calls().size(), begun + 1);
        const QJsonObject begunNow = calls().last().toObject();
        // The second stop carries the id the service gave this call, where the first one had an
        // empty text.
        EXPECT_EQ(bodiesWithCode(kStopCall).last().value("id"), begunNow.value("id"));
        ASSERT_TRUE(waitUntil([&] { return calls().last()["stopped"].toBool(); }));
        // Nothing reopens, and nothing more goes out.
        letTheScreenClose();
        EXPECT_EQ(presented(), nullptr);
        // Two stops in this round, one without an id and one with it; closing the screen adds no
        // third.
        EXPECT_EQ(bodiesWithCode(kStopCall).size(), stops + 2);
        // Takes the dial pad off the stack so that the next round opens its own from the root.
        stack()->popViewController(false);
        settle();
        clearMessages();
    }
}

TEST_F(CloudCallTest, ARefusedCallShowsItsTextAndCloses) {
    service->fault(kBeginCall, "body",
                   {{"count", 1}, {"body", QJsonObject{{"code", 202}, {"msg", "余额不足"}}}});
    KRCallBaseController* screen = openCallScreen();
    // Dialled ahead of the call so that the request count is taken right before the key is
    // pressed; call() then gets an empty number and adds no digits.
    dial(screen, QStringLiteral("13800138000"));
    const qint64 sent = requestsSent();
    KRWaitingCallController* waiting = call(screen, QString());
    ASSERT_NE(waiting, nullptr);
    ASSERT_TRUE(waitUntil([&] { return waiting->hasEnded(); }));
    EXPECT_EQ(messages(), QStringList{"余额不足"});
    EXPECT_EQ(waiting->waitLabel()->text(), "通话结束");
    EXPECT_EQ(shown(screen), "");
    letTheScreenClose();
    EXPECT_EQ(presented(), nullptr);
    // The one request is the begin call itself: a refused call has nothing to stop.
    EXPECT_EQ(requestsSent(), sent + 1) << "more than the call went out";
    EXPECT_TRUE(bodiesWithCode(kStopCall).isEmpty());
}

TEST_F(CloudCallTest, AnEndedCallKeepsItsSignStill) {
    // However the call ends, and however early: the end state holds the frames it had.
    struct Case {
        const char* name;
        bool socketDown;  // refused on the spot, before the screen has first shown
    };
    const Case cases[] = {
        {"refused by the service", false},
        {"socket down", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.socketDown) {
            // Nothing in the loop connects the socket again, so this case has to stay the last
            // one.
            disconnectSocket();
        } else {
            service->fault(
                kBeginCall, "body",
                {{"count", 1}, {"body", QJsonObject{{"code", 202}, {"msg", "余额不足"}}}});
        }
        KRCallBaseController* screen = openCallScreen();
        KRWaitingCallController* waiting = call(screen, QStringLiteral("13800138000"));
        ASSERT_NE(waiting, nullptr);
        ASSERT_TRUE(waitUntil([&] { return waiting->hasEnded(); }));
        EXPECT_EQ(waiting->waitLabel()->text(), "通话结束");
        const int framesAtEnd = framesShown(waiting);
        // Zero lets the first showing happen, which in the socket case comes after the end; the
        // two half seconds are the moments at which a live sign would have grown.
        for (int ms : {0, 500, 500}) {
            clock->advance(ms);
            EXPECT_EQ(framesShown(waiting), framesAtEnd) << "the sign grows after the end";
        }
        letTheScreenClose();
        krtest::flushDeletes();
        EXPECT_EQ(presented(), nullptr);
        stack()->popViewController(false);
        settle();
        clearMessages();
    }
}

TEST_F(CloudCallTest, ANumberNotElevenLongIsNeitherShownNorCalled) {
    // A record of the service with a short number: the waiting screen refuses it.
    const QJsonObject shortNumber{{"caller", "13800000000"},
                                  {"called", "1370000111"},
                                  {"calledName", ""},
                                  {"beginCallTime", "1772414400000"}};
    const QJsonObject reply{{"code", 200}, {"msg", ""}, {"data", QJsonArray{shortNumber}}};
    // Set before the records tab is tapped, since that tap brings the list in; the fault serves
    // one answer.
    service->fault(3069, "body", {{"count", 1}, {"body", reply}});
    KRCallBaseController* screen = openCallScreen();
    tapOn(screen->tabButton(KRCallBaseController::kRecordsTag));
    ASSERT_TRUE(
        waitUntil([&] { return screen->callRecordTableView()->recordDataArray().size() == 1; }));
    const qint64 sent = requestsSent();
    tapRow(screen->callRecordTableView(), 0, 0);
    EXPECT_EQ(messages(), QStringList{"无法获取到手机号"});
    // Gives a presentation time to appear, so that the null below means no screen opened and not
    // that none has opened yet.
    clock->advance(0);
    settle();
    EXPECT_EQ(presented(), nullptr);
    EXPECT_EQ(requestsSent(), sent);
    EXPECT_TRUE(bodiesWithCode(kBeginCall).isEmpty());
}

// Unlike the pad, which groups a number while it is being typed, this grouping is all or nothing:
// ten or twelve characters come back unchanged, neither cut nor filled up.
TEST_F(CloudCallTest, SetUpPhoneNumberGroupsOnlyElevenCharacters) {
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {{"13800138000", "138 0013 8000"},
                          {"1380013800", "1380013800"},
                          {"138001380001", "138001380001"},
                          {"", ""}};
    for (const Case& c : cases) {
        EXPECT_EQ(KRWaitingCallController::setUpPhoneNumber(c.in), c.out);
    }
}

TEST_F(CloudCallTest, BothNumberLabelsShrinkToFitThenCutAtTheHead) {
    KRCallBaseController* screen = openCallScreen();
    ui::Label* pad = screen->callNumberView()->phoneNumber();
    dial(screen, QStringLiteral("13800138000"));
    EXPECT_EQ(pad->shownLines(), QStringList{"138 0013 8000"});
    KRWaitingCallController* waiting = call(screen, QStringLiteral("13800138000"));
    ASSERT_NE(waiting, nullptr);
    ui::Label* label = waiting->phoneLabel();
    EXPECT_GE(label->font().pixelSize(), 28);  // 0.7 of 39, in whole points
    EXPECT_LE(label->font().pixelSize(), 39);
    EXPECT_EQ(label->shownLines(), QStringList{"138 0013 8000"});

    // Narrower than the least size allows, the number keeps that size and shows its end.
    struct Case {
        qreal width;
        int size;
    };
    // At 400 wide the number fits at the full 39. At 120 the size stops at 28, since 0.7 of 39 is
    // 27.3 and no whole size below 28 is allowed, and the text is cut instead.
    for (const Case& c : {Case{400, 39}, Case{120, 28}}) {
        SCOPED_TRACE(c.width);
        // The width has to be set first, as the fitting measures the text against the label's
        // frame.
        label->setFrame(QRectF(0, 0, c.width, 30));
        KRCallViews::setFittedText(label, QStringLiteral("138 0013 8000"), 39, 0.7);
        EXPECT_EQ(label->font().pixelSize(), c.size);
        const QString line = label->shownLines().value(0);
        if (c.width < 200) {
            // U+2026 is the ellipsis; what follows it must be the tail of the number.
            ASSERT_TRUE(line.startsWith(QChar(0x2026))) << line.toStdString();
            EXPECT_TRUE(QStringLiteral("138 0013 8000").endsWith(line.mid(1)));
            // The ellipsis and at least three characters: with the ellipsis alone, the check above
            // would pass on an empty tail.
            EXPECT_GE(line.size(), 4);
        } else {
            EXPECT_EQ(line, "138 0013 8000");
        }
    }
}

}  // namespace cloudcalltest

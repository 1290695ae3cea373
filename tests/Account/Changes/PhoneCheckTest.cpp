/*
 * Drives the screens that check a courier's phone by captcha, through taps and typing, against a
 * test service that records requests and can be told to hold back or replace an answer. A typical
 * test opens a check screen, has a captcha sent, enters it, confirms with the right bar button,
 * and then compares messages, button state, screen stack and received bodies. PhoneCheckTest holds
 * the shared ways to open screens and count requests; CheckLeadsOnTest builds on it and runs one
 * scenario over a table of flows. Received requests add up within a test, so loops compare with a
 * running count.
 */
#include "../Entry/AccountTest.h"

#include "Account/Changes/KRChangeCompanyCheckController.h"
#include "Account/Changes/KRChangeCompanyDetailController.h"
#include "Account/Changes/KRChangeLocationCheckController.h"
#include "Account/Changes/KRChangePhoneNewController.h"
#include "Account/Changes/KRChangePhoneOldController.h"
#include "Account/Changes/KRChangeSiteCheckController.h"
#include "Account/Changes/KRChangeSiteDetailController.h"
#include "Account/Entry/KRForgetPassController.h"
#include "Account/Entry/KRLoginController.h"
#include "Account/Entry/KRNewPassController.h"
#include "Account/KRCompanySelectController.h"
#include "Base/AppNotifications.h"
#include "Base/BaseNavController.h"
#include "Base/Lib/Quenda/Quenda.h"
#include "Base/Utils/KRCenterCoordinate.h"
#include "Base/Views/KRSelectPickerView.h"
#include "Clock/Timer.h"
#include "ClockSetting.h"
#include "LiveObjects.h"
#include "MyCenter/Centre/KRPersonalDetailController.h"
#include "Network/KRNetInstance.h"
#include "Reachability/Reachability.h"
#include "Store/KRLocalUserInfoUtils.h"
#include "TestSupport.h"
#include "UI/Controls/Button.h"
#include "UI/Lists/TableView.h"
#include "UI/Text/Label.h"
#include "UI/Text/TextField.h"

#include <gtest/gtest.h>
#include <QJsonArray>
#include <algorithm>
#include <functional>

namespace phonechecktest {

using krtest::waitUntil;

const QString kPhone = QStringLiteral("13800000000");
// Request codes, by which received bodies are picked out. The forgotten password sends and checks
// its captcha with the HTTP pair 30001 and 30002; the other check screens use the socket pair 1002
// and 3003. Waiting on the wrong pair would never see the request.
constexpr int kHttpSend = 30001;
constexpr int kHttpCheck = 30002;
constexpr int kSocketSend = 1002;
constexpr int kSocketCheck = 3003;
// From here on, apart from the list of sites, these are the requests that carry out a change once
// the phone is checked. Their bodies carry the checked captcha, which is how the tests tell what a
// screen passed on.
constexpr int kForgot = 30004;
constexpr int kRange = 3022;
constexpr int kCompanyChange = 3023;
constexpr int kSiteChange = 3024;
constexpr int kPhoneChange = 3025;
constexpr int kSites = 3035;
// Where the map knows the district: Beijing, Chaoyang (two sites of company 7) and Shanghai,
// Pudong; and where it knows nothing.
const KRCenterCoordinate::Coordinate kChaoyang{39.9219, 116.4431};
const KRCenterCoordinate::Coordinate kPudong{31.2050, 121.6020};
const KRCenterCoordinate::Coordinate kNowhere{0, 0};

// Shared base for the check tests. The open functions push a screen without animation, let the app
// settle and return what is on top as the class asked for, or null if something else is there, so
// callers test the pointer before using it.
class PhoneCheckTest : public krtest::AccountTest {
protected:
    KRForgetPassController* openForgotten() {
        homeStack()->pushViewController(new KRForgetPassController, false);
        settle();
        return top<KRForgetPassController>();
    }
    KRPersonalDetailController* openPersonalDetails() {
        homeStack()->pushViewController(new KRPersonalDetailController, false);
        settle();
        return top<KRPersonalDetailController>();
    }
    // Taps a row where it is really drawn, so the touch takes the same path as a finger. The row's
    // rectangle is in the table's own coordinates, and converting it to a null target gives the
    // point that tapAt needs.
    void tapRow(ui::TableView* table, int section, int row) {
        const QRectF rect = table->rectForRowAtIndexPath({section, row});
        tapAt(table->convertRect(rect, nullptr).center());
        settle();
    }
    // The personal details opened and their phone (row 0) or courier-company row (row 1)
    // tapped: the check it opens.
    KRChangePhoneOldController* openPhoneCheck(int row) {
        KRPersonalDetailController* details = openPersonalDetails();
        if (!details) {
            return nullptr;
        }
        // The rows that open a check are in section 2. If the tap is refused or opens nothing, the
        // details stay on top and the cast below returns null.
        tapRow(details->tableView(), 2, row);
        return top<KRChangePhoneOldController>();
    }
    // The same, the seeded courier logged in first.
    KRChangePhoneOldController* openCheckAsCourier(int row) {
        logInThroughScreen(kPhone, "123456");
        return openPhoneCheck(row);
    }
    // Counts what the service has received with this code so far, not since the last call. A loop
    // therefore takes the count first and expects one more, as in before + 1.
    int sent(int code) { return int(receivedBodies(withCode(code)).size()); }
    // Writes the courier's record straight into local storage, without a login request. In the
    // cases below, lock 1 is a frozen account, while with lock 0 an auth of 1 is still under
    // review and 3 is approved.
    static void storeCourier(int lock, int auth) {
        KRLocalUserInfoUtils::setLocalUserInfo(QJsonObject{{"userId", 1001},
                                                           {"userKey", "dev-user-key-1001"},
                                                           {"phone", kPhone},
                                                           {"lock", lock},
                                                           {"auth", auth}});
        KRLocalUserInfoUtils::updateUserAutoLogin(true);
    }
};

// The number is judged by its pattern and not only by its length: 12800000000 and 16800000000 have
// eleven digits and are refused before anything is sent, while 17000000000 passes.
TEST_F(PhoneCheckTest, OnlyAMobileNumberGetsACaptcha) {
    struct Case {
        const char* phone;
        bool sent;
    };
    const Case cases[] = {
        {"12800000000", false}, {"16800000000", false}, {"", false},
        {"1380000000", false},  {"13800000000", true},  {"17000000000", true},
    };
    // Requests from earlier rounds stay counted, so the wait needs the running total: 1 for
    // 13800000000, then 2 for 17000000000.
    int expected = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.phone);
        KRForgetPassController* screen = openForgotten();
        ASSERT_NE(screen, nullptr);
        screen->phoneTextField()->setText(c.phone);
        tapOn(screen->sendAuthCode());
        if (c.sent) {
            ++expected;
            EXPECT_EQ(focus(), screen->authCodeTextField());
            ASSERT_TRUE(waitForReceived(withCode(kHttpSend), expected));
            const QJsonObject body = receivedBodies(withCode(kHttpSend)).last();
            EXPECT_EQ(body.value("phone").toString(), c.phone);
            EXPECT_EQ(body.value("type").toInt(), 2);
        } else {
            // The refusal comes from the screen itself, so the message is there right after the
            // tap with no waiting.
            EXPECT_EQ(messages(), QStringList{"手机号码格式错误"});
            clearMessages();
        }
        tapBack();
        settle();
    }
    // Two of the six numbers are valid. The total also covers the four refused ones, which would
    // show up here if a request had gone out along with the message.
    EXPECT_EQ(sent(kHttpSend), 2);
}

// Confirming looks at lengths alone, 11 for the phone and 6 for the captcha, and is looser than
// the send button. Ten digits or a five-digit captcha are stopped on the screen.
TEST_F(PhoneCheckTest, TheNextStepWantsElevenAndSixCharactersOnly) {
    KRForgetPassController* screen = openForgotten();
    ASSERT_NE(screen, nullptr);
    struct Case {
        const char* phone;
        const char* captcha;
        const char* shown;
    };
    const Case cases[] = {
        {"1380000000", "123456", "请输入正确的手机号"},
        {"13800000000", "12345", "请输入正确的验证码"},
        // The pattern is not applied here: the service answers.
        {"12800000000", "123456", "验证码错误"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        screen->phoneTextField()->setText(c.phone);
        screen->authCodeTextField()->setText(c.captcha);
        tapBarRight();
        EXPECT_EQ(focus(), nullptr);
        // The first two messages are made locally, but the third comes back from the service, so
        // one wait serves both kinds.
        ASSERT_TRUE(waitUntil([&] { return !messages().isEmpty(); }));
        EXPECT_EQ(messages(), QStringList{c.shown});
        clearMessages();
    }
    // One check for three confirmations: only the pair with the right lengths left the screen. The
    // refused check also leaves the same form on top.
    EXPECT_EQ(sent(kHttpCheck), 1);
    EXPECT_EQ(top<KRForgetPassController>(), screen);
}

// A second "下一步" while the captcha check is out sends nothing more: the captcha the first
// check used would be refused, and that refusal would be the answer that counts.
TEST_F(PhoneCheckTest, ASecondNextStepWhileTheCheckIsOutSendsNothing) {
    struct Case {
        const char* name;
        bool signedIn;
        int checkCode;
        // The opening is a function because the second case needs the login done first; a screen
        // made while the table is built would come before it.
        std::function<KRCheckPhoneBaseController*()> open;
    };
    const Case cases[] = {
        {"forgotten password", false, kHttpCheck,
         [this] { return static_cast<KRCheckPhoneBaseController*>(openForgotten()); }},
        {"range change", true, kSocketCheck,
         [this] {
             homeStack()->pushViewController(new KRChangeLocationCheckController, false);
             settle();
             return static_cast<KRCheckPhoneBaseController*>(
                 top<KRChangeLocationCheckController>());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.signedIn) {
            logInThroughScreen(kPhone, "123456");
        }
        KRCheckPhoneBaseController* screen = c.open();
        ASSERT_NE(screen, nullptr);
        // Some check screens come with the courier's number filled in, so the number is typed only
        // where the field is empty.
        if (screen->phoneTextField()->text().isEmpty()) {
            typeInto(screen->phoneTextField(), kPhone);
        }
        const QString code = sendFor(screen);
        ASSERT_FALSE(code.isEmpty());
        typeInto(screen->authCodeTextField(), code);
        const int before = sent(c.checkCode);
        // Holds back one answer to this code until releaseAwaited is called, which keeps the check
        // out for as long as the second tap needs. Without it the answer could arrive first, and
        // the second tap would meet another screen.
        service->fault(c.checkCode, "wait", {{"count", 1}});
        tapBarRight();
        // The second tap may come only after the service has the first request; otherwise the test
        // would not show that a check was really out.
        ASSERT_TRUE(waitForReceived(withCode(c.checkCode), before + 1));
        tapBarRight();
        settle();
        // Exactly one answer was being held, so a second check has not joined it. The count is
        // taken again after settling, to catch one sent late.
        EXPECT_EQ(releaseAwaited(), 1);
        settle();
        EXPECT_EQ(sent(c.checkCode), before + 1);
        if (!c.signedIn) {
            EXPECT_NE(top<KRNewPassController>(), nullptr) << "the first check's answer counts";
        }
        EXPECT_TRUE(messages().isEmpty()) << messages().join(" | ").toStdString();
    }
}

// The phone field keeps 11 characters and then passes the focus on; the captcha field keeps 6.
// Pasting 1380000000012 leaves 13800000000, and the keys 1234567 then land in the captcha field as
// 123456.
TEST_F(PhoneCheckTest, TypingKeepsTheLimits) {
    KRForgetPassController* screen = openForgotten();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(focus(), screen->phoneTextField());
    paste("1380000000012");
    EXPECT_EQ(screen->phoneTextField()->text(), kPhone);
    EXPECT_EQ(focus(), screen->authCodeTextField());
    typeKeys("1234567");
    EXPECT_EQ(screen->authCodeTextField()->text(), "123456");
    // Return in the captcha field puts the keyboard away and leaves no field focused.
    pressReturn();
    EXPECT_EQ(focus(), nullptr);
}

// A number copied with its country code asks the captcha for its 11 digits.
TEST_F(PhoneCheckTest, APastedNumberGetsItsCaptchaAsElevenDigits) {
    KRForgetPassController* screen = openForgotten();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(focus(), screen->phoneTextField());
    paste("0086 138-0000-0000");
    EXPECT_EQ(screen->phoneTextField()->text(), kPhone);
    EXPECT_EQ(focus(), screen->authCodeTextField());
    tapOn(screen->sendAuthCode());
    ASSERT_TRUE(waitForReceived(withCode(kHttpSend), 1));
    EXPECT_EQ(receivedBodies(withCode(kHttpSend)).last().value("phone").toString(), kPhone);
}

// Follows the whole minute on the test clock: 60 at once, 59 after 1000 ms, 1 after 59000 ms, and
// at 60000 ms the button is ready under its resend title, in its active colour again.
TEST_F(PhoneCheckTest, TheResendCountdownRunsSixtySeconds) {
    KRForgetPassController* screen = openForgotten();
    ASSERT_NE(screen, nullptr);
    ui::Button* send = screen->sendAuthCode();
    screen->phoneTextField()->setText(kPhone);
    sendFor(screen);
    EXPECT_EQ(send->title(), "60秒后重发");
    EXPECT_EQ(send->titleColor(), QColor(153, 153, 153));
    EXPECT_FALSE(send->userInteractionEnabled());
    // This tap falls on a button that takes no touches. The request count at the end of the test
    // shows that it had no effect.
    tapOn(send);
    clock->advance(1000);
    EXPECT_EQ(send->title(), "59秒后重发");
    clock->advance(58000);
    EXPECT_EQ(send->title(), "1秒后重发");
    clock->advance(1000);
    EXPECT_EQ(send->title(), "重新获取");
    EXPECT_EQ(send->titleColor(), QColor(32, 198, 122));
    EXPECT_TRUE(send->userInteractionEnabled());
    EXPECT_EQ(sent(kHttpSend), 1) << "the tap while counting sent nothing";
}

// The phone's clock set back or forward mid-countdown (by the courier, or by a network time
// correction): the button counts on from where it stood and is ready again at the minute.
TEST_F(PhoneCheckTest, TheCountdownKeepsItsMinuteWhenThePhonesClockIsSet) {
    for (const krtest::ClockSetting& c : krtest::ClockSetting::all()) {
        SCOPED_TRACE(c.name);
        KRForgetPassController* screen = openForgotten();
        ASSERT_NE(screen, nullptr);
        ui::Button* send = screen->sendAuthCode();
        screen->phoneTextField()->setText(kPhone);
        sendFor(screen);
        // Stops half a second between two ticks: after 10.5 s ten whole seconds are gone and 50 is
        // shown. A countdown that started its second afresh at the jump would miss the change to
        // 49 after the next 500 ms.
        clock->advance(10500);
        // Moves the wall time by the step without letting that much time pass, then runs whatever
        // the jump has made due. The title must still say 50, whichever way the clock went.
        clock->setNowMs(clock->nowMs() + c.stepMs);
        clock->runDue();
        EXPECT_EQ(send->title(), "50秒后重发");
        clock->advance(500);
        EXPECT_EQ(send->title(), "49秒后重发");
        // Brings the time really passed to 59999 ms, one short of the minute, so the button must
        // still be locked. The single millisecond after it makes 60000 and frees the button.
        clock->advance(48999);
        EXPECT_EQ(send->title(), "1秒后重发");
        EXPECT_FALSE(send->userInteractionEnabled());
        clock->advance(1);
        EXPECT_EQ(send->title(), "重新获取");
        EXPECT_TRUE(send->userInteractionEnabled());
        // Each clock setting gets a new screen with a countdown of its own, so the old one is
        // taken off before the next round.
        homeStack()->popViewController(false);
        settle();
    }
}

// The check of the current phone lies under the new phone's screen with its countdown going:
// the countdown ticks for nobody there, and shows the true time left when the check shows
// again.
TEST_F(PhoneCheckTest, ACoveredCheckCountsDownOnlyOnceItShowsAgain) {
    keepSocketThroughMinutes();
    KRChangePhoneOldController* old = openCheckAsCourier(0);
    ASSERT_NE(old, nullptr);
    // The code can be typed without choosing a field, because sending the captcha moves the focus
    // to the captcha field.
    typeKeys(sendFor(old));
    tapBarRight();
    ASSERT_TRUE(waitUntil([&] { return top<KRChangePhoneNewController>() != nullptr; }));
    settle();
    ui::Button* send = old->sendAuthCode();
    const QString covered = send->title();
    int ticks = 0;
    // Sees each timer as it fires and climbs its chain of parents, so a timer counts if the send
    // button owns it directly or through another object. Timers that belong to the rest of the app
    // are left out.
    clock->setFiringObserver([&](const clk::Timer& timer) {
        for (const QObject* owner = timer.parent(); owner; owner = owner->parent()) {
            ticks += owner == send;
        }
    });
    clock->advance(10000);
    EXPECT_EQ(ticks, 0) << "ticks for a covered screen";
    EXPECT_EQ(send->title(), covered);
    // The observer holds references to locals of this test, so it is taken off as soon as the
    // covered stretch is over. The later ticks are meant to happen and need no counting.
    clock->setFiringObserver(nullptr);
    tapBack();
    settle();
    ASSERT_EQ(top<KRChangePhoneOldController>(), old);
    // At least ten of the sixty seconds are gone, so 50 is an upper bound and not an exact value.
    // The title is compared with the time the screen itself reports, and one second later with one
    // less.
    const int left = old->totalTime();
    EXPECT_LE(left, 50) << "the time went on while covered";
    EXPECT_EQ(send->title(), QStringLiteral("%1秒后重发").arg(left));
    clock->advance(1000);
    EXPECT_EQ(send->title(), QStringLiteral("%1秒后重发").arg(left - 1)) << "ticking again";
}

// A refused captcha request must put the button back as it was before the tap, both on first use
// and after a finished countdown, when it bears the resend title.
TEST_F(PhoneCheckTest, AFailedCaptchaRequestLeavesTheButton) {
    keepSocketThroughMinutes();
    KRChangePhoneOldController* screen = openCheckAsCourier(0);
    ASSERT_NE(screen, nullptr);
    ui::Button* send = screen->sendAuthCode();
    for (const char* before : {"发送验证码", "重新获取"}) {
        SCOPED_TRACE(before);
        // Replaces the next answer with an error body, once. The request sent by sendFor later in
        // the same round therefore gets its normal answer.
        service->fault(
            kSocketSend, "body",
            {{"body", QJsonObject{{"code", 500}, {"msg", "发送过于频繁"}}}, {"count", 1}});
        tapOn(send);
        ASSERT_TRUE(waitUntil([&] { return !messages().isEmpty(); }));
        EXPECT_EQ(messages(), QStringList{"发送过于频繁"});
        EXPECT_EQ(send->title(), before);
        EXPECT_TRUE(send->userInteractionEnabled());
        clearMessages();
        // Then one that goes through and counts down to the end.
        sendFor(screen);
        // A whole minute runs the countdown out and leaves the resend title, which is the state
        // the second round starts from.
        clock->advance(60000);
    }
}

TEST_F(PhoneCheckTest, WithTheNetworkDownBothButtonsSayItAndSendNothing) {
    KRForgetPassController* screen = openForgotten();
    ASSERT_NE(screen, nullptr);
    // Both fields are filled with values of the right form, so that nothing but the network can be
    // the reason for a refusal.
    screen->phoneTextField()->setText(kPhone);
    screen->authCodeTextField()->setText("123456");
    reach::setStatus(reach::NotReachable);
    EXPECT_TRUE(screen->isNetworkBreak());
    tapOn(screen->sendAuthCode());
    EXPECT_EQ(messages(), QStringList{"当前网络不可用"});
    clearMessages();
    tapBarRight();
    EXPECT_EQ(messages(), QStringList{"当前网络不可用"});
    clearMessages();

    reach::setStatus(reach::ViaWiFi);
    EXPECT_FALSE(screen->isNetworkBreak());
    // With the network back, the same screen sends normally. The totals then show that neither
    // button let a request out while it was down: one captcha request and no check.
    sendFor(screen);
    EXPECT_EQ(sent(kHttpSend), 1);
    EXPECT_EQ(sent(kHttpCheck), 0);
}

// The frozen state is looked at before the review state and before the row: even the work number
// row, which does nothing for an approved courier, answers a frozen one with the message.
TEST_F(PhoneCheckTest, PersonalDetailsLetOnlyAnApprovedCourierChange) {
    struct Case {
        const char* what;
        int lock;
        int auth;
        int row;
        const char* shown;  // nullptr: no message
        bool opensCheck;
    };
    const Case cases[] = {
        {"frozen", 1, 3, 0, "您的账户已经被冻结", false},
        {"frozen, work number", 1, 3, 2, "您的账户已经被冻结", false},
        {"under review", 0, 1, 1, "您的身份信息未审核通过，无法使用", false},
        {"approved, work number", 0, 3, 2, nullptr, false},
        {"approved, phone", 0, 3, 0, nullptr, true},
        {"approved, company", 0, 3, 1, nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The record is stored anew before the details open, so that each round's screen starts
        // from its own lock and auth.
        storeCourier(c.lock, c.auth);
        KRPersonalDetailController* details = openPersonalDetails();
        ASSERT_NE(details, nullptr);
        tapRow(details->tableView(), 2, c.row);
        EXPECT_EQ(messages(), c.shown ? QStringList{c.shown} : QStringList{});
        auto* check = top<KRChangePhoneOldController>();
        EXPECT_EQ(check != nullptr, c.opensCheck);
        if (check) {
            EXPECT_EQ(check->phoneTextField()->text(), kPhone);
            // The check is for the phone the courier has now, so the field is filled in and
            // locked. The explaining text belongs to the phone row; the same screen opened for a
            // company change leaves it empty.
            EXPECT_FALSE(check->phoneTextField()->userInteractionEnabled());
            EXPECT_EQ(
                check->contentMessage()->text(),
                c.row == 0
                    ? "您当前的手机号为13800000000,更换后个人信息不变，下次可以使用新手机号码登录"
                    : "");
        }
        clearMessages();
        // Back to the root and not one screen back, since a round may leave either the details
        // alone or the details with a check over them.
        homeStack()->popToRootViewController(false);
        settle();
    }
}

// Follows a phone change from end to end: the old number is checked, the new one gets its own
// captcha, one request carries both, and the new number then logs in to the same account.
TEST_F(PhoneCheckTest, AChangedPhoneLogsIn) {
    KRChangePhoneOldController* old = openCheckAsCourier(0);
    ASSERT_NE(old, nullptr);
    const QString oldCode = sendFor(old);
    EXPECT_EQ(focus(), old->authCodeTextField());
    typeKeys(oldCode);
    tapBarRight();
    ASSERT_TRUE(waitUntil([&] { return top<KRChangePhoneNewController>() != nullptr; }));
    // Kept now because the change request has to carry this signature along with the old captcha.
    // It is compared with oCapSign further down.
    const QString oldSign = old->oldCaptchaSignature();
    settle();
    auto* fresh = top<KRChangePhoneNewController>();

    // The same number again is refused here.
    typeInto(fresh->phoneTextField(), kPhone);
    typeKeys("123456");
    tapBarRight();
    EXPECT_EQ(messages(), QStringList{"新手机与旧手机相同"});
    clearMessages();

    const QString newPhone = QStringLiteral("13711112222");
    // Both fields are full at their limits of 11 and 6 characters, so they are emptied before
    // anything new is typed.
    fresh->phoneTextField()->setText(QString());
    fresh->authCodeTextField()->setText(QString());
    typeInto(fresh->phoneTextField(), newPhone);
    const QString newCode = sendFor(fresh);
    typeKeys(newCode);
    // A second tap while the change is out changes nothing more: the captcha the first one
    // used would refuse it, and that refusal would be the answer shown.
    service->fault(kPhoneChange, "wait", {{"count", 1}});
    tapBarRight();
    ASSERT_TRUE(waitForReceived(withCode(kPhoneChange), 1));
    tapBarRight();
    settle();
    EXPECT_EQ(releaseAwaited(), 1);
    // A successful change closes the whole flow: the new phone's screen, the check and the details
    // are gone, and only the root is left.
    ASSERT_TRUE(waitUntil([&] { return homeStack()->viewControllers().size() == 1; }));
    settle();
    // Counted once a second change, sent at the second tap, would have reached devservice.
    ASSERT_TRUE(requestsArrived());

    // Two captcha requests are expected, the old number first and the new one second. The order
    // matters below, where each is looked up by its index.
    const QList<QJsonObject> sends = receivedBodies(withCode(kSocketSend));
    ASSERT_EQ(sends.size(), 2);
    EXPECT_EQ(sends[0].value("phone").toString(), kPhone);
    EXPECT_EQ(sends[0].value("type").toInt(), 4) << "kind 6 on the wire";
    EXPECT_EQ(sends[1].value("phone").toString(), newPhone);
    const QList<QJsonObject> checks = receivedBodies(withCode(kSocketCheck));
    ASSERT_EQ(checks.size(), 1);
    EXPECT_EQ(checks[0].value("captcha").toString(), oldCode);
    const QList<QJsonObject> changes = receivedBodies(withCode(kPhoneChange));
    ASSERT_EQ(changes.size(), 1);
    EXPECT_EQ(changes[0].value("oPhone").toString(), kPhone);
    EXPECT_EQ(changes[0].value("oCaptcha").toString(), oldCode);
    EXPECT_EQ(changes[0].value("oCapSign").toString(), oldSign);
    EXPECT_EQ(oldSign.size(), 32);
    EXPECT_EQ(changes[0].value("phone").toString(), newPhone);
    EXPECT_EQ(changes[0].value("captcha").toString(), newCode);
    EXPECT_EQ(changes[0].value("ver").toString(), "1.0.1");
    EXPECT_EQ(KRLocalUserInfoUtils::getUserPhone(), kPhone) << "the stored record is not touched";

    // The new number logs in.
    posted.clear();
    service->setSigningUserKey(QString());
    // With the stored record removed, the user id read at the end can only have been written by
    // the login with the new number. It is 1001 again, so the account stayed the same.
    KRLocalUserInfoUtils::removeLocalUserInfo();
    logInThroughScreen(newPhone, "123456");
    EXPECT_EQ(KRLocalUserInfoUtils::getUserId(), QJsonValue(1001));
}

// The phone check serves two purposes. Opened from the company row it leads to the company picker,
// told that it comes from the personal details, and keeps no captcha signature, unlike the phone
// change.
TEST_F(PhoneCheckTest, ACompanyChangeCheckOpensThePicker) {
    KRChangePhoneOldController* check = openCheckAsCourier(1);
    ASSERT_NE(check, nullptr);
    EXPECT_EQ(check->contentMessage()->text(), "");
    typeKeys(sendFor(check));
    tapBarRight();
    ASSERT_TRUE(waitUntil([&] { return top<KRCompanySelectController>() != nullptr; }));
    settle();
    auto* picker = top<KRCompanySelectController>();
    EXPECT_TRUE(picker->isFromPersonalDetailInfo());
    EXPECT_FALSE(picker->isFromCompleteInfo());
    EXPECT_TRUE(check->oldCaptchaSignature().isEmpty()) << "no signature passes on";
}

// A second tap on the send button while the captcha request is out texts nothing more: a
// second text would bring a second code, and the first one, which the courier reads first,
// would be refused. The button is grey and takes no touches until the answer.
TEST_F(PhoneCheckTest, ADoubleTapOnSendTextsOneCaptchaOnEveryCheckScreen) {
    logInThroughScreen(kPhone, "123456");
    struct Case {
        const char* name;
        // Makes the screen only when its round comes, so each one is built after the login and
        // pushed straight away.
        std::function<KRCheckPhoneBaseController*()> make;
        int code;
        QString phone;
    };
    const Case cases[] = {
        {"forgotten password", [] { return new KRForgetPassController; }, kHttpSend, kPhone},
        {"current phone",
         [] {
             auto* check = new KRChangePhoneOldController;
             check->setOldPhoneNumber(kPhone);
             check->setIsModifyPhone(true);
             return check;
         },
         kSocketSend, kPhone},
        {"new phone", [] { return new KRChangePhoneNewController; }, kSocketSend,
         QStringLiteral("13711112222")},
        {"site change", [] { return siteChangeCheck(); }, kSocketSend, kPhone},
        {"company change", [] { return companyChangeCheck(); }, kSocketSend, kPhone},
        {"pick-up range change", [] { return new KRChangeLocationCheckController; }, kSocketSend,
         kPhone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        homeStack()->pushViewController(c.make(), false);
        settle();
        auto* screen = top<KRCheckPhoneBaseController>();
        ASSERT_NE(screen, nullptr);
        // Screens that lock the field already show the courier's own number. The others are given
        // the number of their case, and the next check makes sure both kinds start from the
        // expected one.
        if (screen->phoneTextField()->userInteractionEnabled()) {
            screen->phoneTextField()->setText(c.phone);
        }
        ASSERT_EQ(screen->phoneTextField()->text(), c.phone);
        ui::Button* send = screen->sendAuthCode();
        const int before = sent(c.code);
        // The held answer keeps the request out between the two taps. In that time the button is
        // grey and locked but still has its first title, as the countdown starts only with the
        // answer.
        service->fault(c.code, "wait", {{"count", 1}});
        tapOn(send);
        ASSERT_TRUE(waitForReceived(withCode(c.code), before + 1));
        EXPECT_FALSE(send->userInteractionEnabled());
        EXPECT_EQ(send->title(), "发送验证码");
        EXPECT_EQ(send->titleColor(), QColor(153, 153, 153));
        tapOn(send);
        EXPECT_EQ(sent(c.code), before + 1);
        // Read before the answer is let go and compared again once the countdown has begun. A
        // second text would have replaced it with another code.
        const QString code = captchaSentTo(c.phone);
        EXPECT_EQ(releaseAwaited(), 1);
        ASSERT_TRUE(waitUntil([&] { return send->title() == "60秒后重发"; }));
        EXPECT_EQ(sent(c.code), before + 1);
        EXPECT_EQ(captchaSentTo(c.phone), code) << "the code the courier reads still counts";
        EXPECT_TRUE(messages().isEmpty()) << messages().join(" | ").toStdString();
        homeStack()->popToRootViewController(false);
        settle();
    }
}

// With the socket down a captcha request fails inside the send: every check screen still
// says so and starts no countdown. Only the forgotten password asks over HTTP and counts.
TEST_F(PhoneCheckTest, ACaptchaRequestWithTheSocketDownIsToldOnEveryCheckScreen) {
    storeCourier(0, 3);
    disconnectSocket();
    // The disconnection has to be complete before the first tap; a request sent on a socket still
    // open would not take the failing path.
    ASSERT_TRUE(waitUntil([] { return !KRNetInstance::netInstance()->quenda()->connected(); }));
    struct Case {
        const char* name;
        std::function<KRCheckPhoneBaseController*()> make;
        bool overSocket;
    };
    const Case cases[] = {
        {"forgotten password", [] { return new KRForgetPassController; }, false},
        {"current phone",
         [] {
             auto* check = new KRChangePhoneOldController;
             check->setOldPhoneNumber(kPhone);
             check->setIsModifyPhone(true);
             return check;
         },
         true},
        {"new phone", [] { return new KRChangePhoneNewController; }, true},
        {"site change", [] { return siteChangeCheck(); }, true},
        {"company change", [] { return companyChangeCheck(); }, true},
        {"pick-up range change", [] { return new KRChangeLocationCheckController; }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        homeStack()->pushViewController(c.make(), false);
        settle();
        auto* screen = top<KRCheckPhoneBaseController>();
        ASSERT_NE(screen, nullptr);
        if (screen->phoneTextField()->userInteractionEnabled()) {
            screen->phoneTextField()->setText(kPhone);
        }
        ASSERT_EQ(screen->phoneTextField()->text(), kPhone);
        ui::Button* send = screen->sendAuthCode();
        tapOn(send);
        // Over the socket the tap ends in a message and a button that can be tapped again. Over
        // HTTP the same tap succeeds, which shows that the failure belongs to the socket and not
        // to the network as a whole.
        if (c.overSocket) {
            EXPECT_TRUE(waitUntil([&] { return !messages().isEmpty(); }));
            EXPECT_EQ(messages(), QStringList{"服务器没有连接"});
            EXPECT_EQ(send->title(), "发送验证码");
            EXPECT_TRUE(send->userInteractionEnabled());
        } else {
            EXPECT_TRUE(waitUntil([&] { return send->title() == "60秒后重发"; }));
            EXPECT_TRUE(messages().isEmpty());
        }
        clearMessages();
        homeStack()->popToRootViewController(false);
        settle();
    }
    // Five of the six screens tried the socket and none of their requests reached the service; the
    // one HTTP request is the forgotten password's.
    EXPECT_EQ(sent(kSocketSend), 0);
    EXPECT_EQ(sent(kHttpSend), 1);
}

// Declared ahead because the functions in LeadRow take the fixture by reference, while the fixture
// in turn returns a table of LeadRow.
class CheckLeadsOnTest;

// A check screen, and where its answer leads.
struct LeadRow {
    // Also becomes the name of the test, so it must be unique and made of letters and digits,
    // without spaces.
    const char* name;
    bool signedIn;
    int checkCode;
    // Opens the check as the courier does.
    std::function<KRCheckPhoneBaseController*(CheckLeadsOnTest&)> open;
    // The class of the screen the check leads to: one it opens over itself, or the personal
    // details a check that sends its change itself goes back to.
    const char* next;
    // False where the check sends its change itself. The part of the test that covers the check
    // with another screen is then skipped.
    bool opensNext;
    // The next screen sends its step; the captcha it carries for the phone checked.
    std::function<QString(CheckLeadsOnTest&)> goOn;
    // What the service records as changed, for a flow that changes the courier's record.
    const char* change;
};

// The parameter is an index into rows(). The table is a member so that its functions can reach the
// protected helpers of the fixtures, and it is public so that the tests can be named and counted
// from outside the class.
class CheckLeadsOnTest : public PhoneCheckTest, public ::testing::WithParamInterface<int> {
public:
    static const std::vector<LeadRow>& rows();

protected:
    // A check the personal details lead to, pushed over them with the courier located there.
    KRCheckPhoneBaseController* openOverDetails(KRCenterCoordinate::Coordinate at,
                                                KRCheckPhoneBaseController* check) {
        KRCenterCoordinate::setCenterCoordinateWithCoor(at);
        if (!openPersonalDetails()) {
            // The check was made by the caller and has not been pushed yet, so it is deleted here
            // when there are no details to put it over.
            delete check;
            return nullptr;
        }
        return push(check);
    }
    // Takes the last body with this code, so callers first wait until at least one has arrived.
    // The key differs for a phone change, whose body holds two captchas.
    QString sentCaptcha(int code, const char* key = "captcha") {
        return receivedBodies(withCode(code)).last().value(key).toString();
    }
};

const std::vector<LeadRow>& CheckLeadsOnTest::rows() {
    using T = CheckLeadsOnTest;
    // Built at the first call, so the table is ready when the tests are registered, before any
    // fixture exists.
    static const std::vector<LeadRow> table = {
        {"ForgottenPassword", false, kHttpCheck,
         [](T& t) -> KRCheckPhoneBaseController* {
             KRForgetPassController* form = t.openForgotten();
             // A form that did not open is passed on as null, and the test stops at its own check
             // of the pointer.
             if (form) {
                 t.typeInto(form->phoneTextField(), "13900000000");
             }
             return form;
         },
         "KRNewPassController", true,
         [](T& t) {
             auto* reset = t.top<KRNewPassController>();
             t.typeInto(reset->firstPassField(), "newpw1");
             t.typeInto(reset->secondPassField(), "newpw1");
             t.tapOn(reset->confirmButton());
             EXPECT_TRUE(t.waitForReceived(withCode(kForgot), 1));
             return t.sentCaptcha(kForgot);
         },
         nullptr},
        {"PhoneCheckForACompanyChange", true, kSocketCheck,
         [](T& t) { return t.openPhoneCheck(1); }, "KRCompanySelectController", true, nullptr,
         nullptr},
        {"PhoneChange", true, kSocketCheck, [](T& t) { return t.openPhoneCheck(0); },
         "KRChangePhoneNewController", true,
         [](T& t) {
             auto* fresh = t.top<KRChangePhoneNewController>();
             t.typeInto(fresh->phoneTextField(), "13711112222");
             // This captcha is for the new number. The one that was checked travels as oCaptcha,
             // so that is the key returned for comparison.
             fresh->authCodeTextField()->setText(t.sendFor(fresh));
             t.tapBarRight();
             EXPECT_TRUE(t.waitForReceived(withCode(kPhoneChange), 1));
             return t.sentCaptcha(kPhoneChange, "oCaptcha");
         },
         nullptr},
        {"SiteChange", true, kSocketCheck,
         [](T& t) { return t.openOverDetails(kChaoyang, siteChangeCheck()); },
         "KRChangeSiteDetailController", true,
         [](T& t) {
             auto* form = t.top<KRChangeSiteDetailController>();
             // The located district's sites, the first one saved.
             const int asked = t.sent(kSites);
             t.tapRow(form->tableView(), 0, 1);
             EXPECT_TRUE(t.waitForReceived(withCode(kSites), asked + 1));
             EXPECT_TRUE(waitUntil([&] { return form->selectPickerView() != nullptr; }));
             // The picker slides in and out, so each slide is finished before the next tap; a
             // button still moving would not be where the tap lands.
             t.finishSliding();
             t.tapOn(form->selectPickerView()->saveButton());
             t.finishSliding();
             t.tapOn(form->submitButton());
             t.settle();
             EXPECT_TRUE(t.waitForReceived(withCode(kSiteChange), 1));
             return t.sentCaptcha(kSiteChange);
         },
         "site"},
        {"CompanyChange", true, kSocketCheck,
         [](T& t) { return t.openOverDetails(kPudong, companyChangeCheck()); },
         "KRChangeCompanyDetailController", true,
         [](T& t) {
             auto* form = t.top<KRChangeCompanyDetailController>();
             t.typeInto(form->workIdField(), "SD2002");
             t.tapBarRight();
             EXPECT_TRUE(t.waitForReceived(withCode(kCompanyChange), 1));
             return t.sentCaptcha(kCompanyChange);
         },
         "company"},
        {"RangeChange", true, kSocketCheck,
         [](T& t) { return t.openOverDetails(kNowhere, new KRChangeLocationCheckController); },
         "KRPersonalDetailController", false,
         [](T& t) {
             // Nothing is tapped here: the change goes out as soon as the check is answered, so
             // waiting for it is enough.
             EXPECT_TRUE(t.waitForReceived(withCode(kRange), 1));
             return t.sentCaptcha(kRange);
         },
         "range"},
    };
    return table;
}

// The check that asked is where its answer leads on from, with what it sent, on every check
// screen: a check answered while another screen lies over it opens nothing over that screen,
// and one answered after the captcha field was edited leads on with the captcha that was
// checked, which the next request carries. The range check opens nothing of its own: it sends
// its change at once, and goes back to the personal details.
TEST_P(CheckLeadsOnTest, FromItsFormWithWhatItChecked) {
    const LeadRow& row = rows()[size_t(GetParam())];
    krtest::LiveObjects objects;
    if (row.signedIn) {
        logInThroughScreen(kPhone, "123456");
    }
    KRCheckPhoneBaseController* check = row.open(*this);
    ASSERT_NE(check, nullptr);
    const QString code = sendFor(check);
    check->authCodeTextField()->setText(code);
    // Counts the checks already received; each of the two below raises it by one before waiting.
    int checks = sent(row.checkCode);

    if (row.opensNext) {
        service->fault(row.checkCode, "wait", {{"count", 1}});
        tapBarRight();
        ASSERT_TRUE(waitForReceived(withCode(row.checkCode), ++checks));
        // Another screen is put over the check while its answer is held. When the answer is let
        // go, that screen must stay on top, and the next screen must not be anywhere on the stack,
        // not even beneath it.
        ui::ViewController* cover = coverTop();
        EXPECT_EQ(releaseAwaited(), 1);
        // That nothing opened proves something only once the answer has been taken in, so this
        // comes before the stack is looked at.
        ASSERT_TRUE(allAnswered() && httpAnswersTakenIn(objects));
        settle();
        EXPECT_EQ(topScreen(), cover);
        EXPECT_FALSE(onStack(row.next)) << "opened over the screen the courier went to";
        // Uncovers the check for the second half. Its captcha field has not been touched, so it
        // still holds the code that was sent.
        homeStack()->popViewController(false);
        settle();
        ASSERT_EQ(topScreen(), check);
    }

    service->fault(row.checkCode, "wait", {{"count", 1}});
    tapBarRight();
    ASSERT_TRUE(waitForReceived(withCode(row.checkCode), ++checks));
    // The edited captcha must differ from the checked one whatever code was sent: 482913 becomes
    // 000000, while 000000 itself becomes 000001. The edit comes after the request has arrived and
    // before its answer.
    check->authCodeTextField()->setText(code == "000000" ? "000001" : "000000");
    EXPECT_EQ(releaseAwaited(), 1);
    // Compared by class name, so one wait serves both directions: a screen opened over the check,
    // or the details reached by going back.
    ASSERT_TRUE(waitUntil([&] { return topScreen()->inherits(row.next); }));
    settle();
    if (row.goOn) {
        // The next request must carry the captcha that was checked. A screen that read its field
        // again at this point would send the edited one and fail here.
        EXPECT_EQ(row.goOn(*this), code);
    }
    if (!row.change) {
        EXPECT_TRUE(changes().isEmpty());
        return;
    }
    // Taken: back on the personal details.
    ASSERT_TRUE(waitUntil([&] { return top<KRPersonalDetailController>() != nullptr; }));
    ASSERT_TRUE(allAnswered());
    const QJsonArray changed = changes();
    // Where the next screen sends the change, two checks were answered, one of them under a cover,
    // yet only a single change may be recorded.
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed[0]["kind"].toString(), row.change);
}

// Makes one test for each row, with the row's name at the end, as in
// Checks/CheckLeadsOnTest.FromItsFormWithWhatItChecked/PhoneChange. A row added to the table is
// picked up by its size, with nothing to change here.
INSTANTIATE_TEST_SUITE_P(Checks, CheckLeadsOnTest,
                         ::testing::Range(0, int(CheckLeadsOnTest::rows().size())),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(CheckLeadsOnTest::rows()[size_t(info.param)].name);
                         });

}  // namespace phonechecktest

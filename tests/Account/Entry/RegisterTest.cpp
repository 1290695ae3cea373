/*
 * Drives the registration screen through taps and key presses against a service, and checks what
 * the courier sees, what the service received and what stays stored. A run opens the login screen,
 * goes on to registration, asks for a captcha, fills in the fields and taps the done button; the
 * registration request is then followed by a login for the same account. The helpers in the
 * fixture carry that path, and the tests branch off it with held, failing or altered answers. Time
 * moves on a manual clock, so the countdown tests advance it instead of sleeping.
 */
#include "AccountTest.h"

#include "Account/Entry/KRLoginController.h"
#include "Account/Entry/KRLoginReply.h"
#include "Account/Entry/KRRegisterController.h"
#include "Base/AppNotifications.h"
#include "Base/BaseNavController.h"
#include "Base/KRWebViewController.h"
#include "Base/Utils/KRValue.h"
#include "Keychain/Keychain.h"
#include "Network/KREncryption.h"
#include "Push/Push.h"
#include "Reachability/Reachability.h"
#include "Store/KRLocalUserInfoUtils.h"
#include "TestSupport.h"
#include "UI/Controls/Button.h"
#include "UI/Text/TextField.h"

#include <gtest/gtest.h>

namespace registertest {

using krtest::waitUntil;

// Eleven digits, the length at which the phone field passes the focus on. A second registration of
// it within one test is answered with "该手机号已注册".
const QString kNewPhone = QStringLiteral("13712345678");
constexpr int kSendCaptchaCode = 30001;
constexpr int kRegisterCode = 30003;
// The login is looked up in two ways: its request by this route, its answer and its faults by the
// code below.
const QString kLoginRoute = QStringLiteral("c.h.b_login");
constexpr int kLoginCode = 3000;

class RegisterTest : public krtest::AccountTest {
protected:
    // Goes in through the login screen's own register button, so the registration screen sits on
    // the login stack. Callers check the result for null before they use it.
    KRRegisterController* openRegistration() {
        presentLogin();
        tapOn(top<KRLoginController>()->registerButton());
        settle();
        return top<KRRegisterController>();
    }
    // Counts what has arrived so far and does not wait. A count of 0 or 1 proves something only
    // after a wait for a later effect, such as a message, a login or the countdown.
    int sent(int code) { return int(receivedBodies(withCode(code)).size()); }
    // The number typed, a captcha asked for it and its countdown under way.
    QString askForCaptcha(KRRegisterController* screen, const QString& phone) {
        typeInto(screen->phoneField(), phone);
        tapOn(screen->sendButton());
        // The wait ends as soon as the title is no longer the first one, so it holds only for a
        // button that has not counted down yet. EXPECT is used because ASSERT cannot stand in a
        // function that returns a value.
        EXPECT_TRUE(waitUntil([&] { return screen->sendButton()->title() != "发送验证码"; }));
        return captchaSentTo(phone);
    }
    // A complete form, up to the tap on "完成注册".
    void fillForm(KRRegisterController* screen, const QString& password) {
        // The captcha has to be asked for first, since the code typed is the one the service sent.
        // The password is then typed without a tap on its field: the complete captcha has already
        // moved the focus there.
        const QString code = askForCaptcha(screen, kNewPhone);
        typeInto(screen->captchaField(), code);
        typeKeys(password);
    }
};

// Walks the done button's checks from first to last. Each tap must show exactly one text, which
// belongs to the first check that fails, even where later fields are wrong as well.
TEST_F(RegisterTest, ChecksRunInOrderWithTheirTextAndFocus) {
    KRRegisterController* screen = openRegistration();
    ASSERT_NE(screen, nullptr);
    // Unchanged means the focus stays in the password field, where each round puts it before the
    // tap.
    enum Focus { Unchanged, Phone, Captcha };
    struct Case {
        const char* what;
        bool reachable;
        const char* password;
        const char* phone;
        const char* captcha;
        const char* shown;
        Focus focus;
    };
    // Rows leave later faults in place to prove the order: the first has no password, a one-digit
    // number and no captcha, yet only the network text may show. "abc12" is one character short of
    // six, "abc12!" is long enough but has a symbol, and "16700000000" has eleven digits but a
    // wrong beginning.
    const Case cases[] = {
        {"no network first", false, "", "1", "", "当前网络不可用", Unchanged},
        {"no password", true, "", "1", "", "请输入密码", Unchanged},
        {"five characters", true, "abc12", "1", "", "请输入6-16位数字加英文字母", Unchanged},
        {"a symbol", true, "abc12!", "1", "", "请输入6-16位数字加英文字母", Unchanged},
        {"ten digits", true, "abc123", "1370000000", "1234", "手机号码格式错误", Phone},
        {"a number beginning 16", true, "abc123", "16700000000", "1234", "手机号码格式错误", Phone},
        {"no captcha", true, "abc123", "13700000000", "", "验证码不能为空", Captcha},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reach::setStatus(c.reachable ? reach::ViaWiFi : reach::NotReachable);
        // Gives every round the same starting focus. It comes before the text is set because
        // entering the password field empties it.
        screen->passwordField()->becomeFirstResponder();
        screen->passwordField()->setText(c.password);
        screen->phoneField()->setText(c.phone);
        screen->captchaField()->setText(c.captcha);
        tapOn(screen->doneButton());
        EXPECT_EQ(messages(), QStringList{c.shown});
        ui::View* expected = c.focus == Phone     ? screen->phoneField()
                             : c.focus == Captcha ? screen->captchaField()
                                                  : screen->passwordField();
        EXPECT_EQ(focus(), expected);
        clearMessages();
    }
    // The send button has the network and number checks of its own.
    reach::setStatus(reach::NotReachable);
    screen->phoneField()->setText("13700000000");
    tapOn(screen->sendButton());
    EXPECT_EQ(messages(), QStringList{"当前网络不可用"});
    clearMessages();
    reach::setStatus(reach::ViaWiFi);
    screen->phoneField()->setText("1370000000");
    tapOn(screen->sendButton());
    EXPECT_EQ(messages(), QStringList{"手机号码格式错误"});
    clearMessages();
    // Nothing of the above went out: the first request that did is this one.
    screen->phoneField()->setText(QString());
    askForCaptcha(screen, "13700000000");
    // The counts are read once the captcha has come back, so an earlier request from the refused
    // taps would have been counted too.
    EXPECT_EQ(sent(kSendCaptchaCode), 1);
    EXPECT_EQ(sent(kRegisterCode), 0);
}

// Types through the whole form without touching a field: the eleventh digit of the number and the
// sixth of the captcha each move the focus on, and the password stops at sixteen characters.
TEST_F(RegisterTest, TypingMovesTheFocusAndKeepsTheLimits) {
    KRRegisterController* screen = openRegistration();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(focus(), screen->phoneField()) << "the number first";
    // Put there so that the later check for an empty field shows the text being cleared on entry,
    // not a field that was empty all along.
    screen->passwordField()->setText("left over");
    typeKeys("1371234567");
    EXPECT_EQ(focus(), screen->phoneField());
    typeKeys("8");
    EXPECT_EQ(screen->phoneField()->text(), kNewPhone);
    EXPECT_EQ(focus(), screen->captchaField());
    typeKeys("12345");
    EXPECT_EQ(focus(), screen->captchaField());
    typeKeys("6");
    EXPECT_EQ(screen->captchaField()->text(), "123456");
    EXPECT_EQ(focus(), screen->passwordField());
    EXPECT_EQ(screen->passwordField()->text(), "") << "the password starts afresh";
    // Eight letters and eight digits fill the limit of 16, so the "9" that follows must be
    // dropped.
    typeKeys("abcdefgh12345678");
    typeKeys("9");
    EXPECT_EQ(screen->passwordField()->text(), "abcdefgh12345678");
    EXPECT_EQ(focus(), screen->passwordField()) << "the focus stays";

    // The eye shows and hides the password and keeps it.
    tapOn(screen->visibilityButton());
    EXPECT_TRUE(screen->visibilityButton()->isSelected());
    EXPECT_FALSE(screen->passwordField()->isSecureTextEntry());
    EXPECT_EQ(screen->passwordField()->text(), "abcdefgh12345678");
    tapOn(screen->visibilityButton());
    EXPECT_TRUE(screen->passwordField()->isSecureTextEntry());
    EXPECT_EQ(screen->passwordField()->text(), "abcdefgh12345678");
}

// A number copied with its country code asks the captcha for its 11 digits.
TEST_F(RegisterTest, APastedNumberGetsItsCaptchaAsElevenDigits) {
    KRRegisterController* screen = openRegistration();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(focus(), screen->phoneField());
    // Thirteen digits with spaces: without the spaces and the leading 86, the eleven of kNewPhone
    // remain, and the focus moves on as it does after typing.
    paste("86 137 1234 5678");
    EXPECT_EQ(screen->phoneField()->text(), kNewPhone);
    EXPECT_EQ(focus(), screen->captchaField());
    tapOn(screen->sendButton());
    ASSERT_TRUE(waitForReceived(withCode(kSendCaptchaCode), 1));
    EXPECT_EQ(receivedBodies(withCode(kSendCaptchaCode)).last().value("phone").toString(),
              kNewPhone);
}

// The whole path without a fault: one captcha, one registration and one login, then the stored
// user, the push tag and alias, and a log free of the password.
TEST_F(RegisterTest, ANewCourierIsRegisteredAndLoggedIn) {
    KRRegisterController* screen = openRegistration();
    ASSERT_NE(screen, nullptr);
    fillForm(screen, "abc123");
    // Copied before the tap, because the login closes the whole stack that this screen belongs to.
    const QString code = screen->captchaField()->text();
    tapOn(screen->doneButton());
    ASSERT_TRUE(waitForLogin());

    const QList<QJsonObject> captcha = receivedBodies(withCode(kSendCaptchaCode));
    ASSERT_EQ(captcha.size(), 1);
    EXPECT_EQ(captcha[0].value("phone").toString(), kNewPhone);
    EXPECT_EQ(captcha[0].value("type").toInt(), 1);
    const QList<QJsonObject> registered = receivedBodies(withCode(kRegisterCode));
    ASSERT_EQ(registered.size(), 1);
    EXPECT_EQ(registered[0].value("phone").toString(), kNewPhone);
    EXPECT_EQ(registered[0].value("authCode").toString(), code);
    // The body carries a digest in place of the typed "abc123", and the login below must carry the
    // same one.
    EXPECT_EQ(registered[0].value("password").toString(), "e9a5b934db6905019371cfe0d9a9ede8");
    const QList<QJsonObject> logins = receivedBodies(onRoute(kLoginRoute));
    ASSERT_EQ(logins.size(), 1);
    EXPECT_EQ(logins[0].value("pwd").toString(), "e9a5b934db6905019371cfe0d9a9ede8");

    EXPECT_EQ(posted.count(kUserLoggedInNotification), 1);
    EXPECT_EQ(loginStack(), nullptr) << "the whole login stack went away";
    EXPECT_EQ(KRLocalUserInfoUtils::getUserPhone(), kNewPhone);
    EXPECT_EQ(push::Service::shared().tags(), QSet<QString>{"courier"});
    const qint64 userId = KRValue::integerValue(KRLocalUserInfoUtils::getUserId());
    EXPECT_EQ(push::Service::shared().alias(), QString::number(userId));
    for (const QString& line : quiet.lines()) {
        EXPECT_FALSE(line.contains("abc123") || line.contains("e9a5b934db6905019371cfe0d9a9ede8"))
            << "a log line carries the password: " << line.toStdString();
    }
}

// The fields edited while the registration is out: the login after it signs in the account
// registered, with the number and the password that went with the registration.
TEST_F(RegisterTest, TheLoginAfterARegistrationIsForTheAccountRegistered) {
    KRRegisterController* screen = openRegistration();
    ASSERT_NE(screen, nullptr);
    fillForm(screen, "abc123");
    // Holds the answer to one registration, which leaves time to edit the fields while the request
    // is out. The fault has to be in place before the tap.
    service->fault(kRegisterCode, "wait", {{"count", 1}});
    tapOn(screen->doneButton());
    ASSERT_TRUE(waitForReceived(withCode(kRegisterCode), 1));
    // Emptied first, since typing adds to what the field holds and a full number takes no more
    // digits.
    screen->phoneField()->setText(QString());
    typeInto(screen->phoneField(), "13711112222");
    tapOn(screen->passwordField());  // which empties it
    typeKeys("xyz789");
    // A result of 1 confirms that the registration really was still held during the edits; the
    // login goes out only after this.
    EXPECT_EQ(releaseAwaited(), 1);
    ASSERT_TRUE(waitForReceived(onRoute(kLoginRoute), 1));
    ASSERT_TRUE(replyHandled(kLoginCode));
    settle();
    const QList<QJsonObject> logins = receivedBodies(onRoute(kLoginRoute));
    ASSERT_EQ(logins.size(), 1);
    EXPECT_EQ(logins[0].value("phone").toString(), kNewPhone);
    EXPECT_EQ(logins[0].value("pwd").toString(), "e9a5b934db6905019371cfe0d9a9ede8");
    EXPECT_EQ(loginStack(), nullptr) << "the whole login stack went away";
    EXPECT_EQ(KRLocalUserInfoUtils::getUserPhone().toString(), kNewPhone);
}

// The two taps follow each other with no wait between them. A second registration would be refused
// as already registered, so the test wants one request, one login notification and a closed stack.
TEST_F(RegisterTest, ADoubleTapSendsOneRegistration) {
    KRRegisterController* screen = openRegistration();
    ASSERT_NE(screen, nullptr);
    fillForm(screen, "abc123");
    tapOn(screen->doneButton());
    tapOn(screen->doneButton());
    ASSERT_TRUE(waitForLogin()) << "the account made by the first tap logs in";
    EXPECT_EQ(sent(kRegisterCode), 1);
    EXPECT_EQ(posted.count(kUserLoggedInNotification), 1);
    EXPECT_EQ(loginStack(), nullptr);
}

TEST_F(RegisterTest, AfterAFailedLoginAnotherTapRegistersAgain) {
    // Only the first login is answered with 500; the registration before it succeeds. The account
    // therefore exists when the second tap registers again, which is why the second message is
    // "该手机号已注册" and the count is 2.
    service->fault(3000, "body",
                   {{"body", QJsonObject{{"code", 500}, {"msg", "服务器繁忙"}}}, {"count", 1}});
    KRRegisterController* screen = openRegistration();
    ASSERT_NE(screen, nullptr);
    fillForm(screen, "abc123");
    tapOn(screen->doneButton());
    ASSERT_TRUE(waitUntil([&] { return !messages().isEmpty(); }));
    EXPECT_EQ(messages(), QStringList{"服务器繁忙"});
    EXPECT_EQ(top<KRRegisterController>(), screen) << "the fields stay for another try";
    clearMessages();
    tapOn(screen->doneButton());
    ASSERT_TRUE(waitUntil([&] { return !messages().isEmpty(); }));
    EXPECT_EQ(messages(), QStringList{"该手机号已注册"});
    EXPECT_EQ(sent(kRegisterCode), 2);
    EXPECT_FALSE(posted.contains(kUserLoggedInNotification));
}

// The login after a registration judges its answer as the login screen does: one the record
// cannot be made from keeps the courier on the form, told, and another tap tries again.
TEST_F(RegisterTest, ALoginAnswerWithoutUserKeyKeepsTheForm) {
    // The code 200 alone looks like success, but the body has no user key. The login must then
    // count as failed: a message, no notification and no key stored.
    service->fault(
        3000, "body",
        {{"body", QJsonObject{{"code", 200}, {"msg", ""}, {"phone", kNewPhone}}}, {"count", 1}});
    KRRegisterController* screen = openRegistration();
    ASSERT_NE(screen, nullptr);
    fillForm(screen, "abc123");
    tapOn(screen->doneButton());
    ASSERT_TRUE(waitUntil([&] { return !messages().isEmpty(); }));
    EXPECT_EQ(messages(), QStringList{"数据异常"});
    EXPECT_EQ(top<KRRegisterController>(), screen) << "the fields stay for another try";
    EXPECT_NE(loginStack(), nullptr);
    EXPECT_FALSE(posted.contains(kUserLoggedInNotification));
    EXPECT_TRUE(KRLocalUserInfoUtils::getLocalUserKey().isNull());
    clearMessages();
    tapOn(screen->doneButton());
    ASSERT_TRUE(waitUntil([&] { return !messages().isEmpty(); }));
    EXPECT_EQ(messages(), QStringList{"该手机号已注册"}) << "the done button takes taps again";
    EXPECT_EQ(sent(kRegisterCode), 2);
}

// So does a login whose user key the keychain will not take: the courier stays on the form.
TEST_F(RegisterTest, AUserKeyTheKeychainRefusesKeepsTheForm) {
    KRRegisterController* screen = openRegistration();
    ASSERT_NE(screen, nullptr);
    fillForm(screen, "abc123");
    {
        // Has to last until the login's answer has been handled, because that is when the key
        // would be written. The registration itself is not affected.
        keychain::RefuseWritesScope lockedKeychain;
        tapOn(screen->doneButton());
        ASSERT_TRUE(replyHandled(kLoginCode));
    }
    settle();
    EXPECT_EQ(messages(), QStringList{KRLoginReply::kUserKeyNotStored});
    EXPECT_EQ(top<KRRegisterController>(), screen) << "the fields stay for another try";
    EXPECT_FALSE(posted.contains(kUserLoggedInNotification));
    EXPECT_FALSE(KRLocalUserInfoUtils::userLoggedIn());
}

// The count begins at 59: after 58000 ms it shows 1, and 1000 ms later the button offers a new
// captcha.
TEST_F(RegisterTest, TheCountdownRunsFiftyNineSeconds) {
    KRRegisterController* screen = openRegistration();
    ASSERT_NE(screen, nullptr);
    ui::Button* send = screen->sendButton();
    askForCaptcha(screen, kNewPhone);
    EXPECT_EQ(send->title(), "59秒后重发");
    EXPECT_EQ(send->titleColor(), QColor(153, 153, 153));
    // Tapped in the middle of the count; the check that it sent nothing comes further down, once
    // the count has run out.
    tapOn(send);
    clock->advance(58000);
    EXPECT_EQ(send->title(), "1秒后重发");
    clock->advance(1000);
    EXPECT_EQ(send->title(), "重新获取");
    EXPECT_EQ(send->titleColor(), QColor(32, 198, 122));
    EXPECT_EQ(sent(kSendCaptchaCode), 1) << "a tap while counting sent nothing";
    tapOn(send);
    ASSERT_TRUE(waitUntil([&] { return send->title() == "59秒后重发"; }));
    EXPECT_EQ(sent(kSendCaptchaCode), 2);
}

// A second tap while the captcha request is out texts nothing more: only the last code sent
// counts, and the courier would read the first.
TEST_F(RegisterTest, ADoubleTapTextsOneCaptcha) {
    KRRegisterController* screen = openRegistration();
    ASSERT_NE(screen, nullptr);
    ui::Button* send = screen->sendButton();
    typeInto(screen->phoneField(), kNewPhone);
    // Keeps the captcha request out, so the button can be seen between the tap and the countdown:
    // grey and not tappable, but still with its first title.
    service->fault(kSendCaptchaCode, "wait", {{"count", 1}});
    tapOn(send);
    ASSERT_TRUE(waitForReceived(withCode(kSendCaptchaCode), 1));
    EXPECT_FALSE(send->userInteractionEnabled());
    EXPECT_EQ(send->title(), "发送验证码");
    EXPECT_EQ(send->titleColor(), QColor(153, 153, 153));
    tapOn(send);
    EXPECT_EQ(sent(kSendCaptchaCode), 1);
    EXPECT_EQ(releaseAwaited(), 1);
    ASSERT_TRUE(waitUntil([&] { return send->title() == "59秒后重发"; }));
    EXPECT_EQ(sent(kSendCaptchaCode), 1);
}

TEST_F(RegisterTest, AFailedCaptchaRequestLeavesTheButton) {
    // Set before the screen opens, so that the captcha request goes to an address where the test
    // counts on getting no answer.
    setServerAddress("actionBase", "http://127.0.0.1:1/actions/");
    KRRegisterController* screen = openRegistration();
    ASSERT_NE(screen, nullptr);
    typeInto(screen->phoneField(), kNewPhone);
    tapOn(screen->sendButton());
    ASSERT_TRUE(waitUntil([&] { return !messages().isEmpty(); }));
    EXPECT_EQ(screen->sendButton()->title(), "发送验证码");
    // The colour and the taps must both come back after the failure, as the button gives them up
    // while a request is out; otherwise the courier could not try again.
    EXPECT_EQ(screen->sendButton()->titleColor(), QColor(32, 198, 122));
    EXPECT_TRUE(screen->sendButton()->userInteractionEnabled());
}

TEST_F(RegisterTest, BackFromTheAgreementTheCountdownShowsTheTimeLeft) {
    struct Case {
        qint64 awayMs;
        const char* shown;
    };
    // Ten seconds pass before the agreement opens, so 49 are left. After 20 s away the button
    // shows 29; after 60 s the count has ended and a new captcha is offered.
    for (const Case c : {Case{20000, "29秒后重发"}, Case{60000, "重新获取"}}) {
        SCOPED_TRACE(c.shown);
        KRRegisterController* screen = openRegistration();
        ASSERT_NE(screen, nullptr);
        askForCaptcha(screen, kNewPhone);
        clock->advance(10000);
        EXPECT_EQ(screen->sendButton()->title(), "49秒后重发");
        tapOn(screen->agreementButton());
        settle();
        auto* page = top<KRWebViewController>();
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->navTitle, "服务协议");
        EXPECT_TRUE(page->URLString.endsWith("res/b/agreement/agreement.html"));
        clock->advance(c.awayMs);
        tapBack();
        settle();
        // The same screen object must come back, since it holds the fields and the running
        // countdown.
        ASSERT_EQ(top<KRRegisterController>(), screen);
        EXPECT_EQ(screen->sendButton()->title(), QString::fromUtf8(c.shown));
        // The limit of 50000 merely tells the two cases apart: with 49 s left, 60000 ms away ends
        // the count and 20000 ms does not.
        EXPECT_EQ(screen->sendButton()->userInteractionEnabled(), c.awayMs > 50000);
        // Closes the login stack and resets the service, so the next round opens a new screen.
        // askForCaptcha depends on that, as it waits for the first title to change.
        homeStack()->dismissViewController(false);
        settle();
        service->reset();
    }
}

}  // namespace registertest

/*
 * Sets a password in two ways, by resetting a forgotten one with a captcha and by changing a known
 * one from the settings, and drives the screens by taps and keys. Some tests stop at the checks
 * the screens make themselves. Two go on to devservice and prove the result by logging in with the
 * old and the new password. The messages, the posted notifications and the requests devservice has
 * received add up within a test, so a step has to clear what it shows, or count from what came
 * before. A refused login leaves its stack presented, which is dismissed before the next attempt.
 */
#include "AccountTest.h"

#include "Account/Changes/KRChangePassController.h"
#include "Account/Entry/KRForgetPassController.h"
#include "Account/Entry/KRLoginController.h"
#include "Account/Entry/KRNewPassController.h"
#include "Base/AppNotifications.h"
#include "Base/BaseNavController.h"
#include "MyCenter/Centre/KRSettingController.h"
#include "Store/KRLocalUserInfoUtils.h"
#include "TestSupport.h"
#include "UI/Controls/Button.h"
#include "UI/Text/TextField.h"

#include <gtest/gtest.h>

namespace passwordtest {

using krtest::waitUntil;

const QString kPhone = QStringLiteral("13800000000");
const QString kLoginRoute = QStringLiteral("c.h.b_login");
// The codes by which the tests pick out the reset and the change among the received requests, and
// by which they tell devservice whose answer to hold back.
constexpr int kForgotCode = 30004;
constexpr int kModifyPasswordCode = 3031;

class PasswordTest : public krtest::AccountTest {
protected:
    // Opens the screen without the captcha check that normally leads to it, so it has neither
    // phone nor captcha to send. That is enough for the local checks, and a request from it is
    // refused.
    KRNewPassController* openNewPassword() {
        homeStack()->pushViewController(new KRNewPassController, false);
        settle();
        return top<KRNewPassController>();
    }
    // Goes through the settings screen rather than pushing the form itself, because a successful
    // change returns to the screen below, and a test waits for that.
    KRChangePassController* openChangePassword() {
        homeStack()->pushViewController(new KRSettingController, false);
        settle();
        tapOn(top<KRSettingController>()->changePassButton());
        settle();
        return top<KRChangePassController>();
    }
    // Typing adds to what a field holds, so the old text is removed first. The new text still goes
    // in key by key, which puts it through the field's limits.
    void retype(ui::TextField* field, const QString& text) {
        field->setText(QString());
        typeInto(field, text);
    }
    // A login on a fresh login screen; the text it ends with.
    QString tryLogin(const QString& phone, const QString& password) {
        presentLogin();
        auto* login = top<KRLoginController>();
        typeInto(login->phoneField(), phone);
        // No tap on the password field is needed: the eleventh digit of the phone moves the
        // keyboard there. A shorter number would leave these keys going to the phone field.
        typeKeys(password);
        tapOn(login->loginButton());
        // Either outcome ends the wait, so a message or a login notification left from earlier
        // would end it at once. Callers must start with neither.
        EXPECT_TRUE(waitUntil([&] {
            return !messages().isEmpty() || posted.contains(kUserLoggedInNotification);
        })) << "neither a message nor a login";
        const QString shown = lastMessage();
        clearMessages();
        return shown;
    }
};

TEST_F(PasswordTest, NewPasswordConfirmFollowsTheTwoLengths) {
    KRNewPassController* screen = openNewPassword();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(focus(), screen->firstPassField());
    struct Case {
        const char* first;
        const char* second;
        bool enabled;
    };
    // The button looks at lengths alone: 6 and 5 characters leave it off, while 6 and 6 turn it on
    // even when the texts differ or hold a "#". Those faults are left to the tap.
    const Case cases[] = {
        {"abc123", "abc12", false},
        {"abc12", "abc12", false},
        {"abc123", "abc124", true},
        {"abc12#", "abc12#", true},
        {"abcdefgh12345678", "abcdefgh12345678", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.first) + " / " + c.second);
        retype(screen->firstPassField(), c.first);
        retype(screen->secondPassField(), c.second);
        EXPECT_EQ(screen->confirmButton()->userInteractionEnabled(), c.enabled);
        EXPECT_EQ(screen->confirmButton()->backgroundColor(),
                  c.enabled ? QColor(32, 198, 122) : QColor(188, 188, 188));
    }
    // A 17th character is refused in either field.
    for (ui::TextField* field : {screen->firstPassField(), screen->secondPassField()}) {
        retype(field, "abcdefgh123456789");
        EXPECT_EQ(field->text(), "abcdefgh12345678");
    }
}

TEST_F(PasswordTest, NewPasswordChecksShowTheirTextAndSendNothing) {
    KRNewPassController* screen = openNewPassword();
    ASSERT_NE(screen, nullptr);
    struct Case {
        const char* first;
        const char* second;
        const char* shown;
    };
    // Each text has six characters, the space included, so the button is enabled and the tap
    // reaches the checks.
    const Case cases[] = {
        {"abc123", "abc124", "密码不一致，请重新输入"},
        {"abc12#", "abc12#", "密码输入有误, 请输入6-16位数字加英文字母"},
        {"abc 12", "abc 12", "密码输入有误, 请输入6-16位数字加英文字母"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        retype(screen->firstPassField(), c.first);
        retype(screen->secondPassField(), c.second);
        tapOn(screen->confirmButton());
        EXPECT_EQ(messages(), QStringList{c.shown});
        clearMessages();
    }
    // The one request that went out: refused, as it carries no proof of a check.
    retype(screen->firstPassField(), "abc123");
    retype(screen->secondPassField(), "abc123");
    tapOn(screen->confirmButton());
    ASSERT_TRUE(waitUntil([&] { return !messages().isEmpty(); }));
    EXPECT_EQ(messages(), QStringList{"该手机号未注册"});
    // The count covers the whole test, so one request also proves that the three failed checks
    // above sent nothing.
    EXPECT_EQ(receivedBodies(withCode(kForgotCode)).size(), 1);
    EXPECT_EQ(top<KRNewPassController>(), screen);
}

TEST_F(PasswordTest, AForgottenPasswordIsResetAndTheNewOneLogsIn) {
    presentLogin();
    tapOn(top<KRLoginController>()->forgetButton());
    settle();
    auto* check = top<KRForgetPassController>();
    ASSERT_NE(check, nullptr);
    EXPECT_EQ(focus(), check->phoneTextField());
    typeKeys(kPhone);
    tapOn(check->sendAuthCode());
    // Asking for the code moves the keyboard to the code field, which is why the code is later
    // typed without a tap.
    EXPECT_EQ(focus(), check->authCodeTextField());
    // The countdown shows that the request for a code went through; only then is there a captcha
    // to look up.
    ASSERT_TRUE(waitUntil([&] { return check->sendAuthCode()->title() == "60秒后重发"; }));
    const QString code = captchaSentTo(kPhone);
    typeKeys(code);
    tapBarRight();
    ASSERT_TRUE(waitUntil([&] { return top<KRNewPassController>() != nullptr; }));
    settle();
    // Read while the check screen still lies under the new one. The reset takes the stack back to
    // the login screen alone, and the check is then no longer on it.
    const QString sign = check->checkCaptchaSign();
    auto* reset = top<KRNewPassController>();
    EXPECT_EQ(focus(), reset->firstPassField());
    typeKeys("newpw1");
    typeInto(reset->secondPassField(), "newpw1");
    // Answered late, and tapped again meanwhile: the reset goes once, for a second one would
    // carry the captcha the first used up and show its refusal over the success.
    service->fault(kForgotCode, "wait", {{"count", 1}});
    tapOn(reset->confirmButton());
    ASSERT_TRUE(waitForReceived(withCode(kForgotCode), 1));
    EXPECT_FALSE(reset->confirmButton()->userInteractionEnabled());
    EXPECT_EQ(reset->confirmButton()->backgroundColor(), QColor(188, 188, 188));
    tapOn(reset->confirmButton());
    // Counted before the held answer is released, so the second tap falls while the first reset is
    // still out.
    EXPECT_EQ(receivedBodies(withCode(kForgotCode)).size(), 1);
    EXPECT_EQ(releaseAwaited(), 1);
    ASSERT_TRUE(waitUntil([&] { return !messages().isEmpty(); }));
    EXPECT_EQ(messages(), QStringList{"修改成功"});
    settle();
    EXPECT_NE(top<KRLoginController>(), nullptr) << "back at the login screen";
    EXPECT_EQ(loginStack()->viewControllers().size(), 1);

    const QList<QJsonObject> checked = receivedBodies(withCode(30002));
    ASSERT_EQ(checked.size(), 1);
    EXPECT_EQ(checked[0].value("captcha").toString(), code);
    const QList<QJsonObject> forgot = receivedBodies(withCode(kForgotCode));
    ASSERT_EQ(forgot.size(), 1);
    EXPECT_EQ(forgot[0].value("phone").toString(), kPhone);
    // The password travels as a digest of 32 hex digits, not as typed.
    EXPECT_EQ(forgot[0].value("pwd").toString(), "a16d5650922770463587824d9b915e94");
    EXPECT_EQ(forgot[0].value("captcha").toString(), code);
    EXPECT_EQ(forgot[0].value("capSign").toString(), sign);
    EXPECT_EQ(sign.size(), 32);
    clearMessages();

    // The new password logs in; the old one no longer does.
    homeStack()->dismissViewController(false);
    settle();
    // The old password goes first: its refusal posts no login, so the notification checked at the
    // end can only come from the new one.
    EXPECT_EQ(tryLogin(kPhone, "123456"), "账号或密码错误");
    homeStack()->dismissViewController(false);
    settle();
    tryLogin(kPhone, "newpw1");
    EXPECT_TRUE(posted.contains(kUserLoggedInNotification));
}

TEST_F(PasswordTest, ChangePasswordChecksRunInOrder) {
    KRChangePassController* screen = openChangePassword();
    ASSERT_NE(screen, nullptr);
    struct Case {
        const char* old;
        const char* fresh;
        const char* again;
        const char* shown;
    };
    // Being empty is judged before length: three spaces are also too short for an old password,
    // yet are answered as empty, and so is an empty new one. An empty repetition counts as a
    // mismatch.
    const Case cases[] = {
        {"   ", "abc123", "abc123", "不能为空，请输入旧密码"},
        {"123456", "", "", "不能为空，请输入新密码"},
        {"123456", "abc123", "", "两次输入的密码不一致，请重新输入"},
        {"123456", "abc12", "abc12", "新密码长度有误，请重新输入"},
        {"123456", "abc12#", "abc12#", "新密码有误，请重新输入"},
        {"12345", "abc123", "abc123", "旧密码有误，请重新输入"},
        {"12345#", "abc123", "abc123", "旧密码有误，请重新输入"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        retype(screen->oldPasswordField(), c.old);
        retype(screen->newPasswordField(), c.fresh);
        retype(screen->confirmPasswordField(), c.again);
        tapOn(screen->confirmButton());
        EXPECT_EQ(messages(), QStringList{c.shown});
        clearMessages();
    }
    EXPECT_TRUE(receivedBodies(withCode(kModifyPasswordCode)).isEmpty());

    // The 16th character leaves exactly 16; a 17th changes nothing.
    retype(screen->newPasswordField(), "abcdefgh1234567");
    EXPECT_EQ(screen->newPasswordField()->text(), "abcdefgh1234567");
    typeKeys("8");
    EXPECT_EQ(screen->newPasswordField()->text(), "abcdefgh12345678");
    typeKeys("9");
    EXPECT_EQ(screen->newPasswordField()->text(), "abcdefgh12345678");
}

TEST_F(PasswordTest, AChangedPasswordLogsInAndTheRecordStays) {
    logInThroughScreen(kPhone, "123456");
    // Kept to show after the change that the stored key and id are still those of this login.
    const QString userKey = KRLocalUserInfoUtils::getLocalUserKey();
    const QJsonValue userId = KRLocalUserInfoUtils::getUserId();
    KRChangePassController* screen = openChangePassword();
    ASSERT_NE(screen, nullptr);

    // A wrong old password is the service's to refuse; the form stays.
    typeInto(screen->oldPasswordField(), "654321");
    typeInto(screen->newPasswordField(), "abc123");
    typeInto(screen->confirmPasswordField(), "abc123");
    tapOn(screen->confirmButton());
    ASSERT_TRUE(waitUntil([&] { return !messages().isEmpty(); }));
    EXPECT_EQ(messages(), QStringList{"原密码错误"});
    EXPECT_EQ(top<KRChangePassController>(), screen);
    clearMessages();

    // A second tap while the change is out changes nothing more: a second change would find
    // the old password gone and show its refusal over the success.
    retype(screen->oldPasswordField(), "123456");
    service->fault(kModifyPasswordCode, "wait", {{"count", 1}});
    tapOn(screen->confirmButton());
    // Two, because the change refused above was received as well. The first body is that refusal
    // and the second the change that succeeds.
    ASSERT_TRUE(waitForReceived(withCode(kModifyPasswordCode), 2));
    tapOn(screen->confirmButton());
    settle();
    EXPECT_EQ(releaseAwaited(), 1);
    ASSERT_TRUE(waitUntil([&] { return top<KRSettingController>() != nullptr; }));
    settle();
    EXPECT_TRUE(messages().isEmpty()) << "no message on success";
    // Counted once a second change, sent at the second tap, would have reached devservice.
    ASSERT_TRUE(requestsArrived());
    const QList<QJsonObject> sent = receivedBodies(withCode(kModifyPasswordCode));
    ASSERT_EQ(sent.size(), 2);
    // The same digest a login sends for "123456".
    EXPECT_EQ(sent[1].value("oPwd").toString(), "e10adc3949ba59abbe56e057f20f883e");
    EXPECT_EQ(sent[1].value("pwd").toString(), "e99a18c428cb38d5f260853678922e03");
    EXPECT_EQ(KRLocalUserInfoUtils::getLocalUserKey(), userKey);
    EXPECT_EQ(KRLocalUserInfoUtils::getUserId(), userId);
    EXPECT_TRUE(KRLocalUserInfoUtils::userLoggedIn());
    for (const QString& line : quiet.lines()) {
        EXPECT_FALSE(line.contains("abc123") || line.contains("e99a18c428cb38d5f260853678922e03"))
            << "a log line carries the password: " << line.toStdString();
    }

    // The new password logs in, as after a logout.
    posted.clear();
    // Ends the session by hand: the courier's key, used for signing since the login, and the
    // stored record both go, so the next attempts start signed out.
    service->setSigningUserKey(QString());
    KRLocalUserInfoUtils::removeLocalUserInfo();
    // The notifications were cleared because the one from the first login would end this wait
    // before the service had answered.
    EXPECT_EQ(tryLogin(kPhone, "123456"), "账号或密码错误");
    homeStack()->dismissViewController(false);
    settle();
    tryLogin(kPhone, "abc123");
    EXPECT_TRUE(posted.contains(kUserLoggedInNotification));
}

}  // namespace passwordtest

#include "AccountTest.h"

#include "Account/Entry/KRForgetPassController.h"
#include "Account/Entry/KRLoginController.h"
#include "Account/Entry/KRLoginReply.h"
#include "Account/Entry/KRRegisterController.h"
#include "Application/Application.h"
#include "Base/AppNotifications.h"
#include "Base/BaseNavController.h"
#include "Defaults/Defaults.h"
#include "Keychain/Keychain.h"
#include "Network/KRConnect.h"
#include "Network/KREncryption.h"
#include "Network/KRInterface.h"
#include "Push/Push.h"
#include "Store/HDeviceIdentifier.h"
#include "Store/KRLastCourier.h"
#include "Store/KRLocalUserInfoUtils.h"
#include "TestSupport.h"
#include "UI/Controls/ActivityIndicator.h"
#include "UI/Controls/Button.h"
#include "UI/Lists/ScrollView.h"
#include "UI/Text/Keyboard.h"
#include "UI/Text/TextField.h"
#include "UI/Views/Window.h"

#include <gtest/gtest.h>

namespace logintest {

using krtest::waitUntil;

const QString kLoginRoute = QStringLiteral("c.h.b_login");
constexpr int kLoginCode = 3000;
const QJsonObject kReconnectReply{{"code", 204}, {"msg", "请连接其他服务器"}};

class LoginScreenTest : public krtest::AccountTest {
protected:
    KRLoginController* openLogin() {
        presentLogin();
        return top<KRLoginController>();
    }
    int logins() { return int(receivedBodies(onRoute(kLoginRoute)).size()); }
    // The next count logins are answered "reconnect" before the accounts decide.
    void answerReconnect(int count) {
        service->fault(3000, "body", {{"body", kReconnectReply}, {"count", count}});
    }
    void fillAndTapLogin(KRLoginController* login, const QString& phone, const QString& password) {
        login->phoneField()->setText(QString());
        if (!phone.isEmpty()) {
            typeInto(login->phoneField(), phone);
        }
        tapOn(login->passwordField());  // which empties it
        typeKeys(password);
        tapOn(login->loginButton());
    }
};

TEST_F(LoginScreenTest, ChecksRunInOrderAndSendNothing) {
    KRLoginController* login = openLogin();
    ASSERT_NE(login, nullptr);
    struct Case {
        const char* phone;
        const char* password;
        const char* shown;
    };
    const Case cases[] = {
        {"1380000000", "123456", "您输入的手机号长度有误"},
        {"", "123456", "您输入的手机号长度有误"},
        {"13800000000", "12345", "密码长度为6-16位"},
        {"16800000000", "12345", "密码长度为6-16位"},
        {"12800000000", "123456", "手机格式错误：手机格式错误，请重新输入。"},
        {"16800000000", "123456", "手机格式错误：手机格式错误，请重新输入。"},
        {"1380000000#", "123456", "手机格式错误：手机格式错误，请重新输入。"},
        // The phone pad has no letters: ten digits stay.
        {"1380000000a", "123456", "您输入的手机号长度有误"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.phone) + " / " + c.password);
        fillAndTapLogin(login, c.phone, c.password);
        EXPECT_EQ(messages(), QStringList{c.shown});
        EXPECT_EQ(login->loginButton()->title(), "登录") << "no busy state after a failed check";
        clearMessages();
    }
    // Any six characters pass on this side; the service judges them.
    fillAndTapLogin(login, "13800000000", "ab#12!");
    EXPECT_TRUE(login->loginButton()->title().isEmpty());
    EXPECT_FALSE(login->loginButton()->userInteractionEnabled());
    EXPECT_TRUE(login->indicator()->isAnimating());
    ASSERT_TRUE(waitUntil([&] { return !messages().isEmpty(); }));
    EXPECT_EQ(messages(), QStringList{"账号或密码错误"});
    EXPECT_EQ(login->loginButton()->title(), "登录");
    EXPECT_TRUE(login->loginButton()->userInteractionEnabled());
    EXPECT_FALSE(login->indicator()->isAnimating());
    EXPECT_EQ(logins(), 1) << "only the last attempt reached the service";
    EXPECT_EQ(loginStack()->topViewController(), login) << "a refused login stays";
    EXPECT_FALSE(posted.contains(kUserLoggedInNotification));
}

TEST_F(LoginScreenTest, TypingKeepsTheLimitsAndMovesTheFocus) {
    KRLoginController* login = openLogin();
    ASSERT_NE(login, nullptr);
    const QColor green(32, 198, 122);

    // A pasted 13-digit number keeps its first 11 and hands the keyboard to the password,
    // which starts empty.
    login->passwordField()->setText("left over");
    tapOn(login->phoneField());
    EXPECT_EQ(login->phoneUnderline()->backgroundColor(), green);
    paste("1380000000012");
    EXPECT_EQ(login->phoneField()->text(), "13800000000");
    EXPECT_EQ(focus(), login->passwordField());
    EXPECT_EQ(login->passwordField()->text(), "");
    EXPECT_EQ(login->passwordUnderline()->backgroundColor(), green);
    EXPECT_NE(login->phoneUnderline()->backgroundColor(), green);

    // Typing the 11th digit does the same.
    login->phoneField()->setText(QString());
    typeInto(login->phoneField(), "1380000000");
    EXPECT_EQ(focus(), login->phoneField());
    typeKeys("1");
    EXPECT_EQ(login->phoneField()->text(), "13800000001");
    EXPECT_EQ(focus(), login->passwordField());

    // Sixteen password characters fit; the 17th is refused and the keyboard goes.
    typeKeys("abcdefghij123456");
    EXPECT_EQ(login->passwordField()->text(), "abcdefghij123456");
    typeKeys("7");
    EXPECT_EQ(login->passwordField()->text(), "abcdefghij123456");
    EXPECT_EQ(focus(), nullptr);

    // The return key goes from the phone to the password, and from there logs in.
    tapOn(login->phoneField());
    pressReturn();
    EXPECT_EQ(focus(), login->passwordField());
    login->phoneField()->setText("138");
    typeKeys("123456");
    pressReturn();
    EXPECT_EQ(focus(), nullptr);
    EXPECT_EQ(messages(), QStringList{"您输入的手机号长度有误"});
    clearMessages();

    // A tap on the background puts the keyboard away and both underlines to rest.
    tapOn(login->phoneField());
    tapAt(QPointF(30, 30));
    EXPECT_EQ(focus(), nullptr);
    EXPECT_NE(login->phoneUnderline()->backgroundColor(), green);
    EXPECT_NE(login->passwordUnderline()->backgroundColor(), green);
}

// A number copied with its country code, or grouped by dashes, logs in as its 11 digits.
TEST_F(LoginScreenTest, APastedNumberLogsInAsItsElevenDigits) {
    KRLocalUserInfoUtils::removeLocalUserInfo();
    KRLoginController* login = openLogin();
    ASSERT_NE(login, nullptr);
    tapOn(login->phoneField());
    paste("+86 138 0000 0000");
    EXPECT_EQ(login->phoneField()->text(), "13800000000");
    EXPECT_EQ(focus(), login->passwordField());
    typeKeys("123456");
    tapOn(login->loginButton());
    ASSERT_TRUE(waitForLogin());
    const QList<QJsonObject> sent = receivedBodies(onRoute(kLoginRoute));
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].value("phone").toString(), "13800000000");
}

TEST_F(LoginScreenTest, LoginStoresTheCourierTellsTheAppAndDismissesTheStack) {
    KRLocalUserInfoUtils::removeLocalUserInfo();
    KRLoginController* login = openLogin();
    ASSERT_NE(login, nullptr);
    fillAndTapLogin(login, "13800000000", "123456");
    ASSERT_TRUE(waitForLogin());

    const QList<QJsonObject> sent = receivedBodies(onRoute(kLoginRoute));
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].value("phone").toString(), "13800000000");
    EXPECT_EQ(sent[0].value("pwd").toString(), "e10adc3949ba59abbe56e057f20f883e");
    EXPECT_EQ(sent[0].value("devId").toString(), HDeviceIdentifier::deviceIdentifier());
    EXPECT_FALSE(sent[0].value("devId").toString().isEmpty());
    EXPECT_EQ(sent[0].value("devType").toInt(), 1);
    const QJsonArray messages = service->messagesOn(kLoginRoute);
    EXPECT_NE(messages[0]["sign"].toString(), "bad") << "devservice accepted the signature";

    EXPECT_EQ(posted.count(kUserLoggedInNotification), 1);
    EXPECT_EQ(loginStack(), nullptr) << "the login stack went away";
    EXPECT_EQ(KRLocalUserInfoUtils::getUserId(), QJsonValue(1001));
    EXPECT_EQ(KRLocalUserInfoUtils::getLocalUserKey(), "dev-user-key-1001");
    EXPECT_EQ(push::Service::shared().tags(), QSet<QString>{"courier"});
    EXPECT_EQ(push::Service::shared().alias(), "1001");
    EXPECT_FALSE(KRConnect::needDisconnectServer());
    for (const QString& line : quiet.lines()) {
        EXPECT_FALSE(line.contains("123456") || line.contains("e10adc3949ba59abbe56e057f20f883e"))
            << "a log line carries the password: " << line.toStdString();
    }
}

// A 200 the courier record cannot be made from signs nobody in: the courier is told, the
// form stays for another try, and home is not left waiting on a session that never began.
TEST_F(LoginScreenTest, AnAnswerWithoutPhoneOrUserKeySignsNobodyIn) {
    KRLocalUserInfoUtils::removeLocalUserInfo();
    KRLoginController* login = openLogin();
    ASSERT_NE(login, nullptr);
    struct Case {
        const char* what;
        QJsonObject reply;
        const char* shown;
    };
    const Case cases[] = {
        {"no user key, an empty message",
         {{"code", 200}, {"msg", ""}, {"userId", 1001}, {"phone", "13800000000"}},
         "数据异常"},
        {"no phone, the service's word of a success",
         {{"code", 200}, {"msg", "登录成功"}, {"userId", 1001}, {"userKey", "k-1001"}},
         "数据异常"},
        {"a null user key, no phone, a blank message",
         {{"code", 200}, {"msg", "  "}, {"userId", 1001}, {"userKey", QJsonValue()}},
         "数据异常"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        service->fault(3000, "body", {{"body", c.reply}, {"count", 1}});
        fillAndTapLogin(login, "13800000000", "123456");
        ASSERT_TRUE(waitUntil([&] { return !messages().isEmpty(); }));
        EXPECT_EQ(messages(), QStringList{c.shown});
        ASSERT_NE(loginStack(), nullptr) << "the login screen stays";
        EXPECT_EQ(loginStack()->topViewController(), login);
        EXPECT_EQ(login->loginButton()->title(), "登录");
        EXPECT_TRUE(login->loginButton()->userInteractionEnabled());
        EXPECT_FALSE(login->indicator()->isAnimating());
        EXPECT_FALSE(posted.contains(kUserLoggedInNotification));
        EXPECT_TRUE(KRLocalUserInfoUtils::getLocalUserKey().isNull()) << "nothing stored";
        EXPECT_TRUE(push::Service::shared().tags().isEmpty());
        clearMessages();
    }
    // The same form then logs in as usual.
    fillAndTapLogin(login, "13800000000", "123456");
    ASSERT_TRUE(waitForLogin());
    EXPECT_EQ(loginStack(), nullptr);
}

// A user key the keychain will not take signs nobody in: without it no request can be signed.
// The courier is told and keeps the form, and no log line claims a record that is not there.
TEST_F(LoginScreenTest, AUserKeyTheKeychainRefusesSignsNobodyIn) {
    struct Case {
        const char* what;
        QJsonObject storedBefore;  // empty: no record
    };
    const Case cases[] = {
        {"nobody stored before", {}},
        {"another courier stored before",
         {{"userId", 2002}, {"phone", "13900000000"}, {"userKey", "k-2002"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KRLocalUserInfoUtils::removeLocalUserInfo();
        if (!c.storedBefore.isEmpty()) {
            KRLocalUserInfoUtils::setLocalUserInfo(c.storedBefore);
            KRLastCourier::remember(c.storedBefore);
            KRLocalUserInfoUtils::updateUserAutoLogin(false);  // signed out by a kick-out
        }
        KRLoginController* login = openLogin();
        ASSERT_NE(login, nullptr);
        const qsizetype linesBefore = quiet.lines().size();
        const int before = logins();
        {
            keychain::RefuseWritesScope lockedKeychain;
            fillAndTapLogin(login, "13800000000", "123456");
            ASSERT_TRUE(replyHandled(kLoginCode, before + 1));
        }
        settle();
        EXPECT_EQ(messages(), QStringList{KRLoginReply::kUserKeyNotStored});
        ASSERT_NE(loginStack(), nullptr) << "the login screen stays";
        EXPECT_EQ(loginStack()->topViewController(), login);
        EXPECT_TRUE(login->loginButton()->userInteractionEnabled());
        EXPECT_FALSE(posted.contains(kUserLoggedInNotification));
        EXPECT_FALSE(KRLocalUserInfoUtils::userLoggedIn());
        EXPECT_NE(KRLocalUserInfoUtils::getUserId(), QJsonValue(1001));
        if (!c.storedBefore.isEmpty()) {
            // Tried before anything of the courier stored before goes.
            EXPECT_EQ(KRLocalUserInfoUtils::getUserId(), QJsonValue(2002)) << "their record went";
            EXPECT_EQ(KRLocalUserInfoUtils::getLocalUserKey(), "k-2002");
        }
        EXPECT_TRUE(push::Service::shared().tags().isEmpty());
        for (const QString& line : quiet.lines().mid(linesBefore)) {
            EXPECT_FALSE(line.contains("record kept")) << line.toStdString();
        }
        clearMessages();
        // The same form then logs in as usual.
        fillAndTapLogin(login, "13800000000", "123456");
        ASSERT_TRUE(waitForLogin());
        EXPECT_EQ(KRLocalUserInfoUtils::getLocalUserKey(), "dev-user-key-1001");
        posted.clear();
        push::Service::shared().reset();
        settle();
    }
}

// A 200 whose record the phone cannot keep (a text holding U+0000, which the defaults refuse)
// signs nobody in, and nothing of the courier who used the phone before goes for it: the form
// stays with the reason, and the same form then logs in as usual.
TEST_F(LoginScreenTest, AnAnswerThatCannotBeStoredSignsNobodyInAndClearsNothing) {
    const QString zero(QChar(u'\0'));
    const QJsonObject usual{{"code", 200},
                            {"msg", ""},
                            {"userId", 1001},
                            {"userKey", "dev-user-key-1001"},
                            {"phone", "13800000000"},
                            {"name", "张三"},
                            {"site", "张江站"},
                            {"reason", ""},
                            {"auth", 3}};
    // What another courier, signed out on this phone, left for their next login.
    const QJsonObject before{{"userId", 2002}, {"phone", "13900000000"}, {"userKey", "k-2002"}};
    for (const char* field : {"name", "site", "reason"}) {
        SCOPED_TRACE(field);
        KRLocalUserInfoUtils::removeLocalUserInfo();
        KRLastCourier::remember(before);
        defaults::setValue(QStringLiteral("Message_SendPhone"), QJsonArray{"13911112222"});
        QJsonObject reply = usual;
        reply[QLatin1String(field)] = QStringLiteral("a") + zero + QStringLiteral("b");
        service->fault(3000, "body", {{"body", reply}, {"count", 1}});
        KRLoginController* login = openLogin();
        ASSERT_NE(login, nullptr);
        fillAndTapLogin(login, "13800000000", "123456");
        ASSERT_TRUE(waitUntil([&] { return !messages().isEmpty(); }));
        EXPECT_EQ(messages(), QStringList{"数据异常"});
        ASSERT_NE(loginStack(), nullptr) << "the login screen stays";
        EXPECT_EQ(loginStack()->topViewController(), login);
        EXPECT_FALSE(posted.contains(kUserLoggedInNotification));
        EXPECT_FALSE(KRLocalUserInfoUtils::userLoggedIn());
        EXPECT_TRUE(KRLocalUserInfoUtils::getLocalUserKey().isNull()) << "nothing stored";
        EXPECT_EQ(defaults::value(QStringLiteral("Message_SendPhone")), QJsonArray{"13911112222"})
            << "what the courier before left went";
        EXPECT_EQ(KRLastCourier::compare(before), KRLastCourier::Match::Same);
        clearMessages();

        fillAndTapLogin(login, "13800000000", "123456");
        ASSERT_TRUE(waitForLogin());
        EXPECT_EQ(KRLocalUserInfoUtils::getUserId(), QJsonValue(1001));
        posted.clear();
        push::Service::shared().reset();
        settle();
    }
}

TEST_F(LoginScreenTest, ThreeReconnectRepliesThenTheLogin) {
    answerReconnect(3);
    KRLoginController* login = openLogin();
    ASSERT_NE(login, nullptr);
    fillAndTapLogin(login, "13800000000", "123456");
    ASSERT_TRUE(waitForLogin());
    EXPECT_EQ(logins(), 4);
    EXPECT_EQ(messages(), QStringList(3, "请连接其他服务器"));
    EXPECT_FALSE(KRConnect::needDisconnectServer());
    EXPECT_EQ(posted.count(kUserLoggedInNotification), 1);
    EXPECT_EQ(loginStack(), nullptr);
}

// The fields edited while a login is out, and the answer asks for a reconnect: the login goes
// again as it was sent, not with what the fields hold now.
TEST_F(LoginScreenTest, AReconnectSendsAgainTheLoginThatWasSent) {
    service->fault(kLoginCode, "wait", {{"body", kReconnectReply}, {"count", 1}});
    KRLoginController* login = openLogin();
    ASSERT_NE(login, nullptr);
    fillAndTapLogin(login, "13800000000", "123456");
    ASSERT_TRUE(waitUntil([&] { return logins() == 1; }));
    login->phoneField()->setText(QString());
    typeInto(login->phoneField(), "13900000000");
    typeKeys("654321");
    EXPECT_EQ(releaseAwaited(), 1);
    ASSERT_TRUE(waitUntil([&] { return logins() == 2; }));
    ASSERT_TRUE(allAnswered());
    const QList<QJsonObject> sent = receivedBodies(onRoute(kLoginRoute));
    EXPECT_EQ(sent[1].value("phone").toString(), "13800000000");
    EXPECT_EQ(sent[1].value("pwd").toString(), "e10adc3949ba59abbe56e057f20f883e");
    ASSERT_TRUE(waitForLogin());
    EXPECT_EQ(KRLocalUserInfoUtils::getUserPhone().toString(), "13800000000");
}

TEST_F(LoginScreenTest, ThirtyReconnectRepliesInARowEndTheAttempt) {
    answerReconnect(40);
    KRLoginController* login = openLogin();
    ASSERT_NE(login, nullptr);
    fillAndTapLogin(login, "13800000000", "123456");
    ASSERT_TRUE(waitUntil([&] { return messages().size() == 30; }, 120000));
    EXPECT_EQ(login->reconnectCount(), 0);
    EXPECT_TRUE(KRConnect::needDisconnectServer());
    // A thirty-first attempt would have closed the socket for a fresh lookup at once: a
    // request on it still comes back.
    KRInterface probe(&recorder);
    probe.interfaceWithType(0x82);
    ASSERT_TRUE(recorder.waitFor(1));
    EXPECT_TRUE(recorder.reports[0].error.isNull());
    EXPECT_EQ(logins(), 30);
    EXPECT_EQ(loginStack()->topViewController(), login);
    EXPECT_FALSE(posted.contains(kUserLoggedInNotification));
    EXPECT_EQ(login->loginButton()->title(), "登录");
}

TEST_F(LoginScreenTest, TheKeyboardLiftsTheScreenOnlyOverTheButton) {
    KRLoginController* login = openLogin();
    ASSERT_NE(login, nullptr);
    // The keyboard alone stays 50 points below the button's top: nothing moves. With a bar
    // of 100 points above it, the screen rises until it does, and comes back when it goes.
    struct Case {
        qreal barHeight;
        qreal lifted;
    };
    ASSERT_EQ(login->loginButton()->frame().top(), 394.5);
    for (const Case c : {Case{0, 0}, Case{100, 351 - (394.5 + 50)}}) {
        SCOPED_TRACE(c.barHeight);
        ui::View bar(QRectF(0, 0, 375, c.barHeight));
        login->passwordField()->setInputAccessoryView(c.barHeight > 0 ? &bar : nullptr);
        tapOn(login->passwordField());
        clock->advance(300);
        EXPECT_EQ(login->backView()->frame().top(), c.lifted);
        tapAt(QPointF(30, 30));
        clock->advance(300);
        EXPECT_EQ(login->backView()->frame().top(), 0);
        login->passwordField()->setInputAccessoryView(nullptr);
    }
}

TEST_F(LoginScreenTest, BottomLinksOpenRegistrationAndTheForgottenPassword) {
    KRLoginController* login = openLogin();
    ASSERT_NE(login, nullptr);
    tapOn(login->registerButton());
    settle();
    EXPECT_NE(top<KRRegisterController>(), nullptr);
    tapBack();
    settle();
    EXPECT_EQ(top<KRLoginController>(), login);
    tapOn(login->forgetButton());
    settle();
    EXPECT_NE(top<KRForgetPassController>(), nullptr);
}

// Whatever the screen below left the status bar as, the login screen shows it light, also on
// coming back to it from a screen it opened.
TEST_F(LoginScreenTest, AppearsWithTheLightStatusBar) {
    app::Application::shared().setStatusBarStyle(app::StatusBarStyle::Default);
    KRLoginController* login = openLogin();
    ASSERT_NE(login, nullptr);
    EXPECT_EQ(app::Application::shared().statusBarStyle(), app::StatusBarStyle::LightContent);
    tapOn(login->registerButton());
    settle();
    ASSERT_NE(top<KRRegisterController>(), nullptr);
    app::Application::shared().setStatusBarStyle(app::StatusBarStyle::Default);
    tapBack();
    settle();
    ASSERT_EQ(top<KRLoginController>(), login);
    EXPECT_EQ(app::Application::shared().statusBarStyle(), app::StatusBarStyle::LightContent);
}

}  // namespace logintest

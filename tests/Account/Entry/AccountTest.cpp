/*
 * Gives account tests a window with a home stack at its root, and the means to tap, type and read
 * results as a user would. Input goes through the window or to the editor of the field holding the
 * keyboard, so a screen must be up, and a field focused, before keys are sent. Time moves by
 * advancing the shared clock and then flushing deferred deletes. What the app sent is read back
 * from the service's records, and the notifications it posted collect in one list that the login
 * wait searches.
 */
#include "AccountTest.h"

#include "Account/Changes/KRChangeCompanyCheckController.h"
#include "Account/Changes/KRChangeSiteCheckController.h"
#include "Account/Entry/KRLoginController.h"
#include "Account/KRCheckPhoneBaseController.h"
#include "Base/AppNotifications.h"
#include "Base/BaseNavController.h"
#include "Base/BaseViewController.h"
#include "Base/Lib/Quenda/Quenda.h"
#include "Base/ViewControllerUtils.h"
#include "Network/KRNetInstance.h"
#include "Notifications/NotificationCenter.h"
#include "Order/Detail/KRIdentifyPayController.h"
#include "Order/Detail/KRUnfinishedDetailController.h"
#include "Push/Push.h"
#include "Reachability/Reachability.h"
#include "Store/KRLocalUserInfoUtils.h"
#include "TestSupport.h"
#include "UI/Controls/Button.h"
#include "UI/Text/Keyboard.h"
#include "UI/Text/TextField.h"
#include "UI/Views/Window.h"
#include "UiSupport.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <algorithm>

namespace krtest {

namespace accountui {

// The home screen's place at the root of the app's stack.
class HomeStandIn : public BaseViewController {
protected:
    void viewDidLoad() override {
        BaseViewController::viewDidLoad();
        adaptNavBarWithBgTag(2, QStringLiteral("首页"), {});
    }
};

// Goes to whichever field is first responder, so callers focus a field first. The event is sent
// straight to the inner editor and handled before this returns. With no field focused, the
// assertion ends this helper before the null pointer is used.
void sendKey(int key, const QString& text, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    auto* field = qobject_cast<ui::TextField*>(ui::Keyboard::firstResponder());
    ASSERT_NE(field, nullptr) << "no field has the keyboard";
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(field->editor(), &press);
}

// Offsets from Qt's consecutive key codes: '7' gives Key_0 + 7, and 'b' becomes 'B', giving Key_A
// + 1. A letter outside Latin-1, such as a Chinese character, has toLatin1() of 0 and ends as
// Key_unknown; its text still travels in the event.
int keyFor(QChar c) {
    if (c.isDigit()) {
        return Qt::Key_0 + c.digitValue();
    }
    if (c.isLetter() && c.toLatin1() != 0) {
        return Qt::Key_A + (c.toUpper().toLatin1() - 'A');
    }
    return c == QLatin1Char(' ') ? int(Qt::Key_Space) : int(Qt::Key_unknown);
}

}  // namespace accountui

void AccountTest::SetUp() {
    ChainTest::SetUp();
    if (HasFatalFailure()) {
        return;  // the base set-up has failed: nothing below would hold
    }
    reach::setStatus(reach::Unknown);
    push::Service::shared().reset();
    window = std::make_unique<ui::Window>();
    home_ = new BaseNavController(new accountui::HomeStandIn);
    window->setRootViewController(home_);
    window->makeKeyAndVisible();
    // Registered before the first settle(), so names posted while the home screen settles are
    // collected too. An empty name is passed in place of one notification's name, and &observer_
    // is the token TearDown() removes it by.
    notes::NotificationCenter::defaultCenter().observe(
        QString(), &observer_, [this](const notes::Notification& note) { posted << note.name; });
    settle();
}

void AccountTest::TearDown() {
    // Goes first because the callback captures this and appends to posted; notifications raised
    // while the window is torn down are then not recorded.
    notes::NotificationCenter::defaultCenter().remove(&observer_);
    window.reset();
    // Destroying the window can leave objects queued for deletion; they go before the stored user
    // and the base fixture's state are cleared.
    flushDeletes();
    KRLocalUserInfoUtils::removeLocalUserInfo();
    reach::setStatus(reach::Unknown);
    ChainTest::TearDown();
}

BaseNavController* AccountTest::presentLogin() {
    home_->presentViewController(new BaseNavController(new KRLoginController), false);
    settle();
    return loginStack();
}

// Null when nothing is presented over home, or when what is presented is not a BaseNavController.
BaseNavController* AccountTest::loginStack() const {
    return qobject_cast<BaseNavController*>(home_->presentedViewController());
}

ui::ViewController* AccountTest::coverTop() {
    auto* cover = new BaseViewController;
    homeStack()->pushViewController(cover, false);
    settle();
    return cover;
}

ui::ViewController* AccountTest::topScreen() const {
    return ViewControllerUtils::currentViewController();
}

// The krtest:: qualifier is needed: inside the class the plain name finds this member, which hides
// the free function of the same name.
void AccountTest::tapOn(ui::View* view) {
    krtest::tapOn(window.get(), view);
}

void AccountTest::tapAt(const QPointF& point) {
    tap(window.get(), point);
}

void AccountTest::tapBack() {
    tap(window.get(), QPointF(20, 42));
}

// Measured from the right edge, so it follows the window's width: at a width of 375 the tap lands
// at x = 360.
void AccountTest::tapBarRight() {
    tap(window.get(), QPointF(window->bounds().width() - 15, 42));
}

// Checking the focus after the tap keeps the text from landing in another field that still has the
// keyboard.
void AccountTest::typeInto(ui::TextField* field, const QString& text) {
    tapOn(field);
    ASSERT_EQ(ui::Keyboard::firstResponder(), field) << "the tap gave the field no keyboard";
    typeKeys(text);
}

// One key press per piece from keyTexts(). The key code comes from the piece's first character,
// while the event carries the whole piece.
void AccountTest::typeKeys(const QString& text) {
    for (const QString& keyText : krtest::keyTexts(text)) {
        accountui::sendKey(accountui::keyFor(keyText.at(0)), keyText);
    }
}

// Overwrites the application's clipboard, then sends Ctrl+V with no text, so the editor takes the
// content from the clipboard rather than from the event.
void AccountTest::paste(const QString& text) {
    QGuiApplication::clipboard()->setText(text);
    accountui::sendKey(Qt::Key_V, QString(), Qt::ControlModifier);
}

void AccountTest::pressReturn() {
    accountui::sendKey(Qt::Key_Return, QStringLiteral("\r"));
}

void AccountTest::pressBackspace(int times) {
    for (int i = 0; i < times; ++i) {
        accountui::sendKey(Qt::Key_Backspace, QString());
    }
}

ui::View* AccountTest::focus() const {
    return ui::Keyboard::firstResponder();
}

// The heartbeat is set before the reconnect, so the connection used from here on is opened after
// the change. Waiting for connected() to turn false keeps connectSocket() from meeting the old
// connection still up.
void AccountTest::keepSocketThroughMinutes() {
    service->setHeartbeat(3600, 25);
    disconnectSocket();
    ASSERT_TRUE(waitUntil([] { return !KRNetInstance::netInstance()->quenda()->connected(); }));
    ASSERT_TRUE(connectSocket());
}

// Deletes are flushed after the clock moves, so objects released by work that fell due in that
// step go as well.
void AccountTest::settle() {
    clock->advance(400);
    flushDeletes();
}

void AccountTest::finishSliding() {
    clock->advance(800);
    flushDeletes();
}

QStringList AccountTest::messages() const {
    return krtest::hudTexts(window.get());
}

QString AccountTest::lastMessage() const {
    const QStringList texts = messages();
    return texts.isEmpty() ? QString() : texts.last();
}

void AccountTest::clearMessages() {
    clock->advance(2000);
    flushDeletes();
}

QList<QJsonObject> AccountTest::receivedBodies(
    const std::function<bool(const QJsonObject&)>& pick) {
    // A count read before a request sent could have reached devservice misses it: a second
    // tap that sends would pass for one that does not.
    EXPECT_TRUE(requestsArrived()) << "a request sent never reached devservice";
    return recordedBodies(pick);
}

// Reads what has been recorded so far without waiting for requests under way, which lets
// waitForReceived() poll it. A picked message with no body still adds an empty object, so the
// list's size equals the number of matches.
QList<QJsonObject> AccountTest::recordedBodies(
    const std::function<bool(const QJsonObject&)>& pick) {
    QList<QJsonObject> bodies;
    for (const QJsonValue& message : received()) {
        if (pick(message.toObject())) {
            bodies << message[QStringLiteral("body")].toObject();
        }
    }
    return bodies;
}

// Satisfied by count or more matches, so it cannot show that no extra request was sent;
// receivedBodies() serves for exact counts.
bool AccountTest::waitForReceived(const std::function<bool(const QJsonObject&)>& pick, int count) {
    return waitUntil([&] { return recordedBodies(pick).size() >= count; }, 20000);
}

// The code is captured by value, so the predicate may outlive this call. A missing or non-numeric
// code reads as 0, so withCode(0) would match such messages too.
std::function<bool(const QJsonObject&)> AccountTest::withCode(int code) {
    return [code](const QJsonObject& message) {
        return message.value(QStringLiteral("body"))[QStringLiteral("code")].toInt() == code;
    };
}

std::function<bool(const QJsonObject&)> AccountTest::onRoute(const QString& route) {
    return [route](const QJsonObject& message) {
        return message.value(QStringLiteral("route")).toString() == route;
    };
}

// Works on its own copy, leaving the caller's object intact. For example, {"code": 3012, "time":
// 5, "id": "OD1"} comes back as {"id": "OD1"}.
QJsonObject AccountTest::callersPart(QJsonObject body) {
    for (const char* added : {"code", "ver", "time", "sign", "lon", "lat"}) {
        body.remove(added);
    }
    return body;
}

QJsonArray AccountTest::changes() {
    return service->control("GET", QStringLiteral("changes"))
        .value(QStringLiteral("changes"))
        .toArray();
}

// Empty when the service lists no captcha for that phone.
QString AccountTest::captchaSentTo(const QString& phone) {
    return service->control("GET", QStringLiteral("captchas"))
        .value(QStringLiteral("captchas"))[phone][QStringLiteral("code")]
        .toString();
}

// Only built and filled in, not shown: the caller has to put it on a stack before tapping its
// controls.
KRChangeSiteCheckController* AccountTest::siteChangeCheck() {
    auto* check = new KRChangeSiteCheckController;
    check->setIndexSite("张江站");
    check->setPhoneNumber(QStringLiteral("13800000000"));
    return check;
}

KRChangeCompanyCheckController* AccountTest::companyChangeCheck() {
    auto* check = new KRChangeCompanyCheckController;
    check->setIndexCompany("顺达快递");
    check->setPhoneNumber(QStringLiteral("13800000000"));
    return check;
}

// The changed button title is the sign to go on, so the captcha is looked up only after it. The
// match is on the exact text, at 60, so the clock must not be advanced between the tap and the
// wait. If the wait fails, the test is marked failed but the lookup still runs.
QString AccountTest::sendFor(KRCheckPhoneBaseController* check) {
    tapOn(check->sendAuthCode());
    EXPECT_TRUE(waitUntil([&] { return check->sendAuthCode()->title() == "60秒后重发"; }));
    return captchaSentTo(check->phoneTextField()->text());
}

void AccountTest::enterTheCaptchaSent(KRCheckPhoneBaseController* check) {
    check->authCodeTextField()->setText(sendFor(check));
    tapBarRight();
}

// Looks through everything posted since SetUp(), so a login notification from earlier in the same
// test satisfies it at once. The signing key is switched only on success, since it is read from
// the stored user.
bool AccountTest::waitForLogin() {
    const bool loggedIn =
        waitUntil([this] { return posted.contains(kUserLoggedInNotification); }, 20000);
    settle();
    if (loggedIn) {
        // From now on the courier's key signs what the app sends.
        service->setSigningUserKey(KRLocalUserInfoUtils::getLocalUserKey());
    }
    return loggedIn;
}

void AccountTest::logInThroughScreen(const QString& phone, const QString& password) {
    presentLogin();
    auto* login = top<KRLoginController>();
    ASSERT_NE(login, nullptr);
    typeInto(login->phoneField(), phone);
    // Entering the phone number may already have moved the focus to the password field; the tap is
    // made only if it has not.
    if (focus() != login->passwordField()) {
        tapOn(login->passwordField());
    }
    typeKeys(password);
    tapOn(login->loginButton());
    ASSERT_TRUE(waitForLogin());
}

KRIdentifyPayController* AccountTest::askToConfirmAPickUp(const QString& phone,
                                                          const QString& password) {
    constexpr int kOrderDetail = 3012;
    logInThroughScreen(phone, password);
    // The order matters: the detail screen is pushed first, and its reply must be handled before
    // the form goes on top. Either step failing gives null.
    if (!push(new KRUnfinishedDetailController) || !replyHandled(kOrderDetail)) {
        return nullptr;
    }
    clearMessages();
    auto* form = push(new KRIdentifyPayController(QStringLiteral("OD1"), 0, 0));
    if (!form) {
        return nullptr;
    }
    // Typed without a tap, so it relies on the form having given a field the keyboard when pushed.
    // The cost field is then tapped before its 8 is typed.
    typeKeys("123456789");
    tapOn(form->totalCostText());
    typeKeys("8");
    tapOn(form->btnSubmit());
    settle();
    return form->takeView() ? form : nullptr;
}

// Searches the home stack only, not a login stack presented over it. inherits() also accepts
// subclasses, so a base class name matches every screen derived from it.
bool AccountTest::onStack(const char* className) const {
    const QList<ui::ViewController*> screens = homeStack()->viewControllers();
    return std::any_of(screens.begin(), screens.end(),
                       [&](const ui::ViewController* s) { return s->inherits(className); });
}

}  // namespace krtest

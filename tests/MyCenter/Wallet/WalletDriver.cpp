/*
 * Drives the money screens by taps and keys on a window, and reads back what the service received
 * and keeps. Set-up logs in on the socket before it builds the window and its stack, so a pushed
 * screen finds a stored courier and a live session. Pushes and bar taps settle before they return,
 * while a tap on a view adds no settling of its own. Request helpers count everything received so
 * far, so waiting for one more means passing a higher total.
 */
#include "WalletDriver.h"

#include "../../Contact/Texts/TextsDriver.h"

#include "Base/BaseNavController.h"
#include "Base/BaseViewController.h"
#include "MyCenter/Wallet/KRBankSucceeView.h"
#include "MyCenter/Wallet/KRMyWalletViewController.h"
#include "Store/KRLocalUserInfoUtils.h"

#include "CourierLogin.h"
#include "TestSupport.h"
#include "UI/Views/Window.h"
#include "UiSupport.h"

namespace krtest::wallet {

namespace driver {

// The "my" page's place under the wallet.
class MyPageStandIn : public BaseViewController {
protected:
    void viewDidLoad() override {
        BaseViewController::viewDidLoad();
        adaptNavBarWithBgTag(2, QStringLiteral("我的"), {});
    }
};

}  // namespace driver

void WalletFlowTest::SetUp() {
    ChainTest::SetUp();
    if (HasFatalFailure()) {
        return;  // the base set-up has failed: nothing below would hold
    }
    const std::optional<QJsonObject> loggedIn = krtest::logInOnSocket(recorder);
    ASSERT_TRUE(loggedIn.has_value());
    record = *loggedIn;
    krtest::keepLoggedIn(record, *service);
    window = std::make_unique<ui::Window>();
    stack = new BaseNavController(new driver::MyPageStandIn);
    stack->setNavigationBarHidden(true);
    window->setRootViewController(stack);
    window->makeKeyAndVisible();
    settle();
}

// The window goes first and pending deletions run next, so the screens are gone before the
// courier's record is removed and the base closes down.
void WalletFlowTest::TearDown() {
    window.reset();
    krtest::flushDeletes();
    KRLocalUserInfoUtils::removeLocalUserInfo();
    ChainTest::TearDown();
}

void WalletFlowTest::push(ui::ViewController* screen) {
    stack->pushViewController(screen, true);
    settle();
}

ui::ViewController* WalletFlowTest::top() const {
    return stack->topViewController();
}

int WalletFlowTest::depth() const {
    return int(stack->viewControllers().size());
}

void WalletFlowTest::tapOn(ui::View* view) {
    krtest::tapOn(window.get(), view);
}

void WalletFlowTest::tapBarRight() {
    krtest::tap(window.get(), QPointF(window->bounds().width() - 30, 42));
    settle();
}

void WalletFlowTest::tapBarLeft() {
    krtest::tap(window.get(), QPointF(20, 42));
    settle();
}

// Sends one key at a time, so a field's limits act after each character as they would for a hand:
// "12\b3" is 1, 2, backspace, 3.
void WalletFlowTest::typeInto(ui::View* field, const QString& keys) {
    tapOn(field);
    for (const QChar c : keys) {
        if (c == QLatin1Char('\b')) {
            krtest::texts::pressBackspace();
        } else {
            krtest::texts::typeKeys(QString(c));
        }
    }
}

void WalletFlowTest::settle(int ms) {
    krtest::texts::settle(ms);
}

void WalletFlowTest::answeredSoFar() {
    ASSERT_TRUE(allAnswered());
    settle();
}

// Waits for the request to arrive, not for its answer. The count is a total: after one 3014, the
// next is awaited with 2.
bool WalletFlowTest::waitForCode(int code, int count) {
    return krtest::waitUntil([&] { return bodiesWithCode(code).size() >= count; }, 20000);
}

QList<QJsonObject> WalletFlowTest::bodiesWithCode(int code) {
    QList<QJsonObject> bodies;
    for (const QJsonValue& message : received("request")) {
        if (message["body"]["code"].toInt() == code) {
            QJsonObject body = message["body"].toObject();
            // The signature sits beside the body in the message, so it is copied in under its own
            // key to keep the two together.
            body.insert("_sign", message["sign"]);
            bodies << body;
        }
    }
    return bodies;
}

QStringList WalletFlowTest::messages() const {
    return krtest::texts::hudTexts(window.get());
}

void WalletFlowTest::clearMessages() {
    settle(1500);
}

void WalletFlowTest::setWallet(const QJsonObject& fields) {
    QJsonObject body = fields;
    body.insert("userId", kUserId);
    service->control("POST", "wallet", body);
}

QJsonObject WalletFlowTest::serviceWallet() {
    return service->control("GET", "wallet")
        .value("wallets")
        .toObject()
        .value(QString::number(kUserId))
        .toObject();
}

// Changes are laid over the login's record, not over what was stored last, so two calls do not add
// up: a lock set by one is gone after the next unless named again.
void WalletFlowTest::storeRecordWith(const QJsonObject& changes) {
    QJsonObject changed = record;
    for (auto it = changes.begin(); it != changes.end(); ++it) {
        changed.insert(it.key(), it.value());
    }
    KRLocalUserInfoUtils::setLocalUserInfo(changed);
}

int WalletFlowTest::overlaysOnWindow() const {
    return int(window->findChildren<KRBankSucceeView*>().size());
}

// The count is taken and the hold set before the tap, because coming back is what sends the
// request. With two 3014 requests already in, it waits for the third.
void WalletFlowTest::backToWalletAnswerHeld(KRMyWalletViewController* wallet) {
    const qsizetype asked = bodiesWithCode(3014).size();
    service->fault(3014, "wait", {{"count", 1}});
    tapBarLeft();
    ASSERT_EQ(top(), wallet);
    ASSERT_TRUE(waitForCode(3014, int(asked) + 1));
}

}  // namespace krtest::wallet

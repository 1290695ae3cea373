/*
 * Sets up a window with a navigation stack for the call tests and drives its screens through taps
 * and key presses, as a user would. Gestures go to whatever is on screen, and settle() then moves
 * the test clock on so that animations and deferred deletes are done before anything is checked.
 * Further helpers read back what the service received, which events were recorded and which
 * messages show. The address book, the analytics and the application are shared by the process, so
 * set-up and tear-down reset them within those of the base class.
 */
#include "CallTest.h"

#include "Base/BaseNavController.h"
#include "Base/BaseViewController.h"
#include "Base/ViewControllerUtils.h"
#include "Contact/Calls/KRCallBaseController.h"
#include "Contact/Calls/KRCallNumberView.h"
#include "Contact/Calls/KRWaitingCallController.h"
#include "CourierLogin.h"
#include "KrBuildPaths.h"
#include "Store/KRLocalUserInfoUtils.h"
#include "TestSupport.h"
#include "UiSupport.h"

#include "AddressBook/AddressBook.h"
#include "Analytics/Analytics.h"
#include "Application/Application.h"
#include "UI/Controls/Button.h"
#include "UI/Lists/TableView.h"
#include "UI/Text/Keyboard.h"
#include "UI/Text/TextField.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

namespace krtest {

namespace calltest {

// The screen under the contact screens, at the root of the app's stack.
class RootStandIn : public BaseViewController {
protected:
    void viewDidLoad() override {
        BaseViewController::viewDidLoad();
        adaptNavBarWithBgTag(2, QStringLiteral("派件"), {});
    }
};

// A failed assertion only leaves this function; typeKeys() goes on with its next key.
void sendKey(int key, const QString& text) {
    auto* field = qobject_cast<ui::TextField*>(ui::Keyboard::firstResponder());
    ASSERT_NE(field, nullptr) << "no field has the keyboard";
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    // sendEvent returns after the editor has handled the key, so its effect can be checked at
    // once.
    QApplication::sendEvent(field->editor(), &press);
}

// '7' gives Key_7 and 'c' gives Key_A + 2, which is Key_C. Capitals and other scripts give
// Key_unknown; for them the text sent along carries the character.
int keyFor(QChar c) {
    if (c.isDigit()) {
        return Qt::Key_0 + c.digitValue();
    }
    if (c.toLatin1() >= 'a' && c.toLatin1() <= 'z') {
        return Qt::Key_A + (c.toLatin1() - 'a');
    }
    return c == QLatin1Char(' ') ? int(Qt::Key_Space) : int(Qt::Key_unknown);
}

}  // namespace calltest

void CallTest::SetUp() {
    ChainTest::SetUp();
    if (HasFatalFailure()) {
        return;  // the base set-up has failed: nothing below would hold
    }
    abook::reset();
    abook::setSourceFile(QStringLiteral(KR_TEST_DATA_DIR "/addressbook/people.vcf"));
    analytics::clear();
    app::Application::shared().reset();
    window = std::make_unique<ui::Window>();
    stack_ = new BaseNavController(new calltest::RootStandIn);
    window->setRootViewController(stack_);
    window->makeKeyAndVisible();
    settle();
}

void CallTest::TearDown() {
    KRLocalUserInfoUtils::removeLocalUserInfo();
    // The screens go first, with their deferred deletes, while the address book they may still be
    // waiting for is in place. The book is then drained before its reset, so that no late answer
    // runs into the next test.
    window.reset();
    flushDeletes();
    drainAddressBook();
    abook::reset();
    app::Application::shared().reset();
    ChainTest::TearDown();
}

void CallTest::logInTheCourier() {
    const std::optional<QJsonObject> record = logInOnSocket(recorder);
    // Leaves before the record is read when the log-in has failed.
    ASSERT_TRUE(record.has_value());
    keepLoggedIn(*record, *service);
}

ui::ViewController* CallTest::topScreen() const {
    return ViewControllerUtils::currentViewController();
}

ui::ViewController* CallTest::presented() const {
    return stack_->presentedViewController();
}

KRWaitingCallController* CallTest::waitingScreen() const {
    return qobject_cast<KRWaitingCallController*>(presented());
}

KRCallBaseController* CallTest::openCallScreen() {
    auto* screen = new KRCallBaseController;
    stack_->pushViewController(screen, false);
    settle();
    return screen;
}

void CallTest::dial(KRCallBaseController* screen, const QString& keys) {
    KRCallNumberView* pad = screen->callNumberView();
    for (const QChar c : keys) {
        // '<' stands for the delete key, so "139<" leaves 13 on the pad.
        tapOn(c == QLatin1Char('<') ? pad->deleteNumBtn() : pad->key(QString(c)));
    }
}

void CallTest::tapOn(ui::View* view) {
    krtest::tapOn(window.get(), view);
}

void CallTest::tapRow(ui::TableView* table, int section, int row) {
    // The rectangle is in the table's own coordinates and stays valid while it scrolls. Its place
    // in the window does not, so it is converted only after the scrolling.
    const QRectF rect = table->rectForRowAtIndexPath({section, row});
    table->scrollRectToVisible(rect, false);
    tap(window.get(), table->convertRect(rect, nullptr).center());
}

void CallTest::typeInto(ui::TextField* field, const QString& text) {
    tapOn(field);
    // Stops here if another field still has the keyboard, as the keys would go there.
    ASSERT_EQ(ui::Keyboard::firstResponder(), field) << "the tap gave the field no keyboard";
    typeKeys(text);
}

void CallTest::typeKeys(const QString& text) {
    for (const QString& keyText : krtest::keyTexts(text)) {
        calltest::sendKey(calltest::keyFor(keyText.at(0)), keyText);
    }
}

void CallTest::pressReturn() {
    calltest::sendKey(Qt::Key_Return, QStringLiteral("\r"));
}

ui::View* CallTest::focus() const {
    return ui::Keyboard::firstResponder();
}

void CallTest::settle() {
    // Moves the test clock, not real time. Deletes are flushed afterwards, because the steps run
    // by the clock may leave some behind.
    clock->advance(400);
    flushDeletes();
}

QStringList CallTest::messages() const {
    return krtest::hudTexts(window.get());
}

void CallTest::clearMessages() {
    // Longer than settle(), so that messages on screen have time to go away.
    clock->advance(2000);
    flushDeletes();
}

QStringList CallTest::events() const {
    QStringList ids;
    for (const analytics::Event& event : analytics::recorded()) {
        ids << event.id;
    }
    return ids;
}

void CallTest::pullPastTheEnd(ui::TableView* table) {
    krtest::pullPastTheEnd(window.get(), table);
    settle();
}

QList<int> CallTest::pagesAsked(int code) {
    QList<int> pages;
    for (const QJsonObject& body : bodiesWithCode(code)) {
        // A request without a page counts as 0.
        pages << body.value(QStringLiteral("page")).toInt();
    }
    return pages;
}

QList<QJsonObject> CallTest::bodiesWithCode(int code) {
    QList<QJsonObject> bodies;
    for (const QJsonValue& message : received(QStringLiteral("request"))) {
        const QJsonObject body = message[QStringLiteral("body")].toObject();
        // A message without a body or a code gives 0 here and so matches none of the codes asked
        // for.
        if (body.value(QStringLiteral("code")).toInt() == code) {
            bodies << body;
        }
    }
    return bodies;
}

bool CallTest::waitForCode(int code, int count) {
    // At least count in total since recording began: bodies received earlier count too, so a wait
    // for one more has to name the new total.
    return waitUntil([&] { return bodiesWithCode(code).size() >= count; });
}

}  // namespace krtest

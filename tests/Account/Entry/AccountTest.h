#pragma once

#include "ChainTest.h"

#include "Base/BaseNavController.h"
#include "UI/Views/Window.h"

#include <QStringList>
#include <memory>

class KRChangeCompanyCheckController;
class KRChangeSiteCheckController;
class KRCheckPhoneBaseController;
class KRIdentifyPayController;

namespace ui {
class Button;
class TextField;
class View;
class ViewController;
}  // namespace ui

namespace krtest {

// The account screens against devservice, driven as a courier drives them: taps on the
// window and keys typed into whichever field has the keyboard. The app's window holds a
// stand-in home screen at the root of its stack; the login stack is presented over it.
class AccountTest : public ChainTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The login stack over the home screen, as the app presents it.
    BaseNavController* presentLogin();
    BaseNavController* loginStack() const;
    // The app's own stack, with the home screen at its root.
    BaseNavController* homeStack() const { return home_; }
    // Whether a screen of the class lies anywhere in home's stack.
    bool onStack(const char* className) const;
    template <class T>
    T* top() const {
        return qobject_cast<T*>(topScreen());
    }
    ui::ViewController* topScreen() const;
    // Opens a plain screen over the top one of the home stack, as an order's pop-up opens the
    // order's detail over whatever the courier is on.
    ui::ViewController* coverTop();
    // Pushes screen on the home stack and lets it settle; the screen, when it is on top.
    template <class T>
    T* push(T* screen) {
        homeStack()->pushViewController(screen, false);
        settle();
        return top<T>();
    }

    void tapOn(ui::View* view);
    // A tap at a point of the window.
    void tapAt(const QPointF& point);
    // The left and the first right item of the top screen's bar.
    void tapBack();
    void tapBarRight();
    // Taps the field, then types (or pastes) the text key by key on the keyboard.
    void typeInto(ui::TextField* field, const QString& text);
    void typeKeys(const QString& text);
    void paste(const QString& text);
    void pressReturn();
    void pressBackspace(int times = 1);
    ui::View* focus() const;
    // A connection that outlives minutes of the manual clock (the heartbeat's time-out runs
    // on it): for tests that wait out a countdown and then use the socket.
    void keepSocketThroughMinutes();
    // Lets a push, pop or presentation slide to its end.
    void settle();
    // The overlays of the forms slide for half a second, and the keyboard may carry a panel on
    // for a quarter more.
    void finishSliding();

    // The texts of the messages on the window, oldest first, and the newest.
    QStringList messages() const;
    QString lastMessage() const;
    // Lets the shown messages go (and time pass by that much).
    void clearMessages();

    // Waits until devservice has received count messages to which pick answers yes.
    bool waitForReceived(const std::function<bool(const QJsonObject&)>& pick, int count);
    // The bodies of the messages devservice has received to which pick answers yes, read once
    // every request the app has sent by now has reached it.
    QList<QJsonObject> receivedBodies(const std::function<bool(const QJsonObject&)>& pick);
    static std::function<bool(const QJsonObject&)> withCode(int code);
    static std::function<bool(const QJsonObject&)> onRoute(const QString& route);
    // A body as the screen made it, without what the entity and the request add.
    static QJsonObject callersPart(QJsonObject body);
    // The change requests (pick-up range, company, site) devservice has taken, in the order they
    // came.
    QJsonArray changes();
    // The last captcha devservice sent to the number, as the courier reads it.
    QString captchaSentTo(const QString& phone);
    // The checks before a site or a company change as the personal details open them for the
    // seeded courier: 13800000000, of 张江站 of 顺达快递.
    static KRChangeSiteCheckController* siteChangeCheck();
    static KRChangeCompanyCheckController* companyChangeCheck();
    // Sends for a captcha on a check screen and waits for its countdown; the code the courier
    // reads.
    QString sendFor(KRCheckPhoneBaseController* check);
    // The check passed with the code sent: the screen it opens, once on top.
    template <class Next>
    Next* pass(KRCheckPhoneBaseController* check) {
        enterTheCaptchaSent(check);
        EXPECT_TRUE(waitUntil([this] { return top<Next>() != nullptr; }));
        settle();
        return top<Next>();
    }
    // The courier logs in on the login screen (signing with the courier's key from then on).
    void logInThroughScreen(const QString& phone, const QString& password);
    bool waitForLogin();
    // Logged in, the courier opens the detail of an order the service does not know (refused,
    // with a message that goes before the pick-up form is opened over it), types a waybill
    // number and a fee and taps "提交": the form, asking to confirm; null when it did not open.
    KRIdentifyPayController* askToConfirmAPickUp(const QString& phone, const QString& password);

    std::unique_ptr<ui::Window> window;
    QStringList posted;

private:
    // The code sent, typed into the check, and its next step tapped.
    void enterTheCaptchaSent(KRCheckPhoneBaseController* check);
    // What devservice has recorded so far.
    QList<QJsonObject> recordedBodies(const std::function<bool(const QJsonObject&)>& pick);

    BaseNavController* home_ = nullptr;
    QObject observer_;
};

}  // namespace krtest

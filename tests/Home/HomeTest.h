#pragma once

#include "ChainTest.h"

#include "Audio/AudioRecord.h"
#include "UI/Views/Window.h"

#include <QJsonArray>
#include <QStringList>
#include <functional>
#include <memory>

class BaseNavController;
class FenWarloAppDelegate;
class KRHomeController;
class KROrderListController;
namespace ui {
class AlertView;
class View;
class ViewController;
}  // namespace ui

namespace krtest {

// The home screen against devservice, as the app shows it: at the root of the window's
// stack, with the app delegate that tells it whether to bind its own order routes. A courier
// logs in on the login screen presented over it, and the test then taps and drags on the
// window as the courier does.
class HomeTest : public ChainTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The seeded couriers: 1001 approved, 1002 not yet certified, 1003 under review, 1004
    // approved and locked.
    struct Courier {
        const char* phone;
        const char* password;
        const char* userKey;
    };
    static const Courier kApproved;
    static const Courier kUncertified;
    static const Courier kUnderReview;
    static const Courier kLocked;

    // Home on a new window, at the root of a new stack, as the app's launch shows it: what it
    // stored stays.
    void launchHome();
    // Logs in on the login screen and waits until the screen's first requests are answered.
    void logInAs(const Courier& courier);
    // After a way out: logs in on the login screen it left on top, and waits until every
    // request of the login is answered.
    void logInAgainAs(const Courier& courier);
    // The logged-in courier taps the rush button: the grab list, once it is on top with its
    // first replies in; null (a test failure) otherwise.
    KROrderListController* startWork();
    // The app's auto-login of the stored courier was answered: the app delegate tells the
    // screens, as after a return to the foreground.
    void autoLoginAnswered();
    // Waits until every request sent so far has had its own reply.
    void answeredSoFar();
    // Waits for devservice to have received count requests carrying the code.
    bool waitForCode(int code, int count = 1);
    int countOf(int code);
    // Operation codes of the requests devservice received, in order.
    QList<int> receivedCodes();

    // The route new orders are pushed on to a courier at work.
    static inline const QString kNewOrderRoute = QStringLiteral("c.h.b_bind_order");
    // Pushes new orders on the route and waits until the app has posted them.
    void pushOrders(const QJsonArray& orList);
    // The service cancels an order under the courier; waits until the app has posted it,
    // whichever of home and the app delegate follows the order routes.
    void pushCancelled(const QString& orderId);
    // The courier taps 确认 on the cancellation's card over every screen; a test failure
    // unless exactly one card shows.
    void confirmCancellation();
    // The grab list's segments in its bar, 86 points each around the middle: 0 the orders
    // offered, 1 "我的订单".
    void chooseSegment(int index);

    // Home's broadcasts, top first, by their dates.
    QStringList broadcastDates() const;
    // The courier removes the broadcast of this row with its button; its date.
    QString removeBroadcast(int row);
    // The finger pulls home's list down from its top and lets go.
    void pullBroadcastsDown();

    ui::ViewController* topScreen() const;
    template <class T>
    T* top() const {
        return qobject_cast<T*>(topScreen());
    }
    void tapOn(ui::View* view);
    void tapBarLeft();
    void tapBarRight();
    void settle();
    // The texts of the messages on the window, oldest first.
    QStringList messages() const;
    void clearMessages();
    // The alert on screen, once one is; null after a bounded wait.
    ui::AlertView* shownAlert();
    // The names of the sound files played since the test began, in order.
    QStringList soundsPlayed() const;

    std::unique_ptr<FenWarloAppDelegate> appDelegate;
    std::unique_ptr<ui::Window> window;
    BaseNavController* stack = nullptr;
    KRHomeController* home = nullptr;
    QStringList posted;
    audio::Capture sounds;

private:
    QObject observer_;
};

}  // namespace krtest

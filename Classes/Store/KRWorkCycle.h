#pragma once

#include <QObject>
#include <functional>

// The courier's work cycle, as the app delegate and the home screen both see it: whether the
// courier is at work, kept across launches in "Start_Work_Enable"; whether a start (0x09) or a
// stop (0x11) of work is out; and whether the home screen still binds its own order routes at a
// login. Home sends the start and the stop and writes what they change; the app delegate reads
// the state as it builds the window, at an auto-login and when a new order comes in over home,
// and hands the order routes over.
//
// One rule holds on every road: the courier is at work on screen (the grab list over home)
// exactly while "Start_Work_Enable" holds 1, and exactly then is the new-order route (0x35)
// bound, so that what the service pushes reaches a courier at work and only one; and whenever
// the app cannot know that the service holds the courier as the app does, what the courier
// chose last is owed to the service and goes again at their next login:
//   0 (or nothing)  off work;
//   1               at work;
//   2               off work by the courier's own "下班", the service not yet heard to take the
//                   stop: it goes again at the courier's next login. A session that ends with
//                   the courier at work (or starting) leaves the same: the courier is shown off
//                   work from then on, and the service is told so at their next login;
//   3               the courier tapped "开始接单" and the service has not been heard to take it:
//                   off work on screen until it answers, sent again at the next login. A start
//                   that never left the phone is owed nothing: the courier was told it failed,
//                   and the state is what the tap found.
// What is owed lives across launches and every way out for the courier who owes it; another
// courier's login clears it unsent.
class KRWorkCycle {
public:
    // "Start_Work_Enable" holds 1, read as the service's integers are (a number or its text).
    static bool atWork();
    // Stores 1 or 0, and the new-order route follows.
    static void setAtWork(bool atWork);
    // The courier went off work and the service has not answered the stop yet.
    static bool stopOwed();
    // Stores 2: the courier is off work for every screen and every launch from now on, whatever
    // becomes of the stop; no new order reaches them.
    static void oweStop();
    // The courier asked to start work and the service has not answered the start yet.
    static bool startOwed();
    // Stores 3: off work, and no new order comes, until the service takes the start.
    static void oweStart();
    // The start owed went on the socket, or may have: only the service's answer, or the next
    // login, settles it now.
    static void startMayHaveGone();
    // The start owed never left the phone: the service cannot have taken it. Unless an earlier
    // start the courier still owes may have gone, the state goes back to what the tap found:
    // off work, or off work with a stop still owed.
    static void startNeverSent();

    // Sent, and its answer not heard yet.
    static bool startOut();
    static void setStartOut(bool out);
    static bool stopOut();
    static void setStopOut(bool out);
    // The courier's session has ended (a logout, a kick-out, a start the service refuses): an
    // answer still out is heard by nobody, so neither the start nor the stop is out any longer.
    // The courier is off work from now on: being at work, or starting, ends with the session,
    // and a stop is owed for their next login.
    static void sessionEnded();
    // Another courier signs in: nothing of the last one's work goes to the service for them.
    static void forget();

    // Who binds the new-order route when the courier comes to work (the app delegate, through
    // its own monitor) and unbinds it when they leave, while owner lives; unbinding removes
    // every listener, whoever bound it.
    static void setNewOrderRoute(QObject* owner, std::function<void(bool on)> switchRoute);

    // True from the end of the launch until the app delegate binds the order routes itself (its
    // needMonitorHomeController): until then the home screen binds its own at every login.
    static bool homeBindsOrderRoutes();
    static void setHomeBindsOrderRoutes(bool binds);
};

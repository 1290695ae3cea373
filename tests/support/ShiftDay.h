#pragma once

#include "LiveObjects.h"

#include <QMap>
#include <QString>
#include <functional>

namespace clk {
class Timer;
}

namespace krtest {

class DevService;
class LaunchedApp;
class Walker;

// A courier's working day on the app as main() starts it, against devservice, on the manual
// clock, driven through the window as a courier drives it. Work starts in the morning and the
// app is never restarted; the courier moves up and down a street all day. Every hour: the
// socket dropped at the top of the hour (devservice restarted instead at hours 0, 4 and 8), new
// orders pushed to the grab list every 2 minutes, home shown and left every 10 minutes (work
// stopped and started again), one order grabbed and later cancelled by its sender, the
// position uploaded every 10 s; every other hour from the first the app goes to the background
// and comes back. Along the way: a cash-out and a scan upload in hours 0 and 9, a text in hours
// 0 and 5, so that the first hour has met everything the day brings (what the app makes once,
// on first need, is made by then).
class ShiftDay {
public:
    // The walker's idle lets the service's answers in, as in a walk. The camera is to show
    // parcels' codes (for the scan upload) before the day begins.
    ShiftDay(DevService& service, LaunchedApp& app, Walker& walker);
    ~ShiftDay();

    // The app launched, the guide paged through, the seeded courier logged in and at work:
    // the grab list. False on a step that did not come, with failure() telling which.
    bool begin();
    // One hour of the day, index 0 being the first; it ends on the grab list.
    bool hour(int index);
    QString failure() const { return failure_; }

    // What a day must not pile up, by name: views and screens alive, other objects alive by
    // class, listeners of each route, observers of each notification, the clock's armed timers,
    // requests waiting for their reply, sockets devservice holds, open file descriptors by
    // kind, the size of every list the app stored (property lists and database tables) and
    // the other files it keeps, by folder.
    QMap<QString, qint64> figures() const;
    // Requests of this code devservice received over the day so far (all the app's requests
    // and notifies on the socket).
    int received(int code) const;
    // Timers of every screen and view (a screen's own, and those of its views) that fired
    // while their screen or view was out of sight (another screen on top, or the app in the
    // background), by the class of the view or screen they work for (and of the timer's own
    // owner, when another): work done for nobody.
    QMap<QString, int> timersFiredUnseen() const { return firedUnseen_; }

private:
    bool fail(const QString& what);
    bool arrive(const QString& text);
    bool heard(const QString& text);
    // Runs the app until done() holds, for up to realMs of real time. While the app awaits
    // nothing, the clock goes straight to its next timer; while it awaits an answer or a
    // socket, the clock moves with real time, so no time-out runs out before the answer could
    // come.
    bool until(const std::function<bool()>& done, int realMs = 20000);
    bool backToGrabList();
    bool pushOrders(int slot);
    bool homeShownAndLeft();
    bool grab();
    bool cancelGrabbed();
    bool socketGone(int hour);
    // The courier signed in again by the app itself (an auto-login beyond the autoLogins
    // devservice had), back on the grab list.
    bool signedInAgain(int autoLogins, const QString& otherwise);
    bool backgroundAndBack();
    bool cashOut();
    bool text();
    bool scanUpload();
    // Lets the clock run up to ms after the hour began.
    void runTo(qint64 hourStart, qint64 ms);
    void timerFiring(const clk::Timer& timer);

    DevService& service_;
    LaunchedApp& app_;
    Walker& walker_;
    QString failure_;
    LiveObjects objects_;
    QMap<QString, int> firedUnseen_;
};

}  // namespace krtest

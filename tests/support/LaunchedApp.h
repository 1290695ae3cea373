#pragma once

#include "SocketCloses.h"

#include <QMetaObject>
#include <QSet>
#include <QtGlobal>
#include <memory>

class FenWarloAppDelegate;
class Quenda;

namespace ui {
class Window;
}

namespace krtest {

class DevService;

// The app as main() starts it, on a fresh data root, against the service the settings name:
// for walks through the whole app and for measuring them. It knows the socket requests sent
// and which of them had their answer handed to the app, so a walker can let the service
// answer before it moves the clock on.
class LaunchedApp {
public:
    LaunchedApp();
    ~LaunchedApp();
    LaunchedApp(const LaunchedApp&) = delete;
    LaunchedApp& operator=(const LaunchedApp&) = delete;

    // A device as after installing the app: a fresh data root, no courier, the position
    // allowed, no socket; from here on the answers reaching the app are noted.
    void prepare();
    // Lets the answers devservice sent in (as awaitAnswers()), then ends the app and leaves
    // nothing of it behind for the next one.
    void tearDown(DevService& service);

    // The app starts as main() starts it. The start operation lives as long as its process and
    // answers the delegate that made it; a launch after another in this process is a new
    // process of the app, so the start answers the new delegate.
    void launch();
    // The app's process ends (its window and screens go); the stored data stays.
    void quit();

    FenWarloAppDelegate* delegate() const { return delegate_.get(); }
    ui::Window* window() const;

    static Quenda* quenda();
    // The id of the last socket request sent, and whether the answer to a request reached the
    // app.
    static qint64 lastRequest();
    bool handled(qint64 id) const { return handled_.contains(id); }
    // Socket messages that reached the app so far, answers and pushes alike.
    qsizetype messagesHeard() const { return heardCount_; }
    // Events in, then waits until devservice has received every socket request sent so far
    // and the app has been handed every reply devservice sent for them, or the socket is down;
    // requests an answer sends on its way in are waited for too, replies devservice keeps back
    // are not, nor those to requests sent on a socket that the test has closed since (see
    // SocketCloses). A walker's idle: the manual clock never runs ahead of the service. False,
    // and the test failed naming what never came, when the wait ran out.
    bool awaitAnswers(DevService& service);
    // Nothing the app sent is on its way: no socket request or HTTP request of the app's
    // network instance awaits its answer, no download is under way, and no socket is being
    // opened.
    static bool awaitsNothing();

private:
    void heard(const QString& data);

    std::unique_ptr<FenWarloAppDelegate> delegate_;
    QSet<qint64> handled_;
    qsizetype heardCount_ = 0;
    qint64 answeredUpTo_ = 0;
    // What each close of the socket lost, and whether the test made it.
    std::unique_ptr<SocketCloses> closes_;
    QMetaObject::Connection socketMessages_;
};

}  // namespace krtest

#pragma once

#include "Audio/AudioRecord.h"
#include "Clock/ManualClock.h"
#include "Console/Console.h"
#include "DevServiceTest.h"
#include "LaunchedApp.h"
#include "SentRequests.h"
#include "Walker.h"

#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QStringList>
#include <functional>
#include <memory>
#include <string>

class Quenda;

namespace krtest {

// The app as main() starts it, on a fresh data root, against devservice, driven only by a
// courier's touches and keys on its window; time moves on the manual clock alone.
class AppWalkTest : public DevServiceTest {
protected:
    void SetUp() override;
    void TearDown() override;

    static Quenda* quenda() { return LaunchedApp::quenda(); }

    void launch() { app.launch(); }
    ui::Window* window() const { return app.window(); }

    // After every move: events in, and every socket request sent so far answered and handed
    // on, so the manual clock never runs ahead of the service.
    void idle();
    // The bodies of the socket requests devservice received with this code, in order.
    QList<QJsonObject> requests(int code) const;
    // Waits on devservice for a request with this code (count of them), the reply handled.
    [[nodiscard]] bool sent(int code, int count = 1);
    // A text shows, and the screen that brought it has settled (its slide is over).
    [[nodiscard]] bool arrive(const QString& text);
    // The same for a text that what the app does on the service's own time brings (a
    // reconnection's lookup and handshake, a push): the manual clock keeps the real clock's pace
    // until it shows, so no time-out of the app's (a connection's 5 s) runs out on the manual
    // clock while the service has had no time to answer.
    [[nodiscard]] bool arriveHeard(const QString& text, int realMs = 60000);
    // Taps what shows text, then waits until shown shows and the screen has settled.
    void go(const QString& text, const QString& shown);
    // The camera reads a parcel's code on the one scanner reading: its number joins that
    // scanner's list.
    void scan(const QString& number);
    // What the courier sees, for failure messages.
    std::string seen() const;
    // The guide paged through and its last page tapped: the login screen. onFirstPage runs
    // once the first page has settled.
    void passGuide(const std::function<void()>& onFirstPage = {});
    // A courier logs in on the login screen that shows; true once the login screen has gone.
    bool logInAs(const QString& phone, const QString& password, const QString& userKey);
    // The same, and what the login sets going is answered: home.
    void signIn(const QString& phone, const QString& userKey,
                const QString& password = QStringLiteral("123456"));
    // The courier on home taps the rush button: the grab list, settled.
    void startWorkOnHome();
    // 我的 → 设置 → 退出当前账号 → 确定: the login screen.
    void logOutOnSettings();
    // The work state devservice keeps for the courier of this user id: 1 at work, 0 off, -1
    // never set.
    int workAtTheService(const QString& userId);
    // Lets go every answer devservice keeps back, once each is checked to be one the app still
    // waits for (SentRequests::stillAwaited); how many went.
    int releaseAwaited();
    // The names of the sound files played since the test began, in order.
    QStringList soundsPlayed() const;

    clk::ManualClockScope clock;
    console::Capture quiet;
    LaunchedApp app;
    Walker walker{[this] { return window(); }, [this] { idle(); }};
    // The names of the notifications the app has posted since the test began, in order.
    QStringList posted;

private:
    std::unique_ptr<SentRequests> sent_;
    audio::Capture sounds_;
    QObject postings_;
};

}  // namespace krtest

#pragma once

#include <QByteArray>
#include <QImage>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QUrl>
#include <functional>
#include <vector>

#include "Clock/Timer.h"

// The running application as the phone's system sees it: its state, the badge on its icon,
// its local notifications, the URLs it hands to other apps, the background time it asks for
// and its registration for remote notifications. One instance per process.
namespace app {

enum class State { Active, Inactive, Background };

// The look of the status bar's texts: dark for light screens, light for dark ones.
enum class StatusBarStyle { Default, LightContent };

// Bits of a remote-notification registration.
enum RemoteNotificationType { Badge = 1, Sound = 2, Alert = 4 };

using BackgroundTaskId = quint64;
constexpr BackgroundTaskId kInvalidBackgroundTask = 0;

class Application : public QObject {
    Q_OBJECT
public:
    static Application& shared();

    State state() const { return state_; }
    // Moves to a new state the way the system does: willResignActive is announced while still
    // active and willEnterForeground while still in the background; stateChanged after each
    // move, then didBecomeActive once active, didEnterBackground once in the background.
    void setState(State state);

    // The application's primary icon, as the system shows it on the home screen and hands it
    // to other apps: the picture "AppIcon" of its resources, at its full size in pixels. A
    // null image when the resources lack it.
    static QImage icon();

    StatusBarStyle statusBarStyle() const { return statusBarStyle_; }
    void setStatusBarStyle(StatusBarStyle style) { statusBarStyle_ = style; }

    int badgeNumber() const { return badge_; }
    // Every write is announced, also one that keeps the number, so the order of writes shows.
    void setBadgeNumber(int number);

    void scheduleLocalNotification(const QJsonObject& notification);
    QList<QJsonObject> scheduledLocalNotifications() const { return localNotifications_; }
    void cancelAllLocalNotifications();

    // Schemes another app on the phone would open; http, https, tel and sms by default.
    void setOpenableSchemes(const QStringList& schemes);
    bool canOpenURL(const QUrl& url) const;
    // Opens (records) the URL when its scheme can be opened; answers whether it was.
    bool openURL(const QUrl& url);
    QList<QUrl> openedURLs() const { return opened_; }

    // Background execution time. A task begun keeps the process running in the background
    // until it is ended or the allowance, counted from entering the background, runs out;
    // then every running task's expiration handler is called, oldest first, and a task its
    // handler leaves running is ended by the system.
    bool supportsBackgroundTasks() const { return supportsBackgroundTasks_; }
    void setSupportsBackgroundTasks(bool supported) { supportsBackgroundTasks_ = supported; }
    void setBackgroundTimeAllowanceMs(int ms) { allowanceMs_ = ms; }
    // kInvalidBackgroundTask when background tasks are not supported, or when the process is
    // in the background and its allowance has already run out.
    BackgroundTaskId beginBackgroundTask(std::function<void()> expirationHandler);
    void endBackgroundTask(BackgroundTaskId id);
    // Running tasks, oldest first.
    QList<BackgroundTaskId> backgroundTasks() const;

    // Registers for remote notifications of the given types (RemoteNotificationType bits);
    // the device token follows on the main loop through didRegisterForRemoteNotifications.
    void registerForRemoteNotifications(int types);
    int remoteNotificationTypes() const { return remoteTypes_; }

    // Back to a freshly launched, active application.
    void reset();

    // The process is about to end: announced once, before the main loop stops.
    void terminate();

signals:
    void stateChanged(app::State state);
    void willTerminate();
    // The application is about to stop being active: a call comes in, a system screen comes
    // up over it, or the user leaves it.
    void willResignActive();
    void didBecomeActive();
    void willEnterForeground();
    void didEnterBackground();
    void badgeNumberChanged(int number);
    void didRegisterForRemoteNotifications(const QByteArray& deviceToken);

private:
    Application();
    void expireBackgroundTasks();

    struct Task {
        BackgroundTaskId id;
        std::function<void()> expirationHandler;
    };

    State state_ = State::Active;
    StatusBarStyle statusBarStyle_ = StatusBarStyle::Default;
    int badge_ = 0;
    QList<QJsonObject> localNotifications_;
    QStringList openableSchemes_;
    QList<QUrl> opened_;
    bool supportsBackgroundTasks_ = true;
    int allowanceMs_ = 0;
    bool allowanceSpent_ = false;
    clk::Timer allowanceTimer_;
    std::vector<Task> tasks_;
    BackgroundTaskId nextTaskId_ = 1;
    int remoteTypes_ = 0;
    QByteArray deviceToken_;
};

}  // namespace app

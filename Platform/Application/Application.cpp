/*
 * Plays the phone's system for the app through one process-wide object. setState() sends the
 * signals of a move in their order and runs the timer for background time; when that fires, the
 * tasks still held have their handlers called and are ended. Notifications and opened URLs are
 * just recorded for callers to read back.
 */
#include "Application.h"

#include "Clock/Clock.h"
#include "UI/Views/Image.h"

#include <QRandomGenerator>
#include <algorithm>

namespace app {

namespace {

const QStringList kDefaultOpenableSchemes{"http", "https", "tel", "telprompt", "sms"};
// What the system grants a process that has just gone to the background.
constexpr int kDefaultAllowanceMs = 180000;

}  // namespace

QImage Application::icon() {
    const QString name = QStringLiteral("AppIcon");
    return ui::Image::exists(name) ? ui::Image::named(name).pixels() : QImage();
}

Application& Application::shared() {
    // Lives for the whole process, past the event loop, like the system's own object.
    static Application* instance = new Application;
    return *instance;
}

Application::Application() {
    allowanceTimer_.setSingleShot(true);
    connect(&allowanceTimer_, &clk::Timer::timeout, this, &Application::expireBackgroundTasks);
    // Gives the members their launch values, among them the default schemes and the allowance of
    // 180000 ms (three minutes), which the class itself starts empty and at zero.
    reset();
}

void Application::terminate() {
    emit willTerminate();
}

// Emits no signals and drops tasks without calling their handlers. The device token and the task
// id counter are kept, so an id from before a reset is not handed out again.
void Application::reset() {
    allowanceTimer_.stop();
    state_ = State::Active;
    statusBarStyle_ = StatusBarStyle::Default;
    badge_ = 0;
    localNotifications_.clear();
    openableSchemes_ = kDefaultOpenableSchemes;
    opened_.clear();
    supportsBackgroundTasks_ = true;
    allowanceMs_ = kDefaultAllowanceMs;
    allowanceSpent_ = false;
    tasks_.clear();
    remoteTypes_ = 0;
}

void Application::setState(State state) {
    if (state == state_) {
        return;
    }
    const State old = state_;
    if (old == State::Active) {
        emit willResignActive();
    }
    if (old == State::Background) {
        emit willEnterForeground();
        // Leaving the background ends the count, so the next stay gets the full allowance and may
        // begin tasks again.
        allowanceTimer_.stop();
        allowanceSpent_ = false;
    }
    state_ = state;
    if (state == State::Background) {
        // The allowance is read at this moment; changing it later affects the next move to the
        // background.
        allowanceTimer_.start(allowanceMs_);
    }
    emit stateChanged(state);
    if (state == State::Active) {
        emit didBecomeActive();
    }
    if (state == State::Background) {
        emit didEnterBackground();
    }
}

void Application::setBadgeNumber(int number) {
    badge_ = number;
    emit badgeNumberChanged(number);
}

void Application::scheduleLocalNotification(const QJsonObject& notification) {
    localNotifications_.append(notification);
}

void Application::cancelAllLocalNotifications() {
    localNotifications_.clear();
}

void Application::setOpenableSchemes(const QStringList& schemes) {
    openableSchemes_ = schemes;
}

bool Application::canOpenURL(const QUrl& url) const {
    // QUrl holds schemes in lower case, while the list may be given in either case.
    return url.isValid() && openableSchemes_.contains(url.scheme(), Qt::CaseInsensitive);
}

bool Application::openURL(const QUrl& url) {
    if (!canOpenURL(url)) {
        return false;
    }
    opened_.append(url);
    return true;
}

BackgroundTaskId Application::beginBackgroundTask(std::function<void()> expirationHandler) {
    if (!supportsBackgroundTasks_ || (state_ == State::Background && allowanceSpent_)) {
        return kInvalidBackgroundTask;
    }
    // Ids count up from 1, which leaves 0 free for kInvalidBackgroundTask.
    const BackgroundTaskId id = nextTaskId_++;
    tasks_.push_back({id, std::move(expirationHandler)});
    return id;
}

void Application::endBackgroundTask(BackgroundTaskId id) {
    // An unknown id removes nothing, so a handler may end its own task before
    // expireBackgroundTasks() ends it again.
    tasks_.erase(
        std::remove_if(tasks_.begin(), tasks_.end(), [id](const Task& t) { return t.id == id; }),
        tasks_.end());
}

QList<BackgroundTaskId> Application::backgroundTasks() const {
    QList<BackgroundTaskId> ids;
    for (const Task& t : tasks_) {
        ids.append(t.id);
    }
    return ids;
}

void Application::expireBackgroundTasks() {
    allowanceSpent_ = true;
    // Handlers end tasks (and may begin others, which are refused now), so walk a copy.
    const std::vector<Task> expiring = tasks_;
    for (const Task& t : expiring) {
        if (t.expirationHandler) {
            t.expirationHandler();
        }
        endBackgroundTask(t.id);
    }
}

void Application::registerForRemoteNotifications(int types) {
    remoteTypes_ = types;
    // The 32 random bytes are made at the first registration; later ones announce the same token.
    if (deviceToken_.isEmpty()) {
        deviceToken_.resize(32);
        QRandomGenerator::global()->generate(deviceToken_.begin(), deviceToken_.end());
    }
    clk::after(0, this, [this] { emit didRegisterForRemoteNotifications(deviceToken_); });
}

}  // namespace app

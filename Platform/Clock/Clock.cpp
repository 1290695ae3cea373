#include "Clock.h"

#include "Core/Presence.h"
#include "RealClock.h"
#include "Timer.h"

#include <ctime>

namespace clk {

namespace {
Clock* installed = nullptr;
}

Clock& current() {
    if (installed) {
        return *installed;
    }
    return RealClock::instance();
}

void install(Clock* clock) {
    installed = clock;
}

qint64 nowMs() {
    return current().nowMs();
}

qint64 monotonicMs() {
    return current().monotonicMs();
}

QDateTime now() {
    return QDateTime::fromMSecsSinceEpoch(nowMs());
}

QTime timeOfDay() {
    static const bool zoneRead = (tzset(), true);
    Q_UNUSED(zoneRead);
    const qint64 ms = nowMs();
    const time_t seconds = static_cast<time_t>(ms / 1000);
    tm local{};
    if (ms < 0 || !localtime_r(&seconds, &local)) {
        return now().time();
    }
    return QTime(local.tm_hour, local.tm_min, local.tm_sec, static_cast<int>(ms % 1000));
}

void after(int ms, QObject* context, std::function<void()> fn) {
    // Parented to the context, the timer dies with it and never fires late.
    auto* timer = new Timer(context);
    timer->setSingleShot(true);
    QObject::connect(timer, &Timer::timeout, timer, [timer, context, fn = std::move(fn)]() {
        timer->deleteLater();
        // A context that has left (a screen taken off its stack, still sliding away) is
        // gone for its calls as a destroyed one is.
        if (!core::hasLeft(context)) {
            fn();
        }
    });
    timer->start(ms);
}

}  // namespace clk

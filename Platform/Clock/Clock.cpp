#include "Clock.h"

#include "RealClock.h"
#include "Timer.h"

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

QDateTime now() {
    return QDateTime::fromMSecsSinceEpoch(nowMs());
}

void after(int ms, QObject* context, std::function<void()> fn) {
    // Parented to the context, the timer dies with it and never fires late.
    auto* timer = new Timer(context);
    timer->setSingleShot(true);
    QObject::connect(timer, &Timer::timeout, timer, [timer, fn = std::move(fn)]() {
        timer->deleteLater();
        fn();
    });
    timer->start(ms);
}

}  // namespace clk

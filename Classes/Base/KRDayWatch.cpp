#include "KRDayWatch.h"

#include "Base/Utils/DateFormatter.h"
#include "Clock/Clock.h"
#include "UI/Views/ShownTimer.h"

#include <QDateTime>

KRDayWatch::KRDayWatch(ui::View* view)
    : QObject(view), timer_(new ui::ShownTimer(view)), day_(today()) {
    timer_->setSingleShot(true);
    connect(timer_, &ui::ShownTimer::timeout, this, &KRDayWatch::check);
    connect(timer_, &ui::ShownTimer::shownAgain, this, &KRDayWatch::check);
    armForMidnight();
}

KRDayWatch::~KRDayWatch() {
    delete timer_.data();
}

QDate KRDayWatch::today() {
    return QDateTime::fromMSecsSinceEpoch(clk::nowMs(), DateFormatter::deviceTimeZone()).date();
}

QString KRDayWatch::stamp(const QDate& date) {
    return date.toString(Qt::ISODate);
}

QDate KRDayWatch::dateOfStamp(const QJsonValue& stamp) {
    return stamp.isString() ? QDate::fromString(stamp.toString(), Qt::ISODate) : QDate();
}

void KRDayWatch::check() {
    // Armed again first: a timer that fired a little early (the system's timers may) finds the
    // same date and waits out the rest.
    armForMidnight();
    const QDate now = today();
    if (now != day_) {
        day_ = now;
        emit turned();
    }
}

void KRDayWatch::armForMidnight() {
    const QTimeZone zone = DateFormatter::deviceTimeZone();
    const qint64 now = clk::nowMs();
    const QDate date = QDateTime::fromMSecsSinceEpoch(now, zone).date();
    // A zone whose clocks skip midnight starts the day at the first moment after it.
    const qint64 midnight = QDateTime(date.addDays(1), QTime(0, 0), zone).toMSecsSinceEpoch();
    constexpr qint64 kLongestDay = 26LL * 3600 * 1000;
    timer_->start(int(qBound<qint64>(1, midnight - now, kLongestDay)));
}

#pragma once

#include <QDate>
#include <QJsonValue>
#include <QObject>
#include <QPointer>
#include <QString>

namespace ui {
class ShownTimer;
class View;
}  // namespace ui

// What a screen says of "today" (a deadline's 今天, today's figures, yesterday's) holds for the
// local date it was written on. The watch tells its view's owner when that date has turned:
// at local midnight while the view shows, and when the view shows again (its screen back on
// top, the application back in front) on another date than it last saw, since the phone's
// clock may have been set meanwhile.
class KRDayWatch : public QObject {
    Q_OBJECT
public:
    // Belongs to the view and goes with it.
    explicit KRDayWatch(ui::View* view);
    ~KRDayWatch() override;

    // The date of now in the device's zone.
    static QDate today();
    // A date as it is kept beside a cache ("yyyy-MM-dd"), and read back: invalid for none, or
    // for anything that is no such text.
    static QString stamp(const QDate& date);
    static QDate dateOfStamp(const QJsonValue& stamp);

    // The date the watch last saw.
    QDate day() const { return day_; }

signals:
    void turned();

private:
    void check();
    void armForMidnight();

    QPointer<ui::ShownTimer> timer_;
    QDate day_;
};

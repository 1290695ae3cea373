#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <functional>

class QObject;

namespace krtest {

// Every QObject made in this process while one of these lives, parentless ones included, kept
// until it is destroyed: through the creation and destruction hooks Qt's core library keeps
// for inspecting tools. Objects made before are not seen.
class LiveObjects {
public:
    LiveObjects();
    ~LiveObjects();
    LiveObjects(const LiveObjects&) = delete;
    LiveObjects& operator=(const LiveObjects&) = delete;

    // False when this Qt keeps no hooks of the layout we know: nothing is counted then.
    bool tracking() const { return tracking_; }
    // The objects alive that were made on the main thread, by class name and their parent's
    // ("clk::Timer in KRRequest"), those that skip() does not leave out. skip() runs while the
    // hooks wait: it must make no QObject.
    QMap<QString, qint64> byClass(const std::function<bool(const QObject*)>& skip) const;
    // The objects alive that were made on another thread (their class is not asked: they may
    // be going at this moment).
    qint64 madeElsewhere() const;
    // The objects alive that were made on the main thread and inherit the class named.
    QList<QObject*> madeHereInheriting(const char* className) const;

private:
    bool tracking_ = false;
};

}  // namespace krtest

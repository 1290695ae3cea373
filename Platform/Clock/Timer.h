#pragma once

#include <QObject>
#include <memory>

class QTimer;

namespace clk {

class Clock;

// A one-shot or repeating timer on the main loop, driven by the installed clock.
class Timer : public QObject {
    Q_OBJECT
public:
    explicit Timer(QObject* parent = nullptr);
    ~Timer() override;

    void setSingleShot(bool singleShot) { singleShot_ = singleShot; }
    bool isSingleShot() const { return singleShot_; }
    int interval() const { return interval_; }
    bool isActive() const { return armedOn_ != nullptr; }

    // (Re)starts the timer on the clock installed now.
    void start(int intervalMs);
    void stop();

signals:
    void timeout();

private:
    friend class RealClock;
    friend class ManualClock;
    void fire();          // called by the clock that armed it
    void forgetClock();   // the clock that armed it is going away

    QTimer* realTimer();  // lazily created backend of the real clock

    Clock* armedOn_ = nullptr;
    int interval_ = 0;
    bool singleShot_ = false;
    QTimer* real_ = nullptr;
};

}  // namespace clk

#pragma once

#include <QObject>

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
    void fire();         // called by the clock that armed it
    void forgetClock();  // the clock that armed it is going away

    // The real clock's backend: a timer of the object's own, with no timer object beside it
    // (a request arms one for every call).
    void startReal(int intervalMs);
    void stopReal();
    void timerEvent(QTimerEvent* event) override;

    Clock* armedOn_ = nullptr;
    int interval_ = 0;
    bool singleShot_ = false;
    int realId_ = 0;
};

}  // namespace clk

#pragma once

#include "Clock/Timer.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

namespace ui {

class View;

// The timer of a view's repeating work (an animation's steps, a countdown, a ticker), which is
// work for whoever sees it: it runs only while the view shows, that is while the view is on a
// window with it and every view above it shown (a screen another covers is taken off its
// window) and the application is active. Started while the view does not show, it waits;
// when the view stops showing it stops, and when the view shows again it starts again, its
// interval counted from then, for as long as it stays started (until stop(), or a one-shot
// timer's firing).
class ShownTimer : public QObject {
    Q_OBJECT
public:
    // Belongs to the view and goes with it.
    explicit ShownTimer(View* view);
    ~ShownTimer() override;

    void setSingleShot(bool singleShot) { timer_.setSingleShot(singleShot); }
    bool isSingleShot() const { return timer_.isSingleShot(); }
    int interval() const { return interval_; }

    void start(int intervalMs);
    void stop();
    // Started and not stopped since: running, or waiting for the view to show.
    bool isStarted() const { return started_; }
    // Armed on the clock now: started, and the view shows.
    bool isActive() const { return timer_.isActive(); }
    bool viewShows() const;

signals:
    void timeout();
    // The view shows again while the timer is started, just before it runs again: for work
    // whose next step is due at once (a countdown showing the time left).
    void shownAgain();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void follow();

    // Held as a widget: while the view goes, its widget part still hears events.
    QPointer<QWidget> view_;
    clk::Timer timer_;
    int interval_ = 0;
    bool started_ = false;
    bool showing_ = false;
};

}  // namespace ui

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
    // No more runs while the view keeps showing, yet still started: when the view shows again,
    // shownAgain is told and the timer runs again (unless the handler pauses it once more).
    // For work with nothing to do until then whose reading may change meanwhile (a countdown
    // at its end while the phone's clock can be set back).
    void pauseUntilShownAgain();
    // Started and not stopped since: running, paused, or waiting for the view to show.
    bool isStarted() const { return started_; }
    bool isPaused() const { return paused_; }
    // Armed on the clock now: started, not paused, and the view shows.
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
    bool paused_ = false;
    bool showing_ = false;
};

}  // namespace ui

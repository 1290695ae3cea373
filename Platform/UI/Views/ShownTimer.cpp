#include "ShownTimer.h"

#include "Application/Application.h"
#include "View.h"

#include <QEvent>

namespace ui {

ShownTimer::ShownTimer(View* view) : QObject(view), view_(view), timer_(this) {
    connect(&timer_, &clk::Timer::timeout, this, [this] {
        if (timer_.isSingleShot()) {
            started_ = false;
        }
        emit timeout();
    });
    if (view) {
        view->installEventFilter(this);
    }
    // Showing or hiding a view ancestor reaches the view as its own show and hide events; the
    // application leaving the foreground does not.
    connect(&app::Application::shared(), &app::Application::stateChanged, this,
            [this] { follow(); });
    showing_ = viewShows();
}

ShownTimer::~ShownTimer() = default;

bool ShownTimer::viewShows() const {
    return view_ && view_->isVisible() && app::Application::shared().state() == app::State::Active;
}

void ShownTimer::start(int intervalMs) {
    interval_ = intervalMs;
    started_ = true;
    paused_ = false;
    showing_ = viewShows();
    if (showing_) {
        timer_.start(intervalMs);
    } else {
        timer_.stop();
    }
}

void ShownTimer::stop() {
    started_ = false;
    paused_ = false;
    timer_.stop();
}

void ShownTimer::pauseUntilShownAgain() {
    if (started_) {
        paused_ = true;
    }
    timer_.stop();
}

bool ShownTimer::eventFilter(QObject* watched, QEvent* event) {
    if (watched == view_ && (event->type() == QEvent::Show || event->type() == QEvent::Hide)) {
        follow();
    }
    return QObject::eventFilter(watched, event);
}

void ShownTimer::follow() {
    const bool shows = viewShows();
    const bool again = shows && !showing_;
    showing_ = shows;
    if (!started_ || !shows) {
        timer_.stop();
        return;
    }
    if (again) {
        paused_ = false;
        emit shownAgain();
    }
    // The handler may have started it anew, stopped or paused it.
    if (started_ && !paused_ && !timer_.isActive()) {
        timer_.start(interval_);
    }
}

}  // namespace ui

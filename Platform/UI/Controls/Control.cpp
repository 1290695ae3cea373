/*
 * Turns mouse events into a tracked touch and runs the actions registered for each control event.
 * A press starts tracking, moves only update the highlight, and the release ends tracking and
 * reports whether it fell inside. The enabled, selected and highlighted flags combine into the
 * state that subclasses draw from, and a change to one of them goes through stateChanged.
 */
#include "Control.h"

#include <QMouseEvent>

namespace ui {

Control::Control(const QRectF& frame) : View(frame) {}

void Control::addAction(ControlEvent event, QObject* context, std::function<void()> action) {
    if (context && action) {
        actions_.push_back({event, context, std::move(action)});
    }
}

void Control::removeActions(const QObject* context) {
    // Matches whatever the event, and clears entries whose context has died as well.
    std::erase_if(actions_, [context](const Action& a) {
        return a.context.isNull() || a.context.data() == context;
    });
}

void Control::sendActions(ControlEvent event) {
    std::erase_if(actions_, [](const Action& a) { return a.context.isNull(); });
    // A copy: an action may add or remove actions, or delete the control.
    const std::vector<Action> actions = actions_;
    for (const Action& a : actions) {
        // The context is checked again because an earlier action in this pass may have deleted it.
        // An action removed during the pass still runs from the copy if its context lives.
        if (a.event == event && a.context) {
            a.run();
        }
    }
}

void Control::setEnabled(bool enabled) {
    if (enabled_ != enabled) {
        enabled_ = enabled;
        // Disabling in mid-touch drops the touch: its release then sends no event, even if the
        // control is enabled again before it.
        if (!enabled) {
            tracking_ = false;
            highlighted_ = false;
        }
        stateChanged();
    }
}

void Control::setSelected(bool selected) {
    if (selected_ != selected) {
        selected_ = selected;
        stateChanged();
    }
}

void Control::setHighlighted(bool highlighted) {
    if (highlighted_ != highlighted) {
        highlighted_ = highlighted;
        stateChanged();
    }
}

unsigned Control::state() const {
    unsigned s = StateNormal;
    if (highlighted_) {
        s |= StateHighlighted;
    }
    if (!enabled_) {
        s |= StateDisabled;
    }
    if (selected_) {
        s |= StateSelected;
    }
    return s;
}

void Control::mousePressEvent(QMouseEvent* event) {
    if (!enabled_ || event->button() != Qt::LeftButton) {
        event->accept();
        return;
    }
    tracking_ = true;
    setHighlighted(true);
    event->accept();
    // Sent last, since an action may delete the control and no member may be touched afterwards.
    sendActions(ControlEvent::TouchDown);
}

void Control::mouseMoveEvent(QMouseEvent* event) {
    if (tracking_) {
        setHighlighted(shownBounds().contains(pointFromWidget(event->position())));
    }
    event->accept();
}

void Control::mouseReleaseEvent(QMouseEvent* event) {
    if (!tracking_ || event->button() != Qt::LeftButton) {
        event->accept();
        return;
    }
    // Tracking and highlight are cleared before any action runs, so actions see the control at
    // rest.
    tracking_ = false;
    setHighlighted(false);
    const QPointF point = pointFromWidget(event->position());
    const bool inside = shownBounds().contains(point);
    event->accept();
    if (inside) {
        touchEndedInside(point);
    }
    sendActions(inside ? ControlEvent::TouchUpInside : ControlEvent::TouchUpOutside);
}

// Ends the touch without sending either touch-up event.
void Control::touchesCancelled() {
    tracking_ = false;
    setHighlighted(false);
}

}  // namespace ui

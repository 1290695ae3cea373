#pragma once

#include <QObject>
#include <QPointF>
#include <functional>

#include "Core/WeakDelegate.h"

namespace ui {

class GestureRecognizer;
class View;

// Optional answers of whoever manages a recognizer.
class GestureRecognizerDelegate {
public:
    virtual ~GestureRecognizerDelegate() = default;
    virtual bool gestureRecognizerShouldBegin(GestureRecognizer* recognizer) {
        Q_UNUSED(recognizer);
        return true;
    }
    // Whether recognizer may run while other runs too.
    virtual bool gestureRecognizerShouldRecognizeSimultaneously(GestureRecognizer* recognizer,
                                                                GestureRecognizer* other) {
        Q_UNUSED(recognizer);
        Q_UNUSED(other);
        return false;
    }
};

// Turns the touches of its view (and of the view's subviews) into a gesture. The window
// feeds every recognizer on the touched view's chain; one that begins while another runs
// fails unless a delegate lets the two run together. Positions are in window points.
class GestureRecognizer : public QObject {
    Q_OBJECT
public:
    enum class State { Possible, Began, Changed, Ended, Cancelled, Failed };
    using Action = std::function<void(GestureRecognizer*)>;

    explicit GestureRecognizer(Action action = {});

    // Called on Began, Changed, Ended (a recognized tap) and Cancelled.
    void setAction(Action action) { action_ = std::move(action); }
    State state() const { return state_; }
    bool isActive() const { return state_ == State::Began || state_ == State::Changed; }
    View* view() const;

    bool isEnabled() const { return enabled_; }
    // Disabling cancels a running gesture.
    void setEnabled(bool enabled);
    GestureRecognizerDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(GestureRecognizerDelegate* delegate) { delegate_.reset(delegate); }
    // When set (the default), a gesture that begins takes the touch from the touched view.
    bool cancelsTouchesInView() const { return cancelsTouches_; }
    void setCancelsTouchesInView(bool cancels) { cancelsTouches_ = cancels; }
    // A rule of the recognizer's owner, checked before the delegate when it would begin.
    void setBeginCondition(std::function<bool()> condition) { condition_ = std::move(condition); }
    // A rule of the owner, asked beside the delegate, whether the recognizer may run
    // together with other.
    void setSimultaneousCondition(std::function<bool(GestureRecognizer* other)> condition) {
        simultaneous_ = std::move(condition);
    }
    bool mayRunWith(GestureRecognizer* other) const {
        return simultaneous_ && simultaneous_(other);
    }

    QPointF locationInView(const View* view) const;

protected:
    virtual void touchBegan(const QPointF& point);
    virtual void touchMoved(const QPointF& point);
    virtual void touchEnded(const QPointF& point);
    virtual void touchCancelled();
    virtual void reset();

    // Asks the owner's rule, the delegate and the window whether the gesture may begin.
    bool tryBegin();
    void setState(State state);

    QPointF start_;     // where the touch went down
    QPointF location_;  // where it is now

    static constexpr qreal kSlop = 10;

private:
    friend class Window;
    friend class View;

    State state_ = State::Possible;
    Action action_;
    core::WeakDelegate<GestureRecognizerDelegate> delegate_;
    std::function<bool()> condition_;
    std::function<bool(GestureRecognizer*)> simultaneous_;
    bool enabled_ = true;
    bool cancelsTouches_ = true;
    bool tracking_ = false;
};

}  // namespace ui

#pragma once

#include "GestureRecognizer.h"

#include <deque>

namespace ui {

// A one-finger drag. It begins once the touch has moved a few points and the subclass
// agrees (wouldBegin); translation and velocity are measured from the touch-down point.
class PanGestureRecognizer : public GestureRecognizer {
    Q_OBJECT
public:
    explicit PanGestureRecognizer(Action action = {});

    QPointF translationInView(const View* view) const;
    void setTranslation(const QPointF& translation, const View* view);
    // Points per second over the last tenth of a second of movement.
    QPointF velocityInView(const View* view) const;

protected:
    virtual bool wouldBegin() const { return true; }
    void touchBegan(const QPointF& point) override;
    void touchMoved(const QPointF& point) override;

private:
    struct Sample {
        qint64 ms;  // on the monotonic reading
        QPointF point;
    };
    std::deque<Sample> samples_;
    QPointF origin_;  // the point translation is measured from
};

}  // namespace ui

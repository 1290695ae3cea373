/*
 * Scrolls by moving the origin of the view's bounds, which is the content offset. Drags, glides
 * and wheel turns all pass through moveTo(), which tells the didScroll listeners first and the
 * delegate second. A drag follows the finger from its starting offset, and its release goes to
 * settle(), which picks a resting place and glides there. Drags and glides write the same offset,
 * so a running glide is stopped before anything else takes over.
 */
#include "ScrollView.h"

#include "UI/Gestures/PanGestureRecognizer.h"
#include "UI/Views/Animator.h"

#include <QPointer>
#include <QWheelEvent>
#include <QtMath>

namespace ui {

namespace {
constexpr double kScrollSettleSeconds = 0.3;
// A page flick needs this speed (points per second) to go on to the next page.
constexpr qreal kPageFlick = 300;
}  // namespace

ScrollView::ScrollView(const QRectF& frame) : View(frame), pan_(new PanGestureRecognizer) {
    setClipsToBounds(true);
    pan_->setAction([this](GestureRecognizer*) { onPan(); });
    addGestureRecognizer(pan_);
}

void ScrollView::setContentSize(const QSizeF& size) {
    contentSize_ = size;
}

void ScrollView::setContentInset(const QMarginsF& inset) {
    // Stores the inset without moving the content; callers that need a new offset set it
    // themselves.
    inset_ = inset;
}

bool ScrollView::isScrollEnabled() const {
    return pan_->isEnabled();
}

void ScrollView::setScrollEnabled(bool enabled) {
    // The pan recognizer holds the enabled state, and wheelEvent() reads it from there too.
    pan_->setEnabled(enabled);
}

bool ScrollView::isDragging() const {
    return pan_->isActive();
}

QPointF ScrollView::minimumOffset() const {
    return QPointF(-inset_.left(), -inset_.top());
}

QPointF ScrollView::maximumOffset() const {
    const QSizeF size = frame().size();
    // Content of 1000 with a bottom inset of 44 in a view 500 high can go to 544. Content shorter
    // than the view would give less than the minimum, so the minimum is taken; clamp() relies on
    // that order of its bounds.
    return QPointF(qMax(-inset_.left(), contentSize_.width() + inset_.right() - size.width()),
                   qMax(-inset_.top(), contentSize_.height() + inset_.bottom() - size.height()));
}

QPointF ScrollView::clamp(const QPointF& offset) const {
    const QPointF lo = minimumOffset(), hi = maximumOffset();
    return QPointF(qBound(lo.x(), offset.x(), hi.x()), qBound(lo.y(), offset.y(), hi.y()));
}

QPointF ScrollView::rubberBand(const QPointF& offset) const {
    const QPointF c = clamp(offset);
    if (!bounces_) {
        return c;
    }
    // Past an end the content follows the finger at half speed.
    return c + (offset - c) / 2;
}

void ScrollView::moveTo(const QPointF& offset) {
    // An unchanged offset sends no notice to listeners or the delegate.
    if (offset == contentOffset()) {
        return;
    }
    setBoundsOrigin(offset);
    emit didScroll();
    if (delegate_) {
        delegate_->scrollViewDidScroll(this);
    }
}

void ScrollView::setContentOffset(const QPointF& offset, bool animated) {
    // Needed for the direct move as well, or a running glide would overwrite the new offset at its
    // next step.
    Animator::stop(this, OffsetProperty);
    if (!animated) {
        moveTo(offset);
        return;
    }
    QPointer<ScrollView> self(this);
    glideTo(
        offset,
        [self](bool finished) {
            // An animation cut short by a drag or another offset is not reported as having come to
            // rest.
            if (self && finished && self->delegate_) {
                self->delegate_->scrollViewDidEndScrollingAnimation(self);
            }
        },
        AnimationCurve::EaseInOut);
}

void ScrollView::glideTo(const QPointF& offset, Animator::Completion done, AnimationCurve curve) {
    QPointer<ScrollView> self(this);
    Animator::animate(
        kScrollSettleSeconds,
        [&] {
            Animator::track(this, OffsetProperty, contentOffset(), offset,
                            [self](const QVariant& v) {
                                if (self) {
                                    self->moveTo(v.toPointF());
                                }
                            });
        },
        std::move(done), curve);
}

void ScrollView::scrollRectToVisible(const QRectF& rect, bool animated) {
    const QRectF visible = bounds();
    QPointF offset = visible.topLeft();
    if (rect.right() > visible.right()) {
        // With 0 to 500 in view, a rectangle from 600 to 700 moves the offset by 200, just enough
        // to show its far edge.
        offset.rx() += rect.right() - visible.right();
    }
    if (rect.left() < offset.x()) {
        offset.rx() = rect.left();
    }
    if (rect.bottom() > visible.bottom()) {
        offset.ry() += rect.bottom() - visible.bottom();
    }
    // Compared with the offset already moved, so a rectangle taller than the view shows its top
    // rather than its bottom. The left edge wins in the same way.
    if (rect.top() < offset.y()) {
        offset.ry() = rect.top();
    }
    setContentOffset(clamp(offset), animated);
}

void ScrollView::onPan() {
    switch (pan_->state()) {
        case GestureRecognizer::State::Began:
            Animator::stop(this, OffsetProperty);
            // The translation counts from the start of the drag, so each change is worked out from
            // this offset and the stretch past an end does not add up.
            dragStart_ = contentOffset();
            if (delegate_) {
                delegate_->scrollViewWillBeginDragging(this);
            }
            [[fallthrough]];
        case GestureRecognizer::State::Changed: {
            const QPointF t = pan_->translationInView(this);
            // An axis scrolls only when there is content to scroll along it.
            const QSizeF size = frame().size();
            const bool horizontal = contentSize_.width() > size.width();
            // When the content fits both ways the vertical axis still moves, so a short list can
            // be pulled to refresh.
            const bool vertical = contentSize_.height() > size.height() || !horizontal;
            const QPointF wanted(horizontal ? dragStart_.x() - t.x() : dragStart_.x(),
                                 vertical ? dragStart_.y() - t.y() : dragStart_.y());
            moveTo(rubberBand(wanted));
            break;
        }
        case GestureRecognizer::State::Ended:
        case GestureRecognizer::State::Cancelled:
            settle(pan_->velocityInView(this));
            break;
        default:
            break;
    }
}

void ScrollView::settle(const QPointF& velocity) {
    auto restingPlace = [this, velocity] {
        QPointF target = clamp(contentOffset());
        if (paging_) {
            const QSizeF page = frame().size();
            auto pageAlong = [](qreal offset, qreal v, qreal pageSize) {
                if (pageSize <= 0) {
                    return offset;
                }
                // With pages of 320 and an offset of 400, this is 1.25. A leftward flick at -500
                // goes up to page 2 at 640, a rightward one at 500 goes down to page 1 at 320, and
                // a slow release takes the nearest, also page 1.
                const qreal pages = offset / pageSize;
                // A flick carries on to the next page the way it went; else the nearest page.
                const qreal index = v < -kPageFlick  ? qCeil(pages)
                                    : v > kPageFlick ? qFloor(pages)
                                                     : qRound(pages);
                return index * pageSize;
            };
            target = clamp(QPointF(pageAlong(contentOffset().x(), velocity.x(), page.width()),
                                   pageAlong(contentOffset().y(), velocity.y(), page.height())));
        }
        return target;
    };
    QPointF target = restingPlace();
    if (delegate_) {
        // The delegate learns whether a glide is due from the insets as they stand before the
        // didEndDragging listeners run.
        delegate_->scrollViewDidEndDragging(this, target != contentOffset());
    }
    QPointer<ScrollView> guard(this);
    emit didEndDragging();
    // A listener may destroy this view, and nothing of it may be touched after that.
    if (!guard) {
        return;
    }
    // A listener may have changed the insets (a refresh control holding the content open).
    target = restingPlace();
    // Content already at rest needs no glide, so no end of deceleration is reported for it.
    if (target == contentOffset()) {
        return;
    }
    QPointer<ScrollView> self(this);
    glideTo(
        target,
        [self](bool) {
            if (self && self->delegate_) {
                self->delegate_->scrollViewDidEndDecelerating(self);
            }
        },
        AnimationCurve::EaseOut);
}

void ScrollView::wheelEvent(QWheelEvent* event) {
    if (!isScrollEnabled()) {
        // An ignored wheel event goes on to the parent widget, so an enclosing view can scroll
        // instead.
        event->ignore();
        return;
    }
    // Devices without pixel deltas report eighths of a degree: a usual notch of 120 becomes 60
    // points.
    const QPointF delta = event->pixelDelta().isNull() ? QPointF(event->angleDelta()) / 2
                                                       : QPointF(event->pixelDelta());
    // Wheel turns stop at the ends without the stretch a drag has, as no release would follow to
    // spring the content back.
    setContentOffset(clamp(contentOffset() - delta));
    event->accept();
}

}  // namespace ui

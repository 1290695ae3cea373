/*
 * Shows item views in a row and moves them by a scroll position counted in items rather than
 * points. offset_ is where the strip is heading and shownOffset_ is what is drawn; they differ
 * while an animation runs. Drags, reloads and animated scrolls all go through showOffset(), which
 * places every item again. A released drag picks a whole item and hands over to
 * scrollToItemAtIndex().
 */
#include "Carousel.h"

#include "UI/Gestures/PanGestureRecognizer.h"
#include "UI/Gestures/TapGestureRecognizer.h"

#include <algorithm>
#include <cmath>

namespace ui {

namespace {
constexpr double kCarouselScrollSeconds = 0.4;
}  // namespace

Carousel::Carousel(const QRectF& frame) : View(frame) {
    pan_ = new PanGestureRecognizer([this](GestureRecognizer*) { onPan(); });
    addGestureRecognizer(pan_);
    addGestureRecognizer(new TapGestureRecognizer(
        [this](GestureRecognizer* tap) { onTap(tap->locationInView(this)); }));
}

// Setting the same source again does not reload. Clearing the source leaves the present items on
// show until reloadData() is called.
void Carousel::setDataSource(CarouselDataSource* dataSource) {
    if (dataSource_.get() == dataSource) {
        return;
    }
    dataSource_.reset(dataSource);
    if (dataSource) {
        reloadData();
    }
}

double Carousel::option(CarouselOption which, double fallback) {
    return delegate_ ? delegate_->carouselValueForOption(this, which, fallback) : fallback;
}

double Carousel::itemStep() {
    double width = delegate_ ? delegate_->carouselItemWidth(this) : 0;
    // Without a positive width from the delegate, the first item's view decides, and without such
    // a view the carousel's own width. A width of 200 and a spacing of 1.1 put the centres 220
    // apart.
    if (width <= 0) {
        const View* first = items_.isEmpty() ? nullptr : items_.constFirst().data();
        width = first ? first->frame().width() : bounds().width();
    }
    return width * option(CarouselOption::Spacing, kDefaultSpacing);
}

void Carousel::reloadData() {
    // One view of the old items is offered again; the others go.
    QPointer<View> spare;
    for (const QPointer<View>& item : std::as_const(items_)) {
        if (!item) {
            continue;
        }
        item->removeFromSuperview();
        if (spare) {
            item->deleteLater();
        } else {
            spare = item;
        }
    }
    items_.clear();
    const int count = dataSource_ ? std::max(0, dataSource_->numberOfItemsInCarousel(this)) : 0;
    for (int i = 0; i < count; ++i) {
        // The spare view is offered for each index until the data source returns it; later items
        // are offered none, so it cannot be used twice.
        View* view = dataSource_->carouselViewForItemAtIndex(this, i, spare);
        if (view && view == spare) {
            spare = nullptr;
        }
        if (view) {
            addSubview(view);
        }
        // A missing view is stored as well, so that positions in items_ stay equal to item
        // indexes.
        items_.append(view);
    }
    if (spare) {
        spare->deleteLater();
    }
    // A scroll still running would go on showing positions meant for the old items.
    Animator::stop(this, OffsetProperty);
    // Position 5 with three items left becomes 2. The inner max keeps the upper bound at 0 when
    // there are no items, as std::clamp needs ordered bounds.
    offset_ = std::clamp(offset_, 0.0, std::max(0.0, double(count - 1)));
    showOffset(offset_);
}

View* Carousel::itemViewAtIndex(int index) const {
    return index >= 0 && index < items_.size() ? items_[index].data() : nullptr;
}

int Carousel::clampIndex(double index) const {
    if (items_.isEmpty()) {
        return -1;
    }
    // Rounds to the nearest item, then limits to the ends: 1.5 gives 2, and -0.4 during an
    // overscroll gives 0.
    return std::clamp(int(std::lround(index)), 0, int(items_.size()) - 1);
}

int Carousel::currentItemIndex() const {
    return clampIndex(shownOffset_);
}

void Carousel::scrollToItemAtIndex(int index, bool animated) {
    const int target = clampIndex(index);
    if (target < 0) {
        return;
    }
    offset_ = target;
    if (!animated) {
        Animator::stop(this, OffsetProperty);
        showOffset(offset_);
        return;
    }
    // The callbacks may outlive the carousel, so they hold it weakly and check before use.
    QPointer<Carousel> self(this);
    Animator::animate(
        kCarouselScrollSeconds,
        [&] {
            // Starts from the position on screen, so a scroll begun during another one does not
            // jump.
            Animator::track(this, OffsetProperty, shownOffset_, offset_, [self](const QVariant& v) {
                if (self) {
                    self->showOffset(v.toDouble());
                }
            });
        },
        [self](bool finished) {
            if (self && finished && self->delegate_) {
                self->delegate_->carouselDidEndScrollingAnimation(self);
            }
        },
        AnimationCurve::EaseOut);
}

void Carousel::showOffset(double offset) {
    shownOffset_ = offset;
    placeItems();
}

void Carousel::layoutSubviews() {
    placeItems();
}

void Carousel::placeItems() {
    const double step = itemStep();
    const QPointF middle = bounds().translated(-bounds().topLeft()).center();
    for (int i = 0; i < items_.size(); ++i) {
        if (View* view = items_[i]) {
            // With the middle at 160, a step of 100 and a position of 1.5, item 1 is centred at
            // 110 and item 2 at 210.
            view->setCenter(QPointF(middle.x() + (i - shownOffset_) * step, middle.y()));
        }
    }
}

void Carousel::onPan() {
    const double step = itemStep();
    // The step is a divisor below, so a zero width or spacing ends the gesture here.
    if (items_.isEmpty() || step <= 0) {
        return;
    }
    const double last = double(items_.size() - 1);
    switch (pan_->state()) {
        case GestureRecognizer::State::Began:
            Animator::stop(this, OffsetProperty);
            // Taken from the shown position, not the target, so a strip caught in mid-scroll stays
            // under the finger.
            panStart_ = shownOffset_;
            break;
        case GestureRecognizer::State::Changed: {
            // Dragging left moves forward: from 1, a translation of -100 at a step of 200 gives
            // 1.5. With bounces_ set, the position may pass either end until release.
            double offset = panStart_ - pan_->translationInView(this).x() / step;
            if (!bounces_) {
                offset = std::clamp(offset, 0.0, last);
            }
            offset_ = offset;
            showOffset(offset);
            break;
        }
        case GestureRecognizer::State::Ended:
        case GestureRecognizer::State::Cancelled: {
            // The glide a swipe still has, in items: its speed kept at the deceleration
            // rate, carried further by the scroll speed.
            const double velocity = -pan_->velocityInView(this).x() / step;
            const double glide = velocity * 0.1 * decelerationRate_ * scrollSpeed_;
            double target = std::lround(shownOffset_ + glide);
            // A clear swipe moves on at least one item even if rounding would return to the same
            // one: position 1.1 with a glide of 0.285 rounds to 1 and is raised to 2. The clamp
            // below still holds it at the ends.
            if (std::abs(glide) > 0.15 && target == std::lround(shownOffset_)) {
                target += glide > 0 ? 1 : -1;
            }
            scrollToItemAtIndex(int(std::clamp(target, 0.0, last)), true);
            break;
        }
        default:
            break;
    }
}

void Carousel::onTap(const QPointF& point) {
    // Front to back: the item drawn over its neighbours takes the tap.
    const QList<View*> views = subviews();
    for (auto it = views.crbegin(); it != views.crend(); ++it) {
        // Subviews that are not items give -1 and are skipped. The search ends at the first
        // visible item under the point, so one tap selects at most one.
        const int index = items_.indexOf(QPointer<View>(*it));
        if (index >= 0 && !(*it)->hidden() && (*it)->frame().contains(point)) {
            if (delegate_) {
                delegate_->carouselDidSelectItemAtIndex(this, index);
            }
            return;
        }
    }
}

}  // namespace ui

#pragma once

#include "UI/Views/View.h"

#include "Core/WeakDelegate.h"

#include <QList>
#include <QPointer>

namespace ui {

class Carousel;
class PanGestureRecognizer;

enum class CarouselType { Linear };

// The options a delegate may change; each has the carousel's default. Spacing multiplies
// the item width into the distance between item centres (default 1). Wrap (default 0) is
// asked, but this strip has ends: it never wraps.
enum class CarouselOption { Wrap, Spacing };

class CarouselDataSource {
public:
    virtual ~CarouselDataSource() = default;
    virtual int numberOfItemsInCarousel(Carousel* carousel) = 0;
    // The view of item index; reusingView is a view of an item that left the strip, which
    // may be filled again and returned (or ignored).
    virtual View* carouselViewForItemAtIndex(Carousel* carousel, int index, View* reusingView) = 0;
};

class CarouselDelegate {
public:
    virtual ~CarouselDelegate() = default;
    virtual double carouselValueForOption(Carousel* carousel, CarouselOption option, double value) {
        Q_UNUSED(carousel);
        Q_UNUSED(option);
        return value;
    }
    // 0 takes the width of the first item's view.
    virtual double carouselItemWidth(Carousel* carousel) {
        Q_UNUSED(carousel);
        return 0;
    }
    virtual void carouselDidSelectItemAtIndex(Carousel* carousel, int index) {
        Q_UNUSED(carousel);
        Q_UNUSED(index);
    }
    // After an animated scroll to an item came to rest: a settled swipe, or
    // scrollToItemAtIndex(..., true). A scroll without animation sends none.
    virtual void carouselDidEndScrollingAnimation(Carousel* carousel) { Q_UNUSED(carousel); }
};

// A strip of item views side by side, the current item in the middle; a swipe moves it
// and settles on a whole item, a tap on an item selects it.
class Carousel : public View {
    Q_OBJECT
public:
    explicit Carousel(const QRectF& frame = QRectF());

    CarouselDataSource* dataSource() const { return dataSource_.get(); }
    // A new data source is asked for the items at once; the scroll position stays.
    void setDataSource(CarouselDataSource* dataSource);
    CarouselDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(CarouselDelegate* delegate) { delegate_.reset(delegate); }

    CarouselType type() const { return type_; }
    void setType(CarouselType type) { type_ = type; }
    // How far a swipe carries: the glide is multiplied by the speed.
    double scrollSpeed() const { return scrollSpeed_; }
    void setScrollSpeed(double speed) { scrollSpeed_ = speed; }
    // The share of a swipe's speed kept while it glides (0: stops at once, 1: never slows).
    double decelerationRate() const { return decelerationRate_; }
    void setDecelerationRate(double rate) { decelerationRate_ = rate; }
    bool bounces() const { return bounces_; }
    void setBounces(bool bounces) { bounces_ = bounces; }

    // Asks the data source again for the count and every item's view.
    void reloadData();
    int numberOfItems() const { return int(items_.size()); }
    // The view of item index, or none.
    View* itemViewAtIndex(int index) const;
    // The item in front: the one nearest the middle; -1 with no items.
    int currentItemIndex() const;
    void scrollToItemAtIndex(int index, bool animated);
    // The scroll position in items (0 is item 0 in the middle), as shown now.
    double scrollOffset() const { return shownOffset_; }

    // The defaults behind the options.
    static constexpr double kDefaultSpacing = 1.0;

protected:
    void layoutSubviews() override;

private:
    enum { OffsetProperty = 300 };
    double option(CarouselOption option, double fallback);
    double itemStep();
    void showOffset(double offset);
    void placeItems();
    void onPan();
    void onTap(const QPointF& point);
    int clampIndex(double index) const;

    core::WeakDelegate<CarouselDataSource> dataSource_;
    core::WeakDelegate<CarouselDelegate> delegate_;
    CarouselType type_ = CarouselType::Linear;
    double scrollSpeed_ = 1.0;
    double decelerationRate_ = 0.95;
    bool bounces_ = true;
    QList<QPointer<View>> items_;
    double offset_ = 0;
    double shownOffset_ = 0;
    double panStart_ = 0;
    PanGestureRecognizer* pan_ = nullptr;
};

}  // namespace ui

#pragma once

#include "Base/BaseViewController.h"
#include "Map/AnnotationView.h"
#include "Map/MapView.h"
#include "Order/KRunfinishedList.h"
#include "UI/Controls/Button.h"
#include "UI/Lists/Carousel.h"
#include "UI/Views/ImageView.h"

#include <QList>
#include <QPointer>

// The courier's orders awaiting pick-up as pins on a map, with a strip of their cards over
// it. Card i and pin i are order i: the pin of the card in front carries a bubble with the
// pick-up time, a settled card moves the map to its pin, a tapped pin brings its card to
// the front, and a tapped card opens that order's detail. An order whose pick-up the service
// takes, or whose sender cancels it, leaves the map: at once while it shows, before it shows
// again otherwise.
class KRUnfinishedMapController : public BaseViewController,
                                  public map::MapViewDelegate,
                                  public ui::CarouselDataSource,
                                  public ui::CarouselDelegate {
    Q_OBJECT
public:
    ~KRUnfinishedMapController() override;

    // The orders awaiting pick-up, in the list's order; given before the push.
    void setUnGetOrders(const QList<KRunfinishedList>& orders);
    const QList<KRunfinishedList>& unGetOrders() const { return unGetOrders_; }

    // Made on first use.
    map::MapView* mapView();
    ui::Carousel* carousel();
    ui::ImageView* backImageView();
    // Made when the screen first shows.
    ui::Button* backCenterButton() const { return backCenterButton_; }

    qint64 currentSelectedAnnotationIndex() const { return currentSelectedAnnotationIndex_; }
    bool isFirstLaunch() const { return isFirstLaunch_; }
    map::AnnotationView* userLocationAnnotationView() const { return userLocationAnnotationView_; }

    // "HH:mm" in the device's time zone of a milliseconds text.
    static QString setUpTime(const QString& milliseconds);
    void backCenterButtonClick();

    map::AnnotationView* mapViewViewForAnnotation(map::MapView* mapView,
                                                  map::Annotation* annotation) override;
    std::optional<map::OverlayRenderer> mapViewRendererForOverlay(map::MapView* mapView,
                                                                  map::Overlay* overlay) override;
    void mapViewDidSelectAnnotationView(map::MapView* mapView, map::AnnotationView* view) override;
    void mapViewDidUpdateUserLocation(map::MapView* mapView, map::UserLocation* userLocation,
                                      bool updatingLocation) override;

    int numberOfItemsInCarousel(ui::Carousel* carousel) override;
    ui::View* carouselViewForItemAtIndex(ui::Carousel* carousel, int index,
                                         ui::View* reusingView) override;
    double carouselValueForOption(ui::Carousel* carousel, ui::CarouselOption option,
                                  double value) override;
    double carouselItemWidth(ui::Carousel* carousel) override;
    void carouselDidSelectItemAtIndex(ui::Carousel* carousel, int index) override;
    void carouselDidEndScrollingAnimation(ui::Carousel* carousel) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void onClickLeftItem() override;

private:
    void addUserAnnotation();
    // Takes the bubble off every order pin but the one given, centres the map on that one
    // (animated) and shows its bubble on top of the others.
    void showBubbleOn(map::Annotation* pin);
    // Takes off the orders picked up or cancelled since they were given; the card in front
    // stays in front, and one taken off gives its place to the next (or the last).
    void dropOrdersTaken();

    QList<KRunfinishedList> unGetOrders_;
    QPointer<map::MapView> mapView_;
    QPointer<ui::Carousel> carousel_;
    QPointer<ui::ImageView> backImageView_;
    QPointer<ui::Button> backCenterButton_;
    qint64 currentSelectedAnnotationIndex_ = 0;
    bool isFirstLaunch_ = false;
    // From viewWillAppear to viewWillDisappear: the map and the strip ask this screen for
    // their pins and cards.
    bool showing_ = false;
    QPointer<map::AnnotationView> userLocationAnnotationView_;
};

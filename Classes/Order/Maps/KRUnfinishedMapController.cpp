/*
 * Shows the orders on a map and as a strip of cards, and keeps the two in step. One list feeds
 * both: pins and cards are made in its order, so one index names an order, its card and its pin.
 * When the strip comes to rest, the matching pin is centred and given the bubble; a tap on a pin
 * moves the strip to its card, and a tap on a card opens the order's detail. Orders picked up or
 * ended are dropped while the screen shows, or as it next appears. Map and strip have this
 * controller as their delegate only between appearing and disappearing, apart from when they are
 * first made.
 */
#include "KRUnfinishedMapController.h"

#include "Base/CustomStringUtils.h"
#include "Base/KRLastingCall.h"
#include "Base/Utils/DateFormatter.h"
#include "Base/Utils/KRValue.h"
#include "Map/PinAnnotationView.h"
#include "Order/Detail/KRUnfinishedDetailController.h"
#include "Order/KROrderChanges.h"
#include "Order/KRPickUp.h"
#include "Order/Maps/KRAnnotationView.h"
#include "Order/Maps/KRMapPointAnnotation.h"
#include "Order/Maps/KRUnfinishMapView.h"
#include "UI/Controllers/NavigationController.h"
#include "UI/Controls/Button.h"
#include "UI/Views/Image.h"
#include "UI/Views/ImageView.h"
#include "UI/Views/Screen.h"

#include <QDateTime>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace krunfinishedmapcontroller {

// Pins and the courier's mark use separate identifiers because their views are of different
// classes.
const QString kPinIdentifier = QStringLiteral("mapPointAnnotationView");
const QString kUserIdentifier = QStringLiteral("userLocationStyleReuseIdentifier");
constexpr double kHeadingTurnSeconds = 0.25;

}  // namespace krunfinishedmapcontroller

KRUnfinishedMapController::~KRUnfinishedMapController() {
    // Made by setUnGetOrders before the view: without a view to hold them, they are ours.
    for (ui::View* made :
         {static_cast<ui::View*>(mapView_.data()), static_cast<ui::View*>(carousel_.data()),
          static_cast<ui::View*>(backImageView_.data())}) {
        // A part that was added to a view has a superview and is left to the view tree; deleting
        // it here as well would free it twice.
        if (made && !made->superview()) {
            delete made;
        }
    }
}

// Made on first use and sized from the screen, not from this controller's view, so orders can be
// given before the view has loaded.
map::MapView* KRUnfinishedMapController::mapView() {
    if (!mapView_) {
        const QRectF screen = ui::Screen::bounds();
        mapView_ = new map::MapView(QRectF(0, 64, screen.width(), screen.height() - 64));
        mapView_->setDelegate(this);
        map::MapOptions options;
        options.showsLabels = true;
        options.skyModelEnabled = false;
        options.showsCompass = false;
        options.showsScale = false;
        options.rotateEnabled = false;
        options.cameraDegree = 5.0;
        options.rotateCameraEnabled = false;
        options.customizeUserLocationAccuracyCircle = true;
        mapView_->setOptions(options);
        mapView_->setShowsUserLocation(true);
        mapView_->setUserTrackingMode(map::UserTrackingMode::Follow, false);
    }
    return mapView_;
}

// Calling this makes the strip when there is none. Code that must not bring one into being, such
// as the appear and disappear steps, tests the member instead.
ui::Carousel* KRUnfinishedMapController::carousel() {
    if (!carousel_) {
        carousel_ = new ui::Carousel(QRectF(0, 69, ui::Screen::width(), 158));
        carousel_->setType(ui::CarouselType::Linear);
        carousel_->setScrollSpeed(2.0);
        carousel_->setDecelerationRate(0.1);
        carousel_->setBounces(false);
        carousel_->setBackgroundColor(Qt::transparent);
        carousel_->setDataSource(this);
        carousel_->setDelegate(this);
    }
    return carousel_;
}

ui::ImageView* KRUnfinishedMapController::backImageView() {
    if (!backImageView_) {
        backImageView_ = new ui::ImageView(QRectF(0, 64, ui::Screen::width(), 190));
        backImageView_->setImage(ui::Image::named(QStringLiteral("order_map_background")));
    }
    return backImageView_;
}

void KRUnfinishedMapController::setUnGetOrders(const QList<KRunfinishedList>& orders) {
    // The list is replaced before the reload, because the strip reads its count and cards from it.
    // The pins are then rebuilt from the same list, which keeps their indexes equal.
    unGetOrders_ = orders;
    backImageView()->setHidden(orders.isEmpty());
    carousel()->reloadData();
    mapView()->removeAnnotations(mapView()->annotations());
    addUserAnnotation();
}

QString KRUnfinishedMapController::setUpTime(const QString& milliseconds) {
    // The text holds milliseconds and the date wants seconds: "3600000" becomes 3600, which reads
    // 01:00 on a device set to UTC and 09:00 on one at UTC+8.
    const qint64 seconds = KRValue::integerOfDouble(KRValue::doubleValue(milliseconds) / 1000);
    return DateFormatter(QStringLiteral("HH:mm"), DateFormatter::deviceTimeZone())
        .stringFromDate(QDateTime::fromSecsSinceEpoch(seconds));
}

void KRUnfinishedMapController::addUserAnnotation() {
    QList<map::Annotation*> pins;
    for (const KRunfinishedList& order : std::as_const(unGetOrders_)) {
        MapResult result;
        // Written as text with six decimals, as 116.5 becomes "116.500000"; setting the result on
        // the pin parses it back into the coordinate.
        result.lng = QString::asprintf("%f", double(order.sLon));
        result.lat = QString::asprintf("%f", double(order.sLat));
        auto* pin = new KRMapPointAnnotation;
        // An order with no time keeps an empty title, and a blank title later draws a bubble that
        // shows nothing.
        if (!CustomStringUtils::isBlankString(order.time)) {
            result.title = setUpTime(order.time);
            pin->setTitle(result.title);
        }
        pin->setResult(result);
        // Appended for each order without skipping one, since a gap would shift later pins away
        // from their cards.
        pins.append(pin);
    }
    mapView()->removeAnnotations(mapView()->annotations());
    mapView()->addAnnotations(pins);
}

// Removes orders that were picked up or have ended and keeps the strip at the same order where it
// can. With A, B, C, D and C in front, losing B leaves A, C, D and index 1, still C. If C goes
// too, index 1 is D, the next one left.
void KRUnfinishedMapController::dropOrdersTaken() {
    // A negative index, should the strip have no current item, counts as the first.
    const int front = std::max(0, carousel()->currentItemIndex());
    QList<KRunfinishedList> kept;
    int next = 0;
    for (qsizetype i = 0; i < unGetOrders_.size(); ++i) {
        const QString& orderId = unGetOrders_[i].orderId;
        if (KRPickUp::isPickedUp(orderId) || KROrderChanges::hasEnded(orderId)) {
            continue;
        }
        // Counts the kept orders that stood before the front one; that count is the front order's
        // new index.
        next += i < front ? 1 : 0;
        kept.append(unGetOrders_[i]);
    }
    // Nothing was dropped, so pins and cards are not rebuilt and the strip does not move.
    if (kept.size() == unGetOrders_.size()) {
        return;
    }
    // Held within the kept list: if the last card was in front and went, the new last one takes
    // over, and an empty list gives 0. It is set before the rebuild because new pin views read it
    // to decide which one carries the bubble.
    currentSelectedAnnotationIndex_ = std::max(0, std::min(next, int(kept.size()) - 1));
    setUnGetOrders(kept);
    carousel()->scrollToItemAtIndex(int(currentSelectedAnnotationIndex_), false);
}

void KRUnfinishedMapController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    view()->addSubview(mapView());
    view()->addSubview(backImageView());
    view()->addSubview(carousel());
    // Each call puts its view beneath everything else, so the last one sent lies lowest: map, then
    // backdrop, then strip, with the bar over them all.
    view()->sendSubviewToBack(carousel());
    view()->sendSubviewToBack(backImageView());
    view()->sendSubviewToBack(mapView());
    adaptNavBarWithBgTag(2, QStringLiteral("待揽件订单"), {});
    const ui::Image back = ui::Image::named(QStringLiteral("home_back"));
    adaptLeftItemWithNormalImage(back, back);
    view()->setClipsToBounds(true);
    // Covered, the map has no delegate to make the pins with: what went meanwhile goes as the
    // screen shows again.
    KRLastingCall::observeAnswers(KRPickUp::kKind, this, [this] {
        if (showing_) {
            dropOrdersTaken();
        }
    });
    // Which order changed, and how, is not looked at here; the sweep checks the whole list itself.
    KROrderChanges::observe(this, [this](const QString&, KROrderChanges::Change) {
        if (showing_) {
            dropOrdersTaken();
        }
    });
}

void KRUnfinishedMapController::viewWillAppear(bool animated) {
    BaseViewController::viewWillAppear(animated);
    // Delegates and data source come back before the sweep below, which may rebuild pins and cards
    // and needs them to answer.
    mapView()->setDelegate(this);
    if (carousel_) {
        carousel_->setDelegate(this);
        carousel_->setDataSource(this);
    }
    showing_ = true;
    dropOrdersTaken();
}

void KRUnfinishedMapController::viewDidAppear(bool animated) {
    BaseViewController::viewDidAppear(animated);
    // The screen can appear many times, but the button is added once. At 54 high and 57 from the
    // bottom, it leaves 3 points beneath it.
    if (!backCenterButton_) {
        backCenterButton_ = new ui::Button(QRectF(4, view()->bounds().height() - 57, 54, 54));
        // The picture is drawn at the button's own size, so it fills it whole.
        backCenterButton_->setImage(ui::Image::named(QStringLiteral("order_gps")));
        backCenterButton_->addAction(ui::ControlEvent::TouchUpInside, this,
                                     [this] { backCenterButtonClick(); });
        view()->addSubview(backCenterButton_);
    }
}

void KRUnfinishedMapController::viewWillDisappear(bool animated) {
    BaseViewController::viewWillDisappear(animated);
    // From here on, answers and order changes no longer touch the list; the next appearance
    // catches up with them.
    showing_ = false;
    if (mapView_) {
        mapView_->setDelegate(nullptr);
    }
    if (carousel_) {
        carousel_->setDelegate(nullptr);
        carousel_->setDataSource(nullptr);
    }
}

void KRUnfinishedMapController::onClickLeftItem() {
    BaseViewController::onClickLeftItem();
    if (carousel_) {
        carousel_->removeFromSuperview();
        // Deleted later rather than at once, so calls still running on the strip can finish. With
        // the member emptied, the disappear step that follows skips it.
        carousel_->deleteLater();
        carousel_ = nullptr;
    }
}

void KRUnfinishedMapController::backCenterButtonClick() {
    // Before the first fix there is no position to go back to.
    if (const std::optional<loc::Coordinate> at = mapView()->userLocation()->location()) {
        mapView()->setCenterCoordinate(*at, true);
    }
}

map::AnnotationView* KRUnfinishedMapController::mapViewViewForAnnotation(
    map::MapView* mapView, map::Annotation* annotation) {
    // The courier's own mark is told apart first; its view is kept so that heading updates can
    // turn it.
    if (annotation == mapView->userLocation()) {
        map::AnnotationView* mark =
            mapView->dequeueReusableAnnotationView(krunfinishedmapcontroller::kUserIdentifier);
        if (!mark) {
            mark =
                new map::PinAnnotationView(annotation, krunfinishedmapcontroller::kUserIdentifier);
        }
        mark->setImage(ui::Image::named(QStringLiteral("home_user_custom_location")));
        userLocationAnnotationView_ = mark;
        return mark;
    }
    if (!qobject_cast<KRMapPointAnnotation*>(annotation)) {
        return nullptr;
    }
    auto* pin = qobject_cast<KRAnnotationView*>(
        mapView->dequeueReusableAnnotationView(krunfinishedmapcontroller::kPinIdentifier));
    // The cast gives null both when no view is waiting for reuse and when the one offered is of
    // another class; either way a new one is made.
    if (!pin) {
        pin = new KRAnnotationView(annotation, krunfinishedmapcontroller::kPinIdentifier);
    }
    pin->setImage(ui::Image::named(QStringLiteral("home_location_green")));
    pin->setCenterOffset(QPointF(0, 0));
    pin->setCanShowCallout(false);
    const QList<map::Annotation*> pins = mapView->annotations();
    // A reused view may still carry the bubble of its former pin, so it is taken off before the
    // current index decides whether this pin gets one.
    pin->removeExpressDistancePaoPao();
    if (currentSelectedAnnotationIndex_ >= 0 && currentSelectedAnnotationIndex_ < pins.size() &&
        pins[currentSelectedAnnotationIndex_] == annotation) {
        pin->addExpressDistanceViewWithMeters(annotation->title());
    }
    if (ui::View* above = pin->superview()) {
        above->bringSubviewToFront(pin);
    }
    return pin;
}

std::optional<map::OverlayRenderer> KRUnfinishedMapController::mapViewRendererForOverlay(
    map::MapView* mapView, map::Overlay* overlay) {
    if (overlay == mapView->userLocation()->accuracyCircle()) {
        // The courier's mark shows no circle.
        return map::OverlayRenderer{0, QColor(Qt::transparent), QColor(Qt::transparent)};
    }
    return std::nullopt;
}

// Leaves the bubble on one pin only: the others lose theirs, the map centres on this one, and its
// bubble is drawn afresh from its title and brought to the front. A pin that has no view at the
// moment is passed over, as the cast gives null.
void KRUnfinishedMapController::showBubbleOn(map::Annotation* pin) {
    for (map::Annotation* other : mapView()->annotations()) {
        if (other != pin && qobject_cast<KRMapPointAnnotation*>(other)) {
            if (auto* view = qobject_cast<KRAnnotationView*>(mapView()->viewForAnnotation(other))) {
                view->removeExpressDistancePaoPao();
            }
        }
    }
    mapView()->setCenterCoordinate(pin->coordinate(), true);
    if (auto* view = qobject_cast<KRAnnotationView*>(mapView()->viewForAnnotation(pin))) {
        view->removeExpressDistancePaoPao();
        view->addExpressDistanceViewWithMeters(pin->title());
        if (ui::View* above = view->superview()) {
            above->bringSubviewToFront(view);
        }
    }
}

void KRUnfinishedMapController::mapViewDidSelectAnnotationView(map::MapView* mapView,
                                                               map::AnnotationView* view) {
    map::Annotation* pin = view->annotation();
    // Taps on other annotations, such as the courier's mark, have no card to go to.
    if (!qobject_cast<KRMapPointAnnotation*>(pin)) {
        return;
    }
    const qsizetype found = mapView->annotations().indexOf(pin);
    // The pin's place among the annotations is its card's index; a pin that is not found falls
    // back to the first card.
    const int index = found < 0 ? 0 : int(found);
    view->setSelected(true, true);
    carousel()->scrollToItemAtIndex(index, false);
    showBubbleOn(pin);
}

void KRUnfinishedMapController::mapViewDidUpdateUserLocation(map::MapView* mapView,
                                                             map::UserLocation* userLocation,
                                                             bool updatingLocation) {
    // Without a new position, the update is about the heading alone, and the map's centre stays
    // untouched.
    if (!updatingLocation) {
        const std::optional<double> heading = userLocation->heading();
        QPointer<map::AnnotationView> mark = userLocationAnnotationView_;
        if (!heading || !mark) {
            return;
        }
        // Absolute: each heading turns the mark from north, not from where it stood.
        const double radians = *heading / 180.0 * std::numbers::pi;
        ui::View::animate(krunfinishedmapcontroller::kHeadingTurnSeconds,
                          [&] { mark->setTransform(QTransform().rotateRadians(radians)); });
        return;
    }
    // Only the first known position centres the map. The flag turns true with it, so later fixes
    // do not pull the map away from the pin being looked at.
    if (!isFirstLaunch_ && userLocation->location()) {
        mapView->setCenterCoordinate(*userLocation->location(), false);
        isFirstLaunch_ = true;
    }
}

int KRUnfinishedMapController::numberOfItemsInCarousel(ui::Carousel* carousel) {
    Q_UNUSED(carousel);
    return int(unGetOrders_.size());
}

ui::View* KRUnfinishedMapController::carouselViewForItemAtIndex(ui::Carousel* carousel, int index,
                                                                ui::View* reusingView) {
    Q_UNUSED(carousel);
    Q_UNUSED(reusingView);  // each card is made anew
    auto* card = new KRUnfinishMapView(QRectF(0, 0, ui::Screen::width() - 16, 130));
    card->setBackgroundColor(Qt::white);
    card->setCornerRadius(5);
    card->setClipsToBounds(true);
    // An index outside the list gives a card without an order's texts instead of reading past the
    // end.
    if (index >= 0 && index < unGetOrders_.size()) {
        card->setModel(unGetOrders_[index]);
    }
    return card;
}

double KRUnfinishedMapController::carouselValueForOption(ui::Carousel* carousel,
                                                         ui::CarouselOption option, double value) {
    Q_UNUSED(carousel);
    switch (option) {
        case ui::CarouselOption::Wrap:
            // Zero turns wrapping off, so the strip ends at the first and last order.
            return 0;
        case ui::CarouselOption::Spacing:
            // Widens the distance between cards by a twentieth: a value of 1 becomes 1.05. Options
            // not named here keep the value passed in.
            return double(float(value) * 1.05f);
    }
    return value;
}

double KRUnfinishedMapController::carouselItemWidth(ui::Carousel* carousel) {
    Q_UNUSED(carousel);
    // The same width the cards are made with; change both together.
    return ui::Screen::width() - 16;
}

void KRUnfinishedMapController::carouselDidSelectItemAtIndex(ui::Carousel* carousel, int index) {
    Q_UNUSED(carousel);
    if (index < 0 || index >= unGetOrders_.size()) {
        return;
    }
    auto* detail = new KRUnfinishedDetailController;
    // The order's id is set before the push, so the detail screen has it by the time its view
    // loads.
    detail->setOrderId(unGetOrders_[index].orderId);
    if (ui::NavigationController* nav = navigationController()) {
        nav->pushViewController(detail, true);
    } else {
        // With no navigation controller nothing takes the new screen over, so it is freed here.
        delete detail;
    }
}

void KRUnfinishedMapController::carouselDidEndScrollingAnimation(ui::Carousel* carousel) {
    const QList<map::Annotation*> pins = mapView()->annotations();
    const int index = carousel->currentItemIndex();
    // As unsigned, an index of -1 becomes a huge number, so this one comparison turns away
    // negative indexes as well as those past the end.
    if (pins.isEmpty() || unsigned(index) >= unsigned(pins.size())) {
        return;
    }
    // Recorded before the bubble is shown, so a pin view made while the map moves already finds
    // itself the chosen one.
    currentSelectedAnnotationIndex_ = index;
    showBubbleOn(pins[index]);
}

/*
 * Tests the map projection, the map view with its pins and user location, walking route requests,
 * and an item strip placed below the map. The projection is checked on its own; the other tests
 * share a fixture that puts a 300 by 300 map in a window and keeps time on a manual clock. Input
 * goes in through the shared location source, scripted route answers or simulated touches, and
 * recorder objects set as delegates write down what comes back. Animated moves and deferred
 * answers need a clock step, so the order of calls and clock steps is part of each expectation.
 */
#include "Clock/ManualClock.h"
#include "Location/Source.h"
#include "Map/AnnotationView.h"
#include "Map/MapView.h"
#include "Map/PointAnnotation.h"
#include "Map/Projection.h"
#include "Map/WalkRouteManager.h"
#include "UI/Lists/Carousel.h"
#include "UI/Views/Window.h"
#include "UiSupport.h"

#include <gtest/gtest.h>
#include <cmath>
#include <memory>
#include <numbers>

namespace maptest {

using map::Coordinate;

TEST(MapProjection, PlacesKnownCoordinatesAndMeasuresGroundDistance) {
    // The world is 268435456 map points wide, so longitude 0 lies at half of that, 134217728. y
    // grows southward: the equator is at the middle and latitude 85.0511287798 comes out at about
    // 0.
    const map::MapPoint origin = map::mapPointForCoordinate({0, 0});
    EXPECT_DOUBLE_EQ(origin.x, 134217728.0);
    EXPECT_NEAR(origin.y, 134217728.0, 1e-6);
    const map::MapPoint corner = map::mapPointForCoordinate({85.0511287798, 180});
    EXPECT_DOUBLE_EQ(corner.x, 268435456.0);
    EXPECT_NEAR(corner.y, 0, 1);

    // One degree along a meridian is R·π/180 wherever it lies, though the projection
    // stretches it more the farther north it is.
    struct Case {
        Coordinate a, b;
        double metres;
    };
    // From latitude 60 to 61 the projected points lie about twice as far apart as from 0 to 1, yet
    // both pairs must give 6378137 · π / 180 = 111319.4908 metres. A plain difference of map
    // points would fail here.
    const Case cases[] = {
        {{0, 10}, {1, 10}, 111319.4908},
        {{60, 10}, {61, 10}, 111319.4908},
        {{30, 120}, {30, 120}, 0},
        // A quarter of the equator.
        {{0, 0}, {0, 90}, 6378137.0 * std::numbers::pi / 2},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(map::metersBetweenMapPoints(map::mapPointForCoordinate(c.a),
                                                map::mapPointForCoordinate(c.b)),
                    c.metres, 0.01)
            << c.a.latitude << " to " << c.b.latitude;
    }
}

// What the map asked and told, with pins whose views the test gives.
class MapRecorder : public QObject, public map::MapViewDelegate {
public:
    map::AnnotationView* mapViewViewForAnnotation(map::MapView* mapView,
                                                  map::Annotation* annotation) override {
        // Returning null leaves the user location to the map, which still shows a view of its own
        // for it. Leaving before the counter keeps asked a count of pins alone.
        if (annotation == mapView->userLocation()) {
            return nullptr;
        }
        ++asked;
        // The queue comes first and a new view is made only when it is empty. A reused view is
        // handed back without setting its annotation, so the map has to bind it to the new pin.
        map::AnnotationView* view = mapView->dequeueReusableAnnotationView("pin");
        if (view) {
            ++reused;
        } else {
            view = new map::AnnotationView(annotation, "pin");
        }
        return view;
    }
    void mapViewDidSelectAnnotationView(map::MapView*, map::AnnotationView* view) override {
        selected << view->annotation();
    }
    void mapViewDidUpdateUserLocation(map::MapView*, map::UserLocation* user,
                                      bool updatingLocation) override {
        // The heading is read only in the second branch, so a position that arrives before any
        // heading does not dereference an empty value.
        updates << (updatingLocation ? QStringLiteral("location")
                                     : QStringLiteral("heading %1").arg(*user->heading()));
    }
    int asked = 0;
    int reused = 0;
    QList<map::Annotation*> selected;
    QStringList updates;
};

class MapViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The location source is shared by the whole process, so a fix left by an earlier test
        // would otherwise reach this map.
        loc::Source::shared().reset();
        window->makeKeyAndVisible();
        mapView = new map::MapView(QRectF(0, 0, 300, 300));
        mapView->setDelegate(&recorder);
        window->addSubview(mapView);
        mapView->setCenterCoordinate(kCentre, false);
    }
    void TearDown() override {
        // The window goes first, while the recorder and the manual clock are still alive; the
        // pending deletes are then run before the shared source and the route scripts are cleared.
        window.reset();
        krtest::flushDeletes();
        loc::Source::shared().reset();
        map::WalkRouteManager::resetScripts();
    }
    // Makes a pin that is on no map yet; the test adds it itself.
    map::PointAnnotation* pin(const Coordinate& at) {
        auto* p = new map::PointAnnotation;
        p->setCoordinate(at);
        return p;
    }

    static constexpr Coordinate kCentre{30, 120};
    // Declared ahead of the window so that it is in place before any view is built and outlives
    // them all.
    clk::ManualClockScope clock;
    MapRecorder recorder;
    std::unique_ptr<ui::Window> window = std::make_unique<ui::Window>();
    map::MapView* mapView = nullptr;
};

TEST_F(MapViewTest, HoldsOnlyWhatWasAddedInOrderAndReusesViewsOfPinsThatLeave) {
    // The user location is switched on to show that it stays out of both the annotation list and
    // the recorder's count.
    mapView->setShowsUserLocation(true);
    loc::Source::shared().feed({{30.0001, 120.0001}, 10, 0});
    auto* a = pin({30.0002, 120});
    auto* b = pin({30, 120.0002});
    auto* far = pin({31, 121});
    mapView->addAnnotations({a, b, far});
    ASSERT_EQ(mapView->annotations(), (QList<map::Annotation*>{a, b, far}));
    EXPECT_NE(mapView->viewForAnnotation(a), nullptr);
    EXPECT_NE(mapView->viewForAnnotation(b), nullptr);
    EXPECT_EQ(mapView->viewForAnnotation(far), nullptr) << "off the map: no view";
    // Two requests: a and b. The far pin is outside the visible area and is not asked about until
    // it comes into view.
    EXPECT_EQ(recorder.asked, 2);
    EXPECT_NE(mapView->viewForAnnotation(mapView->userLocation()), nullptr);

    // Off to the far pin: the near ones' views go to the queue, and the far one takes one.
    mapView->setCenterCoordinate({31, 121}, false);
    EXPECT_EQ(mapView->viewForAnnotation(a), nullptr);
    ASSERT_NE(mapView->viewForAnnotation(far), nullptr);
    // Two views, those of a and b, were free and one pin came into view, so exactly one is taken
    // from the queue.
    EXPECT_EQ(recorder.reused, 1);
    EXPECT_EQ(mapView->viewForAnnotation(far)->annotation(), far);

    // By now a has no view on the map; removing it must still take it out of the list and leave
    // the order of the others.
    mapView->removeAnnotations({a});
    EXPECT_EQ(mapView->annotations(), (QList<map::Annotation*>{b, far}));
    mapView->removeAnnotations(mapView->annotations());
    EXPECT_TRUE(mapView->annotations().isEmpty());
}

TEST_F(MapViewTest, AnimatedCentreArrivesOnTheClockAndPinsFollow) {
    auto* p = pin({30.001, 120.001});
    mapView->addAnnotation(p);
    // Taken before the move, to tell the shown position from the position the map is heading for.
    const QPointF before = mapView->pointForCoordinate(p->coordinate());

    mapView->setCenterCoordinate(p->coordinate(), true);
    // The centre reads as the target as soon as the animation is asked for, while
    // pointForCoordinate follows what is on the screen until the clock moves.
    EXPECT_NEAR(mapView->centerCoordinate().latitude, 30.001, 1e-9);
    EXPECT_TRUE(mapView->isMoving());
    EXPECT_EQ(mapView->pointForCoordinate(p->coordinate()), before) << "nothing shown moved yet";
    clock->advance(1000);
    EXPECT_FALSE(mapView->isMoving());
    const QPointF after = mapView->pointForCoordinate(p->coordinate());
    // The pin is now the centre, and half of the 300 point side is 150.
    EXPECT_NEAR(after.x(), 150, 1e-6);
    EXPECT_NEAR(after.y(), 150, 1e-6);
    ASSERT_NE(mapView->viewForAnnotation(p), nullptr);
    EXPECT_EQ(mapView->viewForAnnotation(p)->frame().center(), QPointF(150, 150));

    // Without animation the new centre holds at once, with no clock step in between.
    mapView->setCenterCoordinate(kCentre, false);
    EXPECT_FALSE(mapView->isMoving());
    EXPECT_NEAR(mapView->pointForCoordinate(kCentre).x(), 150, 1e-6);
}

TEST_F(MapViewTest, RegionThatFitsKeepsTheCentreAndWidensToTheViewsShape) {
    struct Case {
        const char* name;
        map::CoordinateSpan asked;
    };
    // The view is square and lies at latitude 30, so the spans must stand as 0.866 to 1. Asking
    // for 0.05 by 0.5 keeps the longitude and widens the latitude to about 0.433; asking for 0.5
    // by 0.05 keeps the latitude and widens the longitude to about 0.577.
    const Case cases[] = {
        {"wider than the square view", {0.05, 0.5}},
        {"taller than the square view", {0.5, 0.05}},
        {"one point", {0, 0}},
    };
    for (const Case& c : cases) {
        const map::CoordinateRegion fitted = mapView->regionThatFits({kCentre, c.asked});
        EXPECT_NEAR(fitted.center.latitude, 30, 1e-9) << c.name;
        EXPECT_NEAR(fitted.center.longitude, 120, 1e-9) << c.name;
        EXPECT_GE(fitted.span.latitudeDelta, c.asked.latitudeDelta - 1e-12) << c.name;
        EXPECT_GE(fitted.span.longitudeDelta, c.asked.longitudeDelta - 1e-12) << c.name;
        // A single point has no size of its own, so the fit must supply a positive span; otherwise
        // the ratio below would be 0 / 0.
        EXPECT_GT(fitted.span.latitudeDelta, 0) << c.name;
        // A square of ground on a square view: the spans stand as 1 to cos(latitude).
        EXPECT_NEAR(fitted.span.latitudeDelta / fitted.span.longitudeDelta,
                    std::cos(30 * std::numbers::pi / 180), 0.01)
            << c.name;
        // The fitted region must be the very one the map takes when it is set, so callers can work
        // out the result beforehand.
        mapView->setRegion({kCentre, c.asked}, false);
        EXPECT_NEAR(mapView->region().span.longitudeDelta, fitted.span.longitudeDelta, 1e-12)
            << c.name;
    }
    // The longer side is kept as asked.
    EXPECT_NEAR(mapView->regionThatFits({kCentre, {0.05, 0.5}}).span.longitudeDelta, 0.5, 1e-9);
    // Latitude is not linear in the projection's y, and the tolerance here is wider than for
    // longitude.
    EXPECT_NEAR(mapView->regionThatFits({kCentre, {0.5, 0.05}}).span.latitudeDelta, 0.5, 1e-5);
}

TEST_F(MapViewTest, CourierPositionAndHeadingReachTheDelegateAndFollowingCentres) {
    mapView->setShowsUserLocation(true);
    mapView->setUserTrackingMode(map::UserTrackingMode::Follow, false);
    loc::Source::shared().feed({{30.01, 120.02}, 0, 0});  // no valid position
    EXPECT_TRUE(recorder.updates.isEmpty());
    // The same place with an accuracy of 8 instead of 0 now counts as a fix, and it is reported
    // inside the feed call without a clock step.
    loc::Source::shared().feed({{30.01, 120.02}, 8, 0});
    loc::Source::shared().feedHeading(90);
    EXPECT_EQ(recorder.updates, (QStringList{"location", "heading 90"}));
    ASSERT_TRUE(mapView->userLocation()->location());
    EXPECT_NEAR(mapView->centerCoordinate().longitude, 120.02, 1e-9);
    // Following moves the centre without animation here, so the map is already at rest.
    EXPECT_FALSE(mapView->isMoving());
    EXPECT_FALSE(mapView->annotations().contains(mapView->userLocation()));

    // A fix known before the map shows the courier arrives on the next turn.
    auto* second = new map::MapView(QRectF(0, 0, 100, 100));
    window->addSubview(second);
    MapRecorder late;
    second->setDelegate(&late);
    second->setShowsUserLocation(true);
    // Switching the location on does not call the delegate from inside the call, even though a fix
    // is already there.
    EXPECT_TRUE(late.updates.isEmpty());
    clock->runDue();
    EXPECT_EQ(late.updates, QStringList{"location"});
}

TEST_F(MapViewTest, TappedPinViewIsSelectedAndReported) {
    auto* a = pin({30.005, 120});
    auto* b = pin({30, 120.005});
    mapView->addAnnotations({a, b});
    map::AnnotationView* viewB = mapView->viewForAnnotation(b);
    map::AnnotationView* viewA = mapView->viewForAnnotation(a);
    // The image paints nothing but has a size of 20 by 20.
    viewA->setImage(ui::Image::drawn(QSizeF(20, 20), 1, [](QPainter&) {}));
    viewB->setImage(ui::Image::drawn(QSizeF(20, 20), 1, [](QPainter&) {}));
    // Converting to a null view gives window coordinates, which is what the tap on the window
    // takes. The pins are tapped in the opposite order to the one they were added in, so the
    // recorded order can come only from the taps.
    krtest::tap(window.get(), viewB->convertRect(viewB->bounds(), nullptr).center());
    krtest::tap(window.get(), viewA->convertRect(viewA->bounds(), nullptr).center());
    EXPECT_EQ(recorder.selected, (QList<map::Annotation*>{b, a}));
    EXPECT_TRUE(viewA->isSelected());
    // Selection is single: tapping a takes it away from b.
    EXPECT_FALSE(viewB->isSelected());
}

// What a route request came to.
class RouteRecorder : public QObject, public map::WalkRouteManagerDelegate {
public:
    void walkManagerOnCalculateRouteSuccess(map::WalkRouteManager* manager) override {
        // A success without a route is written as an empty one, so "route 0" stands for both.
        const map::NaviRoute route = manager->naviRoute().value_or(map::NaviRoute{});
        told << QStringLiteral("route %1").arg(route.coordinates.size());
        last = route;
    }
    void walkManagerOnCalculateRouteFailure(map::WalkRouteManager*, int error) override {
        told << QStringLiteral("failed %1").arg(error);
    }
    QStringList told;
    map::NaviRoute last;
};

TEST_F(MapViewTest, WalkRouteRequestsAreAcceptedOrRefusedThenAnswerOnTheMainLoop) {
    using Outcome = map::WalkRouteManager::Outcome;
    const map::NaviPoint start{30, 120};
    const map::NaviPoint end{30.002, 120.003};
    struct Case {
        const char* name;
        map::WalkRouteManager::Script script;
        QList<map::NaviPoint> from;
        bool accepted;
        QStringList told;
    };
    // A refused request returns false and never calls the delegate. An accepted one returns true
    // and answers later: the given script of two coordinates comes back as "route 2", and an empty
    // plan is still a success.
    const Case cases[] = {
        {"refused", {Outcome::Refused, {}}, {start}, false, {}},
        {"no start point", {Outcome::Planned, {}}, {}, false, {}},
        {"failed", {Outcome::Failed, {}}, {start}, true, {"failed 4"}},
        {"empty", {Outcome::Empty, {}}, {start}, true, {"route 0"}},
        {"given", {Outcome::Given, {{1, 2}, {3, 4}}}, {start}, true, {"route 2"}},
    };
    for (const Case& c : cases) {
        map::WalkRouteManager manager;
        RouteRecorder recorder;
        manager.setDelegate(&recorder);
        // Scripts belong to the class, not to one manager, so they are cleared after each case to
        // keep them from the next one and from the unscripted request below.
        map::WalkRouteManager::script({c.script});
        EXPECT_EQ(manager.calculateWalkRoute(c.from, {end}), c.accepted) << c.name;
        EXPECT_TRUE(recorder.told.isEmpty()) << c.name << ": answered before the main loop";
        clock->runDue();
        EXPECT_EQ(recorder.told, c.told) << c.name;
        map::WalkRouteManager::resetScripts();
    }

    // Unscripted: along the start's latitude, then up to the end, in steps of at most 100 m.
    map::WalkRouteManager manager;
    RouteRecorder recorder;
    manager.setDelegate(&recorder);
    ASSERT_TRUE(manager.calculateWalkRoute({start}, {end}));
    clock->runDue();
    const QList<Coordinate>& path = recorder.last.coordinates;
    // Three points are the least that can hold the start, the corner and the end. The legs are
    // about 289 m east and 223 m north, so with steps of at most 100 m each needs three.
    ASSERT_GE(path.size(), 3);
    EXPECT_EQ(path.first().latitude, 30);
    EXPECT_EQ(path.first().longitude, 120);
    EXPECT_NEAR(path.last().latitude, 30.002, 1e-12);
    EXPECT_NEAR(path.last().longitude, 120.003, 1e-12);
    for (qsizetype i = 1; i < path.size(); ++i) {
        EXPECT_LE(map::metersBetweenMapPoints(map::mapPointForCoordinate(path[i - 1]),
                                              map::mapPointForCoordinate(path[i])),
                  100.0);
    }
}

// A strip of plain item views, and what it told.
class StripRecorder : public QObject, public ui::CarouselDataSource, public ui::CarouselDelegate {
public:
    int numberOfItemsInCarousel(ui::Carousel*) override { return count; }
    // Makes a new view on every call and ignores the one offered for reuse.
    ui::View* carouselViewForItemAtIndex(ui::Carousel*, int, ui::View*) override {
        auto* v = new ui::View(QRectF(0, 0, 200, 80));
        v->setBackgroundColor(Qt::white);
        return v;
    }
    double carouselValueForOption(ui::Carousel*, ui::CarouselOption option, double value) override {
        // Widens only the spacing and passes other options through: items 200 wide then stand 200
        // · 1.05 = 210 apart.
        return option == ui::CarouselOption::Spacing ? value * 1.05 : value;
    }
    void carouselDidSelectItemAtIndex(ui::Carousel*, int index) override {
        told << QStringLiteral("selected %1").arg(index);
    }
    void carouselDidEndScrollingAnimation(ui::Carousel* carousel) override {
        told << QStringLiteral("ended at %1").arg(carousel->currentItemIndex());
    }
    int count = 3;
    QStringList told;
};

TEST_F(MapViewTest, CarouselEndsOnlyAnimatedScrollsAndSelectsTappedItems) {
    // Starts at y 300, right under the map, so touches at y 350 land on the strip.
    auto* strip = new ui::Carousel(QRectF(0, 300, 300, 100));
    StripRecorder recorder;
    strip->setDataSource(&recorder);
    strip->setDelegate(&recorder);
    strip->setBounces(false);
    window->addSubview(strip);
    strip->reloadData();
    ASSERT_EQ(strip->numberOfItems(), 3);
    EXPECT_EQ(strip->currentItemIndex(), 0);
    // Spacing: centres 210 apart.
    EXPECT_DOUBLE_EQ(
        strip->itemViewAtIndex(1)->center().x() - strip->itemViewAtIndex(0)->center().x(), 210);

    // The index changes within the call, and the end callback must stay silent even after a second
    // has passed.
    strip->scrollToItemAtIndex(2, false);
    EXPECT_EQ(strip->currentItemIndex(), 2);
    clock->advance(1000);
    EXPECT_TRUE(recorder.told.isEmpty()) << "no animation, no end";

    strip->scrollToItemAtIndex(1, true);
    EXPECT_TRUE(recorder.told.isEmpty());
    clock->advance(1000);
    EXPECT_EQ(recorder.told, QStringList{"ended at 1"});

    // A swipe to the left settles on the next item with an end of its own.
    recorder.told.clear();
    // The finger travels 150 points, more than half of the 210 between centres, so the strip moves
    // on from item 1 to item 2 instead of falling back.
    krtest::drag(window.get(), QPointF(250, 350), QPointF(100, 350));
    clock->advance(1000);
    EXPECT_EQ(recorder.told, QStringList{"ended at 2"});

    recorder.told.clear();
    // x 150 is the middle of the strip, where the current item rests. The tap is reported without
    // a clock step.
    krtest::tap(window.get(), QPointF(150, 350));
    EXPECT_EQ(recorder.told, QStringList{"selected 2"});

    recorder.count = 0;
    strip->reloadData();
    // An empty strip has no current item, which reads as -1. Scrolling it must neither start an
    // animation nor report an end, so the earlier tap remains the only entry.
    EXPECT_EQ(strip->currentItemIndex(), -1);
    strip->scrollToItemAtIndex(0, true);
    clock->advance(1000);
    EXPECT_EQ(recorder.told, QStringList{"selected 2"}) << "nothing to scroll to";
}

}  // namespace maptest

/*
 * Runs the walking-route screen KROrderMapController against scripted route answers and checks its
 * region, pins, line and messages. `open` puts the courier's position in shared state, gives the
 * screen its order position and pushes it, and the push itself sends the route request. Answers
 * arrive as the manual clock runs, so a test can look at the screen before and after them. Scripts
 * therefore have to be set before `open`, and the looping tests pop the screen and flush deletes
 * before the next pass.
 */
#include "MapScreenTest.h"

#include "Application/Application.h"
#include "Base/BaseNavController.h"
#include "Base/BaseViewController.h"
#include "Base/Utils/KRCenterCoordinate.h"
#include "Clock/ManualClock.h"
#include "Location/Source.h"
#include "Map/AnnotationView.h"
#include "Map/MapView.h"
#include "Map/WalkRouteManager.h"
#include "Order/Maps/KROrderMapController.h"
#include "Order/Maps/NavPointAnnotation.h"
#include "UI/Overlays/ProgressHUD.h"
#include "UI/Views/Window.h"
#include "UiSupport.h"

#include <gtest/gtest.h>
#include <memory>

namespace routemaptest {

using Outcome = map::WalkRouteManager::Outcome;

// The route map pushed on a window of its own, on the manual clock.
class RouteMapTest : public mapscreentest::MapScreenTest {
protected:
    // The courier at `courier`, the order at `order`; the route request's answer waits
    // for the main loop.
    KROrderMapController* open(const KRCenterCoordinate::Coordinate& courier,
                               const loc::Coordinate& order) {
        // Both positions must be in place before the push, because the push starts the request: a
        // refused one already has its message up when this method returns.
        KRCenterCoordinate::setCenterCoordinateWithCoor(courier);
        auto* screen = new KROrderMapController;
        screen->setUserCoor(order);
        stack->pushViewController(screen, false);
        return screen;
    }
    // Searches the whole window rather than the screen and counts visible HUDs only, so a message
    // still showing from an earlier pass would turn up here too.
    QStringList messages() const {
        QStringList texts;
        for (ui::ProgressHUD* hud : window->findChildren<ui::ProgressHUD*>()) {
            if (hud->isVisible()) {
                texts << hud->labelText();
            }
        }
        return texts;
    }
    // Gives back the points of the one line on the map. The two sentinels keep a failed lookup
    // from passing for a line without points: {-1, -1} for a count of overlays other than one,
    // {-2, -2} for an overlay that is no polyline.
    static QList<loc::Coordinate> lineOf(KROrderMapController* screen) {
        const QList<map::Overlay*> overlays = screen->mapView()->overlays();
        if (overlays.size() != 1) {
            return {{-1, -1}};  // not one line
        }
        auto* line = qobject_cast<map::Polyline*>(overlays.first());
        return line ? line->coordinates() : QList<loc::Coordinate>{{-2, -2}};
    }

    // The two places differ by 0.01 in both directions, so a latitude alone tells the end pin from
    // the start pin.
    static constexpr KRCenterCoordinate::Coordinate kCourier{30.25, 120.15};
    static constexpr loc::Coordinate kOrder{30.26, 120.16};
};

TEST_F(RouteMapTest, RegionIsCentredOnTheCourierAtAScaleFromTheStraightDistance) {
    // 6.9 km due north of a courier at 30°: 6900 m over the earth's radius, in degrees.
    const double north = 6900.0 / 6378137.0 * 180.0 / 3.14159265358979;
    struct Case {
        const char* name;
        map::NaviPoint start, end;
        double latitudeSpan, longitudeSpan;
    };
    // A distance of 6900 m gives a latitude span of 0.1 degrees. The longitude span is that over
    // the cosine of the courier's latitude: 0.1 / cos 30° = 0.1 / 0.866025 = 0.11547. A distance
    // of zero gives a span of zero both ways.
    const Case cases[] = {
        {"6.9 km north at 30 degrees", {30, 120}, {30 + north, 120}, 0.1, 0.11547},
        {"the same point", {30, 120}, {30, 120}, 0, 0},
    };
    for (const Case& c : cases) {
        const map::CoordinateRegion region = KROrderMapController::routeRegion(c.start, c.end);
        EXPECT_EQ(region.center.latitude, c.start.latitude) << c.name;
        EXPECT_EQ(region.center.longitude, c.start.longitude) << c.name;
        EXPECT_NEAR(region.span.latitudeDelta, c.latitudeSpan, 1e-5) << c.name;
        EXPECT_NEAR(region.span.longitudeDelta, c.longitudeSpan, 1e-5) << c.name;

        // On screen the map shows its own fitting of that region, around the courier.
        KROrderMapController* screen =
            open({c.start.latitude, c.start.longitude}, {c.end.latitude, c.end.longitude});
        // Lets the answer arrive and the region change finish before the map is read.
        clock->advance(1000);
        const map::CoordinateRegion shown = screen->mapView()->region();
        const map::CoordinateRegion fitted = screen->mapView()->regionThatFits(region);
        EXPECT_NEAR(shown.center.latitude, c.start.latitude, 1e-9) << c.name;
        EXPECT_NEAR(shown.center.longitude, c.start.longitude, 1e-9) << c.name;
        EXPECT_NEAR(shown.span.longitudeDelta, fitted.span.longitudeDelta, 1e-6) << c.name;
        // Fitting to the view's proportions may widen the region but must not cut it. For the same
        // point the asked span is zero, and the map must still show a positive one.
        EXPECT_GE(shown.span.longitudeDelta, c.longitudeSpan - 1e-9) << c.name;
        EXPECT_GT(shown.span.latitudeDelta, 0) << c.name;
        stack->popViewController(false);
        krtest::flushDeletes();
    }
}

TEST_F(RouteMapTest, SuccessIsToldOnlyForARouteWithPointsAndFailureWhateverItsWay) {
    const QList<loc::Coordinate> walk{{30.25, 120.15}, {30.25, 120.16}, {30.26, 120.16}};
    struct Case {
        const char* name;
        map::WalkRouteManager::Script script;
        QStringList told;
        int overlays;  // lines on the map after the answer
        bool regionSet;
    };
    // The message and the map do not go together: an empty answer is told as a failure and still
    // leaves one line and moves the region, while refused and failed requests leave the map as it
    // was.
    const Case cases[] = {
        {"refused", {Outcome::Refused, {}}, {"路径规划失败"}, 0, false},
        {"failed", {Outcome::Failed, {}}, {"路径规划失败"}, 0, false},
        {"empty", {Outcome::Empty, {}}, {"路径规划失败"}, 1, true},
        {"a walk", {Outcome::Given, walk}, {"路径规划成功"}, 1, true},
        {"one point", {Outcome::Given, {{30.25, 120.15}}}, {"路径规划成功"}, 1, true},
    };
    for (const Case& c : cases) {
        map::WalkRouteManager::script({c.script});
        KROrderMapController* screen = open(kCourier, kOrder);
        // Taken before the clock runs, as the baseline that `moved` is measured against.
        const map::CoordinateRegion before = screen->mapView()->region();
        // A refusal is told during the push; the other outcomes have nothing to say until the
        // clock delivers them.
        EXPECT_EQ(messages(), c.script.outcome == Outcome::Refused ? c.told : QStringList())
            << c.name << ": told before any answer";
        clock->runDue();
        EXPECT_EQ(messages(), c.told) << c.name;
        EXPECT_EQ(screen->mapView()->overlays().size(), c.overlays) << c.name;
        // The empty outcome is left out: its overlay is counted above, but nothing is required of
        // its points.
        if (c.script.outcome == Outcome::Given) {
            EXPECT_EQ(lineOf(screen).size(), c.script.points.size()) << c.name;
        }
        clock->advance(1000);
        // Either a changed span or a changed centre counts as moved; 1e-9 leaves room for
        // rounding.
        const bool moved =
            std::abs(screen->mapView()->region().span.longitudeDelta - before.span.longitudeDelta) >
                1e-9 ||
            std::abs(screen->mapView()->centerCoordinate().latitude - before.center.latitude) >
                1e-9;
        EXPECT_EQ(moved, c.regionSet) << c.name;
        // The pins stay whatever the route: the end, then the start.
        const QList<map::Annotation*> pins = screen->mapView()->annotations();
        ASSERT_EQ(pins.size(), 2) << c.name;
        EXPECT_EQ(qobject_cast<NavPointAnnotation*>(pins[0])->navPointType(), 2);
        EXPECT_EQ(pins[0]->coordinate().latitude, kOrder.latitude);
        EXPECT_EQ(qobject_cast<NavPointAnnotation*>(pins[1])->navPointType(), 0);
        EXPECT_EQ(pins[1]->coordinate().latitude, kCourier.latitude);
        stack->popViewController(false);
        // `messages` looks through the window, so a message still up would be counted in the next
        // case.
        clock->advance(3000);  // the message gone
        krtest::flushDeletes();
        map::WalkRouteManager::resetScripts();
    }
}

// No script is set here, so the test relies on the manager's unscripted answer giving one line.
TEST_F(RouteMapTest, PinsShowTheirImagesAndTheRouteIsARedLine) {
    KROrderMapController* screen = open(kCourier, kOrder);
    clock->advance(1000);
    map::MapView* mapView = screen->mapView();
    map::AnnotationView* end = mapView->viewForAnnotation(mapView->annotations()[0]);
    map::AnnotationView* start = mapView->viewForAnnotation(mapView->annotations()[1]);
    ASSERT_TRUE(end && start);
    EXPECT_EQ(end->image().name(), "order_nav_end");
    EXPECT_EQ(start->image().name(), "order_nav_start");
    EXPECT_FALSE(start->canShowCallout());
    EXPECT_EQ(start->reuseIdentifier(), "annotationReuseIndetifier");
    ASSERT_EQ(mapView->overlays().size(), 1);
    const std::optional<map::OverlayRenderer> red =
        screen->mapViewRendererForOverlay(mapView, mapView->overlays().first());
    ASSERT_TRUE(red);
    EXPECT_EQ(red->lineWidth, 5.0);
    EXPECT_EQ(red->strokeColor, QColor(Qt::red));
    // The map fills the 375 by 667 screen below its top 64 points, which makes it 603 high.
    EXPECT_EQ(mapView->frame(), QRectF(0, 64, 375, 667 - 64));
}

TEST_F(RouteMapTest, ASecondRouteReplacesTheFirstLine) {
    const QList<loc::Coordinate> first{{30.25, 120.15}, {30.26, 120.16}};
    const QList<loc::Coordinate> second{{30.25, 120.15}, {30.3, 120.15}, {30.26, 120.16}};
    // The scripts are used up in order, the first by the push and the second by the direct call
    // below.
    map::WalkRouteManager::script({{Outcome::Given, first}, {Outcome::Given, second}});
    KROrderMapController* screen = open(kCourier, kOrder);
    clock->runDue();
    ASSERT_EQ(lineOf(screen).size(), 2);
    // Asks through the screen's own manager, so the second answer reaches the same screen without
    // another push.
    ASSERT_TRUE(screen->naviManager()->calculateWalkRoute({{30.25, 120.15}}, {{30.26, 120.16}}));
    clock->runDue();
    const QList<loc::Coordinate> line = lineOf(screen);
    // Three points with 30.3 in the middle can only be the second route; a line added beside the
    // first would make `lineOf` return its one-point sentinel.
    ASSERT_EQ(line.size(), 3);
    EXPECT_EQ(line[1].latitude, 30.3);
}

TEST_F(RouteMapTest, WithoutACourierPositionNothingIsAskedOrShown) {
    // A position counts as known only with both values above zero: one zero or a negative latitude
    // is enough to stop the request.
    const KRCenterCoordinate::Coordinate unknown[] = {
        {0, 0}, {30.25, 0}, {0, 120.15}, {-30.25, 120.15}};
    for (const KRCenterCoordinate::Coordinate& at : unknown) {
        // The count runs on across screens, so it is compared with its value before the push and
        // not with zero.
        const int asked = map::WalkRouteManager::requestCount();
        KROrderMapController* screen = open(at, kOrder);
        clock->advance(1000);
        EXPECT_EQ(map::WalkRouteManager::requestCount(), asked)
            << at.latitude << "," << at.longitude;
        EXPECT_TRUE(screen->mapView()->annotations().isEmpty());
        EXPECT_TRUE(screen->mapView()->overlays().isEmpty());
        EXPECT_TRUE(messages().isEmpty());
        EXPECT_TRUE(screen->mapView()->isDescendantOf(screen->view()));
        stack->popViewController(false);
        krtest::flushDeletes();
    }
}

}  // namespace routemaptest

/*
 * Drives the courier's map of held orders through the real screens: list, map, order detail, then
 * either back again, through pick-up, or on to the walking route. Each test starts from openMap,
 * which logs in, fixes the courier's position and taps the map button over the list. From there
 * the tests tap cards in the carousel and compare cards, pins and requests with one another. Steps
 * depend on order: a tap is followed by settling, and a request must be answered before the screen
 * that shows its result is read.
 */
#include "../../Contact/Texts/TextsDriver.h"
#include "../../Home/HomeTest.h"

#include "Base/BaseNavController.h"
#include "Base/Utils/KRCenterCoordinate.h"
#include "Location/Source.h"
#include "Map/MapView.h"
#include "Order/Detail/KRCompletedTakeView.h"
#include "Order/Detail/KRIdentifyPayController.h"
#include "Order/Detail/KRUnfinishedDetailController.h"
#include "Order/Maps/KRAnnotationView.h"
#include "Order/Maps/KRMapPointAnnotation.h"
#include "Order/Maps/KROrderMapController.h"
#include "Order/Maps/KRUnfinishMapView.h"
#include "Order/Maps/KRUnfinishedMapController.h"
#include "Order/MyOrders/KRFinishedListController.h"
#include "TestSupport.h"
#include "UI/Controllers/NavigationController.h"
#include "UI/Controls/Button.h"
#include "UI/Lists/Carousel.h"
#include "UI/Text/Label.h"
#include "UI/Text/TextField.h"

#include <gtest/gtest.h>

namespace ordermapsflowtest {

using krtest::waitUntil;

constexpr int kUnfinished = 3100;
constexpr int kDetail = 3012;
constexpr int kConfirm = 3013;

// The courier under review holds three orders awaiting pick-up and one awaiting payment,
// all around the courier's position.
class OrderMapsFlowTest : public krtest::HomeTest {
protected:
    // The centre coordinate and the location source are shared between tests, so the position set
    // by openMap would otherwise leak into the next one.
    void TearDown() override {
        KRCenterCoordinate::setCenterCoordinateWithCoor({0, 0});
        loc::Source::shared().reset();
        HomeTest::TearDown();
    }
    // Returns null after recording a failure, because gtest's ASSERT macros cannot be used in a
    // function that returns a value. Callers must therefore assert the result before using it.
    KRUnfinishedMapController* openMap() {
        logInAs(kUnderReview);
        // The position is set before the list is pushed, so the list and the map both open with it
        // known.
        KRCenterCoordinate::setCenterCoordinateWithCoor({31.2304, 121.4737});
        loc::Source::shared().feed({{31.2304, 121.4737}, 10, 0});
        auto* orders = new KRFinishedListController;
        orders->setIsOnlyMyOrder(true);
        stack->pushViewController(orders, false);
        settle();
        EXPECT_TRUE(waitForCode(kUnfinished));
        answeredSoFar();
        settle();
        // Three orders awaiting pick-up plus one awaiting payment make four; the map tests rely on
        // this mix.
        if (orders->unfinishedList().size() != 4) {
            ADD_FAILURE() << "the held orders are not listed";
            return nullptr;
        }
        ui::View* header = orders->myOrderTableView()->headerViewForSection(0);
        if (!header) {
            ADD_FAILURE() << "no header over the unfinished orders";
            return nullptr;
        }
        tapOn(header->viewWithTag(KRFinishedListController::kMapButtonTag));
        settle();
        return top<KRUnfinishedMapController>();
    }
};

TEST_F(OrderMapsFlowTest, MapShowsTheOrdersAwaitingPickUpAndACardOpensItsOrder) {
    KRUnfinishedMapController* map = openMap();
    ASSERT_NE(map, nullptr);
    QStringList pinned;
    for (map::Annotation* pin : map->mapView()->annotations()) {
        pinned << qobject_cast<KRMapPointAnnotation*>(pin)->result().lat;
    }
    // List equality also checks order, so the pins must follow the order of the cards.
    EXPECT_EQ(pinned, (QStringList{"31.232901", "31.228701", "31.235100"}))
        << "the order awaiting payment stays off the map";
    ASSERT_EQ(map->carousel()->numberOfItems(), 3);
    auto* card = qobject_cast<KRUnfinishMapView*>(map->carousel()->itemViewAtIndex(0));
    ASSERT_NE(card, nullptr);
    EXPECT_FALSE(card->quickView()->hidden()) << "urgent by its hold, without a tip";

    map->carousel()->scrollToItemAtIndex(1, true);
    settle();
    // Centre and request count are taken before the tap: the centre is compared after the return,
    // and the wait for asked + 1 cannot be met by an earlier detail request.
    const map::Coordinate centre = map->mapView()->centerCoordinate();
    const int asked = countOf(kDetail);
    tapOn(map->carousel()->itemViewAtIndex(1));
    settle();
    ASSERT_TRUE(waitForCode(kDetail, asked + 1));
    answeredSoFar();
    auto* detail = top<KRUnfinishedDetailController>();
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(requestBodiesWithCode(kDetail).last().value("orderId"), "OD20260302202");

    tapBarLeft();
    settle();
    // Compares pointers: the same map screen must reappear, still on card 1 and not recentred.
    ASSERT_EQ(topScreen(), map);
    EXPECT_EQ(map->carousel()->currentItemIndex(), 1);
    EXPECT_EQ(map->mapView()->annotations().size(), 3);
    EXPECT_NEAR(map->mapView()->centerCoordinate().latitude, centre.latitude, 1e-12);
    EXPECT_NEAR(map->mapView()->centerCoordinate().longitude, centre.longitude, 1e-12);
}

// The courier picks up the order of the second card from the map: back on the map, its card
// and its pin are gone, and the card that followed it is in front with the bubble on its pin.
TEST_F(OrderMapsFlowTest, AnOrderPickedUpFromItsCardLeavesTheMap) {
    KRUnfinishedMapController* map = openMap();
    ASSERT_NE(map, nullptr);
    map->carousel()->scrollToItemAtIndex(1, true);
    settle();
    tapOn(map->carousel()->itemViewAtIndex(1));
    settle();
    ASSERT_TRUE(waitForCode(kDetail));
    answeredSoFar();
    auto* detail = top<KRUnfinishedDetailController>();
    ASSERT_NE(detail, nullptr);
    ASSERT_EQ(detail->orderId(), "OD20260302202");
    tapOn(detail->getOrderButton());
    settle();
    auto* form = top<KRIdentifyPayController>();
    ASSERT_NE(form, nullptr);
    // The typed keys name no target, so each field is tapped first to receive them.
    tapOn(form->orderNumberText());
    krtest::texts::typeKeys(QStringLiteral("SF1234567890"));
    tapOn(form->totalCostText());
    krtest::texts::typeKeys(QStringLiteral("8"));
    tapOn(form->btnSubmit());
    settle();
    ASSERT_NE(form->takeView(), nullptr);
    tapOn(form->takeView()->btnCompleted());
    ASSERT_TRUE(waitForCode(kConfirm));
    answeredSoFar();
    ASSERT_EQ(form->takeView()->titleLabel()->text(), "取件成功");
    // Moves the manual clock by 2050 in all; the form has to leave by itself, as nothing more is
    // tapped.
    clock->advance(1500 + 150 + 400);
    settle();
    ASSERT_EQ(topScreen(), map) << "back on the map";

    QStringList ids;
    for (const KRunfinishedList& order : map->unGetOrders()) {
        ids << order.orderId;
    }
    EXPECT_EQ(ids, (QStringList{"OD20260302201", "OD20260302203"}));
    ASSERT_EQ(map->carousel()->numberOfItems(), 2);
    ASSERT_EQ(map->mapView()->annotations().size(), 2);
    // The index stays 1 while the list shrinks from three to two, so order 203, formerly at index
    // 2, is now in front.
    EXPECT_EQ(map->carousel()->currentItemIndex(), 1);
    auto* card = qobject_cast<KRUnfinishMapView*>(map->carousel()->itemViewAtIndex(1));
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->model().orderId, "OD20260302203");
    auto* pin = qobject_cast<KRAnnotationView*>(
        map->mapView()->viewForAnnotation(map->mapView()->annotations()[1]));
    ASSERT_NE(pin, nullptr);
    EXPECT_TRUE(pin->bubbleText().endsWith("这里取件")) << pin->bubbleText().toStdString();
}

TEST_F(OrderMapsFlowTest, TheDetailsNavigationDrawsTheWalkAsARedLine) {
    KRUnfinishedMapController* map = openMap();
    ASSERT_NE(map, nullptr);
    tapOn(map->carousel()->itemViewAtIndex(0));
    settle();
    ASSERT_TRUE(waitForCode(kDetail));
    answeredSoFar();
    auto* detail = top<KRUnfinishedDetailController>();
    ASSERT_NE(detail, nullptr);
    // Earlier messages are dropped so that the success text found below comes from this
    // navigation.
    clearMessages();
    tapOn(detail->navigationButton());
    settle();
    auto* route = top<KROrderMapController>();
    ASSERT_NE(route, nullptr);
    // The route screen's user coordinate is expected at the first order, not at the courier: its
    // pin latitude 31.232901 is within 1e-5 of 31.2329, while the courier's 31.2304 is 0.0025
    // away.
    EXPECT_NEAR(route->userCoor().latitude, 31.2329, 1e-5);
    const QList<map::Overlay*> lines = route->mapView()->overlays();
    ASSERT_EQ(lines.size(), 1);
    // The renderer is asked for directly, and may be empty, hence the check before its colour is
    // read.
    const std::optional<map::OverlayRenderer> look =
        route->mapViewRendererForOverlay(route->mapView(), lines.first());
    ASSERT_TRUE(look);
    EXPECT_EQ(look->strokeColor, QColor(Qt::red));
    EXPECT_TRUE(messages().contains("路径规划成功"));
}

}  // namespace ordermapsflowtest

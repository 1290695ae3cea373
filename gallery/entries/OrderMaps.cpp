// The order maps: an order's card, the map of the orders awaiting pick-up with their strip
// of cards, and the walking route to a sender.
#include "Gallery.h"

#include "Clock/Clock.h"

#include "Base/BaseNavController.h"
#include "Base/Utils/KRCenterCoordinate.h"
#include "Location/Source.h"
#include "Map/WalkRouteManager.h"
#include "Order/Maps/KROrderMapController.h"
#include "Order/Maps/KRUnfinishMapView.h"
#include "Order/Maps/KRUnfinishedMapController.h"
#include "UI/Views/Screen.h"
#include "UI/Views/Window.h"

namespace ordermapsgallery {

std::unique_ptr<ui::Window> mapStackWindow(ui::ViewController* top) {
    auto* stack = new BaseNavController(top);
    stack->setNavigationBarHidden(true);
    return gallery::windowWith(stack);
}

// The id is read as Latin-1, so it must be plain ASCII. The coordinates are floats: near longitude
// 121 their steps are about 0.000008 degrees, less than a metre on the ground. An empty time is
// passed on as it is, for an order without one.
KRunfinishedList mapOrder(const char* id, float lat, float lon, const QString& time) {
    KRunfinishedList o;
    o.orderId = QString::fromLatin1(id);
    o.sLat = lat;
    o.sLon = lon;
    o.time = time;
    o.send = QStringLiteral("上海市/黄浦区/南京东路街道/南京东路300号恒基名人购物中心6楼");
    o.receive = QStringLiteral("广州市天河区天河路208号天河城");
    o.tag = {QStringLiteral("文件"), QStringLiteral("易碎"), QStringLiteral("需要包装")};
    return o;
}

// Today at the given local time, on the gallery's clock.
QString todayAt(int hour, int minute) {
    // The date and the hour are joined in the machine's local time zone, then written as
    // milliseconds in text. The same call therefore gives another number in another zone, while
    // the local hour stays the same.
    return QString::number(QDateTime(clk::now().date(), QTime(hour, minute)).toMSecsSinceEpoch());
}

const gallery::Registrar cardEntry(
    "order/map-card", "an urgent order, its long sender address cut with an ellipsis, three tags",
    [] {
        auto window = gallery::shownWindow();
        // The card starts 8 from the left and is 16 narrower than the screen, which leaves 8 at
        // the right too: a screen 390 wide gives a card of 374.
        auto* card = new KRUnfinishMapView(QRectF(8, 100, ui::Screen::width() - 16, 130));
        card->setBackgroundColor(Qt::white);
        card->setCornerRadius(5);
        // Without clipping, subviews reaching into the corners would be drawn past the rounding.
        card->setClipsToBounds(true);
        KRunfinishedList o = mapOrder("OD1", 31.23f, 121.47f, todayAt(10, 15));
        o.now = 1;
        o.send = QStringLiteral("上海市/黄浦区/南京东路300号恒基名人购物中心6楼东侧601室电梯厅旁");
        // Comes after the last change to the order, so the card is filled from the urgent mark and
        // the long address and not from mapOrder()'s defaults.
        card->setModel(o);
        window->addSubview(card);
        return window;
    });

std::unique_ptr<ui::Window> unfinishedMap(const QList<KRunfinishedList>& orders) {
    // The courier's position is fed before the screen exists, so it is there when the map first
    // asks for it.
    loc::Source::shared().feed({{31.2304, 121.4737}, 20, 0});
    auto* screen = new KRUnfinishedMapController;
    screen->setUnGetOrders(orders);
    return mapStackWindow(screen);
}

const gallery::Registrar mapEntry(
    "order/unfinished-map", "three orders around the courier, the first card in front", [] {
        // The three orders lie on different sides of the courier: OD1 to the north-east, OD2 to
        // the south-east and OD3 to the north-west. OD2 also has a short address and no tags, and
        // OD3 has no time, so the cards differ in content.
        KRunfinishedList second = mapOrder("OD2", 31.2287f, 121.4791f, todayAt(11, 40));
        second.send = QStringLiteral("上海市/黄浦区/九江路500号");
        second.tag = {};
        return unfinishedMap({mapOrder("OD1", 31.2329f, 121.4762f, todayAt(10, 15)), second,
                              mapOrder("OD3", 31.2351f, 121.4701f, QString())});
    });

const gallery::Registrar emptyMapEntry("order/unfinished-map-empty",
                                       "no orders: the map, the courier and the way back",
                                       [] { return unfinishedMap({}); });

const gallery::Registrar routeEntry(
    "order/route-map", "a walk of about 1.4 km through the streets to the sender", [] {
        // The courier's point goes to the centre coordinate and to the location source, and is
        // written again as the first point of the route. All three must agree, or the walk would
        // start away from the courier.
        const KRCenterCoordinate::Coordinate courier{31.2304, 121.4737};
        KRCenterCoordinate::setCenterCoordinateWithCoor(courier);
        loc::Source::shared().feed({{courier.latitude, courier.longitude}, 20, 0});
        // Scripted before the screen is made, so the answer is ready when the route is asked for.
        // The five legs are roughly 240, 300, 345, 300 and 265 metres, about 1.45 km together.
        map::WalkRouteManager::script({{map::WalkRouteManager::Outcome::Given,
                                        {{31.2304, 121.4737},
                                         {31.2304, 121.4762},
                                         {31.2331, 121.4765},
                                         {31.2335, 121.4801},
                                         {31.2362, 121.4803},
                                         {31.2371, 121.4829}}}});
        auto* screen = new KROrderMapController;
        // This takes the route's last point, the sender's end of the walk, and not the courier's
        // position. Change it together with that point.
        screen->setUserCoor({31.2371, 121.4829});
        return mapStackWindow(screen);
    });

}  // namespace ordermapsgallery

// The order maps: the walking route to a sender.
#include "Gallery.h"

#include "Base/BaseNavController.h"
#include "Base/Utils/KRCenterCoordinate.h"
#include "Location/Source.h"
#include "Map/WalkRouteManager.h"
#include "Order/KROrderMapController.h"
#include "UI/Window.h"

namespace ordermapsgallery {

std::unique_ptr<ui::Window> mapStackWindow(ui::ViewController* top) {
    auto* stack = new BaseNavController(top);
    stack->setNavigationBarHidden(true);
    return gallery::windowWith(stack);
}

const gallery::Registrar routeEntry(
    "order/route-map", "a walk of about 1.4 km through the streets to the sender", [] {
        const KRCenterCoordinate::Coordinate courier{31.2304, 121.4737};
        KRCenterCoordinate::setCenterCoordinateWithCoor(courier);
        loc::Source::shared().feed({{courier.latitude, courier.longitude}, 20, 0});
        map::WalkRouteManager::script({{map::WalkRouteManager::Outcome::Given,
                                        {{31.2304, 121.4737},
                                         {31.2304, 121.4762},
                                         {31.2331, 121.4765},
                                         {31.2335, 121.4801},
                                         {31.2362, 121.4803},
                                         {31.2371, 121.4829}}}});
        auto* screen = new KROrderMapController;
        screen->setUserCoor({31.2371, 121.4829});
        return mapStackWindow(screen);
    });

}  // namespace ordermapsgallery

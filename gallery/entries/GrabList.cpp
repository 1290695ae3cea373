// The grab list at work with offered orders and the activity ticker, the toast after a grab,
// and the two order-event pop-ups over home.
#include "Gallery.h"

#include "Base/BaseNavController.h"
#include "Base/Utils/KRCenterCoordinate.h"
#include "Files/Files.h"
#include "Home/GrabList/KROrderListController.h"
#include "Home/KRHomeController.h"
#include "Home/OrderViews/KRCancelOrderView.h"
#include "Home/OrderViews/KRNoticeView.h"
#include "Home/OrderViews/KRRushSuccessView.h"
#include "UI/Overlays/ProgressHUD.h"
#include "UI/Views/Screen.h"
#include "UI/Views/Window.h"

#include <QJsonArray>
#include <QTemporaryDir>

namespace grabgallery {

// Home with the grab list on top, as after a start of work, its ticker and rows filled as the
// service's replies would fill them.
std::unique_ptr<ui::Window> grabListWindow(KROrderListController** shown = nullptr) {
    // The data root is a program-wide setting, so it is pointed at a temporary directory before
    // any controller is made. Static keeps the directory in place while the window is in use.
    static QTemporaryDir data;
    files::setDataRoot(data.path());
    // Latitude comes first: 121.47 could not be one, as latitudes end at 90.
    KRCenterCoordinate::setCenterCoordinateWithCoor({31.230416, 121.473701});
    auto* home = new KRHomeController;
    auto* stack = new BaseNavController(home);
    stack->setNavigationBarHidden(true);
    auto window = gallery::windowWith(stack);
    auto* list = new KROrderListController;
    // Home is made the list's delegate before the push, so it is in place when the list appears.
    list->setDelegate(home);
    // Pushed without animation, so the list is already on top for the calls that follow.
    stack->pushViewController(list, false);
    ui::ProgressHUD::hideHUDForView(window.get(), false);
    list->showCenterItemView();
    list->refreshCanRushOrderList(gallery::offeredOrders());
    list->activityAnswered(
        {{"acList",
          QJsonArray{QJsonObject{{"acId", "21"},
                                 {"des", "三月接单冲刺，多接多得"},
                                 {"url", "http://127.0.0.1/res/acts/202603/sprint.html"}}}}});
    // A caller may ask for the list controller. The pointer is borrowed and holds for as long as
    // the window keeps the controller.
    if (shown) {
        *shown = list;
    }
    return window;
}

// The lambda is needed because the builder function has a parameter, and its default applies to
// direct calls but not through a function pointer.
const gallery::Registrar grabListEntry(
    "home/grab-list",
    "at work: ticker, an urgent order due today, a long address and tags that run out, no fix",
    [] { return grabListWindow(); });

const gallery::Registrar toastEntry("home/grab-toast", "the toast over the list after a grab", [] {
    // The window has to be up before the toast, whose show() is given no window.
    auto window = grabListWindow();
    (new KRRushSuccessView(QStringLiteral("抢单成功")))->show();
    return window;
});

// Home alone, without the grab list, as the ground for both pop-ups. It uses its own temporary
// directory and makes that the data root.
std::unique_ptr<ui::Window> homeWindow() {
    static QTemporaryDir data;
    files::setDataRoot(data.path());
    auto* home = new KRHomeController;
    auto* stack = new BaseNavController(home);
    stack->setNavigationBarHidden(true);
    auto window = gallery::windowWith(stack);
    // Removes the progress overlay without animation, so it does not lie over the pop-up.
    ui::ProgressHUD::hideHUDForView(window.get(), false);
    home->showCenterItemView();
    return window;
}

const gallery::Registrar noticeEntry(
    "home/notice-popup", "a sender appointed a new order: title, message and both buttons", [] {
        auto window = homeWindow();
        // Sized to the full screen and added to the window before its message is set, so it covers
        // home entirely.
        auto* notice = new KRNoticeView(ui::Screen::bounds());
        window->addSubview(notice);
        notice->setTag(10086);
        notice->showNoticeViewWithMsg(QStringLiteral("用户13900000000指定新订单给您"), 1);
        return window;
    });

const gallery::Registrar cancelEntry(
    "home/cancel-popup", "a cancelled order with an address over two lines", [] {
        // The pop-up is given no window, so home must be shown first. The address is one long
        // string, chosen to need a second line.
        auto window = homeWindow();
        (new KRCancelOrderView(nullptr))
            ->show(QStringLiteral("杭州市/西湖区文三路1号浙江大学玉泉校区北门对面的快递驿站"));
        return window;
    });

}  // namespace grabgallery

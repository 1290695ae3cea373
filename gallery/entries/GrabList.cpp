// The grab list at work with offered orders and the activity ticker, the toast after a grab,
// and the two order-event pop-ups over home.
#include "Gallery.h"

#include "Base/BaseNavController.h"
#include "Base/Utils/KRCenterCoordinate.h"
#include "Files/Files.h"
#include "Home/KRCancelOrderView.h"
#include "Home/KRHomeController.h"
#include "Home/KRNoticeView.h"
#include "Home/KROrderListController.h"
#include "Home/KRRushSuccessView.h"
#include "UI/ProgressHUD.h"
#include "UI/Screen.h"
#include "UI/Window.h"

#include <QDateTime>
#include <QJsonArray>
#include <QTemporaryDir>

namespace grabgallery {

QString msAt(int daysAhead, int hour, int minute) {
    const QDateTime at(QDate(2026, 3, 2).addDays(daysAhead), QTime(hour, minute));
    return QString::number(at.toMSecsSinceEpoch());
}

QJsonArray orders() {
    return {
        QJsonObject{{"orderId", "OD20260302102"},
                    {"sAddr", "上海市/浦东新区/金桥镇/金海路1000号"},
                    {"rAddr", "杭州市西湖区文三路1号"},
                    {"time", msAt(0, 14, 30)},
                    {"tip", 5},
                    {"award", 1.5},
                    {"sLon", 121.48},
                    {"sLat", 31.235},
                    {"tag", QJsonArray{"生鲜", "易碎", "文件"}}},
        QJsonObject{
            {"orderId", "OD20260302101"},
            {"sAddr", "上海市/浦东新区/张江镇/科苑路88号创新大厦东楼3号门"},
            {"rAddr", "北京市朝阳区建国路93号万达广场B座写字楼1205室"},
            {"time", msAt(1, 9, 5)},
            {"tip", 0},
            {"award", 2},
            {"sLon", 121.59},
            {"sLat", 31.2},
            {"tag", QJsonArray{"大件", "需要包装", "上门取件前请电话联系", "易碎", "贵重物品"}}},
        QJsonObject{{"orderId", "OD20260302103"},
                    {"sAddr", "上海市/徐汇区/漕河泾/漕溪路8号"},
                    {"rAddr", "南京市鼓楼区中山路1号"},
                    {"time", msAt(5, 11, 0)},
                    {"tip", 0},
                    {"award", 0},
                    {"tag", QJsonArray()}},
    };
}

// Home with the grab list on top, as after a start of work, its ticker and rows filled as the
// service's replies would fill them.
std::unique_ptr<ui::Window> grabListWindow(KROrderListController** shown = nullptr) {
    static QTemporaryDir data;
    files::setDataRoot(data.path());
    KRCenterCoordinate::setCenterCoordinateWithCoor({31.230416, 121.473701});
    auto* home = new KRHomeController;
    auto* stack = new BaseNavController(home);
    stack->setNavigationBarHidden(true);
    auto window = gallery::windowWith(stack);
    auto* list = new KROrderListController;
    list->setDelegate(home);
    stack->pushViewController(list, false);
    ui::ProgressHUD::hideHUDForView(window.get(), false);
    list->showCenterItemView();
    list->refreshCanRushOrderList(orders());
    list->activityAnswered(
        {{"acList",
          QJsonArray{QJsonObject{{"acId", "21"},
                                 {"des", "三月接单冲刺，多接多得"},
                                 {"url", "http://127.0.0.1/res/acts/202603/sprint.html"}}}}});
    if (shown) {
        *shown = list;
    }
    return window;
}

const gallery::Registrar grabListEntry(
    "home/grab-list",
    "at work: ticker, an urgent order due today, a long address and tags that run out, no fix",
    [] { return grabListWindow(); });

const gallery::Registrar toastEntry("home/grab-toast", "the toast over the list after a grab", [] {
    auto window = grabListWindow();
    (new KRRushSuccessView(QStringLiteral("抢单成功")))->show();
    return window;
});

std::unique_ptr<ui::Window> homeWindow() {
    static QTemporaryDir data;
    files::setDataRoot(data.path());
    auto* home = new KRHomeController;
    auto* stack = new BaseNavController(home);
    stack->setNavigationBarHidden(true);
    auto window = gallery::windowWith(stack);
    ui::ProgressHUD::hideHUDForView(window.get(), false);
    home->showCenterItemView();
    return window;
}

const gallery::Registrar noticeEntry(
    "home/notice-popup", "a sender appointed a new order: title, message and both buttons", [] {
        auto window = homeWindow();
        auto* notice = new KRNoticeView(ui::Screen::bounds());
        window->addSubview(notice);
        notice->setTag(10086);
        notice->showNoticeViewWithMsg(QStringLiteral("用户13900000000指定新订单给您"), 1);
        return window;
    });

const gallery::Registrar cancelEntry(
    "home/cancel-popup", "a cancelled order with an address over two lines", [] {
        auto window = homeWindow();
        (new KRCancelOrderView(nullptr))
            ->show(QStringLiteral("杭州市/西湖区文三路1号浙江大学玉泉校区北门对面的快递驿站"));
        return window;
    });

}  // namespace grabgallery

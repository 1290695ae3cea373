// The courier's own orders: the my-orders list with both sections, and empty; the detail of a
// closed order and of one its sender cancelled.
#include "Gallery.h"

#include "Base/BaseNavController.h"
#include "Network/KRInterface.h"
#include "Order/Detail/KRCancelDetailController.h"
#include "Order/Detail/KRFinishedDetailController.h"
#include "Order/MyOrders/KRFinishedListController.h"
#include "UI/Lists/ScrollView.h"
#include "UI/Overlays/ProgressHUD.h"
#include "UI/Views/Window.h"

#include <QCoreApplication>
#include <QJsonArray>

namespace myordersgallery {

// The caller keeps its own pointer to the screen and goes on using it after this call. The order
// in every entry here is therefore to make the screen, set its mode or order, put it in a window,
// and then hand it a reply.
std::unique_ptr<ui::Window> stackWindow(ui::ViewController* top) {
    auto* stack = new BaseNavController(top);
    stack->setNavigationBarHidden(true);
    return gallery::windowWith(stack);
}

// The gallery has no service: a screen's own requests fail at once, and their messages are
// not what these entries show.
void hideMessages(ui::Window* window) {
    // Runs the queued events first, so that a message raised through the event loop already exists
    // when the search below starts. One raised later would stay on the picture.
    QCoreApplication::processEvents();
    // findChildren looks through the whole object tree, so a message attached deep inside a screen
    // is found too. It is hidden and not deleted, which leaves pointers to it valid.
    for (ui::ProgressHUD* hud : window->findChildren<ui::ProgressHUD*>()) {
        hud->setHidden(true);
    }
}

// The lists' replies carry their orders under "data". An empty array still gives a complete
// successful reply with the key present.
QJsonObject reply(const QJsonArray& data) {
    return {{"code", 200}, {"msg", ""}, {"data", data}};
}

std::unique_ptr<ui::Window> myOrders(const QJsonArray& unfinished, const QJsonArray& finished) {
    auto* screen = new KRFinishedListController;
    // Set before the screen enters a window, so the mode is in place whenever its view loads.
    screen->setIsOnlyMyOrder(true);
    auto window = stackWindow(screen);
    // The first argument names the request being answered, so each array must go with its own
    // interface. Swapping the two would hand the finished orders over as the unfinished ones.
    screen->interface(screen->unfinishedInterface(), reply(unfinished), KRError());
    screen->interface(screen->finishedInterface(), reply(finished), KRError());
    // Comes after both replies, so that a message raised while handling either of them is hidden
    // as well.
    hideMessages(window.get());
    return window;
}

const gallery::Registrar listEntry(
    "order/my-orders",
    "an urgent order awaiting pick-up with many tags, one awaiting payment, finished ones", [] {
        // The first order has type 0, twelve tags and no "orderNum". The second has type 1, a
        // number and no tags. Their times are milliseconds written as text: 14:30 and 09:30 in
        // Beijing on 2026-03-02.
        const QJsonArray unfinished{
            QJsonObject{{"orderId", "OD20260302102"},
                        {"send", "上海市/浦东新区/金桥镇/金海路1000号/门卫室"},
                        {"receive", "杭州市西湖区文三路1号"},
                        {"tag", QJsonArray{"生鲜", "易碎", "文件", "大件", "加急件", "贵重物品",
                                           "到付", "保价", "冷链", "夜间", "代收", "其他"}},
                        {"time", "1772433000000"},
                        {"tip", 5},
                        {"type", 0}},
            QJsonObject{{"orderId", "OD20260302101"},
                        {"send", "上海市/浦东新区/张江镇/科苑路88号/3号楼201室"},
                        {"receive", "北京市朝阳区建国路93号万达广场B座"},
                        {"orderNum", "SF1234567890"},
                        {"time", "1772415000000"},
                        {"tip", 0},
                        {"type", 1}}};
        QJsonArray finished;
        // The type is also the last digit of both numbers, so a row can be traced to its case:
        // type 7 gives F1001-07 and YD1001007. All four share one time, 18:00 in Beijing on
        // 2026-03-01, so the time cannot tell the rows apart.
        for (int type : {0, 1, 2, 7}) {
            finished.append(QJsonObject{{"orderId", QStringLiteral("F1001-0%1").arg(type)},
                                        {"type", type},
                                        {"time", "1772359200000"},
                                        {"orderNum", QStringLiteral("YD100100%1").arg(type)},
                                        {"send", "上海市/徐汇区/漕河泾/漕溪路8号/1楼前台"},
                                        {"receive", "南京市鼓楼区中山路1号"}});
        }
        return myOrders(unfinished, finished);
    });

// Both requests are still answered, each with an empty array, so the screen is shown after a
// successful reply without orders and not after a failed request.
const gallery::Registrar emptyEntry("order/my-orders-empty", "no orders of either kind",
                                    [] { return myOrders(QJsonArray(), QJsonArray()); });

// The common part of the detail replies. Unlike the lists' reply, its fields lie beside "code" and
// not under "data". Each entry takes a fresh object and inserts its own fields; inserting a key
// that is already here would replace its value.
QJsonObject sender() {
    return {{"code", 200},
            {"msg", ""},
            {"sName", "赵六"},
            {"sPhone", "13911110004"},
            {"sAddr", "上海市/浦东新区/陆家嘴/世纪大道100号"},
            {"sDetail", "20楼"},
            {"rAddr", "苏州市姑苏区人民路1号"},
            {"rTime", "1772347800000"},
            {"weight", 1}};
}

const gallery::Registrar closedEntry(
    "order/finished-closed", "a closed order whose reason takes three lines", [] {
        auto* detail = new KRFinishedDetailController;
        // Given before the window is made, so the screen has its number before its view can load.
        detail->setOrderNumber(QStringLiteral("F1001-04"));
        auto window = stackWindow(detail);
        QJsonObject d = sender();
        d.insert("status", 4);
        d.insert("company", "顺达快递");
        d.insert("number", "YD10010004");
        d.insert("cAward", 3);
        d.insert("award", 2);
        d.insert("outlay", 12);
        d.insert("gUTime", "1260");
        // The times tell one story in Beijing time on 2026-03-01: "rTime" from sender() is 14:50,
        // this one is 15:00 and "closeTime" is 15:30. Move them together if one changes.
        d.insert("gTime", "1772348400000");
        d.insert("closeTime", "1772350200000");
        // The adjacent literals join into one string without a line break, so the three lines come
        // from wrapping alone and depend on the width the text is given.
        d.insert("closeReason",
                 "寄件人联系不上，快递员到达后等候超过三十分钟仍无人交件，经平台核实后关闭订单，"
                 "本单不计入快递员的取件记录，奖励不予发放");
        detail->interface(detail->detailInterface(), d, KRError());
        hideMessages(window.get());
        return window;
    });

const gallery::Registrar unpaidEntry(
    "order/finished-unpaid", "a finished order the sender has not paid, scrolled to its end", [] {
        auto* detail = new KRFinishedDetailController;
        detail->setOrderNumber(QStringLiteral("F1001-03"));
        auto window = stackWindow(detail);
        QJsonObject d = sender();
        // Status 3 together with "pay" 0 makes the unpaid case; the closed order above has status
        // 4 and no "pay" at all.
        d.insert("status", 3);
        d.insert("pay", 0);
        d.insert("company", "远通速运");
        d.insert("number", "YD10010003");
        d.insert("outlay", 12);
        d.insert("award", 1.5);
        d.insert("tip", 5);
        d.insert("mark", "易碎，轻拿轻放");
        d.insert("gUTime", "1260");
        d.insert("gTime", "1772348400000");
        detail->interface(detail->detailInterface(), d, KRError());
        // Scrolled only after the reply is handled, because the furthest offset depends on how
        // tall the content has become. Taken earlier, it would be the end of a page without this
        // order's rows.
        ui::ScrollView* page = detail->backScrollView();
        page->setContentOffset(page->maximumOffset());
        hideMessages(window.get());
        return window;
    });

const gallery::Registrar cancelledEntry("order/cancelled-detail",
                                        "an order its sender cancelled after the grab", [] {
                                            auto* detail = new KRCancelDetailController;
                                            detail->setOrderId(QStringLiteral("OD20260302104"));
                                            auto window = stackWindow(detail);
                                            // Only a note and a tip are added to the common
                                            // fields. There is no status, company or fee in this
                                            // reply, and it answers orderDetailInterface(), not
                                            // the detailInterface() of the finished orders.
                                            QJsonObject d = sender();
                                            d.insert("mark", "到楼下请先打电话");
                                            d.insert("tip", 2);
                                            detail->interface(detail->orderDetailInterface(), d,
                                                              KRError());
                                            hideMessages(window.get());
                                            return window;
                                        });

}  // namespace myordersgallery

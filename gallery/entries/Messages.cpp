// The courier's two message lists: system notifications with the service's own tagged and a
// long one cut off, activity banners with their pictures, and the empty notification list.
#include "Gallery.h"

#include "Files/Files.h"
#include "Home/Messages/KRActivityMessageController.h"
#include "Home/Messages/KRNotificationTableView.h"
#include "Home/Messages/KRSystemMessageNotificationController.h"
#include "Network/KRError.h"
#include "UI/Overlays/ProgressHUD.h"
#include "UI/Views/Window.h"
#include "WebImage/WebImage.h"

#include <QDateTime>
#include <QJsonArray>
#include <QTemporaryDir>

namespace messagesgallery {

// Local time on a day of March 2026, as text in milliseconds: msAt(1, 21, 30) is half past nine in
// the evening of the 1st in the machine's own zone.
QString msAt(int day, int hour, int minute) {
    return QString::number(QDateTime(QDate(2026, 3, day), QTime(hour, minute)).toMSecsSinceEpoch());
}

// Newest first, with a null time last. Two entries are type 1, the service's own, and two are type
// 2; the third has content long enough to be cut and the fourth a title long enough to crowd its
// tag.
QJsonArray notifications() {
    return {
        QJsonObject{{"infoId", "1001-1"},
                    {"type", 1},
                    {"title", "系统通知"},
                    {"content", "您的账户资料已通过审核，现在可以开始接单了。"},
                    {"time", msAt(2, 9, 0)}},
        QJsonObject{{"infoId", "1001-2"},
                    {"type", 2},
                    {"title", "订单提醒"},
                    {"content", "您有一笔订单即将超过取件时限，请尽快联系寄件人/上门取件。"},
                    {"time", msAt(1, 21, 30)}},
        QJsonObject{
            {"infoId", "1001-3"},
            {"type", 2},
            {"title", "取件规范"},
            {"content",
             "取件时请核对寄件人信息并当面验视物品，贵重物品请提醒用户保价；如遇违禁物品请拒收并"
             "及时上报站点。包装破损的物品请拍照留存后再揽收，必要时为用户重新包装。寄件地址与下"
             "单地址不符时请先与用户确认，切勿私自更改订单信息。费用请按页面显示收取，不得额外加"
             "价。完成取件后请在十分钟内录入运单号，以便用户查询物流。"},
            {"time", msAt(1, 8, 5)}},
        QJsonObject{{"infoId", "1001-4"},
                    {"type", 1},
                    {"title", "系统升级通知：今晚二十三点至次日凌晨一点暂停接单服务"},
                    {"content", "系统将于今晚23:00至次日01:00升级，期间暂停接单。"},
                    {"time", QJsonValue::Null}},
    };
}

// A message screen over the hub's place once its first reply is in.
std::unique_ptr<QWidget> listWith(KRMessageListBaseController* screen, const QJsonObject& reply) {
    // One directory for both the filled and the empty list, kept until the program ends, because
    // the returned window may still use it after this function is left.
    static QTemporaryDir data;
    files::setDataRoot(data.path());
    auto window = gallery::overHub({screen});
    // Without a service here the first request fails at once; the picture shows the list as
    // the service's reply leaves it.
    ui::ProgressHUD::hideHUDForView(window.get(), false);
    // The reply goes straight to the table's handler, past the network, with a default KRError for
    // no error. It has to follow the opening of the screen, whose own failed request would
    // otherwise be the last answer.
    screen->notificationTableView()->listAnswered(reply, KRError());
    return window;
}

const gallery::Registrar systemEntry(
    "messages/system",
    "notifications: the service's own with the 系统 tag (one with a long title), a long one "
    "cut at 125 pt, one without a time",
    [] {
        return listWith(new KRSystemMessageNotificationController,
                        {{"code", 200}, {"infoList", notifications()}});
    });

const gallery::Registrar activityEntry("messages/activity",
                                       "activity banners on the grey page, pictures from the cache",
                                       [] {
                                           // Not built through listWith: its arguments would be
                                           // evaluated before it sets its data root, and the
                                           // pictures have to be put in the cache after the root
                                           // is set and the cache cleared.
                                           static QTemporaryDir data;
                                           files::setDataRoot(data.path());
                                           webimage::clearCache();
                                           const QJsonArray list = gallery::cachedActivities();
                                           auto* screen = new KRActivityMessageController;
                                           auto window = gallery::overHub({screen});
                                           ui::ProgressHUD::hideHUDForView(window.get(), false);
                                           // The banners come under acList, where the
                                           // notifications come under infoList; both go in through
                                           // the listAnswered of the screen's
                                           // notificationTableView.
                                           screen->notificationTableView()->listAnswered(
                                               QJsonObject{{"code", 200}, {"acList", list}},
                                               KRError());
                                           return window;
                                       });

// The list is present but empty and the code is 200, so this is the page for a good answer with
// nothing in it, not for a failed request.
const gallery::Registrar emptyEntry("messages/empty",
                                    "no notifications: the empty page with its picture and hint",
                                    [] {
                                        return listWith(
                                            new KRSystemMessageNotificationController,
                                            {{"code", 200}, {"infoList", QJsonArray()}});
                                    });

}  // namespace messagesgallery

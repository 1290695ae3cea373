// The home screen with the courier's head lines, the red-packet strip and the broadcasts, for
// an approved courier, one not yet certified and a locked one.
#include "Gallery.h"

#include "Base/BaseNavController.h"
#include "Base/Views/MessageHUD.h"
#include "Defaults/Defaults.h"
#include "Files/Files.h"
#include "Home/HomeAdView.h"
#include "Home/KRHomeController.h"
#include "Home/KRHomeTableView.h"
#include "Store/KRLocalUserInfoUtils.h"
#include "UI/Controls/ActivityIndicator.h"
#include "UI/Overlays/ProgressHUD.h"
#include "UI/Views/Screen.h"
#include "UI/Views/Window.h"
#include "WebImage/WebImage.h"

#include <QJsonArray>
#include <QTemporaryDir>

namespace homegallery {

QJsonArray broadcasts() {
    return {
        QJsonObject{{"title", "系统升级通知"},
                    {"msg", "系统将于今晚/23:00至次日01:00升级，期间暂停接单。"},
                    {"date", "1772414400000"}},
        QJsonObject{{"title", "奖励活动上线"},
                    {"msg", "完成十单即可领取现金奖励，多劳多得。"},
                    {"date", "1772407200000"}},
        QJsonObject{{"title", "取件规范提醒"},
                    {"msg", "取件时请核对寄件人信息并当面验视物品，贵重物品请提醒用户保价。"},
                    {"date", "1772400000000"}},
    };
}

// The home screen of a stored courier, with a page of the service's as it would arrive.
std::unique_ptr<QWidget> homeWith(const QJsonObject& record, const QJsonObject& page, bool unread) {
    static QTemporaryDir data;
    files::setDataRoot(data.path());
    KRLocalUserInfoUtils::setLocalUserInfo(record);
    defaults::setValue(KRHomeController::kRedBubbleInfoKey, QJsonObject{{"nNum", unread ? 1 : 0}});
    auto* home = new KRHomeController;
    auto* stack = new BaseNavController(home);
    stack->setNavigationBarHidden(true);
    auto window = gallery::windowWith(stack);
    // Without a service here the record's request fails at once; the picture shows the page
    // as it stands once the service has answered.
    ui::ProgressHUD::hideHUDForView(window.get(), false);
    home->showCenterItemView();
    // The first page, as a refresh asks for it.
    home->homeTableView()->startRequestHomeMessageWithRefresh(true);
    home->homeTableView()->pageAnswered(page);
    return window;
}

QJsonObject courier(int auth, int lock) {
    return {{"userId", 1001}, {"userKey", "gallery-key"}, {"phone", "13800000000"},
            {"name", "张三"}, {"cor", "顺达快递"},        {"auth", auth},
            {"lock", lock}};
}

const gallery::Registrar figuresEntry(
    "home/figures", "approved courier: today's figures, red packet left, broadcasts, unread dot",
    [] {
        return homeWith(courier(3, 0),
                        {{"code", 200},
                         {"data", QJsonObject{{"todayincome", "12.5"},
                                              {"todayOrderCount", "6"},
                                              {"todayOnline", "90"},
                                              {"totalOrderCount", "230"},
                                              {"pickPercent", "98%"},
                                              {"redpacket", "1234"}}},
                         {"list", broadcasts()}},
                        true);
    });

const gallery::Registrar uncertifiedEntry(
    "home/uncertified", "not certified: the state line with its arrow, the phone, no red packet",
    [] {
        return homeWith(courier(0, 0),
                        {{"code", 200},
                         {"data", QJsonObject{{"todayincome", "0"}, {"redpacket", "-1"}}},
                         {"list", broadcasts()}},
                        false);
    });

const gallery::Registrar lockedEntry(
    "home/locked", "locked courier: frozen line, name and company, no broadcasts yet", [] {
        return homeWith(
            courier(3, 1),
            {{"code", 200}, {"data", QJsonObject{{"redpacket", "-1"}}}, {"list", QJsonArray()}},
            false);
    });

const gallery::Registrar adEntry(
    "home/ad", "advertisement banners: one with its picture come, one still loading its wheel", [] {
        static QTemporaryDir data;
        files::setDataRoot(data.path());
        webimage::clearCache();
        const QJsonArray cached = gallery::cachedActivities();
        auto window = gallery::shownWindow();
        gallery::Stack stack(window.get());
        auto* shown = new HomeAdView(QRectF(0, 0, ui::Screen::width(), 150));
        shown->loadHomeAdImageViewWithImageURL(cached.first().toObject().value("img").toString());
        stack.place(shown, 150);
        // Caught mid-load: nothing fetched here, the wheel turning over the clear ground.
        auto* loading = new HomeAdView(QRectF(0, 0, ui::Screen::width(), 150));
        loading->activityIndicator()->startAnimating();
        stack.place(loading, 150);
        return window;
    });

}  // namespace homegallery

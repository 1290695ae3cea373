// The dispatch hub, with the sent-message records and the call recordings it opens.
#include "Gallery.h"

#include "Base/BaseNavController.h"
#include "Contact/KRDistributeController.h"
#include "Contact/KRMessageListController.h"
#include "Network/KRError.h"
#include "Store/KRLocalMainParamUtils.h"

#include "Clock/Clock.h"
#include "UI/ProgressHUD.h"
#include "UI/Window.h"

#include <QCoreApplication>

#include <QJsonArray>

namespace dispatchgallery {

const gallery::Registrar hub(
    "contact/dispatch-hub", "three large entries with the price badge, two small entries", [] {
        KRLocalMainParamUtils::setMainParam(QJsonObject{{"callMoney", 15}});
        return gallery::windowWith(new BaseNavController(new KRDistributeController));
    });

QJsonObject message(const char* id, const char* phone, qint64 minutesAgo, const QString& text,
                    int succed) {
    return {{"mesId", id},
            {"phone", phone},
            {"time", clk::nowMs() - minutesAgo * 60000},
            {"message", text},
            {"succed", succed}};
}

const gallery::Registrar records(
    "contact/message-records", "day's count, sent rows, failed rows with the resend link", [] {
        auto* screen = new KRMessageListController;
        auto window = gallery::windowWith(new BaseNavController(screen));
        const QString shortText = QStringLiteral("【Tolvena】顺达快递, 您的快递已到 13800000000。");
        const QString longText = QStringLiteral(
            "【Tolvena】顺达快递, 您的快递已到小区门口快递柜，请凭取件码 4417 "
            "在今晚八点前取走，逾期将退回站点 13800000000。");
        const QJsonArray list{message("1", "13712345678", 3, shortText, 1),
                              message("2", "15800001001", 12, longText, 0),
                              message("3", "18900002002", 40, shortText, 0),
                              message("4", "13600003003", 95, longText, 1)};
        screen->interface(screen->interfaceMessages(),
                          QJsonObject{{"code", 200}, {"msg", ""}, {"tNum", 12}, {"mesList", list}},
                          KRError());
        // The gallery has no service: the screen's own first request fails, and its message
        // is not what this entry shows.
        QCoreApplication::processEvents();
        for (ui::ProgressHUD* hud : window->findChildren<ui::ProgressHUD*>()) {
            hud->setHidden(true);
        }
        return window;
    });

}  // namespace dispatchgallery

// The parcel tools' reading screens: scan records, the day's sent-not-signed counts and
// their parcel list, the two lists no screen opens and the parcel row, and the parcel query
// with its company picker and result. The gallery has no service: each screen's own first
// request fails at once, and a reply is handed to it as the service would.
#include "Gallery.h"

#include "Account/KRCompanyModel.h"
#include "Base/BaseNavController.h"
#include "Network/KRError.h"
#include "Parcel/Query/KRMyExpress.h"
#include "Parcel/Query/KRQueryCCListViewController.h"
#include "Parcel/Query/KRQueryExpressController.h"
#include "Parcel/Query/KRQueryResultController.h"
#include "Parcel/Records/KRHaveSentNoSignController.h"
#include "Parcel/Records/KRMailBoxesController.h"
#include "Parcel/Records/KRNotForSignController.h"
#include "Parcel/Records/KRProblemViewController.h"
#include "Parcel/Records/KRScanListViewCell.h"
#include "Parcel/Records/KRScanListViewController.h"
#include "Parcel/Scanning/KRScanController.h"
#include "Store/KRGlobalVariables.h"

#include "UI/Overlays/ProgressHUD.h"
#include "UI/Text/TextField.h"
#include "UI/Views/Window.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QTemporaryDir>

namespace parcelquerygallery {

constexpr qint64 kMorning = 1772415000000;  // 2026-03-02 01:30 UTC, 09:30 in Beijing

void courierOfItsOwn(QTemporaryDir& data) {
    gallery::courierLoggedIn(data, {{"corId", "SD1001"}, {"site", "张江站"}});
}

// The failed first request's message is not what the entries show.
void hideHuds(ui::Window* window) {
    // Lets messages that are still queued in the event loop appear first; the search below can
    // only hide those that exist by then.
    QCoreApplication::processEvents();
    for (ui::ProgressHUD* hud : window->findChildren<ui::ProgressHUD*>()) {
        // Hidden, not deleted: the screen may still hold a pointer to its message.
        hud->setHidden(true);
    }
}

// The body is taken by value, so the caller's object is untouched. The two keys are set beside the
// body's own fields, and a "code" or "msg" already in it would be replaced.
QJsonObject ok(QJsonObject body) {
    body.insert("code", 200);
    body.insert("msg", "");
    return body;
}

const gallery::Registrar scanRecords(
    "parcel/scan-records", "扫描记录: 收件 with the day's count, 20 rows and more to load", [] {
        static QTemporaryDir data;
        courierOfItsOwn(data);
        auto* screen = new KRScanListViewController;
        // The window comes before the reply, so the screen's own failing request does not come
        // after it and undo what the reply shows. The other entries that hand over a reply keep
        // the same order.
        auto window = gallery::overHub({new KRScanController, screen});
        QJsonArray list;
        // The numbers rise while the times fall, seven minutes a row: the first is SD2026030200001
        // at 09:30 and the twentieth SD2026030200020 at 07:17.
        for (int i = 0; i < 20; ++i) {
            list.append(QJsonObject{
                {"odd", QStringLiteral("SD20260302%1").arg(i + 1, 5, 10, QLatin1Char('0'))},
                {"time", QString::number(kMorning - i * 7 * 60000)}});
        }
        // The total of 35 is larger than the 20 rows handed over, which leaves 15 and makes the
        // list offer more to load.
        screen->interface(screen->interfaceQueryNumber(), ok({{"tNum", 35}, {"scanList", list}}),
                          KRError());
        hideHuds(window.get());
        return window;
    });

const gallery::Registrar counts("parcel/sent-not-signed",
                                "有派无签: 12, 3 and 0 件; the lower two rows with arrows", [] {
                                    static QTemporaryDir data;
                                    courierOfItsOwn(data);
                                    auto* screen = new KRHaveSentNoSignController;
                                    auto window = gallery::overHub({new KRScanController, screen});
                                    // The three counts are sent as text, unlike the numeric total
                                    // of the scan records. The zero is sent too and not left out,
                                    // so its row has a value to show.
                                    screen->interface(
                                        screen->interfaceQueryNumber(),
                                        ok({{"tSend", "12"}, {"nRecv", "3"}, {"prob", "0"}}),
                                        KRError());
                                    hideHuds(window.get());
                                    return window;
                                });

const gallery::Registrar problems(
    "parcel/problem-list", "问题件: the numbers of the parcels not received", [] {
        static QTemporaryDir data;
        courierOfItsOwn(data);
        auto* screen = new KRProblemViewController(1);
        // The whole road to the list is stacked: the hub, the counts and then this screen. The
        // counts screen gets no reply here, and because hideHuds() searches the whole window, a
        // message from it is hidden as well.
        auto window =
            gallery::overHub({new KRScanController, new KRHaveSentNoSignController, screen});
        // The numbers differ in prefix and length, so the rows do not all have the same width.
        screen->interface(
            screen->interfaceProblem(),
            ok({{"oddList", QJsonArray{"SD2026030100101", "SD2026030100102", "YT7310000201"}}}),
            KRError());
        hideHuds(window.get());
        return window;
    });

// The fixed 7 keeps the drawn companies the same on each run. No reply is handed to this screen.
const gallery::Registrar mailBoxes(
    "parcel/mail-boxes", "附近快递箱: 15 sample boxes, the company drawn from a fixed seed",
    [] { return gallery::windowWith(new BaseNavController(new KRMailBoxesController(7))); });

// Nothing is handed to this screen; its five rows are its own.
const gallery::Registrar notForSign("parcel/not-for-sign", "未签收: five rows reading 单号：", [] {
    return gallery::windowWith(new BaseNavController(new KRNotForSignController));
});

const gallery::Registrar parcelRows(
    "parcel/parcel-row", "parcel rows: title, number, flow, recipient and the time at the right",
    [] {
        auto window = gallery::shownWindow();
        // The first parcel has short texts. The second has a long flow and a long recipient, to
        // show how the row deals with text that may not fit.
        const QJsonObject parcels[] = {
            {{"title", "顺达快递的包裹"},
             {"number", "单号：SD2026030100101"},
             {"flow", "快件已到达上海转运中心"},
             {"recipient", "收件人：王五"},
             {"time", "2026-03-02 09:30"}},
            {{"title", "远通速运的包裹"},
             {"number", "单号：YT7310000201"},
             {"flow", "快件已由张江站揽收，正在发往浦东新区碧波路690号站点"},
             {"recipient", "收件人：欧阳明月（浦东新区张江高科技园区碧波路690号）"},
             {"time", "2026-03-01 21:47"}},
        };
        // The bound is written by hand and must match the number of parcels above; a third parcel
        // would not be shown without raising it.
        for (int i = 0; i < 2; ++i) {
            auto* cell = new KRScanListViewCell(QStringLiteral("scanListViewCell"));
            cell->setFrame(QRectF(0, 20 + i * KRScanListViewCell::kHeight, window->bounds().width(),
                                  KRScanListViewCell::kHeight));
            cell->setCellForParcel(parcels[i]);
            window->addSubview(cell);
        }
        return window;
    });

// The id goes through a setter while the other two values are plain fields. The model is shared,
// so a list and a screen can hold the same one.
std::shared_ptr<KRCompanyModel> company(const QString& id, const QString& name) {
    auto model = std::make_shared<KRCompanyModel>();
    model->setCompanyID(id);
    model->companyName = name;
    model->companyModelType = 1;
    return model;
}

const gallery::Registrar queryForm(
    "parcel/query-form", "快递查询: a number typed and 顺达快递 picked, the button green", [] {
        static QTemporaryDir data;
        courierOfItsOwn(data);
        auto* screen = new KRQueryExpressController;
        auto window = gallery::windowWith(new BaseNavController(screen));
        // The field is asked for only after the window is built, when the form's views can be
        // expected to exist.
        screen->textNumbers()->setText(QStringLiteral("SD2026030100101"));
        // Hands the company over through the call that takes the picker's choice, so the form
        // updates itself just as it does after a real pick.
        screen->queryCCListViewWithCompany(company("7", QStringLiteral("顺达快递")));
        hideHuds(window.get());
        return window;
    });

const gallery::Registrar picker(
    "parcel/company-picker", "快递公司: 常用快递公司 first, then the letters with the index", [] {
        static QTemporaryDir data;
        courierOfItsOwn(data);
        QList<std::shared_ptr<KRCompanyModel>> all;
        // The Latin name stands last and not in its place among the letters, so the list cannot
        // look right merely by keeping this order.
        const QString names[] = {"安达快递", "安通速运", "百程物流", "畅顺快运",      "达邦快递",
                                 "顺达快递", "远通速运", "中联快运", "Nordwind Cargo"};
        // The ids run from 100 to 108. 顺达快递 is 105 here and 7 among the common companies below, so
        // the same name has different ids in the two lists.
        for (int i = 0; i < int(std::size(names)); ++i) {
            all << company(QString::number(100 + i), names[i]);
        }
        // The picker reads the full list from this shared variable, so it is filled before the
        // screen is made. The common companies come separately, through the reply below.
        KRGlobalVariables::sharedInstance().arrayCourierCompany = all;
        auto* screen = new KRQueryCCListViewController;
        auto window = gallery::windowWith(new BaseNavController(screen));
        screen->interface(
            screen->interfaceCommonCompany(),
            ok({{"corList", QJsonArray{QJsonObject{{"corId", "7"}, {"name", "顺达快递"}},
                                       QJsonObject{{"corId", "9"}, {"name", "远通速运"}}}}}),
            KRError());
        hideHuds(window.get());
        // Cleared once the screen is finished, so that the sample companies do not reach entries
        // built later in the same run.
        KRGlobalVariables::sharedInstance().arrayCourierCompany.reset();
        return window;
    });

const gallery::Registrar result(
    "parcel/query-result", "查询结果: the company line, the hotline and three steps, newest first",
    [] {
        static QTemporaryDir data;
        courierOfItsOwn(data);
        KRMyExpress express;
        // The steps are listed oldest first, at 08:12, 13:05 and 21:47, while the screen shows the
        // newest at the top. The turning round happens outside this entry, so do not reverse the
        // list here.
        express.setDetailExpressResult(QJsonObject{
            {"procList",
             QJsonArray{
                 QJsonObject{{"content", "快件已由张江站揽收"}, {"time", "2026-03-01 08:12:40"}},
                 QJsonObject{{"content", "快件已发往上海转运中心"},
                             {"time", "2026-03-01 13:05:09"}},
                 QJsonObject{{"content",
                              "快件已到达上海转运中心，正在分拣，稍后将发往北京望京站，"
                              "请耐心等待"},
                             {"time", "2026-03-01 21:47:33"}}}}});
        express.companyId = "7";
        express.companyName = "顺达快递";
        // The logo's address is derived from the company id, so this argument must be the same as
        // companyId above.
        express.companyLogo = KRCompanyModel::logoAddressOf("7");
        express.expressNumber = "SD2026030100101";
        express.companyPhone = "400-800-9500";
        return gallery::windowWith(new BaseNavController(new KRQueryResultController(express)));
    });

}  // namespace parcelquerygallery

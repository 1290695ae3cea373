// The rows, panels and pins of the change requests and the orders, each on its own, and the
// phone checks of a company change and of a pick-up range change.
#include "Gallery.h"

#include "Account/Certification/KRNetWorkCell.h"
#include "Account/Changes/KRChangeBaseCell.h"
#include "Account/Changes/KRChangeCompanyCheckController.h"
#include "Account/Changes/KRChangeCompanyDetailController.h"
#include "Account/Changes/KRChangeLocationCheckController.h"
#include "Account/Changes/KRSiteInputView.h"
#include "Account/KRCompanyModel.h"
#include "Account/KRCourierCompanyCell.h"
#include "Base/Views/KRLineView.h"
#include "Map/ReGeocodeSearch.h"
#include "Model/KROrderDetail.h"
#include "Order/Detail/KRSenderCardView.h"
#include "Order/KRunfinishedList.h"
#include "Order/Maps/KRAnnotationView.h"
#include "Order/MyOrders/KRFinishedList.h"
#include "Order/MyOrders/KRFinishedListCell.h"

#include "UI/Overlays/ProgressHUD.h"
#include "UI/Text/Label.h"
#include "UI/Text/TextField.h"
#include "UI/Views/Image.h"
#include "UI/Views/Screen.h"
#include "UI/Views/Window.h"

#include <QJsonArray>
#include <QTemporaryDir>

namespace accountorderpartsgallery {

// Shows single cells, panels, lines and map pins of the change requests and orders, plus three
// whole change-request screens. The parts go onto the plain grey window of shownWindow(), either
// stacked by a gallery::Stack or placed by frames worked out in the entry; the controllers go
// through changeFlowWith(), which supplies the logged-in, located courier they expect. No table or
// map drives the parts, so an entry does that work itself: it sets the content, the background and
// the frame, and for several views then calls layoutSubviews() directly.
const gallery::Registrar changeCellEntry(
    "change/base-cell", "a placeholder with its arrow, a value with its arrow, an editable value",
    [] {
        auto window = gallery::shownWindow();
        gallery::Stack stack(window.get());
        auto* placeholder = new KRChangeBaseCell;
        placeholder->setUpPlaceHolderText("请选择地址", QColor(153, 153, 153));
        // A gap of 1 instead of the default 12 lets the grey ground show through as a thin line
        // between the white cells.
        stack.place(placeholder, KRChangeBaseCell::kHeight, 1);
        auto* value = new KRChangeBaseCell;
        value->setUpTextFieldText("北京市 北京市 朝阳区");
        stack.place(value, KRChangeBaseCell::kHeight, 1);
        auto* editable = new KRChangeBaseCell;
        editable->setUpTextFieldText("张江站");
        // True does two things at once: the text can be edited and the arrow goes, which sets this
        // cell apart from the one above it.
        editable->setTextFieldActionEnabledAndHideArrowImage(true);
        stack.place(editable, KRChangeBaseCell::kHeight, 1);
        for (ui::View* cell : {static_cast<ui::View*>(placeholder), static_cast<ui::View*>(value),
                               static_cast<ui::View*>(editable)}) {
            cell->setBackgroundColor(Qt::white);
            // Laid out only after place() has put the cells in the window at their height, because
            // the inner views are arranged within that size.
            cell->layoutSubviews();
        }
        return window;
    });

const gallery::Registrar companyCheckEntry(
    "change/check-company", "the account's phone locked, the company named twice in the notice",
    [] {
        auto* check = new KRChangeCompanyCheckController;
        // Company and phone are set before changeFlowWith() shows the screen, so that its notice
        // and locked field have them from the start.
        check->setIndexCompany("顺达快递");
        check->setPhoneNumber("13800000000");
        return gallery::changeFlowWith(check);
    });

const gallery::Registrar locationCheckEntry(
    "change/check-location", "the stored phone for the captcha of a new pick-up range", [] {
        auto* check = new KRChangeLocationCheckController;
        // The corners are latitude first, then longitude: the top left has the larger latitude
        // (39.93 against 39.91) and the smaller longitude (116.43 against 116.46). Swapping the
        // two points would turn the range inside out.
        check->setLeftTopCoor({39.93, 116.43});
        check->setRightBottomCoor({39.91, 116.46});
        auto window = gallery::changeFlowWith(check);
        // Takes away a progress HUD lying over the window, which would otherwise cover the form in
        // the picture; false asks for no fade-out.
        ui::ProgressHUD::hideHUDForView(window.get(), false);
        return window;
    });

const gallery::Registrar addressWheelsEntry(
    "change/address-wheels", "the change-company form with the address wheels on Chaoyang", [] {
        auto* form = new KRChangeCompanyDetailController;
        // The form has to be in its window before the location answer is delivered by hand below.
        // That answer passes the form's own searcher() back to it, as a real search would, and
        // leaves the middle one of the three address parts empty, Beijing being a municipality.
        auto window = gallery::changeFlowWith(form);
        // The located district arrives before the tap, as it would on the street.
        form->onReGeocodeSearchDone(
            form->searcher(), {39.9219, 116.4431},
            {QStringLiteral("北京市"), QString(), QStringLiteral("朝阳区")});
        form->openAddressPicker();
        return window;
    });

const gallery::Registrar siteInputEntry(
    "change/site-input-panel", "the manual site panel on its own, a site typed", [] {
        auto window = gallery::shownWindow();
        const qreal w = ui::Screen::width();
        const qreal h = ui::Screen::height();
        // The panel starts kRise above the window and is taller by the same amount, so its bottom
        // edge still meets the screen's: -kRise + h + kRise = h. Changing only one of the two
        // would leave a strip uncovered or push the panel past the bottom.
        auto* panel =
            new KRSiteInputView(QRectF(0, -KRSiteInputView::kRise, w, h + KRSiteInputView::kRise));
        panel->inputTextField()->setText("金桥站");
        window->addSubview(panel);
        panel->layoutSubviews();
        return window;
    });

const gallery::Registrar netWorkCellEntry(
    "cert/network-cell", "sites of the picker's list, a long name among them", [] {
        auto window = gallery::shownWindow();
        gallery::Stack stack(window.get());
        // The third name has 25 characters, far more than the others, to show what the cell does
        // with text too long for its line.
        for (const char16_t* name :
             {u"望京站", u"三里屯站", u"北京市朝阳区望京街道阜通东大街六号院营业部第二分部"}) {
            auto* cell = new KRNetWorkCell;
            cell->setBackgroundColor(Qt::white);
            cell->setNetworkName(QString::fromUtf16(name));
            // With a height of 60 and no gap the rows touch, as in the picker's list; the three
            // take up 180 points.
            stack.place(cell, 60, 0);
            cell->layoutSubviews();
        }
        return window;
    });

const gallery::Registrar companyCellEntry(
    "cert/company-cell", "three companies in a grid of three, the filler after them", [] {
        auto window = gallery::shownWindow();
        const QJsonObject companies[] = {QJsonObject{{"corId", "7"}, {"name", "顺达快递"}},
                                         QJsonObject{{"corId", "9"}, {"name", "远通速运"}},
                                         QJsonObject{{"corId", "12"}, {"name", "中联快运"}}};
        // The grid's lines as its table lays them out: two items a line, each half wide.
        const qreal half = ui::Screen::width() / 2;
        // One pass more than there are companies: index 3 is the filler that completes the second
        // line. The column is index % 2, so on a screen 375 wide index 2 starts at x = 0 and index
        // 3 at x = 187.5.
        for (int index = 0; index < 4; ++index) {
            auto* cell = new KRCourierCompanyCell(QRectF(
                (index % 2) * half,
                20 + KRCourierCompanyCell::rowsWithIndex(index) * KRCourierCompanyCell::kHeight,
                half, KRCourierCompanyCell::kHeight));
            // The count of real companies, not of cells, so that the cell at index 3 can tell it
            // lies past the end.
            cell->setModelcounts(3);
            // Keeps index 3 from reading beyond the three-element array; that cell is left without
            // a company.
            if (index < 3) {
                cell->setCompany(KRCompanyModel(companies[index]));
            }
            window->addSubview(cell);
            // Styled last, when the cell has its count, its frame and, for the first three, its
            // company.
            cell->setupCellStyleWithIndex(index);
        }
        return window;
    });

const gallery::Registrar lineEntry(
    "shared/line-view", "hairlines between white rows, a grey one and a thicker blue one", [] {
        auto window = gallery::shownWindow();
        const qreal w = ui::Screen::width();
        // The rows are 44 high and start at 20, 64 and 108, ending at 152. They are added before
        // the lines, because later subviews are drawn on top.
        for (int row = 0; row < 3; ++row) {
            auto* white = new ui::View(QRectF(0, 20 + row * 44, w, 44));
            white->setBackgroundColor(Qt::white);
            window->addSubview(white);
        }
        // Lies on the seam between the first and second rows. It is inset by 15 on the left, and
        // its width is cut by the same 15 so that it ends at the right edge.
        window->addSubview(
            KRLineView::lineWithFrame(QRectF(15, 64, w - 15, 0.5), QColor(221, 221, 221)));
        window->addSubview(KRLineView::lineWithFrame(QRectF(0, 108, w, 1), QColor(153, 153, 153)));
        // Starts at 180, 28 points below the last white row, so the thick line is seen on the bare
        // ground.
        window->addSubview(KRLineView::lineWithFrame(QRectF(0, 180, w, 3), QColor(0, 122, 255)));
        return window;
    });

const gallery::Registrar annotationEntry(
    "order/annotation-view", "pins with a pick-up bubble, without one, with an empty time", [] {
        auto window = gallery::shownWindow();
        const qreal w = ui::Screen::width();
        // The middle string is not read, since the loop skips the bubble for i = 1; the last one
        // is passed on empty to show a bubble without a time.
        const QString times[] = {QStringLiteral("10:15"), QString(), QString()};
        for (int i = 0; i < 3; ++i) {
            auto* pin = new KRAnnotationView(nullptr, QStringLiteral("gallery"));
            pin->setImage(ui::Image::named(QStringLiteral("home_location_green")));
            // Read after setImage(), so the pin is moved with the size it has once its picture is
            // set.
            const QSizeF size = pin->frame().size();
            // Centres the pins at a quarter, a half and three quarters of the width: 93.75, 187.5
            // and 281.25 on a screen 375 wide. Half the pin's own width is taken off to get its
            // left edge.
            pin->setFrame(QRectF(QPointF(w * (i + 1) / 4 - size.width() / 2, 120), size));
            window->addSubview(pin);
            if (i != 1) {
                pin->addExpressDistanceViewWithMeters(times[i]);
            }
        }
        return window;
    });

const gallery::Registrar finishedCellEntry(
    "order/finished-cell",
    "an urgent order awaiting pick-up, one awaiting payment, a finished and a closed one", [] {
        auto window = gallery::shownWindow();
        gallery::Stack stack(window.get());
        // Shared by the four cells below. It holds the stack by reference, so the rows follow one
        // another, and it lays a cell out only once place() has given it its frame.
        const auto place = [&stack](KRFinishedListCell* cell) {
            cell->setBackgroundColor(QColor(242, 242, 242));
            stack.place(cell, KRFinishedListCell::kRowHeight, 0);
            cell->layoutSubviews();
        };
        auto* pickUp = new KRFinishedListCell(ui::TableViewCellStyle::Default, "gallery");
        // Type 0 with four tags and a tip gives the fullest row. The time is milliseconds written
        // as text, five hours (18000000 ms) after that of the payment order below.
        pickUp->loadOrderListCellWithOrder(
            KRunfinishedList(QJsonObject{{"orderId", "OD20260302102"},
                                         {"send", "上海市/浦东新区/金桥镇/金海路1000号/门卫室"},
                                         {"receive", "杭州市西湖区文三路1号"},
                                         {"tag", QJsonArray{"生鲜", "易碎", "文件", "大件"}},
                                         {"time", "1772433000000"},
                                         {"tip", 5},
                                         {"type", 0}}));
        place(pickUp);
        auto* payment = new KRFinishedListCell(ui::TableViewCellStyle::Default, "gallery");
        // Type 1 is the order awaiting payment: it carries a waybill number, no tags and a tip of
        // 0, so the optional parts can be compared with the row above.
        payment->loadOrderListCellWithOrder(
            KRunfinishedList(QJsonObject{{"orderId", "OD20260302101"},
                                         {"send", "上海市/浦东新区/张江镇/科苑路88号/3号楼201室"},
                                         {"receive", "北京市朝阳区建国路93号万达广场B座"},
                                         {"orderNum", "SF1234567890"},
                                         {"time", "1772415000000"},
                                         {"tip", 0},
                                         {"type", 1}}));
        place(payment);
        // 2 is the finished order and 7 the closed one. Everything else in the two records is the
        // same, so any difference between the rows comes from the type.
        for (int type : {2, 7}) {
            auto* done = new KRFinishedListCell(ui::TableViewCellStyle::Default, "gallery");
            // Finished orders use their own model class, KRFinishedList, while the two above are
            // KRunfinishedList; the cell's loading call accepts both.
            done->loadOrderListCellWithOrder(
                KRFinishedList(QJsonObject{{"orderId", "F1001-02"},
                                           {"type", type},
                                           {"time", "1772359200000"},
                                           {"orderNum", "YD1001002"},
                                           {"send", "上海市/徐汇区/漕河泾/漕溪路8号/1楼前台"},
                                           {"receive", "南京市鼓楼区中山路1号"}}));
            place(done);
        }
        return window;
    });

const gallery::Registrar senderCardEntry(
    "order/sender-card", "a sender with a short address, one whose address runs long", [] {
        auto window = gallery::shownWindow();
        gallery::Stack stack(window.get());
        const QJsonObject senders[] = {
            QJsonObject{{"sName", "赵六"},
                        {"sPhone", "13911110004"},
                        {"sAddr", "上海市/浦东新区/陆家嘴/世纪大道100号"},
                        {"sDetail", "20楼"}},
            QJsonObject{{"sName", "欧阳晓明"},
                        {"sPhone", "13911110005"},
                        {"sAddr", "上海市/黄浦区/南京东路街道/南京东路300号恒基名人购物中心"},
                        {"sDetail", "6楼东侧601室电梯厅旁"}}};
        for (const QJsonObject& sender : senders) {
            // The card takes its width at construction, while place() supplies the height; its
            // content is set in between. The default gap of 12 separates the two cards.
            auto* card = new KRSenderCardView(ui::Screen::width());
            card->setOrderDetail(KROrderDetail(sender));
            stack.place(card, KRSenderCardView::kHeight);
        }
        return window;
    });

}  // namespace accountorderpartsgallery

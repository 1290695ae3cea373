/*
 * Shows one parcel's record as a page, with logo, title, number and hotline at the top and the
 * trace in a table below. The page keeps its own copy of the record, builds its views once on
 * load, then fills and sizes them from that copy whenever it is about to appear. A trace fetched
 * again goes into the same copy and through the same filling step. The list behind the table and
 * the measured row heights are rebuilt together there, so one index means the same entry in both.
 */
#include "KRQueryResultController.h"

#include "KRLogisticsViewCell.h"
#include "Parcel/KRRowLabels.h"

#include "Account/KRCompanyModel.h"
#include "Base/CustomStringUtils.h"
#include "Base/Views/MessageHUD.h"
#include "Network/KRInterface.h"

#include "Fonts/Fonts.h"
#include "UI/Controllers/NavigationController.h"
#include "UI/Controls/Button.h"
#include "UI/Lists/ScrollView.h"
#include "UI/Text/Label.h"
#include "UI/Views/Image.h"
#include "UI/Views/ImageView.h"
#include "UI/Views/Screen.h"
#include "WebImage/WebImage.h"

#include <QUrl>
#include <cmath>

namespace krqueryresult {

const QColor kDark(51, 51, 51);
const QColor kGrey(153, 153, 153);

}  // namespace krqueryresult

KRQueryResultController::KRQueryResultController(const KRMyExpress& model) : modelExpress_(model) {}

KRQueryResultController::~KRQueryResultController() = default;

void KRQueryResultController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    adaptNavBarWithBgTag(2, QStringLiteral("查询结果"), {});
    adaptLeftItemWithNormalImage(ui::Image::named(QStringLiteral("home_back")),
                                 ui::Image::named(QStringLiteral("home_back")));
    krCreateForScrollView();
}

void KRQueryResultController::viewWillAppear(bool animated) {
    BaseViewController::viewWillAppear(animated);
    // Refills from the stored record without asking the service. The first appearance needs it
    // too, as viewDidLoad has only built empty views.
    reloadWithViewLoad();
}

void KRQueryResultController::onClickLeftItem() {
    if (ui::NavigationController* nav = navigationController()) {
        nav->popViewController(true);
    }
}

void KRQueryResultController::krCreateForScrollView() {
    detailScroll_ = new ui::ScrollView(
        QRectF(0, kNavBarHeight, view()->bounds().width(), ui::Screen::height() - kNavBarHeight));
    detailScroll_->setBackgroundColor(Qt::white);
    detailScroll_->setShowsHorizontalScrollIndicator(false);
    detailScroll_->setShowsVerticalScrollIndicator(false);
    view()->addSubview(detailScroll_);
    // Both parts take their width from detailScroll_, and the content size below reads the table's
    // frame. The unfilled table ends exactly at the scroll view's height, so there is nothing to
    // scroll yet.
    krCreateForViewTop();
    krCreateForTableView();
    detailScroll_->setContentSize(
        QSizeF(detailScroll_->frame().width(),
               std::max(logisticTableView_->frame().bottom(), detailScroll_->frame().height())));
}

void KRQueryResultController::krCreateForViewTop() {
    const qreal w = detailScroll_->frame().width();
    imageIcon_ = new ui::ImageView(QRectF(15, 15, 24, 24));
    imageIcon_->setBackgroundColor(QColor(215, 215, 215));
    imageIcon_->setCornerRadius(12);
    imageIcon_->setClipsToBounds(true);
    detailScroll_->addSubview(imageIcon_);
    // Texts start at 49: 15 margin, 24 icon, 10 gap. On a page 375 wide the two lower lines are
    // 311 wide and end at 360; the title's width is replaced when the page is filled.
    lblTitle_ = KRRowLabels::line(QRectF(49, 15, w - 98, 16), 14, krqueryresult::kDark);
    detailScroll_->addSubview(lblTitle_);
    lblNumber_ = KRRowLabels::line(QRectF(49, 39, w - 64, 14), 12, krqueryresult::kGrey);
    detailScroll_->addSubview(lblNumber_);
    lblCall_ = KRRowLabels::line(QRectF(49, 58, w - 64, 14), 12, krqueryresult::kGrey);
    detailScroll_->addSubview(lblCall_);
    // The arrow closes the hotline's text, a step below its middle.
    callArrow_ = new ui::ImageView(QRectF(0, 0, 7, 7));
    callArrow_->setImage(ui::Image::named(QStringLiteral("query_rightarrow")));
    detailScroll_->addSubview(callArrow_);
}

void KRQueryResultController::krCreateForTableView() {
    const qreal w = detailScroll_->frame().width();
    logisticTableView_ =
        new ui::TableView(QRectF(0, kTableTop, w, detailScroll_->frame().height() - kTableTop));
    logisticTableView_->setBackgroundColor(Qt::white);
    logisticTableView_->setSeparatorStyle(ui::SeparatorStyle::None);
    logisticTableView_->setBounces(false);
    logisticTableView_->setDataSource(this);
    logisticTableView_->setDelegate(this);
    auto* header = new ui::Button(QRectF(0, 0, w, kTableHeaderHeight));
    header->setBackgroundColor(QColor(238, 238, 238));
    header->setUserInteractionEnabled(false);
    header->setTitle(QStringLiteral("物流信息"));
    header->setTitleColor(QColor(188, 188, 188));
    header->setTitleFont(fonts::systemFont(12));
    logisticTableView_->setTableHeaderView(header);
    detailScroll_->addSubview(logisticTableView_);
}

void KRQueryResultController::reloadWithViewLoad() {
    // Before the view is loaded there is nothing to fill; the record keeps its values and
    // viewWillAppear comes back here later.
    if (!detailScroll_) {
        return;
    }
    const QString logo = modelExpress_.companyLogo;
    webimage::setImageWithURL(imageIcon_, QUrl(CustomStringUtils::isBlankString(logo) ? "" : logo),
                              ui::Image::named(QStringLiteral("query_default_express")));

    const QString title = modelExpress_.expressComment.isEmpty()
                              ? QStringLiteral("%1的包裹  ").arg(modelExpress_.companyName)
                              : modelExpress_.expressComment + QStringLiteral("  ");
    lblTitle_->setText(title);
    // The label hugs its text but gets no narrower than 50: a text 120.6 wide gives 120 + 14 =
    // 134, one 20 wide gives 34 and so 50.
    QRectF titleFrame = lblTitle_->frame();
    titleFrame.setWidth(std::max(
        qreal(50), std::floor(ui::TextLayout::singleLineWidth(title, lblTitle_->font())) + 14));
    lblTitle_->setFrame(titleFrame);

    const QString call = QStringLiteral("客服热线：%1  ").arg(modelExpress_.companyPhone);
    lblCall_->setText(call);
    const qreal callWidth = ui::TextLayout::singleLineWidth(call, lblCall_->font());
    // The arrow follows the text, or stands at the label's end when the text is wider than the
    // label. With the label at 49 and 311 wide, a text of 180 puts it at 229 and one of 400 at
    // 360.
    callArrow_->setFrame(
        QRectF(lblCall_->frame().x() + std::min(callWidth, lblCall_->frame().width()),
               lblCall_->frame().center().y() - 3.5 + 1, 7, 7));

    lblNumber_->setText(
        QStringLiteral("%1：%2").arg(modelExpress_.companyName, modelExpress_.expressNumber));

    arrayLogistics_ = modelExpress_.processList;
    // Each row measured by a row filled with its entry: the table stands at its full height
    // in the page, so every row is built anyway.
    rowHeights_.clear();
    // Starts from the header, which counts towards the table's height: three rows of 60 give 30 +
    // 180 = 210, and the page then reaches to 86 + 210 = 296, or to the scroll view's own height
    // if that is more.
    tableHeight_ = kTableHeaderHeight;
    KRLogisticsViewCell measure;
    for (int i = 0; i < arrayLogistics_.size(); ++i) {
        measure.setCellForLogistics(arrayLogistics_.at(i), {0, i});
        rowHeights_ << measure.LogisticsCellHeight();
        tableHeight_ += rowHeights_.last();
    }
    QRectF tableFrame = logisticTableView_->frame();
    tableFrame.setHeight(tableHeight_);
    logisticTableView_->setFrame(tableFrame);
    logisticTableView_->setHidden(arrayLogistics_.isEmpty());
    // Comes after the list and the heights are complete, because the reload makes the table ask
    // for both through the methods below.
    logisticTableView_->reloadData();
    detailScroll_->setContentSize(
        QSizeF(detailScroll_->frame().width(),
               std::max(tableFrame.y() + tableHeight_, detailScroll_->frame().height())));
}

void KRQueryResultController::myParcelsWithRequest() {
    if (!interfaceDetail_) {
        interfaceDetail_ = KRInterface::interfaceWithDelegate(this);
    }
    interfaceDetail_->interfaceWithType(
        kLogistics, {{"corId", modelExpress_.companyId}, {"odd", modelExpress_.expressNumber}});
}

void KRQueryResultController::interface(KRInterface* interface, const KRResult& result,
                                        const KRError& error) {
    if (!interfaceDetail_ || interface != interfaceDetail_.get()) {
        return;
    }
    // A failure leaves the record and the page as they were.
    if (error) {
        MessageHUD::showError(error.domain());
        return;
    }
    // The reply is read into a separate record and only its trace is taken over, so company name,
    // number, hotline and comment stay as passed in. The logo address is derived again from the
    // company id.
    KRMyExpress fresh;
    fresh.setDetailExpressResult(*result);
    modelExpress_.companyLogo = KRCompanyModel::logoAddressOf(modelExpress_.companyId);
    modelExpress_.processList = fresh.processList;
    reloadWithViewLoad();
}

int KRQueryResultController::numberOfRowsInSection(ui::TableView* tableView, int section) {
    Q_UNUSED(tableView);
    Q_UNUSED(section);
    return int(arrayLogistics_.size());
}

ui::TableViewCell* KRQueryResultController::cellForRowAtIndexPath(ui::TableView* tableView,
                                                                  const ui::IndexPath& path) {
    auto* cell = qobject_cast<KRLogisticsViewCell*>(
        tableView->dequeueReusableCellWithIdentifier(KRLogisticsViewCell::kIdentifier));
    if (!cell) {
        cell = new KRLogisticsViewCell;
        cell->setBackgroundColor(Qt::transparent);
        cell->setSelectionStyle(ui::CellSelectionStyle::None);
    }
    cell->setCellForLogistics(arrayLogistics_.value(path.row), path);
    // Set both ways on each call, since a reused cell may last have stood in another place: of
    // four rows only row 3 loses its line.
    cell->lineRow()->setHidden(path.row == arrayLogistics_.size() - 1);
    return cell;
}

qreal KRQueryResultController::heightForRowAtIndexPath(ui::TableView* tableView,
                                                       const ui::IndexPath& path) {
    Q_UNUSED(tableView);
    return rowHeights_.value(path.row, KRLogisticsViewCell::kEmptyHeight);
}

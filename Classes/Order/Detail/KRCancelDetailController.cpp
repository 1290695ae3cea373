/*
 * Shows the page of an order the user has cancelled. The views are built once, when the view
 * loads, and stay without order data until a reply arrives. Each appearance sends a detail
 * request; its reply comes back through interface(), is mapped to a KROrderDetail and handed to
 * setOrderDetail(), which fills the labels. The cards are stacked by reading the frame of the one
 * above, so they have to be created from top to bottom.
 */
#include "KRCancelDetailController.h"

#include "Base/Utils/KRTelephone.h"
#include "Base/Views/MessageHUD.h"
#include "Fonts/Fonts.h"
#include "Model/KRModelMapper.h"
#include "Network/KRInterface.h"
#include "Order/Detail/KROrderDetailRows.h"
#include "Order/Detail/KRSenderCardView.h"
#include "Order/Detail/KRUnfinishedDetailController.h"
#include "UI/Controls/ActivityIndicator.h"
#include "UI/Lists/ScrollView.h"
#include "UI/Text/Label.h"
#include "UI/Views/Image.h"
#include "UI/Views/ImageView.h"

namespace krcanceldetail {

constexpr int kOrderDetail = 0x14;
constexpr qreal kGap = 15;
constexpr qreal kRowHeight = 15;

}  // namespace krcanceldetail

KRCancelDetailController::KRCancelDetailController() = default;
KRCancelDetailController::~KRCancelDetailController() = default;

void KRCancelDetailController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    // The handler reads orderDetail_ at the moment of the tap, so it follows whatever order was
    // set last.
    const KROrderDetailRows::Page page =
        KROrderDetailRows::setUpPage(this, [this] { onclickPhoneButton(); });
    indicatorView_ = page.indicator;
    scrollView_ = page.scroll;
    upUserDetailView_ = page.sender;
    // The order matters: the notice card is placed below the sender card, and the goods card below
    // the notice card.
    createAlertView();
    createGoodsView();
}

void KRCancelDetailController::createAlertView() {
    const qreal w = view()->bounds().width();
    alertView_ =
        new ui::View(QRectF(0, upUserDetailView_->frame().bottom() + krcanceldetail::kGap, w, 190));
    alertView_->setBackgroundColor(Qt::white);
    scrollView_->addSubview(alertView_);
    alertImgView_ = new ui::ImageView(ui::Image::named(QStringLiteral("order_cancel_order")));
    // Picture and caption are centred together: the picture runs from 35 to 125 and the caption
    // from 140 to 156, leaving 34 of the 190 below.
    alertImgView_->setFrame(QRectF((w - 117) / 2, 190 / 2 - 15 - 45, 117, 90));
    alertImgView_->setBackgroundColor(Qt::white);
    alertView_->addSubview(alertImgView_);
    alertLabel_ = new ui::Label(QRectF(0, alertImgView_->frame().bottom() + 15, w, 16));
    alertLabel_->setFont(fonts::systemFont(16));
    alertLabel_->setTextColor(KROrderDetailRows::kDark);
    alertLabel_->setTextAlignment(Qt::AlignCenter);
    alertLabel_->setBackgroundColor(Qt::transparent);
    alertLabel_->setText(QStringLiteral("用户已取消订单"));
    alertView_->addSubview(alertLabel_);
}

void KRCancelDetailController::createGoodsView() {
    const qreal w = view()->bounds().width();
    // orderCard() also hands back the order number label, whose frame places the first row below.
    goodsDetailView_ = KROrderDetailRows::orderCard(
        QRectF(0, alertView_->frame().bottom() + krcanceldetail::kGap, w, 170), &orderIdLabel_);
    scrollView_->addSubview(goodsDetailView_);
    qreal top = orderIdLabel_->frame().bottom() + krcanceldetail::kGap;
    // Pointers to the members, so the loop stores each new label in its own field. Rows advance by
    // 30 (15 high, 15 apart): with the order number ending at 35 they start at 50, 80, 110 and
    // 140.
    for (ui::Label** row :
         {&recieptAddressLabel_, &goodsWeightLabel_, &haveTalkLabel_, &tipIncomesLabel_}) {
        *row = KROrderDetailRows::rowLabel(QRectF(15, top, w - 30, krcanceldetail::kRowHeight));
        goodsDetailView_->addSubview(*row);
        top = (*row)->frame().bottom() + krcanceldetail::kGap;
    }
    downTimeView_ =
        new ui::View(QRectF(0, goodsDetailView_->frame().bottom() + krcanceldetail::kGap, w, 40));
    downTimeView_->setBackgroundColor(Qt::white);
    scrollView_->addSubview(downTimeView_);
    // Centred in the 40 high strip: 20 - 7.5 puts the row at 12.5 to 27.5.
    getTimeLabel_ = KROrderDetailRows::rowLabel(
        QRectF(15, 20 - krcanceldetail::kRowHeight / 2, w - 30, krcanceldetail::kRowHeight));
    downTimeView_->addSubview(getTimeLabel_);
}

void KRCancelDetailController::viewWillAppear(bool animated) {
    BaseViewController::viewWillAppear(animated);
    orderDetailRequest();
}

void KRCancelDetailController::orderDetailRequest() {
    KRInterface::interfaceIn(orderDetailInterface_, this)
        ->interfaceWithType(krcanceldetail::kOrderDetail, KROrderDetailRows::orderParam(orderId_));
}

void KRCancelDetailController::interface(KRInterface* interface, const KRResult& result,
                                         const KRError& error) {
    // Only the request held in orderDetailInterface_ may change the page; a reply from any other
    // is dropped before it touches the spinner or the labels.
    if (!interface || interface != orderDetailInterface_.get()) {
        return;
    }
    // Stopped before the error check, so a failed request ends the spinner too.
    indicatorView_->stopAnimating();
    if (error) {
        MessageHUD::showError(error.domain());
        return;
    }
    // Attached only while it has no parent, so a reload on a later appearance does not add it
    // again.
    if (!scrollView_->superview()) {
        view()->addSubview(scrollView_);
    }
    // A reply without a result is mapped from an empty object instead of being dereferenced.
    setOrderDetail(KRModelMapper::modelWithDict<KROrderDetail>(result.value_or(QJsonObject())));
}

void KRCancelDetailController::setOrderDetail(const KROrderDetail& orderDetail) {
    orderDetail_ = orderDetail;
    // Called for its effect: the labels filled below exist only once viewDidLoad() has run.
    view();
    const KROrderDetail& d = orderDetail_;
    upUserDetailView_->setOrderDetail(d);
    // The number is the page's own orderId_, the one the request was made with, not a field of the
    // reply.
    orderIdLabel_->setText(QStringLiteral("订单号：%1").arg(orderId_));
    recieptAddressLabel_->setText(KROrderDetailRows::receiverText(d));
    goodsWeightLabel_->setText(KROrderDetailRows::weightText(d));
    haveTalkLabel_->setText(KROrderDetailRows::noteText(d));
    tipIncomesLabel_->setText(KROrderDetailRows::tipText(d));
    getTimeLabel_->setText(QStringLiteral("抢单时间：%1").arg(setUpTime(d.rTime)));
    // Comes last because it works on the texts just set.
    setAttributeStringWithOrderDetail();
}

// Each prefix has to match the start of its label's text; the one for getTimeLabel_ repeats the
// wording used in setOrderDetail().
void KRCancelDetailController::setAttributeStringWithOrderDetail() {
    const std::pair<ui::Label*, QString> rows[] = {
        {recieptAddressLabel_, QStringLiteral("收货地址：")},
        {goodsWeightLabel_, QStringLiteral("物品重量：")},
        {haveTalkLabel_, QStringLiteral("捎句话：")},
        {tipIncomesLabel_, QStringLiteral("小费收入：")},
        {getTimeLabel_, QStringLiteral("抢单时间：")},
    };
    for (const auto& [label, prefix] : rows) {
        KROrderDetailRows::greyPrefix(label, prefix);
    }
}

void KRCancelDetailController::onclickPhoneButton() {
    callCustomerService(orderDetail_.sPhone);
}

void KRCancelDetailController::callCustomerService(const QString& phone) {
    KRTelephone::dial(phone);
}

QString KRCancelDetailController::setUpTime(const QString& milliseconds) {
    // Shared with the unfinished order page, so both write a time the same way.
    return KRUnfinishedDetailController::setUpTime(milliseconds);
}

ui::ImageView* KRCancelDetailController::logoImageView() const {
    // Null until viewDidLoad() has stored the sender card; the three accessors below behave alike.
    return upUserDetailView_ ? upUserDetailView_->logoImageView() : nullptr;
}

ui::Label* KRCancelDetailController::nameLabel() const {
    return upUserDetailView_ ? upUserDetailView_->nameLabel() : nullptr;
}

ui::Label* KRCancelDetailController::addressLabel() const {
    return upUserDetailView_ ? upUserDetailView_->addressLabel() : nullptr;
}

ui::Button* KRCancelDetailController::phoneButton() const {
    return upUserDetailView_ ? upUserDetailView_->phoneButton() : nullptr;
}

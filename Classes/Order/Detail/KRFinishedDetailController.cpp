/*
 * Builds the order page as a scrolling stack of cards with a payment reminder button over its
 * foot, and fills it from the server's answer. viewDidLoad() creates the views, viewWillAppear()
 * asks for the order, and interface() hands a good answer to setOrderDetail(). That fills the
 * labels, then runs layoutStatus(), the colouring and layoutCards(), in that order, since each
 * works on what the earlier steps left in the labels and frames. Two requests share interface()
 * and are told apart by comparing the object that answers with the one held for each.
 */
#include "KRFinishedDetailController.h"

#include "Base/CustomStringUtils.h"
#include "Base/Utils/CustomSizeUtils.h"
#include "Base/Utils/KRTelephone.h"
#include "Base/Utils/KRValue.h"
#include "Base/Views/MessageHUD.h"
#include "Fonts/Fonts.h"
#include "Model/KRModelMapper.h"
#include "Network/KRInterface.h"
#include "Order/Detail/KROrderDetailRows.h"
#include "Order/Detail/KRSenderCardView.h"
#include "Order/Detail/KRUnfinishedDetailController.h"
#include "UI/Controllers/NavigationController.h"
#include "UI/Controls/ActivityIndicator.h"
#include "UI/Controls/Button.h"
#include "UI/Lists/ScrollView.h"
#include "UI/Text/Label.h"
#include "UI/Views/Image.h"

#include <limits>

namespace krfinisheddetail {

constexpr int kOrderDetail = 0x14;
constexpr int kNeedPay = 0x57;
constexpr qreal kGap = 15;
constexpr qreal kRowHeight = 15;
// A row of 15 and a space of 10 below it.
constexpr qreal kRowStep = 25;
// Leaves 15 under a 40-point heading; the money card draws its dividing line at that height.
constexpr qreal kFirstRowTop = 55;
constexpr qreal kRemindHeight = 49;
const QColor kOrange(255, 173, 74);
const QString kClosePrefix = QStringLiteral("关闭原因：");
const QString kCloseTimePrefix = QStringLiteral("关闭时间：");

// The status line by "status": any status not listed reads as not finished.
struct Status {
    qint64 status;
    const char16_t* text;
    // True gives the dark text colour, false the orange one; layoutStatus() makes the choice.
    bool dark;
};
constexpr Status kStatuses[] = {
    {3, u"订单已完成", true},
    {4, u"订单已关闭", false},
};
// The fallback row. Its status 0 is not compared with anything.
constexpr Status kOtherStatus = {0, u"订单未完成", false};

// Returns a reference into constant tables, so it stays valid after the call. Status 3 and 4 find
// their rows; 0, 5 or a negative number gives kOtherStatus.
const Status& statusOf(qint64 status) {
    for (const Status& s : kStatuses) {
        if (s.status == status) {
            return s;
        }
    }
    return kOtherStatus;
}

}  // namespace krfinisheddetail

KRFinishedDetailController::KRFinishedDetailController() = default;
KRFinishedDetailController::~KRFinishedDetailController() = default;

void KRFinishedDetailController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    const KROrderDetailRows::Page page =
        KROrderDetailRows::setUpPage(this, [this] { onclickPhoneButton(); });
    // The fields must be set before the create methods run: each card is placed from the frame of
    // the one above it, so the calls below have to keep their top-to-bottom order.
    indicatorView_ = page.indicator;
    backScrollView_ = page.scroll;
    upUserDetailView_ = page.sender;
    createMoneyView();
    createGoodsView();
    createTimeView();
    createRemindButton();
}

void KRFinishedDetailController::createMoneyView() {
    const qreal w = view()->bounds().width();
    // The height of 110 is provisional; layoutCards() replaces it once the rows have their places.
    moneyDetailView_ = new ui::View(
        QRectF(0, upUserDetailView_->frame().bottom() + krfinisheddetail::kGap, w, 110));
    moneyDetailView_->setBackgroundColor(Qt::white);
    backScrollView_->addSubview(moneyDetailView_);
    auto* line = new ui::View(QRectF(15, 40, w - 30, 0.5));
    line->setBackgroundColor(QColor(233, 233, 233));
    moneyDetailView_->addSubview(line);
    secondTitleLabel_ = KROrderDetailRows::rowLabel(QRectF(15, 0, w - 30, 40));
    secondTitleLabel_->setFont(fonts::systemFont(16));
    moneyDetailView_->addSubview(secondTitleLabel_);
    // Width 0 for now: layoutStatus() measures the prefix and sets the width when there is a close
    // reason to show beside it.
    preLabel_ = KROrderDetailRows::rowLabel(
        QRectF(15, krfinisheddetail::kFirstRowTop, 0, krfinisheddetail::kRowHeight));
    preLabel_->setTextColor(KROrderDetailRows::kGrey);
    preLabel_->setBackgroundColor(Qt::transparent);
    moneyDetailView_->addSubview(preLabel_);
    closeReasonLabel_ = KROrderDetailRows::rowLabel(
        QRectF(15, krfinisheddetail::kFirstRowTop, w - 30, krfinisheddetail::kRowHeight));
    closeReasonLabel_->setBackgroundColor(Qt::transparent);
    closeReasonLabel_->setNumberOfLines(0);
    moneyDetailView_->addSubview(closeReasonLabel_);
    // This label and the next start at top 0 as a placeholder. layoutStatus() places the fee row,
    // and layoutCards() puts the reward row under it.
    expressMoneyLabel_ =
        KROrderDetailRows::rowLabel(QRectF(15, 0, w - 30, krfinisheddetail::kRowHeight));
    moneyDetailView_->addSubview(expressMoneyLabel_);
    rewardsLabel_ =
        KROrderDetailRows::rowLabel(QRectF(15, 0, w - 30, krfinisheddetail::kRowHeight));
    moneyDetailView_->addSubview(rewardsLabel_);
}

void KRFinishedDetailController::createGoodsView() {
    const qreal w = view()->bounds().width();
    // The height is fixed. The five rows start at 55, 80, 105, 130 and 155, so the last ends at
    // 170, leaving 18 below it. A further row needs a taller card here, as layoutCards() moves
    // this card without resizing it.
    goodsDetailView_ = KROrderDetailRows::orderCard(
        QRectF(0, moneyDetailView_->frame().bottom() + krfinisheddetail::kGap, w, 188),
        &orderIdLabel_);
    backScrollView_->addSubview(goodsDetailView_);
    qreal top = krfinisheddetail::kFirstRowTop;
    // The list holds the addresses of the label fields, so the loop creates each label and stores
    // it in its field. The order of the list is the order on the page.
    for (ui::Label** row : {&waybillNumberLabel_, &recieptAddressLabel_, &goodsWeightLabel_,
                            &haveTalkLabel_, &tipIncomesLabel_}) {
        *row = KROrderDetailRows::rowLabel(QRectF(15, top, w - 30, krfinisheddetail::kRowHeight));
        goodsDetailView_->addSubview(*row);
        top += krfinisheddetail::kRowStep;
    }
}

void KRFinishedDetailController::createTimeView() {
    const qreal w = view()->bounds().width();
    // Room for four rows, the last ending at 105. setOrderDetail() shortens the card when the
    // closing time is not shown.
    downTimeView_ = new ui::View(
        QRectF(0, goodsDetailView_->frame().bottom() + krfinisheddetail::kGap, w, 125));
    downTimeView_->setBackgroundColor(Qt::white);
    backScrollView_->addSubview(downTimeView_);
    qreal top = 15;
    for (ui::Label** row : {&sendTimeLabel_, &robTimeLabel_, &getTimeLabel_, &closeTimeLabel_}) {
        *row = KROrderDetailRows::rowLabel(QRectF(15, top, w - 30, krfinisheddetail::kRowHeight));
        downTimeView_->addSubview(*row);
        top += krfinisheddetail::kRowStep;
    }
}

void KRFinishedDetailController::createRemindButton() {
    const QRectF bounds = view()->bounds();
    // Placed from the page's bounds and added to the page itself, not to the scroll view, so it
    // stays at the foot while the cards scroll.
    remindButton_ = new ui::Button(QRectF(0, bounds.height() - krfinisheddetail::kRemindHeight,
                                          bounds.width(), krfinisheddetail::kRemindHeight));
    remindButton_->setBackgroundColor(QColor(32, 198, 122));
    remindButton_->setTitle(QStringLiteral("提醒用户付款"));
    remindButton_->setTitleColor(Qt::white);
    remindButton_->setImage(ui::Image::named(QStringLiteral("order_remindBell")));
    remindButton_->setImageEdgeInsets(QMarginsF(0, 0, 5, 0));
    remindButton_->setTitleEdgeInsets(QMarginsF(5, 0, 0, 0));
    remindButton_->addAction(ui::ControlEvent::TouchUpInside, this,
                             [this] { onClickRemindButton(); });
    // Hidden until an answer shows whether the order is still unpaid.
    remindButton_->setHidden(true);
    view()->addSubview(remindButton_);
}

void KRFinishedDetailController::viewWillAppear(bool animated) {
    Q_UNUSED(animated);
    // The base class is told true whatever value came in.
    BaseViewController::viewWillAppear(true);
    orderDetailRequest();
}

void KRFinishedDetailController::orderDetailRequest() {
    // The new object replaces the one held before, so an answer that still carries an earlier
    // object no longer matches in interface() and is dropped.
    detailInterface_ = KRInterface::interfaceWithDelegate(this);
    detailInterface_->interfaceWithType(krfinisheddetail::kOrderDetail,
                                        KROrderDetailRows::orderParam(orderNumber_));
}

void KRFinishedDetailController::remindRequest() {
    // One reminder at a time: the sender gets one text per answer, however often the button
    // is tapped while it is out. Its outcome, or the time-out, gives the button back.
    remindButton_->setUserInteractionEnabled(false);
    remindInterface_ = KRInterface::interfaceWithDelegate(this);
    remindInterface_->interfaceWithType(krfinisheddetail::kNeedPay,
                                        KROrderDetailRows::orderParam(orderNumber_));
}

void KRFinishedDetailController::interface(KRInterface* interface, const KRResult& result,
                                           const KRError& error) {
    // The null check matters: before the first reminder remindInterface_ holds nothing, and a null
    // argument would otherwise compare equal to it.
    if (interface && interface == remindInterface_.get()) {
        remindButton_->setUserInteractionEnabled(true);
        if (error) {
            MessageHUD::showError(error.domain());
        } else {
            MessageHUD::showSuccess(QStringLiteral("提示短信已发送成功"));
        }
        return;
    }
    if (!interface || interface != detailInterface_.get()) {
        return;
    }
    indicatorView_->stopAnimating();
    // A failed refresh leaves the rows of the last good answer in place. If the first request
    // fails, the scroll view is not added here and the cards stay unfilled.
    if (error) {
        MessageHUD::showError(error.domain());
        return;
    }
    // Done at the first good answer; later ones find the scroll view in place and just refill it.
    if (!backScrollView_->superview()) {
        // Under the reminder, which shows over the lower end of the content.
        view()->insertSubviewBelow(backScrollView_, remindButton_);
    }
    // An answer without a value is mapped from an empty object, so the page is refilled in that
    // case too.
    setOrderDetail(KRModelMapper::modelWithDict<KROrderDetail>(result.value_or(QJsonObject())));
}

QString KRFinishedDetailController::statusText(qint64 status) {
    return QString::fromUtf16(krfinisheddetail::statusOf(status).text);
}

// Gives a text for 1 and 3 and an empty string for other values. The empty string also tells
// setAttributeStringWithOrderDetail() that there is nothing to colour orange.
QString KRFinishedDetailController::reviewText(qint64 cAward) {
    if (cAward == 1) {
        return QStringLiteral("审核中");
    }
    return cAward == 3 ? QStringLiteral("订单无效") : QString();
}

// An empty company gives "运单号："; a company named X gives "X单号：". The row's text and its grey
// prefix both come from here, which keeps them equal.
QString KRFinishedDetailController::waybillPrefix(const QString& company) {
    return QStringLiteral("%1单号：").arg(company.isEmpty() ? QStringLiteral("运") : company);
}

void KRFinishedDetailController::setOrderDetail(const KROrderDetail& orderDetail) {
    // Stored first, because layoutStatus() and the phone button read the member and not the
    // argument.
    orderDetail_ = orderDetail;
    // The result is not used. The call makes sure the view is loaded, since the labels filled
    // below are created in viewDidLoad().
    view();
    const KROrderDetail& d = orderDetail_;
    upUserDetailView_->setOrderDetail(d);
    layoutStatus();
    // Uses the number the page was opened and asked with, not one from the answer.
    orderIdLabel_->setText(QStringLiteral("订单号：%1").arg(orderNumber_));
    recieptAddressLabel_->setText(KROrderDetailRows::receiverText(d));
    expressMoneyLabel_->setText(QString::asprintf("快递费：%.2f", double(d.outlay)));
    const QString review = reviewText(d.cAward);
    // The space after the amount separates it from the review text: an award of 2.5 under review
    // reads "平台奖励：2.50 审核中".
    rewardsLabel_->setText(QString::asprintf("平台奖励：%.2f ", double(d.award)) + review);
    tipIncomesLabel_->setText(KROrderDetailRows::tipText(d));
    waybillNumberLabel_->setText(waybillPrefix(d.company) + d.number);
    goodsWeightLabel_->setText(KROrderDetailRows::weightText(d));
    haveTalkLabel_->setText(KROrderDetailRows::noteText(d));
    // The value is treated as seconds and divided as an integer, so 150 shows 2 minutes and 59
    // shows 0.
    sendTimeLabel_->setText(
        QStringLiteral("取件耗时：%1分钟").arg(KRValue::integerValue(d.gUTime) / 60));
    robTimeLabel_->setText(QStringLiteral("抢单时间：%1").arg(setUpTime(d.rTime)));
    getTimeLabel_->setText(QStringLiteral("取件时间：%1").arg(setUpTime(d.gTime)));
    const bool closed = d.status == 4;
    closeTimeLabel_->setHidden(!closed);
    if (closed) {
        closeTimeLabel_->setText(krfinisheddetail::kCloseTimePrefix + setUpTime(d.closeTime));
        // Coloured here and not with the other rows, because this label has a current text only
        // when the order is closed.
        KROrderDetailRows::greyPrefix(closeTimeLabel_, krfinisheddetail::kCloseTimePrefix);
    }
    QRectF time = downTimeView_->frame();
    // The card ends 15 below its last visible row: 105 + 15 = 120 for a closed order, 80 + 15 = 95
    // otherwise.
    time.setHeight((closed ? closeTimeLabel_ : getTimeLabel_)->frame().bottom() + 15);
    downTimeView_->setFrame(time);
    // Has to follow the setText() calls above, as it colours parts of the text the labels already
    // hold.
    setAttributeStringWithOrderDetail(d, review);
    // Shown for an order neither paid nor closed: the sender of a finished order may still
    // owe the fee. Decided before the cards are laid out, which leave room for it.
    remindButton_->setHidden(d.pay == 1 || d.status == 4);
    // Last of all, since it reads the fee row's frame, the time card's height and whether the
    // reminder is hidden.
    layoutCards();
}

// Fills the heading and the close reason, then places the fee row, whose top depends on how high
// the reason is.
void KRFinishedDetailController::layoutStatus() {
    const qreal w = view()->bounds().width();
    const KROrderDetail& d = orderDetail_;
    const krfinisheddetail::Status& status = krfinisheddetail::statusOf(d.status);
    secondTitleLabel_->setText(QString::fromUtf16(status.text));
    secondTitleLabel_->setTextColor(status.dark ? KROrderDetailRows::kDark
                                                : krfinisheddetail::kOrange);
    const bool closed = d.status == 4;
    preLabel_->setHidden(!closed);
    closeReasonLabel_->setHidden(!closed);
    // Without a reason to show, the fee row moves up to the first row's place. This also undoes
    // the lower position left by an earlier answer with a closed order.
    if (!closed) {
        expressMoneyLabel_->setFrame(
            QRectF(15, krfinisheddetail::kFirstRowTop, w - 30, krfinisheddetail::kRowHeight));
        return;
    }
    const qreal top = krfinisheddetail::kFirstRowTop;
    if (CustomStringUtils::isBlankString(d.closeReason)) {
        // With a blank reason the other label carries the prefix alone, in grey. This one is
        // emptied so that a prefix from an earlier answer does not show through under it.
        preLabel_->setText(QString());
        closeReasonLabel_->setFrame(QRectF(15, top, w - 30, krfinisheddetail::kRowHeight));
        closeReasonLabel_->setText(krfinisheddetail::kClosePrefix);
        closeReasonLabel_->setTextColor(KROrderDetailRows::kGrey);
    } else {
        const QFont font = closeReasonLabel_->font();
        // The reason starts where the prefix ends, so the prefix's width is measured in the font
        // of the reason label.
        const qreal prefix =
            CustomSizeUtils::customSizeWithStr(krfinisheddetail::kClosePrefix, font, QSizeF(w, 16))
                .width();
        preLabel_->setText(krfinisheddetail::kClosePrefix);
        preLabel_->setFrame(QRectF(15, top, prefix, krfinisheddetail::kRowHeight));
        // Measured at the width the label has, so that every line the label breaks into
        // has its room.
        const qreal width = w - prefix - 30;
        const qreal height =
            CustomSizeUtils::customSizeWithStr(d.closeReason, font,
                                               QSizeF(width, std::numeric_limits<float>::max()))
                .height();
        // On a page 375 wide with a prefix of 75, the reason starts at 90 and is 270 wide, ending
        // 15 from the right edge.
        closeReasonLabel_->setFrame(QRectF(15 + prefix, top, width, height));
        closeReasonLabel_->setText(d.closeReason);
        closeReasonLabel_->setTextColor(KROrderDetailRows::kDark);
    }
    // A reason 34 high ends at 89 and puts the fee row at 104; with a blank one it starts at 85.
    expressMoneyLabel_->setFrame(
        QRectF(15, closeReasonLabel_->frame().bottom() + 15, w - 30, krfinisheddetail::kRowHeight));
}

// Top to bottom from the money card down: each card 15 under the one above, the scroll
// reaching 20 past the last. The reminder, while it shows, covers the page's foot: the scroll
// reaches that much further, so that the last card can be brought out from under it.
void KRFinishedDetailController::layoutCards() {
    const qreal gap = krfinisheddetail::kGap;
    QRectF reward = rewardsLabel_->frame();
    reward.moveTop(expressMoneyLabel_->frame().bottom() + gap);
    rewardsLabel_->setFrame(reward);
    QRectF money = moneyDetailView_->frame();
    // For an order that is not closed the fee row ends at 70 and the reward row at 100, so the
    // card is 115 high.
    money.setHeight(reward.bottom() + gap);
    moneyDetailView_->setFrame(money);
    QRectF goods = goodsDetailView_->frame();
    goods.moveTop(money.bottom() + gap);
    goodsDetailView_->setFrame(goods);
    QRectF time = downTimeView_->frame();
    time.moveTop(goods.bottom() + gap);
    downTimeView_->setFrame(time);
    // With the last card ending at 600 the content is 620 high, or 669 while the reminder shows.
    const qreal foot = remindButton_->hidden() ? 0 : krfinisheddetail::kRemindHeight;
    backScrollView_->setContentSize(QSizeF(view()->bounds().width(), time.bottom() + 20 + foot));
}

void KRFinishedDetailController::setAttributeStringWithOrderDetail(const KROrderDetail& detail,
                                                                   const QString& review) {
    // Each prefix has to match the opening of the text its label was given, some of which come
    // from KROrderDetailRows. When the wording of a row changes, change it here too.
    const std::pair<ui::Label*, QString> rows[] = {
        {expressMoneyLabel_, QStringLiteral("快递费：")},
        {rewardsLabel_, QStringLiteral("平台奖励：")},
        {recieptAddressLabel_, QStringLiteral("收货地址：")},
        {goodsWeightLabel_, QStringLiteral("物品重量：")},
        {haveTalkLabel_, QStringLiteral("捎句话：")},
        {tipIncomesLabel_, QStringLiteral("小费收入：")},
        {sendTimeLabel_, QStringLiteral("取件耗时：")},
        {robTimeLabel_, QStringLiteral("抢单时间：")},
        {getTimeLabel_, QStringLiteral("取件时间：")},
        {waybillNumberLabel_, waybillPrefix(detail.company)},
    };
    for (const auto& [label, prefix] : rows) {
        KROrderDetailRows::greyPrefix(label, prefix);
    }
    if (!review.isEmpty()) {
        // The text is read back, extended and set again, which keeps the grey range added above.
        // In "平台奖励：2.50 审核中" the review starts at index 10 and is 3 characters long.
        ui::AttributedText reward = rewardsLabel_->attributedText();
        const qsizetype at = reward.text.indexOf(review);
        if (at >= 0) {
            reward.ranges.append(
                ui::TextRange{int(at), int(review.length()), krfinisheddetail::kOrange});
            rewardsLabel_->setAttributedText(reward);
        }
    }
}

void KRFinishedDetailController::onclickPhoneButton() {
    // The number is read at the tap, so it is that of the latest order stored.
    callCustomerService(orderDetail_.sPhone);
}

void KRFinishedDetailController::onClickRemindButton() {
    remindRequest();
}

void KRFinishedDetailController::callCustomerService(const QString& phone) {
    KRTelephone::dial(phone);
}

QString KRFinishedDetailController::setUpTime(const QString& milliseconds) {
    // Shares the other detail page's formatting, so a change there alters the times shown here as
    // well.
    return KRUnfinishedDetailController::setUpTime(milliseconds);
}

// This and the three getters below pass on the sender card's parts, and give null until
// viewDidLoad() has set the card.
ui::ImageView* KRFinishedDetailController::logoImageView() const {
    return upUserDetailView_ ? upUserDetailView_->logoImageView() : nullptr;
}

ui::Label* KRFinishedDetailController::nameLabel() const {
    return upUserDetailView_ ? upUserDetailView_->nameLabel() : nullptr;
}

ui::Label* KRFinishedDetailController::addressLabel() const {
    return upUserDetailView_ ? upUserDetailView_->addressLabel() : nullptr;
}

ui::Button* KRFinishedDetailController::phoneButton() const {
    return upUserDetailView_ ? upUserDetailView_->phoneButton() : nullptr;
}

#include "KRUnfinishedDetailController.h"

#include "Base/CustomStringUtils.h"
#include "Base/KRLastingCall.h"
#include "Base/Utils/CustomSizeUtils.h"
#include "Base/Utils/DateFormatter.h"
#include "Base/Utils/KRTelephone.h"
#include "Base/Utils/KRValue.h"
#include "Base/ViewControllerUtils.h"
#include "Base/Views/KRLineView.h"
#include "Base/Views/KRProgressView.h"
#include "Base/Views/MessageHUD.h"
#include "Clock/Clock.h"
#include "Console/Console.h"
#include "Fonts/Fonts.h"
#include "Model/KRModelMapper.h"
#include "Network/KRInterface.h"
#include "Order/Detail/KRIdentifyPayController.h"
#include "Order/KROrderChanges.h"
#include "Order/KRPickUp.h"
#include "Order/Maps/KROrderMapController.h"
#include "UI/Controllers/NavigationController.h"
#include "UI/Controls/Button.h"
#include "UI/Lists/ScrollView.h"
#include "UI/Text/Label.h"
#include "UI/Views/Image.h"
#include "UI/Views/ImageView.h"
#include "UI/Views/ShownTimer.h"
#include "WebImage/WebImage.h"

#include <QUrl>
#include <algorithm>
#include <cmath>
#include <limits>

namespace krunfinisheddetail {

const QColor kDark(51, 51, 51);
const QColor kGrey(153, 153, 153);
const QColor kLightGrey(188, 188, 188);
const QColor kLine(238, 238, 238);
const QColor kGreen(32, 198, 122);
constexpr qreal kBottomButtonHeight = 45;
constexpr qreal kRingSide = 212;
// The least share of the span gone the ring is given while time is left: it draws nothing
// for 0, and the whole track for this.
constexpr float kLeastShare = std::numeric_limits<float>::epsilon();

ui::Label* label(const QRectF& frame, qreal fontSize, const QColor& color,
                 Qt::Alignment alignment = Qt::AlignLeft) {
    auto* l = new ui::Label(frame);
    l->setFont(fonts::systemFont(fontSize));
    l->setTextColor(color);
    l->setTextAlignment(alignment);
    l->setBackgroundColor(Qt::transparent);
    return l;
}

QString twoDigits(qint64 part) {
    return part <= 9 ? QStringLiteral("0%1").arg(part) : QString::number(part);
}

}  // namespace krunfinisheddetail

KRUnfinishedDetailController::KRUnfinishedDetailController() = default;

KRUnfinishedDetailController::~KRUnfinishedDetailController() {
    console::log(QStringLiteral("KRUnfinishedDetailController released"));
}

void KRUnfinishedDetailController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    view()->setBackgroundColor(Qt::white);
    adaptNavBarWithBgTag(2, QStringLiteral("订单详情"), {});
    const ui::Image back = ui::Image::named(QStringLiteral("home_back"));
    adaptLeftItemWithNormalImage(back, back);

    const QRectF bounds = view()->bounds();
    const qreal w = bounds.width();
    s_ = bounds.height() / 667;
    backScrollView_ = new ui::ScrollView(
        QRectF(0, kNavBarHeight, w,
               bounds.height() - kNavBarHeight - krunfinisheddetail::kBottomButtonHeight));
    backScrollView_->setBounces(true);
    backScrollView_->setShowsVerticalScrollIndicator(false);
    backScrollView_->setClipsToBounds(true);
    view()->addSubview(backScrollView_);

    createUserInfoView();
    createOrderInfoLabel();
    countDownView_ =
        new ui::View(QRectF(0, orderInfoLabel_->frame().bottom() + 28 * s_, w, 180 * s_));
    countDownView_->setBackgroundColor(Qt::transparent);
    backScrollView_->addSubview(countDownView_);
    createDetailView();
    createOtherDetailView();

    getOrderButton_ =
        new ui::Button(QRectF(0, bounds.bottom() - krunfinisheddetail::kBottomButtonHeight, w,
                              krunfinisheddetail::kBottomButtonHeight));
    getOrderButton_->setTitle(QStringLiteral("确认取件"));
    getOrderButton_->setTitleColor(Qt::white);
    getOrderButton_->setBackgroundColor(krunfinisheddetail::kGreen);
    getOrderButton_->addAction(ui::ControlEvent::TouchUpInside, this, [this] { btnClickNext(); });
    view()->addSubview(getOrderButton_);
    KRLastingCall::observeAnswers(KRPickUp::kKind, this, [this] { pickUpAnswered(); });
    KROrderChanges::leaveWith(this, orderId_);
}

void KRUnfinishedDetailController::createUserInfoView() {
    const qreal w = view()->bounds().width();
    useInfoView_ = new ui::View(QRectF(0, 0, w, 74));
    useInfoView_->setBackgroundColor(Qt::transparent);
    backScrollView_->addSubview(useInfoView_);

    iconImageView_ = new ui::ImageView(QRectF(15, 24, 50, 50));
    iconImageView_->setCornerRadius(25);
    iconImageView_->setClipsToBounds(true);
    iconImageView_->setContentMode(ui::ContentMode::ScaleAspectFill);
    iconImageView_->setImage(ui::Image::named(QStringLiteral("personal_trueImageIcon")));
    useInfoView_->addSubview(iconImageView_);

    nameLabel_ = krunfinisheddetail::label(QRectF(75, 32, 0, 16), 14, krunfinisheddetail::kDark);
    useInfoView_->addSubview(nameLabel_);
    startAddressLabel_ =
        krunfinisheddetail::label(QRectF(75, 56, w - 57 - 75, 16), 12, krunfinisheddetail::kGrey);
    startAddressLabel_->setNumberOfLines(0);
    useInfoView_->addSubview(startAddressLabel_);

    phoneButton_ = new ui::Button(QRectF(w - 55, 34, 40, 40));
    phoneButton_->setBackgroundImage(ui::Image::named(QStringLiteral("delivery_customerphone")));
    phoneButton_->setAdjustsImageWhenHighlighted(false);
    phoneButton_->addAction(ui::ControlEvent::TouchUpInside, this,
                            [this] { phoneButtonDidClicked(); });
    useInfoView_->addSubview(phoneButton_);
}

void KRUnfinishedDetailController::createOrderInfoLabel() {
    const qreal w = view()->bounds().width();
    const QString title = QStringLiteral("订单信息");
    const QFont font = fonts::systemFont(14);
    const qreal height = CustomSizeUtils::customSizeWithStr(title, font, QSizeF(w, 16)).height();
    orderInfoLabel_ = krunfinisheddetail::label(QRectF(0, 74 + 28 * s_, w, height), 14,
                                                krunfinisheddetail::kGrey, Qt::AlignCenter);
    orderInfoLabel_->setText(title);
    backScrollView_->addSubview(orderInfoLabel_);
    const qreal textWidth = ui::TextLayout::singleLineWidth(title, font);
    const qreal length = 80 * w / 375;
    const qreal y = orderInfoLabel_->frame().center().y() - 0.25;
    backScrollView_->addSubview(KRLineView::lineWithFrame(
        QRectF((w - textWidth) / 2 - 20 - length, y, length, 0.5), krunfinisheddetail::kLine));
    backScrollView_->addSubview(KRLineView::lineWithFrame(
        QRectF((w + textWidth) / 2 + 20, y, length, 0.5), krunfinisheddetail::kLine));
}

void KRUnfinishedDetailController::createDetailView() {
    const qreal w = view()->bounds().width();
    detailView_ = new ui::View(QRectF(0, countDownView_->frame().bottom() + 32 * s_, w, 70));
    detailView_->setBackgroundColor(Qt::transparent);
    backScrollView_->addSubview(detailView_);
    detailView_->addSubview(
        KRLineView::lineWithFrame(QRectF(w / 2, 15, 0.5, 40), krunfinisheddetail::kLine));
    awardLabel_ = krunfinisheddetail::label(QRectF(0, 0, w / 2, 70), 14, krunfinisheddetail::kGrey,
                                            Qt::AlignCenter);
    awardLabel_->setNumberOfLines(2);
    detailView_->addSubview(awardLabel_);
    weightLabel_ = krunfinisheddetail::label(QRectF(w / 2, 0, w / 2, 70), 14,
                                             krunfinisheddetail::kGrey, Qt::AlignCenter);
    weightLabel_->setNumberOfLines(2);
    detailView_->addSubview(weightLabel_);
}

void KRUnfinishedDetailController::createOtherDetailView() {
    const qreal w = view()->bounds().width();
    otherDetailView_ = new ui::View(QRectF(0, detailView_->frame().bottom() + 45 * s_, w, 0));
    otherDetailView_->setBackgroundColor(Qt::transparent);
    backScrollView_->addSubview(otherDetailView_);
    messageLabel_ =
        krunfinisheddetail::label(QRectF(15, 0, w - 30, 16), 14, krunfinisheddetail::kGrey);
    otherDetailView_->addSubview(messageLabel_);
    sendOrderTimeLabel_ = krunfinisheddetail::label(QRectF(0, 0, w, 16), 14,
                                                    krunfinisheddetail::kGrey, Qt::AlignCenter);
    otherDetailView_->addSubview(sendOrderTimeLabel_);
    rushOrderTimeLabel_ = krunfinisheddetail::label(QRectF(0, 0, w, 16), 14,
                                                    krunfinisheddetail::kGrey, Qt::AlignCenter);
    otherDetailView_->addSubview(rushOrderTimeLabel_);
    layoutNote();
}

// Ring, caption, clock, way there and warning: put in once the first reply, or error, is in.
void KRUnfinishedDetailController::fillCountDownView() {
    if (progressView_) {
        return;
    }
    const qreal w = view()->bounds().width();
    progressView_ =
        new KRProgressView(QRectF((w - krunfinisheddetail::kRingSide) / 2, 0,
                                  krunfinisheddetail::kRingSide, krunfinisheddetail::kRingSide));
    progressView_->setPercent(1.0f);
    countDownView_->addSubview(progressView_);

    caption_ = krunfinisheddetail::label(QRectF(0, 56, w, 12), 13, krunfinisheddetail::kGrey,
                                         Qt::AlignCenter);
    caption_->setText(QStringLiteral("剩余时间"));
    countDownView_->addSubview(caption_);
    leftTimeLabel_ = new ui::Label(QRectF(0, 74, w, 24));
    leftTimeLabel_->setFont(fonts::fontWithName(QStringLiteral("Helvetica Light"), 32));
    leftTimeLabel_->setTextColor(krunfinisheddetail::kDark);
    leftTimeLabel_->setTextAlignment(Qt::AlignCenter);
    countDownView_->addSubview(leftTimeLabel_);

    navButton_ = new ui::Button(QRectF(0, 108, w, 20));
    navButton_->setBackgroundColor(Qt::transparent);
    navButton_->setImage(ui::Image::named(QStringLiteral("order_navigation")));
    navButton_->setTitle(QStringLiteral("开始导航"));
    navButton_->setTitleFont(fonts::systemFont(12));
    navButton_->setTitleColor(krunfinisheddetail::kGreen);
    navButton_->setTitleEdgeInsets(QMarginsF(10, 0, 0, 0));
    navButton_->setAdjustsImageWhenHighlighted(false);
    navButton_->addAction(ui::ControlEvent::TouchUpInside, this, [this] { navButtonDidClicked(); });
    countDownView_->addSubview(navButton_);

    alertLabel_ =
        krunfinisheddetail::label(QRectF(0, leftTimeLabel_->frame().bottom() + 65 * s_, w, 20), 12,
                                  krunfinisheddetail::kLightGrey, Qt::AlignCenter);
    alertLabel_->setText(QStringLiteral("按时取件可获得时效奖励，虚假单号我们将予以处罚"));
    countDownView_->addSubview(alertLabel_);
}

void KRUnfinishedDetailController::viewWillAppear(bool animated) {
    BaseViewController::viewWillAppear(animated);
    showConfirmOffered();
    requestOrderDetail();
}

// "确认取件" is offered while no confirm of the order is out, the service has not taken its
// pick-up and its sender has neither cancelled nor closed it: a confirm would be refused, and
// shown as a failure for an order picked up. (A detail opened once the order has ended, from a
// notice or a stored push, shows it without the way to a pick-up.)
void KRUnfinishedDetailController::showConfirmOffered() {
    confirmOut_ = KRPickUp::isOut(orderId_);
    const bool offered =
        !confirmOut_ && !KRPickUp::isPickedUp(orderId_) && !KROrderChanges::hasEnded(orderId_);
    getOrderButton_->setBackgroundColor(offered ? krunfinisheddetail::kGreen
                                                : krunfinisheddetail::kLightGrey);
    getOrderButton_->setUserInteractionEnabled(offered);
}

// A confirm of this order sent from a form the courier has left since has its outcome: told to
// the courier already (KRPickUp); once the service has taken the pick-up, the order awaits
// nothing here, and its detail goes as it does behind the form.
void KRUnfinishedDetailController::pickUpAnswered() {
    const bool wasOut = confirmOut_;
    showConfirmOffered();
    if (!wasOut || confirmOut_ || !KRPickUp::isPickedUp(orderId_) || hasLeft()) {
        return;
    }
    // Under the screen the courier went on to (the walking route, say), it leaves quietly,
    // and that screen goes back to what lay under the detail.
    ViewControllerUtils::leave(this);
}

void KRUnfinishedDetailController::viewDidAppear(bool animated) {
    BaseViewController::viewDidAppear(animated);
    updateContentSize();
}

void KRUnfinishedDetailController::updateContentSize() {
    backScrollView_->setContentSize(
        QSizeF(view()->bounds().width(), otherDetailView_->frame().bottom()));
}

void KRUnfinishedDetailController::requestOrderDetail() {
    QJsonObject param;
    if (!CustomStringUtils::isBlankString(orderId_)) {
        param.insert(QStringLiteral("orderId"), orderId_);
    }
    KRInterface::interfaceIn(detailInterface_, this)->interfaceWithType(0x14, param);
}

void KRUnfinishedDetailController::interface(KRInterface* interface, const KRResult& result,
                                             const KRError& error) {
    if (interface != detailInterface_.get()) {
        return;
    }
    view();
    fillCountDownView();
    if (error) {
        MessageHUD::showError(error.domain());
        return;
    }
    KROrderDetail detail =
        KRModelMapper::modelWithDict<KROrderDetail>(result.value_or(QJsonObject()));
    if (detail.orderId.isNull()) {
        detail.orderId = orderId_;
    }
    setOrderDetail(detail);
}

QString KRUnfinishedDetailController::addressText(const QString& sAddr, const QString& sDetail) {
    if (CustomStringUtils::isBlankString(sAddr)) {
        return QString();
    }
    const qsizetype slash = sAddr.indexOf(QLatin1Char('/'));
    return (slash < 0 ? QString() : sAddr.mid(slash + 1)) + sDetail;
}

void KRUnfinishedDetailController::setOrderDetail(const KROrderDetail& orderDetail) {
    orderDetail_ = orderDetail;
    view();
    fillCountDownView();
    const qreal w = view()->bounds().width();
    const KROrderDetail& d = orderDetail_;

    const QString icon = CustomStringUtils::isBlankString(d.sIcon) ? QString() : d.sIcon;
    webimage::setImageWithURL(iconImageView_, QUrl(icon),
                              ui::Image::named(QStringLiteral("personal_trueImageIcon")));

    const QString name = CustomStringUtils::isBlankString(d.sName) ? QString() : d.sName;
    const QSizeF nameSize =
        CustomSizeUtils::customSizeWithStr(name, nameLabel_->font(), QSizeF(w, 16));
    nameLabel_->setFrame(QRectF(iconImageView_->frame().right() + 10,
                                iconImageView_->frame().top() + 8, nameSize.width(),
                                nameSize.height()));
    nameLabel_->setText(name);

    const QString address = addressText(d.sAddr, d.sDetail);
    const QSizeF addressSize =
        CustomSizeUtils::customSizeWithStr(address, startAddressLabel_->font(), QSizeF(w, 16));
    startAddressLabel_->setFrame(QRectF(iconImageView_->frame().right() + 10,
                                        nameLabel_->frame().bottom() + 8,
                                        w - 57 - nameLabel_->frame().x(), addressSize.height()));
    startAddressLabel_->setText(address);

    // Whole seconds of each time before the span is taken; the time left keeps the fraction
    // of now.
    const qint64 deadline = KRValue::integerValue(d.time) / 1000;
    sumTime_ = double(deadline - KRValue::integerValue(d.sTime) / 1000);
    deadline_ = double(deadline);
    time_ = deadline_ - double(clk::nowMs()) / 1000;
    timerInProgressChange();
    clk::after(0, this, [this] { toTimerValue(); });

    const QString cost = CustomStringUtils::isBlankString(d.cost) || d.cost == QLatin1String("0")
                             ? QStringLiteral("0.00")
                             : d.cost;
    awardLabel_->setAttributedText(
        attriTextWithString(QStringLiteral("奖励\n%1元").arg(cost), QStringLiteral("奖励")));
    const QString weight = d.weight > 0
                               ? QStringLiteral("%1 公斤内").arg(KRValue::integerOfDouble(d.weight))
                               : QStringLiteral("1 公斤内");
    weightLabel_->setAttributedText(attriTextWithString(QStringLiteral("物品重量\n%1").arg(weight),
                                                        QStringLiteral("物品重量")));

    sendOrderTimeLabel_->setText(QStringLiteral("发单时间：%1").arg(setUpTime(d.sTime)));
    rushOrderTimeLabel_->setText(QStringLiteral("抢单时间：%1").arg(setUpTime(d.rTime)));
    layoutNote();
    // Sized after each fill as well: the first reply comes after the first appearance, and
    // on a short screen the times would stay out of reach until the next one.
    updateContentSize();
}

void KRUnfinishedDetailController::layoutNote() {
    const qreal w = view()->bounds().width();
    const QString note = orderDetail_.mark.length() > 0 ? orderDetail_.mark : QString();
    qreal timesTop = 0;
    if (CustomStringUtils::isBlankString(note)) {
        messageLabel_->setHidden(true);
    } else {
        messageLabel_->setHidden(false);
        const QFont font = messageLabel_->font();
        const qreal oneLine = CustomSizeUtils::customSizeWithStr(
                                  note, font, QSizeF(std::numeric_limits<float>::max(), 16))
                                  .width();
        qreal height = 16;
        if (oneLine < w - 30) {
            messageLabel_->setTextAlignment(Qt::AlignCenter);
            messageLabel_->setNumberOfLines(1);
        } else {
            messageLabel_->setTextAlignment(Qt::AlignLeft);
            messageLabel_->setNumberOfLines(0);
            height = CustomSizeUtils::customSizeWithStr(
                         note, font, QSizeF(w - 30, std::numeric_limits<float>::max()))
                         .height();
        }
        messageLabel_->setFrame(QRectF(15, 0, w - 30, height));
        messageLabel_->setText(note);
        timesTop = messageLabel_->frame().bottom() + 12 * s_;
    }
    sendOrderTimeLabel_->setFrame(QRectF(0, timesTop, w, 16));
    rushOrderTimeLabel_->setFrame(
        QRectF(0, sendOrderTimeLabel_->frame().bottom() + 12 * s_, w, 16));
    otherDetailView_->setFrame(QRectF(0, detailView_->frame().bottom() + 45 * s_, w,
                                      rushOrderTimeLabel_->frame().bottom() + 50));
}

ui::AttributedText KRUnfinishedDetailController::attriTextWithString(const QString& text,
                                                                     const QString& flagText) {
    ui::AttributedText attributed{text, fonts::systemFont(14), krunfinisheddetail::kGrey,
                                  ui::ParagraphStyle{0, Qt::AlignCenter, ui::LineBreak::WordWrap}};
    const qsizetype at = text.indexOf(flagText);
    if (at >= 0 && !flagText.isEmpty()) {
        attributed.paragraph.lineSpacing = 10;
        const int end = int(at + flagText.length());
        attributed.ranges.append(
            ui::TextRange{end, int(text.length()) - end, krunfinisheddetail::kDark});
    }
    return attributed;
}

QString KRUnfinishedDetailController::setUpTime(const QString& milliseconds) {
    const qint64 seconds = KRValue::integerValue(milliseconds) / 1000;
    return DateFormatter(QStringLiteral("MM-dd HH:mm"), DateFormatter::deviceTimeZone())
        .stringFromDate(QDateTime::fromSecsSinceEpoch(seconds));
}

QString KRUnfinishedDetailController::clockText(double seconds) {
    const qint64 hours = qint64(seconds / 60 / 60);
    const qint64 whole = qint64(seconds);
    return QStringLiteral("%1:%2:%3")
        .arg(krunfinisheddetail::twoDigits(hours), krunfinisheddetail::twoDigits((whole / 60) % 60),
             krunfinisheddetail::twoDigits(whole % 60));
}

void KRUnfinishedDetailController::toTimerValue() {
    // A reply that comes while another screen covers this one starts a countdown that waits
    // for the screen to show. Once started, nothing stops it as the screen goes out of view:
    // it pauses there on its own and ticks again as soon as the screen shows, before any
    // answer to the question asked on the way back (late, refused or none at all); and a
    // swipe back given up leaves it ticking throughout.
    if (!timerRemaining_) {
        timerRemaining_ = new ui::ShownTimer(view());
        connect(timerRemaining_, &ui::ShownTimer::timeout, this,
                [this] { timerInProgressChange(); });
        // Back from the background or from under another screen, the time left is due at
        // once, and it is what the clock says: the deadline came nearer while nothing ticked.
        connect(timerRemaining_, &ui::ShownTimer::shownAgain, this,
                [this] { timerInProgressChange(); });
    }
    // Paused at the deadline, it ticks again for a deadline the answer has moved ahead.
    if (!timerRemaining_->isStarted() || timerRemaining_->isPaused()) {
        timerRemaining_->start(kTickMs);
    }
}

void KRUnfinishedDetailController::invalidateTimer() {
    if (timerRemaining_) {
        timerRemaining_->stop();
    }
}

bool KRUnfinishedDetailController::countdownRunning() const {
    return timerRemaining_ && timerRemaining_->isActive();
}

// The ring shows the share of the span already gone; with no span (an order time at or after
// the deadline, or no deadline) it is empty, as at the deadline. A phone's clock behind the
// service's order time leaves more time than the span: none of it has gone, and the ring is
// full.
void KRUnfinishedDetailController::showRing() {
    if (time_ <= 0 || sumTime_ <= 0) {
        progressView_->setPercent(0);
        return;
    }
    progressView_->setPercent(
        std::clamp(float((sumTime_ - time_) / sumTime_), krunfinisheddetail::kLeastShare, 1.0f));
}

void KRUnfinishedDetailController::timerInProgressChange() {
    // From the deadline, not from the ticks: none comes while the screen does not show.
    time_ = deadline_ - double(clk::nowMs()) / 1000;
    if (time_ <= 0) {
        leftTimeLabel_->setText(QStringLiteral("00:00:00"));
        progressView_->setPercent(0);
        // Nothing to tick for until the screen shows again; then the time left is read once
        // more, as the phone's clock may have been set back before the deadline meanwhile.
        if (timerRemaining_) {
            timerRemaining_->pauseUntilShownAgain();
        }
        return;
    }
    const QString text = clockText(time_);
    // The rest on the next turn of the loop, dropped with the screen.
    clk::after(0, this, [this, text] {
        time_ -= 1;
        leftTimeLabel_->setText(text);
        showRing();
    });
}

void KRUnfinishedDetailController::phoneButtonDidClicked() {
    if (CustomStringUtils::isBlankString(orderDetail_.sPhone)) {
        return;
    }
    KRTelephone::dial(orderDetail_.sPhone);
}

void KRUnfinishedDetailController::navButtonDidClicked() {
    auto* map = new KROrderMapController;
    map->setUserCoor({double(orderDetail_.sLat), double(orderDetail_.sLon)});
    if (ui::NavigationController* nav = navigationController()) {
        KROrderChanges::leaveWith(map, orderId_);
        nav->pushViewController(map, true);
    } else {
        delete map;
    }
}

void KRUnfinishedDetailController::btnClickNext() {
    auto* form =
        new KRIdentifyPayController(orderId_, orderDetail_.ePay != 0 ? 1 : 0, orderDetail_.tip);
    if (ui::NavigationController* nav = navigationController()) {
        KROrderChanges::leaveWith(form, orderId_);
        nav->pushViewController(form, true);
    } else {
        delete form;
    }
}

#include "KROrdersTableViewCell.h"

#include "Base/Utils/CustomSizeUtils.h"
#include "Base/Utils/DateFormatter.h"
#include "Base/Utils/KRCenterCoordinate.h"
#include "Base/Utils/KRValue.h"
#include "Clock/Clock.h"
#include "Fonts/Fonts.h"
#include "Order/KROrderTags.h"
#include "UI/Controls/Button.h"
#include "UI/Text/Label.h"
#include "UI/Views/Image.h"
#include "UI/Views/ImageView.h"
#include "UI/Views/Screen.h"

#include <QDateTime>
#include <cmath>

namespace krorderscell {

constexpr qreal kClockTop = 15;
constexpr qreal kClockSize = 15;
constexpr qreal kClockCentre = kClockTop + kClockSize / 2;
constexpr qreal kLineTop = 40;
constexpr qreal kStartIconTop = 50.5;
constexpr qreal kIconSize = 16;
constexpr qreal kDestinationIconTop = kStartIconTop + kIconSize + 7;
constexpr qreal kButtonWidth = 80;
const QColor kDarkText(51, 51, 51);
const QColor kLightText(153, 153, 153);
const QColor kUrgent(255, 91, 17);

qreal screenWidth() {
    return ui::Screen::width();
}

ui::Label* label(const QRectF& frame, qreal fontSize, const QColor& color) {
    auto* l = new ui::Label(frame);
    l->setFont(fonts::systemFont(fontSize));
    l->setTextColor(color);
    return l;
}

// An address line's text: one line, cut at the tail.
ui::Label* addressLabel(qreal top) {
    ui::Label* l =
        label(QRectF(15 + kIconSize + 8, top, screenWidth() - 118, kIconSize), 14, kDarkText);
    l->setLineBreakMode(ui::LineBreak::TruncatingTail);
    return l;
}

ui::ImageView* icon(const QString& name, const QRectF& frame) {
    auto* view = new ui::ImageView(ui::Image::named(name));
    view->setFrame(frame);
    return view;
}

QDate localDate(qint64 ms) {
    return QDateTime::fromMSecsSinceEpoch(ms, DateFormatter::deviceTimeZone()).date();
}

// A place the service could not tell: the phone reports (0, 0) until it has a fix, and an
// order without a coordinate reads as (0, 0) too; a distance from there is thousands of km.
bool unknownPlace(double longitude, double latitude) {
    return longitude == 0 && latitude == 0;
}

}  // namespace krorderscell

KROrdersTableViewCell::KROrdersTableViewCell(ui::TableViewCellStyle style,
                                             const QString& reuseIdentifier)
    : ui::TableViewCell(style, reuseIdentifier) {
    setBackgroundColor(QColor(238, 238, 238));
    setSelectionStyle(ui::CellSelectionStyle::None);
    initView();
}

KROrdersTableViewCell::~KROrdersTableViewCell() = default;

void KROrdersTableViewCell::initView() {
    contentView()->setBackgroundColor(Qt::transparent);
    containerView_ = new ui::View(QRectF(0, 0, krorderscell::screenWidth(), kCardHeight));
    containerView_->setBackgroundColor(Qt::white);
    contentView()->addSubview(containerView_);
    initTimeView();
    initQuickView();
    initAddressView();
    initAdditionInfoView();
    initButtonView();
}

void KROrdersTableViewCell::initTimeView() {
    clockImageView_ = krorderscell::icon(
        QStringLiteral("order_clock"),
        QRectF(15, krorderscell::kClockTop, krorderscell::kClockSize, krorderscell::kClockSize));
    containerView_->addSubview(clockImageView_);
    timeLabel_ = krorderscell::label(QRectF(), 14, krorderscell::kDarkText);
    containerView_->addSubview(timeLabel_);
    const qreal width = 150;
    distanceLabel_ = krorderscell::label(
        QRectF(krorderscell::screenWidth() - 10 - width, krorderscell::kClockCentre - 8, width, 16),
        13, krorderscell::kLightText);
    distanceLabel_->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    containerView_->addSubview(distanceLabel_);
    auto* line =
        new ui::View(QRectF(10, krorderscell::kLineTop, krorderscell::screenWidth() - 10, 0.5));
    line->setBackgroundColor(QColor(233, 233, 233));
    containerView_->addSubview(line);
}

void KROrdersTableViewCell::initQuickView() {
    quickView_ = new ui::View(QRectF(0, krorderscell::kClockCentre - 9, 50, 18));
    quickView_->setBackgroundColor(Qt::white);
    quickView_->setBorder(1, krorderscell::kUrgent);
    quickView_->setCornerRadius(2);
    const ui::Image flash = ui::Image::named(QStringLiteral("order_expedited-1"));
    auto* flashView = new ui::ImageView(flash);
    flashView->setFrame(QRectF(QPointF(8, 3), flash.size()));
    quickView_->addSubview(flashView);
    ui::Label* text = krorderscell::label(QRectF(0, 0, 42, 18), 11, krorderscell::kUrgent);
    text->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    text->setText(QStringLiteral("加急"));
    quickView_->addSubview(text);
    quickView_->setHidden(true);
    containerView_->addSubview(quickView_);
}

void KROrdersTableViewCell::initAddressView() {
    containerView_->addSubview(krorderscell::icon(
        QStringLiteral("order_send"),
        QRectF(15, krorderscell::kStartIconTop, krorderscell::kIconSize, krorderscell::kIconSize)));
    startLabel_ = krorderscell::addressLabel(krorderscell::kStartIconTop);
    containerView_->addSubview(startLabel_);
    containerView_->addSubview(krorderscell::icon(
        QStringLiteral("order_receive"), QRectF(15, krorderscell::kDestinationIconTop,
                                                krorderscell::kIconSize, krorderscell::kIconSize)));
    distinationLabel_ = krorderscell::addressLabel(krorderscell::kDestinationIconTop);
    containerView_->addSubview(distinationLabel_);
}

void KROrdersTableViewCell::initAdditionInfoView() {
    const qreal top = distinationLabel_->frame().bottom();
    messageView_ = new ui::View(QRectF(0, top, krorderscell::screenWidth(), kCardHeight - top));
    tagLabels_ = KROrderTags::addLabels(messageView_);
    containerView_->addSubview(messageView_);
}

void KROrdersTableViewCell::initButtonView() {
    const qreal top = krorderscell::kLineTop + 0.5;
    orderButton_ = new ui::Button(QRectF(krorderscell::screenWidth() - krorderscell::kButtonWidth,
                                         top, krorderscell::kButtonWidth, 87));
    orderButton_->setBackgroundColor(QColor(32, 198, 122));
    orderButton_->setTitle(QStringLiteral("接单"));
    orderButton_->setTitleColor(Qt::white);
    orderButton_->setTitleFont(fonts::systemFont(18));
    // A top content inset of -30 lifts the centred title by half of it, into the button's
    // upper part, clear of the reward under it.
    orderButton_->setTitleEdgeInsets(QMarginsF(0, -15, 0, 0));
    orderButton_->addAction(ui::ControlEvent::TouchUpInside, this,
                            [this] { orderButtonDidClick(); });
    rewardLabel_ = krorderscell::label(QRectF(0, 50, krorderscell::kButtonWidth, 20), 14,
                                       QColor(155, 255, 209));
    rewardLabel_->setTextAlignment(Qt::AlignCenter);
    rewardLabel_->setUserInteractionEnabled(false);
    orderButton_->addSubview(rewardLabel_);
    containerView_->addSubview(orderButton_);
}

void KROrdersTableViewCell::setOrderDetail(const KROrderDetail& orderDetail) {
    orderDetail_ = orderDetail;

    timeLabel_->setText(
        QStringLiteral("%1取件").arg(getExpressDateByTimeInterval(orderDetail.time)));
    const QSizeF size = CustomSizeUtils::customSizeWithStr(timeLabel_->text(), timeLabel_->font(),
                                                           QSizeF(1e6, krorderscell::kIconSize));
    const qreal left = 15 + krorderscell::kClockSize + 10;
    timeLabel_->setFrame(
        QRectF(left, krorderscell::kClockCentre - size.height() / 2, size.width(), size.height()));
    QRectF quick = quickView_->frame();
    quick.moveLeft(timeLabel_->frame().right() + 8);
    quickView_->setFrame(quick);
    quickView_->setHidden(!(orderDetail.tip > 0));

    distanceLabel_->setText(distanceToModel(orderDetail));

    const QString sAddr = orderDetail.sAddr;
    startLabel_->setText(sAddr.mid(sAddr.lastIndexOf(QLatin1Char('/')) + 1));
    distinationLabel_->setText(orderDetail.rAddr);
    addMessageTagWithArray(orderDetail.tag);
    rewardLabel_->setText(QString::asprintf("奖励 %.2f元", double(orderDetail.award)));
}

QString KROrdersTableViewCell::getExpressDateByTimeInterval(const QString& milliseconds) {
    // Whole seconds, toward zero as an integer division goes.
    const qint64 seconds = KRValue::integerValue(milliseconds) / 1000;
    const QDateTime deadline =
        QDateTime::fromSecsSinceEpoch(seconds, DateFormatter::deviceTimeZone());
    const QDate day = deadline.date();
    const QString hours = deadline.toString(QStringLiteral("HH:mm"));
    const qint64 now = clk::nowMs();
    if (day == krorderscell::localDate(now)) {
        return QStringLiteral("今天 %1前").arg(hours);
    }
    if (day == krorderscell::localDate(now + 172800 * 1000LL)) {
        return QStringLiteral("后天 %1前").arg(hours);
    }
    if (day == krorderscell::localDate(now + 86400 * 1000LL)) {
        return QStringLiteral("明天 %1前").arg(hours);
    }
    return deadline.toString(QStringLiteral("yyyy-MM-dd"));
}

QString KROrdersTableViewCell::distanceToModel(const KROrderDetail& orderDetail) {
    const KRCenterCoordinate::Coordinate me = KRCenterCoordinate::getMyLocationCoordinate();
    if (krorderscell::unknownPlace(me.longitude, me.latitude) ||
        krorderscell::unknownPlace(orderDetail.sLon, orderDetail.sLat)) {
        return QString();
    }
    return distanceText(KRCenterCoordinate::getDistanceWithLon1(
        me.longitude, me.latitude, orderDetail.sLon, orderDetail.sLat));
}

QString KROrdersTableViewCell::distanceText(double metres) {
    if (metres >= 1000) {
        return QString::asprintf("距离%.2f公里", metres / 1000);
    }
    if (metres > 0) {
        return QString::asprintf("距离%.2f米", metres);
    }
    return QString();
}

void KROrdersTableViewCell::addMessageTagWithArray(const QStringList& tags) {
    KROrderTags::layout(tagLabels_, tags, krorderscell::screenWidth() - krorderscell::kButtonWidth);
}

void KROrdersTableViewCell::orderButtonDidClick() {
    if (KROrdersCellDelegate* target = delegate_.get()) {
        target->KROC_ordersCellDidClickRushBtn(this, orderDetail_);
    }
}

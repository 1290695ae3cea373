/*
 * Builds one order row in code and refills it whenever an order is set. The constructor runs
 * initView(), which makes the parts group by group and then places them from the screen width;
 * setOrderDetail() later changes the texts, the tags and the frames that depend on the deadline's
 * width. The order is kept as a copy, so a tap on the grab button hands the delegate the order
 * last set. Deadline and distance use the clock and the courier's position at the moment of
 * filling, and stay as they are until an order is set again.
 */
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
// 15 + 7.5 = 22.5, the common middle line of the clock icon, the deadline, the badge and the
// distance.
constexpr qreal kClockCentre = kClockTop + kClockSize / 2;
constexpr qreal kLineTop = 40;
constexpr qreal kStartIconTop = 50.5;
constexpr qreal kIconSize = 16;
// 50.5 + 16 + 7 = 73.5, so moving the start icon or resizing the icons moves the destination line
// too.
constexpr qreal kDestinationIconTop = kStartIconTop + kIconSize + 7;
constexpr qreal kButtonWidth = 80;
const QColor kDarkText(51, 51, 51);
const QColor kLightText(153, 153, 153);
const QColor kUrgent(255, 91, 17);

// The parts are placed while the cell is being constructed, so the width is taken from the screen
// and not from the cell's own frame.
qreal screenWidth() {
    return ui::Screen::width();
}

ui::Label* label(qreal fontSize, const QColor& color) {
    auto* l = new ui::Label;
    l->setFont(fonts::systemFont(fontSize));
    l->setTextColor(color);
    return l;
}

// An address line's text: one line, cut at the tail.
ui::Label* addressLabel() {
    ui::Label* l = label(14, kDarkText);
    l->setLineBreakMode(ui::LineBreak::TruncatingTail);
    return l;
}

ui::ImageView* icon(const QString& name) {
    return new ui::ImageView(ui::Image::named(name));
}

QDate localDate(qint64 ms) {
    // Uses the same time zone as the deadline in getExpressDateByTimeInterval(); with two zones
    // the day comparison would go wrong around midnight.
    return QDateTime::fromMSecsSinceEpoch(ms, DateFormatter::deviceTimeZone()).date();
}

// A place the service could not tell: the phone reports (0, 0) until it has a fix, and an
// order without a coordinate reads as (0, 0) too; a distance from there is thousands of km.
bool unknownPlace(double longitude, double latitude) {
    // Both values must be zero: longitude 0 with latitude 51.5 is a real place on the prime
    // meridian and still gets a distance.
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
    // Has to be clear for the cell's grey to show in the 10 left under the card (137 less 127).
    contentView()->setBackgroundColor(Qt::transparent);
    containerView_ = new ui::View;
    containerView_->setBackgroundColor(Qt::white);
    // The container comes first because each group below adds its parts to it;
    // layoutSubviewFrame() comes last because it uses the pointers that all the groups set.
    contentView()->addSubview(containerView_);
    initTimeView();
    initQuickView();
    initAddressView();
    initAdditionInfoView();
    initButtonView();
    layoutSubviewFrame();
}

void KROrdersTableViewCell::initTimeView() {
    clockImageView_ = krorderscell::icon(QStringLiteral("order_clock"));
    containerView_->addSubview(clockImageView_);
    timeLabel_ = krorderscell::label(14, krorderscell::kDarkText);
    containerView_->addSubview(timeLabel_);
    distanceLabel_ = krorderscell::label(13, krorderscell::kLightText);
    distanceLabel_->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    containerView_->addSubview(distanceLabel_);
    lineLabel_ = new ui::View;
    lineLabel_->setBackgroundColor(QColor(233, 233, 233));
    containerView_->addSubview(lineLabel_);
}

void KROrdersTableViewCell::initQuickView() {
    quickView_ = new ui::View;
    quickView_->setBackgroundColor(Qt::white);
    quickView_->setBorder(1, krorderscell::kUrgent);
    quickView_->setCornerRadius(2);
    quickImageView_ = krorderscell::icon(QStringLiteral("order_expedited-1"));
    quickView_->addSubview(quickImageView_);
    quickLabel_ = krorderscell::label(11, krorderscell::kUrgent);
    quickLabel_->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    quickLabel_->setText(QStringLiteral("加急"));
    quickView_->addSubview(quickLabel_);
    // Hidden until setOrderDetail() finds a tip on the order.
    quickView_->setHidden(true);
    containerView_->addSubview(quickView_);
}

void KROrdersTableViewCell::initAddressView() {
    startImageView_ = krorderscell::icon(QStringLiteral("order_send"));
    containerView_->addSubview(startImageView_);
    startLabel_ = krorderscell::addressLabel();
    containerView_->addSubview(startLabel_);
    distinationImageView_ = krorderscell::icon(QStringLiteral("order_receive"));
    containerView_->addSubview(distinationImageView_);
    distinationLabel_ = krorderscell::addressLabel();
    containerView_->addSubview(distinationLabel_);
}

void KROrdersTableViewCell::initAdditionInfoView() {
    messageView_ = new ui::View;
    // The labels are made once and kept; each order's tags are laid out with this same list.
    tagLabels_ = KROrderTags::addLabels(messageView_);
    containerView_->addSubview(messageView_);
}

void KROrdersTableViewCell::initButtonView() {
    orderButton_ = new ui::Button;
    orderButton_->setBackgroundColor(QColor(32, 198, 122));
    orderButton_->setTitle(QStringLiteral("接单"));
    orderButton_->setTitleColor(Qt::white);
    orderButton_->setTitleFont(fonts::systemFont(18));
    // A top content inset of -30 lifts the centred title by half of it, into the button's
    // upper part, clear of the reward under it.
    orderButton_->setTitleEdgeInsets(QMarginsF(0, -15, 0, 0));
    orderButton_->addAction(ui::ControlEvent::TouchUpInside, this,
                            [this] { orderButtonDidClick(); });
    rewardLabel_ = krorderscell::label(14, QColor(155, 255, 209));
    rewardLabel_->setTextAlignment(Qt::AlignCenter);
    // The label lies on the button, so with touches off a tap on the reward still counts as a tap
    // on the button.
    rewardLabel_->setUserInteractionEnabled(false);
    orderButton_->addSubview(rewardLabel_);
    containerView_->addSubview(orderButton_);
}

// Every part's place but the deadline's and the badge's across, which follow the deadline's
// text (setOrderDetail()).
void KROrdersTableViewCell::layoutSubviewFrame() {
    using namespace krorderscell;
    const qreal w = screenWidth();
    containerView_->setFrame(QRectF(0, 0, w, kCardHeight));
    clockImageView_->setFrame(QRectF(15, kClockTop, kClockSize, kClockSize));
    const qreal distanceWidth = 150;
    // The right edge stays 10 from the screen's edge: at width 375 the frame runs from 215 to 365,
    // and the text is aligned to its right.
    distanceLabel_->setFrame(QRectF(w - 10 - distanceWidth, kClockCentre - 8, distanceWidth, 16));
    lineLabel_->setFrame(QRectF(10, kLineTop, w - 10, 0.5));

    // The 0 across is only a start value; setOrderDetail() moves the badge behind the deadline and
    // keeps its size and height.
    quickView_->setFrame(QRectF(0, kClockCentre - 9, 50, 18));
    quickImageView_->setFrame(QRectF(QPointF(8, 3), quickImageView_->image().size()));
    // The right-aligned text ends at 42 in a badge 50 wide, which leaves 8 on the right, as much
    // as the icon has on the left.
    quickLabel_->setFrame(QRectF(0, 0, 42, 18));

    const qreal addressLeft = 15 + kIconSize + 8;
    const qreal addressWidth = w - 118;
    startImageView_->setFrame(QRectF(15, kStartIconTop, kIconSize, kIconSize));
    startLabel_->setFrame(QRectF(addressLeft, kStartIconTop, addressWidth, kIconSize));
    distinationImageView_->setFrame(QRectF(15, kDestinationIconTop, kIconSize, kIconSize));
    distinationLabel_->setFrame(QRectF(addressLeft, kDestinationIconTop, addressWidth, kIconSize));

    // The tags get what is left of the card: from 73.5 + 16 = 89.5 down to 127, a strip 37.5 high.
    const qreal tagsTop = distinationLabel_->frame().bottom();
    messageView_->setFrame(QRectF(0, tagsTop, w, kCardHeight - tagsTop));

    // Begins right below the separator, which is 0.5 thick: 40 + 0.5 = 40.5.
    const qreal buttonTop = kLineTop + 0.5;
    orderButton_->setFrame(QRectF(w - kButtonWidth, buttonTop, kButtonWidth, 87));
    rewardLabel_->setFrame(QRectF(0, 50, kButtonWidth, 20));
}

void KROrdersTableViewCell::setOrderDetail(const KROrderDetail& orderDetail) {
    orderDetail_ = orderDetail;

    timeLabel_->setText(
        QStringLiteral("%1取件").arg(getExpressDateByTimeInterval(orderDetail.time)));
    // The order of steps matters: the text is set, then measured, then framed, and only then is
    // the badge placed. The huge width keeps the text from being limited across. A text 100 wide
    // runs from 40 to 140 and puts the badge at 148.
    const QSizeF size = CustomSizeUtils::customSizeWithStr(timeLabel_->text(), timeLabel_->font(),
                                                           QSizeF(1e6, krorderscell::kIconSize));
    const qreal left = 15 + krorderscell::kClockSize + 10;
    timeLabel_->setFrame(
        QRectF(left, krorderscell::kClockCentre - size.height() / 2, size.width(), size.height()));
    QRectF quick = quickView_->frame();
    quick.moveLeft(timeLabel_->frame().right() + 8);
    quickView_->setFrame(quick);
    // Set for each order, in both directions, so that a row used again does not keep the badge of
    // the order before.
    quickView_->setHidden(!(orderDetail.tip > 0));

    distanceLabel_->setText(distanceToModel(orderDetail));

    const QString sAddr = orderDetail.sAddr;
    // Keeps what follows the last slash: "A/B/C" gives "C". Without a slash lastIndexOf() returns
    // -1, so mid(0) keeps the whole text; a text ending in a slash gives an empty line.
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
    // Calendar days are compared, not hours left: at 23:50 a deadline at 00:10 is already
    // tomorrow's, and one that passed earlier today still reads "今天".
    if (day == krorderscell::localDate(now)) {
        return QStringLiteral("今天 %1前").arg(hours);
    }
    // 172800 seconds are 48 hours: with now at 09:00 on the 10th this matches a deadline at any
    // hour of the 12th. The 86400 below does the same for the 11th.
    if (day == krorderscell::localDate(now + 172800 * 1000LL)) {
        return QStringLiteral("后天 %1前").arg(hours);
    }
    if (day == krorderscell::localDate(now + 86400 * 1000LL)) {
        return QStringLiteral("明天 %1前").arg(hours);
    }
    // Reached for days already past as well as for those further ahead; the hour is left out here.
    return deadline.toString(QStringLiteral("yyyy-MM-dd"));
}

QString KROrdersTableViewCell::distanceToModel(const KROrderDetail& orderDetail) {
    const KRCenterCoordinate::Coordinate me = KRCenterCoordinate::getMyLocationCoordinate();
    // One unknown place is enough to give an empty text, which also clears the distance of the
    // order shown before.
    if (krorderscell::unknownPlace(me.longitude, me.latitude) ||
        krorderscell::unknownPlace(orderDetail.sLon, orderDetail.sLat)) {
        return QString();
    }
    return distanceText(KRCenterCoordinate::getDistanceWithLon1(
        me.longitude, me.latitude, orderDetail.sLon, orderDetail.sLat));
}

QString KROrdersTableViewCell::distanceText(double metres) {
    // 1234 gives "距离1.23公里" and 999.5 gives "距离999.50米". Zero, negative values and NaN fail both
    // tests and give an empty text.
    if (metres >= 1000) {
        return QString::asprintf("距离%.2f公里", metres / 1000);
    }
    if (metres > 0) {
        return QString::asprintf("距离%.2f米", metres);
    }
    return QString();
}

void KROrdersTableViewCell::addMessageTagWithArray(const QStringList& tags) {
    // The tags may use the width left of the grab button, for example 375 - 80 = 295.
    KROrderTags::layout(tagLabels_, tags, krorderscell::screenWidth() - krorderscell::kButtonWidth);
}

void KROrdersTableViewCell::orderButtonDidClick() {
    if (KROrdersCellDelegate* target = delegate_.get()) {
        // The delegate receives a reference to the cell's own copy, which the next
        // setOrderDetail() overwrites; it must copy the order to keep it longer.
        target->KROC_ordersCell(this, orderDetail_);
    }
}

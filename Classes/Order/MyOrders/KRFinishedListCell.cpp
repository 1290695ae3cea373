/*
 * Builds an order row once, then refills it for one order after another. The constructor makes the
 * views and frames the fixed parts; a fill sets the texts, measures the time and both addresses to
 * size their labels, and picks which of two views sharing the bottom strip shows. The order's
 * class decides the path: an unfinished order chooses between tags and a waybill line by its type,
 * a finished one looks its type up in a small table. Fills read the icons' frames, so the layout
 * has to come first.
 */
#include "KRFinishedListCell.h"

#include "Base/Utils/CustomSizeUtils.h"
#include "Base/Utils/DateFormatter.h"
#include "Base/Utils/KRValue.h"
#include "Fonts/Fonts.h"
#include "Order/KROrderTags.h"
#include "UI/Text/Label.h"
#include "UI/Views/Image.h"
#include "UI/Views/ImageView.h"
#include "UI/Views/Screen.h"

#include <QDateTime>
#include <limits>

namespace krfinishedlistcell {

// Each offset builds on the one above it: the clock's middle is 15 + 7.5 = 22.5, the first address
// icon starts at 40 + 0.5 for the divider + 10 = 50.5, the second at 50.5 + 16 + 7 = 73.5, and the
// bottom strip at 89.5, which leaves it 37.5 of the card's 127.
constexpr qreal kClockTop = 15;
constexpr qreal kClockSize = 15;
constexpr qreal kClockMiddle = kClockTop + kClockSize / 2;
constexpr qreal kLineTop = 40;
constexpr qreal kIconSize = 16;
constexpr qreal kStartIconTop = kLineTop + 0.5 + 10;
constexpr qreal kDestinationIconTop = kStartIconTop + kIconSize + 7;
constexpr qreal kAddressHeight = 20;
constexpr qreal kStripTop = kDestinationIconTop + kIconSize;
const QColor kDark(51, 51, 51);
const QColor kGrey(153, 153, 153);
const QColor kGreen(32, 198, 122);
const QColor kOrange(255, 91, 17);

// Read at each call: the fixed frames take the width at the time the row is made, the addresses
// and tags the width at each fill.
qreal screenWidth() {
    return ui::Screen::width();
}

ui::Label* label(const QRectF& frame, qreal fontSize, const QColor& color,
                 Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter) {
    auto* l = new ui::Label(frame);
    l->setFont(fonts::systemFont(fontSize));
    l->setTextColor(color);
    l->setTextAlignment(alignment);
    // Clear because frames overlap: the state label starts at the card's left edge and runs across
    // the clock and the time, which an opaque background could cover.
    l->setBackgroundColor(Qt::transparent);
    return l;
}

// The state and marker of a finished order by its type; any type not listed is closed.
struct FinishedState {
    qint32 type;
    const char16_t* marker;
};
constexpr FinishedState kFinishedStates[] = {
    {0, u"[无效订单]"},
    {1, u"[审核中]"},
    {2, u"[有效订单]"},
};
// Has to stay the same text as the marker of type 0 above: the finished fill searches its line for
// it, and with a difference the marker would stay grey.
constexpr char16_t kInvalidMarker[] = u"[无效订单]";

}  // namespace krfinishedlistcell

KRFinishedListCell::KRFinishedListCell(ui::TableViewCellStyle style, const QString& reuseIdentifier)
    : ui::TableViewCell(style, reuseIdentifier) {
    setBackgroundColor(QColor(238, 238, 238));
    setSelectionStyle(ui::CellSelectionStyle::None);
    initView();
}

KRFinishedListCell::~KRFinishedListCell() = default;

QString KRFinishedListCell::typeWithInt(qint64 type) {
    switch (type) {
        case 1:
            return QStringLiteral("[审核中]");
        case 0:
            return QStringLiteral("");
        default:
            return QStringLiteral("[有效订单]");
    }
}

void KRFinishedListCell::initView() {
    // Clear, so that the cell's own grey shows in the 10 left under the card when the row is
    // kRowHeight high.
    contentView()->setBackgroundColor(Qt::transparent);
    containerView_ = new ui::View;
    containerView_->setBackgroundColor(Qt::white);
    contentView()->addSubview(containerView_);
    initTimeView();
    lineLabel_ = new ui::View;
    lineLabel_->setBackgroundColor(QColor(233, 233, 233));
    containerView_->addSubview(lineLabel_);
    initAddressView();
    initAdditionInfoView();
    initArrowView();
    // Has to come last: it uses the views made by all the steps above and takes the badge icon's
    // size from its image.
    layoutSubViewFrame();
}

void KRFinishedListCell::initTimeView() {
    clockImageView_ = new ui::ImageView(ui::Image::named(QStringLiteral("order_clock")));
    containerView_->addSubview(clockImageView_);
    timeLabel_ =
        krfinishedlistcell::label(QRectF(), 14, krfinishedlistcell::kDark, Qt::AlignCenter);
    containerView_->addSubview(timeLabel_);
    initQuickView();
    distanceLabel_ = krfinishedlistcell::label(QRectF(), 13, krfinishedlistcell::kGrey,
                                               Qt::AlignRight | Qt::AlignVCenter);
    containerView_->addSubview(distanceLabel_);
}

void KRFinishedListCell::initQuickView() {
    quickView_ = new ui::View;
    quickView_->setBackgroundColor(Qt::white);
    quickView_->setCornerRadius(2);
    quickView_->setBorder(1, krfinishedlistcell::kOrange);
    quickImageView_ = new ui::ImageView(ui::Image::named(QStringLiteral("order_expedited-1")));
    quickView_->addSubview(quickImageView_);
    quickLabel_ = krfinishedlistcell::label(QRectF(), 11, krfinishedlistcell::kOrange,
                                            Qt::AlignRight | Qt::AlignVCenter);
    quickLabel_->setText(QStringLiteral("加急"));
    quickView_->addSubview(quickLabel_);
    quickView_->setHidden(true);
    containerView_->addSubview(quickView_);
}

void KRFinishedListCell::initAddressView() {
    startImageView_ = new ui::ImageView(ui::Image::named(QStringLiteral("order_send")));
    containerView_->addSubview(startImageView_);
    startLabel_ = krfinishedlistcell::label(QRectF(), 14, krfinishedlistcell::kDark);
    containerView_->addSubview(startLabel_);
    distinationImageView_ = new ui::ImageView(ui::Image::named(QStringLiteral("order_receive")));
    containerView_->addSubview(distinationImageView_);
    distinationLabel_ = krfinishedlistcell::label(QRectF(), 14, krfinishedlistcell::kDark);
    containerView_->addSubview(distinationLabel_);
}

void KRFinishedListCell::initAdditionInfoView() {
    messageView_ = new ui::View;
    messageView_->setBackgroundColor(Qt::transparent);
    // Kept so that each fill with tags lays out the same labels again instead of adding new ones.
    tagLabels_ = KROrderTags::addLabels(messageView_);
    containerView_->addSubview(messageView_);
    orderIDLabel_ = krfinishedlistcell::label(QRectF(), 13, krfinishedlistcell::kGrey);
    orderIDLabel_->setHidden(true);
    containerView_->addSubview(orderIDLabel_);
}

void KRFinishedListCell::initArrowView() {
    arrowImageView_ = new ui::ImageView(ui::Image::named(QStringLiteral("personal_rightarrow-1")));
    containerView_->addSubview(arrowImageView_);
}

// Every part's place but the time's, the badge's and the addresses' widths, which follow
// the texts of each fill.
void KRFinishedListCell::layoutSubViewFrame() {
    using namespace krfinishedlistcell;
    const qreal w = screenWidth();
    containerView_->setFrame(QRectF(0, 0, w, kCardHeight));
    clockImageView_->setFrame(QRectF(15, kClockTop, kClockSize, kClockSize));
    // Only the size lasts: the unfinished fill moves the badge to the right of the time once that
    // text is measured.
    quickView_->setFrame(QRectF(0, 0, 50, 18));
    quickImageView_->setFrame(QRectF(QPointF(8, 3), quickImageView_->image().size()));
    // The right-aligned text ends at 42 of the badge's 50, so it keeps the same 8 from the right
    // edge as the icon does from the left.
    quickLabel_->setFrame(QRectF(0, 0, 42, 18));
    distanceLabel_->setFrame(QRectF(0, 0, w - 15, 40));
    lineLabel_->setFrame(QRectF(10, kLineTop, w - 10, 0.5));
    const qreal iconRight = 15 + kIconSize;
    startImageView_->setFrame(QRectF(15, kStartIconTop, kIconSize, kIconSize));
    startLabel_->setFrame(QRectF(iconRight + 8, 0, 0, 0));
    distinationImageView_->setFrame(QRectF(15, kDestinationIconTop, kIconSize, kIconSize));
    distinationLabel_->setFrame(QRectF(iconRight + 8, 0, 0, 0));
    messageView_->setFrame(QRectF(0, kStripTop, w, kCardHeight - kStripTop));
    orderIDLabel_->setFrame(QRectF(15, kStripTop, w - 10, kCardHeight - kStripTop));
    // The arrow ends 15 short of the right edge, as the clock starts 15 from the left, and is
    // centred on 83.5.
    arrowImageView_->setFrame(QRectF(w - 20 - 5, 83.5 - 6, 10, 12));
}

QString KRFinishedListCell::setUpTime(const QString& milliseconds) {
    // "1500000000000" becomes 1500000000 seconds; the part below a second doesn't matter, as the
    // format stops at minutes.
    const qint64 seconds = KRValue::integerOfDouble(KRValue::doubleValue(milliseconds) / 1000);
    return DateFormatter(QStringLiteral("yyyy-MM-dd HH:mm"), DateFormatter::deviceTimeZone())
        .stringFromDate(QDateTime::fromSecsSinceEpoch(seconds));
}

QString KRFinishedListCell::senderText(const QString& send) {
    // "A/B/C" gives "C". Without a "/" the index is -1, so the cut starts at 0 and the whole text
    // stays; a text ending in "/" gives an empty one.
    return send.mid(send.lastIndexOf(QLatin1Char('/')) + 1);
}

void KRFinishedListCell::setAddresses(const QString& send, const QString& receive) {
    // The text starts at 15 + 16 + 8 = 39, so an address as wide as this bound ends 24 short of
    // the screen's right edge.
    const QSizeF bound(krfinishedlistcell::screenWidth() - 63, krfinishedlistcell::kIconSize);
    const auto place = [&bound](ui::Label* label, ui::ImageView* icon, const QString& text) {
        const qreal width = CustomSizeUtils::customSizeWithStr(text, label->font(), bound).width();
        // Centred on its icon: the first icon's middle is 50.5 + 8 = 58.5, so its label, 20 high,
        // starts at 48.5.
        label->setFrame(QRectF(icon->frame().right() + 8,
                               icon->frame().center().y() - krfinishedlistcell::kAddressHeight / 2,
                               width, krfinishedlistcell::kAddressHeight));
        label->setText(text);
    };
    place(startLabel_, startImageView_, senderText(send));
    place(distinationLabel_, distinationImageView_, receive);
}

// Text and colour are set together because a reused row still has the colour of its previous
// state.
void KRFinishedListCell::setStateText(const QString& text, const QColor& color) {
    distanceLabel_->setText(text);
    distanceLabel_->setTextColor(color);
}

void KRFinishedListCell::loadOrderListCellWithOrder(const KRunfinishedList& order) {
    setupUnfinishedOrderCellWithModel(order);
}

void KRFinishedListCell::loadOrderListCellWithOrder(const KRFinishedList& order) {
    setupFinishedOrderCellWithModel(order);
}

void KRFinishedListCell::addMessageTagWithArray(const QStringList& tags) {
    KROrderTags::layout(tagLabels_, tags, krfinishedlistcell::screenWidth());
}

void KRFinishedListCell::setupUnfinishedOrderCellWithModel(const KRunfinishedList& order) {
    timeLabel_->setText(setUpTime(order.time));
    // The width is left practically unbounded, so the time is measured as one line and the badge
    // can sit right after it.
    const qreal width =
        CustomSizeUtils::customSizeWithStr(timeLabel_->text(), timeLabel_->font(),
                                           QSizeF(std::numeric_limits<float>::max(), 20))
            .width();
    timeLabel_->setFrame(QRectF(clockImageView_->frame().right() + 10,
                                krfinishedlistcell::kClockMiddle - 10, width, 20));
    QRectF quick = quickView_->frame();
    // The top is worked out from the clock's middle, 22.5 - 9 = 13.5, and the left from the new
    // time frame, so repeated fills don't make the badge drift.
    quick.moveTopLeft(QPointF(timeLabel_->frame().right() + 8,
                              krfinishedlistcell::kClockMiddle - quick.height() / 2));
    quickView_->setFrame(quick);
    quickView_->setHidden(!(order.tip > 0));

    // Type 0 awaits pick-up and shows its tags; any other value counts as awaiting payment and
    // shows the waybill number in the same strip.
    const bool awaitingPickUp = order.type == 0;
    if (awaitingPickUp) {
        setStateText(QStringLiteral("待揽件"), krfinishedlistcell::kGreen);
        addMessageTagWithArray(order.tag);
    } else {
        setStateText(QStringLiteral("待付款"), krfinishedlistcell::kOrange);
        orderIDLabel_->setText(QStringLiteral("运单号：%1").arg(order.orderNum));
    }
    messageView_->setHidden(!awaitingPickUp);
    orderIDLabel_->setHidden(awaitingPickUp);
    QRectF state = distanceLabel_->frame();
    state.moveTop(krfinishedlistcell::kClockMiddle - state.height() / 2);
    distanceLabel_->setFrame(state);
    setAddresses(order.send, order.receive);
}

void KRFinishedListCell::setupFinishedOrderCellWithModel(const KRFinishedList& order) {
    timeLabel_->setText(QStringLiteral("取件时间：%1").arg(setUpTime(order.time)));
    const qreal width =
        CustomSizeUtils::customSizeWithStr(timeLabel_->text(), timeLabel_->font(),
                                           QSizeF(std::numeric_limits<float>::max(), 14))
            .width();
    timeLabel_->setFrame(
        QRectF(clockImageView_->frame().right() + 10, clockImageView_->frame().top(), width, 14));
    quickView_->setHidden(true);
    setAddresses(order.send, order.receive);

    // Stays null for a type outside the table, which makes the order closed and its line free of a
    // marker. The loop goes by reference, so the pointer is into the static table and holds after
    // the loop.
    const krfinishedlistcell::FinishedState* finished = nullptr;
    for (const krfinishedlistcell::FinishedState& s : krfinishedlistcell::kFinishedStates) {
        if (s.type == order.type) {
            finished = &s;
        }
    }
    setStateText(finished ? QStringLiteral("已完成") : QStringLiteral("已关闭"),
                 krfinishedlistcell::kGrey);
    if (finished) {
        const QString marker = QString::fromUtf16(finished->marker);
        // Both values go in with one call, so a "%2" inside the order number would not be taken
        // for the marker's place.
        const QString line = QStringLiteral("运单号：%1 %2").arg(order.orderNum, marker);
        ui::AttributedText styled = orderIDLabel_->attributedText();
        styled.text = line;
        styled.color = krfinishedlistcell::kGrey;
        // Ranges from an earlier order would point at the wrong characters of the new line.
        styled.ranges.clear();
        const QString invalid = QString::fromUtf16(krfinishedlistcell::kInvalidMarker);
        // For number "123" of type 0 the marker starts at 4 + 3 + 1 = 8 and is 6 long, so
        // characters 8 to 13 turn orange. Types 1 and 2 don't contain it, and their line stays
        // grey.
        const qsizetype at = line.indexOf(invalid);
        if (at >= 0) {
            styled.ranges.append(
                ui::TextRange{int(at), int(invalid.length()), krfinishedlistcell::kOrange});
        }
        orderIDLabel_->setAttributedText(styled);
    } else {
        orderIDLabel_->setText(QStringLiteral("运单号：%1").arg(order.orderNum));
    }
    // Both are set on every fill, since the row may last have shown an order with tags, where the
    // two were the other way round.
    orderIDLabel_->setHidden(false);
    messageView_->setHidden(true);
}

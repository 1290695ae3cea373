/*
 * Builds an order card once and refills it for whichever order it is given. The constructor makes
 * the parts group by group, and the layout step then places them from the screen's width, so every
 * part must exist before it runs. A fill copies the order, writes its texts and moves only what
 * depends on the time's width: the time itself and the urgency badge after it. Time and sender
 * texts come from the finished-list cell and the tags from the shared tag helper, which keeps
 * their wording and boxes the same as there.
 */
#include "KRUnfinishMapView.h"

#include "Base/Utils/CustomSizeUtils.h"
#include "Fonts/Fonts.h"
#include "Order/KROrderTags.h"
#include "Order/MyOrders/KRFinishedListCell.h"
#include "UI/Text/Label.h"
#include "UI/Views/Image.h"
#include "UI/Views/ImageView.h"
#include "UI/Views/Screen.h"

#include <limits>

namespace krunfinishmapview {

constexpr qreal kCardHeight = 130;
// The clock is 15 high and starts at 15, so its middle is at 22.5. The 20-high time then starts at
// 12.5 and the 18-high badge at 13.5, all three on one middle.
constexpr qreal kClockMiddle = 15 + 15 / 2.0;
constexpr qreal kAddressHeight = 20;
const QColor kDark(51, 51, 51);
const QColor kGrey(153, 153, 153);
const QColor kOrange(255, 91, 17);

// The label comes back without a frame or a parent; the caller adds it to a view, and a later step
// places it.
ui::Label* cardLabel(qreal fontSize, const QColor& color, Qt::Alignment alignment) {
    auto* l = new ui::Label;
    l->setFont(fonts::systemFont(fontSize));
    l->setTextColor(color);
    l->setTextAlignment(alignment);
    l->setBackgroundColor(Qt::transparent);
    return l;
}

}  // namespace krunfinishmapview

KRUnfinishMapView::KRUnfinishMapView(const QRectF& frame) : ui::View(frame) {
    createView();
}

void KRUnfinishMapView::createView() {
    const qreal w = ui::Screen::width();
    containerView_ = new ui::View(QRectF(0, 0, w - 16, krunfinishmapview::kCardHeight));
    containerView_->setBackgroundColor(Qt::white);
    addSubview(containerView_);
    initTimeView();
    initAddressView();
    initAdditionInfoView();
    initArrowView();
    // Last, since it reads the frames and pictures of parts made by the calls above.
    layoutSubview();
}

void KRUnfinishMapView::initTimeView() {
    clockImageView_ = new ui::ImageView(ui::Image::named(QStringLiteral("order_clock")));
    containerView_->addSubview(clockImageView_);
    timeLabel_ = krunfinishmapview::cardLabel(14, krunfinishmapview::kDark, Qt::AlignCenter);
    containerView_->addSubview(timeLabel_);
    initQuickView();
}

void KRUnfinishMapView::initQuickView() {
    quickView_ = new ui::View(QRectF(0, 0, 50, 18));
    quickView_->setBackgroundColor(Qt::white);
    quickView_->setCornerRadius(2);
    quickView_->setBorder(1, krunfinishmapview::kOrange);
    quickImageView_ = new ui::ImageView(ui::Image::named(QStringLiteral("order_expedited-1")));
    quickView_->addSubview(quickImageView_);
    quickLabel_ = krunfinishmapview::cardLabel(11, krunfinishmapview::kOrange,
                                               Qt::AlignRight | Qt::AlignVCenter);
    quickLabel_->setText(QStringLiteral("加急"));
    quickView_->addSubview(quickLabel_);
    // Hidden until a fill finds the order urgent.
    quickView_->setHidden(true);
    containerView_->addSubview(quickView_);
}

void KRUnfinishMapView::initAddressView() {
    lineLabel_ = new ui::View;
    lineLabel_->setBackgroundColor(QColor(233, 233, 233));
    containerView_->addSubview(lineLabel_);
    startImageView_ = new ui::ImageView(ui::Image::named(QStringLiteral("order_send")));
    containerView_->addSubview(startImageView_);
    distinationImageView_ = new ui::ImageView(ui::Image::named(QStringLiteral("order_receive")));
    containerView_->addSubview(distinationImageView_);
    // Fixed widths: a long address ends in "…" instead of reaching under the arrow.
    for (ui::Label** label : {&startLabel_, &distinationLabel_}) {
        *label = krunfinishmapview::cardLabel(14, krunfinishmapview::kDark,
                                              Qt::AlignLeft | Qt::AlignVCenter);
        (*label)->setLineBreakMode(ui::LineBreak::TruncatingTail);
        containerView_->addSubview(*label);
    }
}

void KRUnfinishMapView::initAdditionInfoView() {
    messageView_ = new ui::View;
    messageView_->setBackgroundColor(Qt::transparent);
    containerView_->addSubview(messageView_);
    orderIDLabel_ = krunfinishmapview::cardLabel(13, krunfinishmapview::kGrey,
                                                 Qt::AlignLeft | Qt::AlignVCenter);
    // Stays hidden: the fill hides it again and shows the tags, which take the same band of the
    // card.
    orderIDLabel_->setHidden(true);
    containerView_->addSubview(orderIDLabel_);
}

void KRUnfinishMapView::initArrowView() {
    arrowImageView_ = new ui::ImageView(ui::Image::named(QStringLiteral("personal_rightarrow-1")));
    containerView_->addSubview(arrowImageView_);
}

// Places all but the time and the badge, whose positions wait for the text of a fill.
void KRUnfinishMapView::layoutSubview() {
    const qreal w = ui::Screen::width();
    clockImageView_->setFrame(QRectF(15, 15, 15, 15));
    quickImageView_->setFrame(QRectF(QPointF(8, 3), quickImageView_->image().size()));
    // The text is right-aligned and ends at 42 in a badge 50 wide, which leaves 8 points on the
    // right, as many as the picture has on its left.
    quickLabel_->setFrame(QRectF(0, 0, 42, 18));
    lineLabel_->setFrame(QRectF(10, 40, w - 20, 0.5));
    startImageView_->setFrame(QRectF(15, 50.5, 16, 16));
    distinationImageView_->setFrame(QRectF(15, 73.5, 16, 16));
    // Centres a label on its icon. The start icon begins at 50.5 and is 16 high, so its middle is
    // 58.5 and the label runs from 48.5 to 68.5; it begins at 15 + 16 + 8 = 39.
    const auto beside = [w](ui::ImageView* icon) {
        return QRectF(icon->frame().right() + 8,
                      icon->frame().center().y() - krunfinishmapview::kAddressHeight / 2, w - 63,
                      krunfinishmapview::kAddressHeight);
    };
    startLabel_->setFrame(beside(startImageView_));
    distinationLabel_->setFrame(beside(distinationImageView_));
    messageView_->setFrame(QRectF(0, 89.5, w, 37.5));
    // The tag labels are added once; a second layout would otherwise put another set over the
    // first.
    if (tagLabels_.isEmpty()) {
        tagLabels_ = KROrderTags::addLabels(messageView_);
    }
    orderIDLabel_->setFrame(QRectF(15, 89.5, w - 10, 37.5));
    arrowImageView_->setFrame(QRectF(w - 30 - 5, 85 - 6, 10, 12));
}

QString KRUnfinishMapView::setUpTime(const QString& milliseconds) {
    return KRFinishedListCell::setUpTime(milliseconds);
}

void KRUnfinishMapView::addMessageTagWithArray(const QStringList& tags) {
    // The width given is that of the card, the screen less 16, not that of the wider tag view.
    KROrderTags::layout(tagLabels_, tags, ui::Screen::width() - 16);
}

void KRUnfinishMapView::setModel(const KRunfinishedList& model) {
    model_ = model;
    timeLabel_->setText(setUpTime(model.time));
    // Measured with no practical limit on width, so the time stays on one line and the badge can
    // follow it closely.
    const qreal width =
        CustomSizeUtils::customSizeWithStr(timeLabel_->text(), timeLabel_->font(),
                                           QSizeF(std::numeric_limits<float>::max(), 20))
            .width();
    // The clock ends at 30, so the time starts at 40. A text 50 wide ends at 90 and puts the badge
    // at 98; the time's frame must therefore be set before the badge reads it.
    timeLabel_->setFrame(QRectF(clockImageView_->frame().right() + 10,
                                krunfinishmapview::kClockMiddle - 10, width, 20));
    QRectF quick = quickView_->frame();
    quick.moveTopLeft(QPointF(timeLabel_->frame().right() + 8,
                              krunfinishmapview::kClockMiddle - quick.height() / 2));
    quickView_->setFrame(quick);
    // The card marks urgency by "now"; the row marks it by the tip.
    quickView_->setHidden(model.now != 1);

    orderIDLabel_->setHidden(true);
    messageView_->setHidden(false);
    addMessageTagWithArray(model.tag);

    // The sender's address is reshaped for display, while the receiver's is shown as it came.
    startLabel_->setText(KRFinishedListCell::senderText(model.send));
    distinationLabel_->setText(model.receive);
}

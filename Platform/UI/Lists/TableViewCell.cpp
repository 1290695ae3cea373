/*
 * Builds a table row from stacked views: an optional delete button at the back, the content view
 * over it, and an optional separator on top. Labels, image view, delete button and separator are
 * made only when first asked for, so a plain row stays light. The swipe offset is shared state:
 * setSwipeOffset() moves the content at once, and layoutSubviews() applies the same offset again,
 * so a layout during a swipe does not close the row. Selection and chevron are not views but are
 * painted by draw(), so changing either has to request a repaint.
 */
#include "TableViewCell.h"

#include "Fonts/Fonts.h"
#include "UI/Controls/Button.h"
#include "UI/Text/Label.h"
#include "UI/Text/TextLayout.h"
#include "UI/Views/ImageView.h"

#include <QPainter>

namespace ui {

namespace {
constexpr qreal kCellMargin = 15;
constexpr qreal kDeletePadding = 15;
constexpr qreal kDeleteMinimum = 74;
// The disclosure chevron: its size, and the room it takes from the right of the content.
constexpr qreal kChevronWidth = 8;
constexpr qreal kChevronHeight = 13;
// 8 + 15 = 23: in a 320 wide cell the content ends at 297, exactly where draw() starts the
// chevron.
constexpr qreal kAccessoryRoom = kChevronWidth + kCellMargin;
}  // namespace

TableViewCell::TableViewCell(TableViewCellStyle style, const QString& reuseIdentifier)
    : View(QRectF(0, 0, 320, 44)),
      reuseIdentifier_(reuseIdentifier),
      style_(style),
      content_(new View(QRectF(0, 0, 320, 44))) {
    setBackgroundColor(Qt::white);
    addSubview(content_);
}

Label* TableViewCell::textLabel() {
    if (!text_) {
        text_ = new Label;
        text_->setFont(fonts::systemFont(style_ == TableViewCellStyle::Subtitle ? 16 : 17));
        content_->addSubview(text_);
        // Placed right away, so the new label has a frame without waiting for the next layout
        // pass.
        placeLabels();
    }
    return text_;
}

Label* TableViewCell::detailTextLabel() {
    if (!detail_) {
        detail_ = new Label;
        const bool value = style_ == TableViewCellStyle::Value1;
        detail_->setFont(fonts::systemFont(value ? 17 : 12));
        detail_->setTextColor(value ? QColor(142, 142, 147) : Qt::black);
        if (value) {
            detail_->setTextAlignment(Qt::AlignRight);
        }
        content_->addSubview(detail_);
        placeLabels();
    }
    return detail_;
}

ImageView* TableViewCell::imageView() {
    if (!image_) {
        image_ = new ImageView;
        image_->setContentMode(ContentMode::Center);
        content_->addSubview(image_);
        placeLabels();
    }
    return image_;
}

void TableViewCell::setSelected(bool selected) {
    if (selected_ != selected) {
        selected_ = selected;
        update();
    }
}

void TableViewCell::setAccessoryType(CellAccessoryType type) {
    if (accessory_ != type) {
        accessory_ = type;
        // The content width depends on the accessory, so the subviews are laid out again; update()
        // alone would only repaint the chevron.
        layoutSubviews();
        update();
    }
}

// Clears only selection and swipe. Texts, image and accessory stay from the previous row, so the
// data source has to set them again. An override that does not call this version hands out cells
// that may still be selected or slid open.
void TableViewCell::prepareForReuse() {
    setSelected(false);
    setSwipeOffset(0);
}

void TableViewCell::setSwipeOffset(qreal offset) {
    // Clamped so the content never moves right of its resting place: -30 stays -30, while 12
    // becomes 0 and hides the delete button.
    swipe_ = qMin<qreal>(0, offset);
    QRectF f = content_->frame();
    f.moveLeft(swipe_);
    content_->setFrame(f);
    if (delete_) {
        delete_->setHidden(swipe_ == 0);
    }
}

Button* TableViewCell::deleteButton(const QString& title) {
    if (!delete_) {
        delete_ = new Button;
        delete_->setBackgroundColor(QColor(255, 59, 48));
        delete_->setTitleColor(Qt::white);
        delete_->setTitleFont(fonts::systemFont(17));
        // Kept under the content, so that sliding the content aside is what uncovers the button.
        insertSubviewBelow(delete_, content_);
    }
    // The title goes in before the width is asked for, because deleteButtonWidth() measures the
    // title the button holds.
    delete_->setTitle(title);
    const qreal w = deleteButtonWidth();
    delete_->setFrame(QRectF(bounds().width() - w, 0, w, bounds().height()));
    delete_->setHidden(swipe_ == 0);
    return delete_;
}

qreal TableViewCell::deleteButtonWidth() const {
    if (!delete_) {
        return kDeleteMinimum;
    }
    const qreal text = TextLayout::singleLineWidth(delete_->title(), delete_->titleFont());
    // With 15 of padding on both sides, a title 34 wide needs 64 and gets the minimum of 74, while
    // one 60 wide gets 90.
    return qMax(kDeleteMinimum, text + 2 * kDeletePadding);
}

void TableViewCell::setSeparator(const QColor& color, qreal leftInset) {
    separatorInset_ = leftInset;
    // An invalid colour means no separator. An existing one is hidden, not deleted, so a reused
    // cell can show it again.
    if (!color.isValid()) {
        if (separator_) {
            separator_->setHidden(true);
        }
        return;
    }
    if (!separator_) {
        separator_ = new View;
        separator_->setUserInteractionEnabled(false);
        addSubview(separator_);
    }
    separator_->setBackgroundColor(color);
    separator_->setHidden(false);
    // Subviews may have been added since the separator was made, so it is raised on every call.
    bringSubviewToFront(separator_);
    layoutSubviews();
}

void TableViewCell::layoutSubviews() {
    const QRectF b = bounds();
    const qreal room = accessory_ == CellAccessoryType::None ? 0 : kAccessoryRoom;
    // Starts at the swipe offset, not at 0, and the width is held at zero or more for cells
    // narrower than the accessory room.
    content_->setFrame(QRectF(swipe_, 0, qMax<qreal>(0, b.width() - room), b.height()));
    if (separator_) {
        separator_->setFrame(
            QRectF(separatorInset_, b.height() - 0.5, b.width() - separatorInset_, 0.5));
    }
    if (delete_) {
        const qreal w = deleteButtonWidth();
        delete_->setFrame(QRectF(b.width() - w, 0, w, b.height()));
    }
    // Comes after the content frame is set, because the labels are fitted to the content's bounds.
    placeLabels();
}

// Lays out image and labels from the left, with a margin of 15 between them and at both ends. In
// content 320 wide, text without an image starts at 15 and is 290 wide; an image 29 wide moves it
// to 59 and leaves 246.
void TableViewCell::placeLabels() {
    const QRectF b = content_->bounds();
    qreal left = kCellMargin;
    // An image view that has no image takes no room, so the text keeps the plain left margin.
    if (image_ && !image_->image().isNull()) {
        const QSizeF s = image_->image().size();
        image_->setFrame(QRectF(left, (b.height() - s.height()) / 2, s.width(), s.height()));
        left += s.width() + kCellMargin;
    }
    const qreal width = qMax<qreal>(0, b.width() - left - kCellMargin);
    switch (style_) {
        case TableViewCellStyle::Subtitle:
            if (text_) {
                // Both lines are placed from the vertical middle: in a row 44 high the title
                // covers 2 to 24 and the detail 24 to 40.
                text_->setFrame(QRectF(left, b.height() / 2 - 20, width, 22));
            }
            if (detail_) {
                detail_->setFrame(QRectF(left, b.height() / 2 + 2, width, 16));
            }
            break;
        case TableViewCellStyle::Value1:
        case TableViewCellStyle::Default:
            // Both labels get the same frame; in Value1 the detail is right aligned, which puts
            // the two texts at opposite ends.
            if (text_) {
                text_->setFrame(QRectF(left, 0, width, b.height()));
            }
            if (detail_) {
                detail_->setFrame(QRectF(left, 0, width, b.height()));
            }
            break;
    }
}

void TableViewCell::draw(QPainter& painter) {
    if (selected_ && selectionStyle_ != CellSelectionStyle::None) {
        painter.fillRect(shownBounds(), QColor(217, 217, 217));
    }
    if (accessory_ == CellAccessoryType::DisclosureIndicator) {
        const QRectF b = shownBounds();
        const qreal left = b.right() - kCellMargin - kChevronWidth;
        const qreal middle = b.center().y();
        QPen pen(QColor(199, 199, 204), 2);
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(pen);
        // The ends are drawn in by 1, half the pen width, so the rounded stroke stays within the 8
        // units of chevron width.
        const QPointF chevron[] = {{left + 1, middle - kChevronHeight / 2},
                                   {left + kChevronWidth - 1, middle},
                                   {left + 1, middle + kChevronHeight / 2}};
        painter.drawPolyline(chevron, 3);
        painter.restore();
    }
}

}  // namespace ui

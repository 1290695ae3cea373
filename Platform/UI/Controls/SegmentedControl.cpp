/*
 * Draws a row of equally wide titled segments and turns a tap into a selection. The methods that
 * change titles_ or selected_ keep the index at -1 or on an existing segment, which draw relies on
 * to choose the filled one. A tap is the one path that sends an event.
 */
#include "SegmentedControl.h"

#include "Fonts/Fonts.h"
#include "UI/Text/TextLayout.h"

#include <QPainter>
#include <QPainterPath>

namespace ui {

SegmentedControl::SegmentedControl(const QStringList& titles)
    : titles_(titles), font_(fonts::systemFont(13)) {}

void SegmentedControl::insertSegment(const QString& title, int index, bool animated) {
    Q_UNUSED(animated);
    titles_.insert(qBound(0, index, int(titles_.size())), title);
    // With segment 1 selected, inserting at 0 or 1 moves the selection to 2, so the same title
    // stays selected; inserting at 2 leaves it alone. The second test keeps "none" as it is when
    // index is negative, where -1 could pass the first.
    if (selected_ >= index && selected_ >= 0) {
        ++selected_;
    }
    update();
}

void SegmentedControl::removeAllSegments() {
    titles_.clear();
    selected_ = -1;
    update();
}

void SegmentedControl::setSelectedSegmentIndex(int index) {
    selected_ = (index >= 0 && index < titles_.size()) ? index : -1;
    update();
}

void SegmentedControl::setTintColor(const QColor& color) {
    tint_ = color;
    update();
}

void SegmentedControl::setTitleFont(const QFont& font) {
    font_ = font;
    update();
}

void SegmentedControl::touchEndedInside(const QPointF& point) {
    // Rules out a division by zero and an upper bound of -1 below.
    if (titles_.isEmpty() || frame().width() <= 0) {
        return;
    }
    // Three segments across 300 points are 100 wide each: x = 150 gives 1, and x = 300 gives 3,
    // which is clamped to 2.
    const int index =
        qBound(0, int(point.x() / (frame().width() / titles_.size())), int(titles_.size()) - 1);
    if (index != selected_) {
        // Stored before the event goes out, so a receiver that asks for the index gets the new
        // one.
        selected_ = index;
        update();
        sendActions(ControlEvent::ValueChanged);
    }
}

void SegmentedControl::draw(QPainter& painter) {
    // Half a point in on each side, so the outline's 1-point line stays within the bounds.
    const QRectF box = shownBounds().adjusted(0.5, 0.5, -0.5, -0.5);
    if (titles_.isEmpty() || box.width() <= 0) {
        return;
    }
    const qreal radius = 4;
    const qreal w = box.width() / titles_.size();
    QPainterPath outline;
    outline.addRoundedRect(box, radius, radius);
    painter.save();
    // Keeps the square fills of the end segments inside the rounded corners.
    painter.setClipPath(outline);
    // Text on the selected segment takes a colour that reads on the tint.
    const QColor onTint = tint_.lightnessF() > 0.6 ? QColor(51, 51, 51) : QColor(Qt::white);
    ParagraphStyle style;
    style.alignment = Qt::AlignHCenter;
    style.lineBreak = LineBreak::TruncatingTail;
    for (int i = 0; i < titles_.size(); ++i) {
        const QRectF seg(box.left() + i * w, box.top(), w, box.height());
        const bool on = i == selected_;
        if (on) {
            painter.fillRect(seg, tint_);
        } else if (isHighlighted()) {
            painter.fillRect(seg, QColor(tint_.red(), tint_.green(), tint_.blue(), 40));
        }
        TextLayout::draw(painter, seg.adjusted(4, 0, -4, 0), titles_[i], font_, on ? onTint : tint_,
                         style, 1);
        if (i > 0) {
            painter.setPen(QPen(tint_, 1));
            painter.drawLine(QPointF(seg.left(), seg.top()), QPointF(seg.left(), seg.bottom()));
        }
    }
    // Lifts the clip before the outline is stroked, as it would cut off the outer half of the
    // line.
    painter.restore();
    painter.setPen(QPen(tint_, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(box, radius, radius);
}

}  // namespace ui

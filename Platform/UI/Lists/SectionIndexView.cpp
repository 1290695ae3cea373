/*
 * Draws a centred column of titles and turns presses and drags into picks. Drawing and hit testing
 * both take their geometry from column(), so a touch matches the title painted there.
 */
#include "SectionIndexView.h"

#include "Fonts/Fonts.h"

#include <QMouseEvent>
#include <QPainter>

namespace ui {

namespace {
constexpr qreal kLine = 14;
}

SectionIndexView::SectionIndexView(const QRectF& frame) : Control(frame) {}

void SectionIndexView::setTitles(const QStringList& titles) {
    titles_ = titles;
    update();
}

void SectionIndexView::setColor(const QColor& color) {
    color_ = color;
    update();
}

QRectF SectionIndexView::column() const {
    // The titles stand together in the middle of the column, one line each.
    const qreal h = kLine * titles_.size();
    // With 26 titles the column is 364 high; in a view of 480 it starts at 58.
    return QRectF(0, (bounds().height() - h) / 2, bounds().width(), h);
}

int SectionIndexView::indexAt(const QPointF& point) const {
    if (titles_.isEmpty()) {
        return -1;
    }
    const QRectF c = column();
    const int i = int((point.y() - c.top()) / kLine);
    // Touches above or below the column count as the first or last title.
    return qBound(0, i, int(titles_.size()) - 1);
}

void SectionIndexView::pickAt(const QPointF& point) {
    const int i = indexAt(point);
    // A drag within one title reports it once.
    if (i >= 0 && i != last_) {
        last_ = i;
        if (pick_) {
            pick_(i);
        }
    }
}

void SectionIndexView::mousePressEvent(QMouseEvent* event) {
    // Forgetting the last pick lets a new press choose the same title again.
    last_ = -1;
    pickAt(pointFromWidget(event->position()));
    Control::mousePressEvent(event);
}

void SectionIndexView::mouseMoveEvent(QMouseEvent* event) {
    // Sliding along the column runs through the sections.
    pickAt(pointFromWidget(event->position()));
    Control::mouseMoveEvent(event);
}

void SectionIndexView::draw(QPainter& painter) {
    painter.setFont(fonts::boldSystemFont(11));
    painter.setPen(color_);
    const QRectF c = column();
    for (int i = 0; i < titles_.size(); ++i) {
        painter.drawText(QRectF(0, c.top() + i * kLine, c.width(), kLine), Qt::AlignCenter,
                         titles_[i]);
    }
}

}  // namespace ui

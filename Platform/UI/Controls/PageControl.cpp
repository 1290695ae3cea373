/*
 * Shows a row of fixed-size dots for a page count and lets a tap step the current page. The
 * setters keep the current page within the count, and the dot row is worked out afresh from the
 * count whenever it is drawn or its bounds are asked for. Control calls touchEndedInside on
 * release, and only a tap that changes the page reports ValueChanged.
 */
#include "PageControl.h"

#include <QPainter>

namespace ui {

namespace {
constexpr qreal kDot = 7;
constexpr qreal kGap = 9;
}  // namespace

PageControl::PageControl(const QRectF& frame) : Control(frame) {}

void PageControl::setNumberOfPages(int pages) {
    pages_ = qMax(0, pages);
    // Going from 5 pages to 3 moves current page 4 to 2. The inner qMax keeps the upper bound at 0
    // when there are no pages.
    current_ = qBound(0, current_, qMax(0, pages_ - 1));
    drawingBoundsChanged();
    update();
}

void PageControl::setCurrentPage(int page) {
    current_ = qBound(0, page, qMax(0, pages_ - 1));
    update();
}

void PageControl::setPageIndicatorTintColor(const QColor& color) {
    dot_ = color;
    update();
}

void PageControl::setCurrentPageIndicatorTintColor(const QColor& color) {
    currentDot_ = color;
    update();
}

void PageControl::setHidesForSinglePage(bool hides) {
    hidesForSinglePage_ = hides;
    drawingBoundsChanged();
    update();
}

void PageControl::touchEndedInside(const QPointF& point) {
    const qreal middle = frame().width() / 2;
    // The side is judged from the middle of the control, not from the current dot; a tap exactly
    // on the middle goes forward. At either end the page stays put and nothing is sent.
    const int page = qBound(0, current_ + (point.x() < middle ? -1 : 1), qMax(0, pages_ - 1));
    if (page != current_) {
        setCurrentPage(page);
        sendActions(ControlEvent::ValueChanged);
    }
}

bool PageControl::showsDots() const {
    return pages_ > 0 && !(hidesForSinglePage_ && pages_ == 1);
}

// The row of dots, centred on the control.
QRectF PageControl::dotRow() const {
    const QRectF box = shownBounds();
    // Three pages give 3 * 7 + 2 * 9 = 39. With no pages this would be negative, so callers check
    // showsDots first.
    const qreal width = pages_ * kDot + (pages_ - 1) * kGap;
    return QRectF(box.center().x() - width / 2, box.center().y() - kDot / 2, width, kDot);
}

QRectF PageControl::drawingBounds() const {
    // The union takes in dots that reach past a narrow control, so a change to the count or to the
    // hiding rule must announce new bounds.
    return showsDots() ? shownBounds() | dotRow() : shownBounds();
}

void PageControl::draw(QPainter& painter) {
    if (!showsDots()) {
        return;
    }
    const QRectF row = dotRow();
    qreal x = row.left();
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < pages_; ++i) {
        painter.setBrush(i == current_ ? currentDot_ : dot_);
        painter.drawEllipse(QRectF(x, row.top(), kDot, kDot));
        x += kDot + kGap;
    }
}

}  // namespace ui

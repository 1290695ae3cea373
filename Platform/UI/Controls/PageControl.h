#pragma once

#include "Control.h"

namespace ui {

// A row of dots, one per page, the current one marked. A tap left or right of the current
// dot moves one page that way and sends ValueChanged.
class PageControl : public Control {
    Q_OBJECT
public:
    explicit PageControl(const QRectF& frame = QRectF());

    int numberOfPages() const { return pages_; }
    void setNumberOfPages(int pages);
    int currentPage() const { return current_; }
    void setCurrentPage(int page);
    void setPageIndicatorTintColor(const QColor& color);
    void setCurrentPageIndicatorTintColor(const QColor& color);
    void setHidesForSinglePage(bool hides);

protected:
    // The dots stay their size and spacing however narrow the control: a row wider than
    // the control shows past its edges.
    QRectF drawingBounds() const override;
    void draw(QPainter& painter) override;
    void touchEndedInside(const QPointF& point) override;

private:
    bool showsDots() const;
    QRectF dotRow() const;

    int pages_ = 0;
    int current_ = 0;
    QColor dot_ = QColor(255, 255, 255, 90);
    QColor currentDot_ = Qt::white;
    bool hidesForSinglePage_ = false;
};

}  // namespace ui

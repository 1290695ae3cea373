#pragma once

#include "UI/Controls/Control.h"

#include <QStringList>
#include <functional>

namespace ui {

// The column of section titles at a table's right edge; touching a title picks it.
class SectionIndexView : public Control {
    Q_OBJECT
public:
    static constexpr qreal kWidth = 20;

    explicit SectionIndexView(const QRectF& frame = QRectF());

    QStringList titles() const { return titles_; }
    void setTitles(const QStringList& titles);
    void setColor(const QColor& color);
    // The title under a point of this view, -1 for none.
    int indexAt(const QPointF& point) const;
    void setOnPick(std::function<void(int index)> pick) { pick_ = std::move(pick); }

protected:
    void draw(QPainter& painter) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QRectF column() const;
    void pickAt(const QPointF& point);

    QStringList titles_;
    QColor color_ = QColor(0, 122, 255);
    std::function<void(int)> pick_;
    int last_ = -1;
};

}  // namespace ui

#pragma once

#include "View.h"

namespace ui {

// A drawn path: stroked and/or filled, touch-transparent. Also serves as the mask of a
// gradient layer, where only what it covers counts.
class ShapeLayer : public View {
    Q_OBJECT
public:
    explicit ShapeLayer(const QRectF& frame = QRectF());

    QPainterPath path() const { return path_; }
    void setPath(const QPainterPath& path);
    void setStrokeColor(const QColor& color);
    void setFillColor(const QColor& color);
    qreal lineWidth() const { return lineWidth_; }
    void setLineWidth(qreal width);
    void setLineCap(Qt::PenCapStyle cap);
    // The area the path covers with its fill and its stroke.
    QPainterPath coverage() const;

protected:
    void draw(QPainter& painter) override;

private:
    QPainterPath path_;
    QColor stroke_;
    QColor fill_;
    qreal lineWidth_ = 1;
    Qt::PenCapStyle cap_ = Qt::FlatCap;
};

}  // namespace ui

#pragma once

#include "View.h"

#include <memory>

namespace ui {

class ShapeLayer;

// A linear gradient across the view, touch-transparent. Start and end points are in
// unit coordinates of the bounds ((0, 0.5) to (1, 0.5) runs left to right). With a mask,
// only what the mask's path covers shows.
class GradientLayer : public View {
    Q_OBJECT
public:
    explicit GradientLayer(const QRectF& frame = QRectF());
    ~GradientLayer() override;

    QList<QColor> colors() const { return colors_; }
    void setColors(const QList<QColor>& colors);
    void setStartPoint(const QPointF& point);
    void setEndPoint(const QPointF& point);
    // Takes the mask over (setting the same one again keeps it); null removes it.
    ShapeLayer* mask() const { return mask_.get(); }
    void setMask(ShapeLayer* mask);

protected:
    void draw(QPainter& painter) override;

private:
    QList<QColor> colors_;
    QPointF start_ = QPointF(0.5, 0);
    QPointF end_ = QPointF(0.5, 1);
    std::unique_ptr<ShapeLayer> mask_;
};

}  // namespace ui

#pragma once

#include <QGraphicsEffect>
#include <QPainterPath>

namespace ui {

// What a view's layer does to the view and its subviews taken as one picture: it fades the
// picture by the view's alpha and cuts it at a shape, with smooth edges.
class LayerEffect : public QGraphicsEffect {
    Q_OBJECT
public:
    explicit LayerEffect(QObject* parent = nullptr);

    qreal opacity() const { return opacity_; }
    void setOpacity(qreal opacity);
    // In the widget's coordinates; an empty shape cuts nothing.
    QPainterPath shape() const { return shape_; }
    void setShape(const QPainterPath& shape);

    // Clears what painter painted in area outside shape, keeping the part of each pixel on
    // the edge that the shape covers.
    static void cutOutside(QPainter& painter, const QPainterPath& shape, const QRectF& area);

protected:
    void draw(QPainter* painter) override;

private:
    qreal opacity_ = 1;
    QPainterPath shape_;
};

}  // namespace ui

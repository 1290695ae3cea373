#pragma once

#include <QGraphicsEffect>
#include <QPainterPath>
#include <QPixmap>
#include <QPointer>
#include <QTransform>

class QWidget;

namespace ui {

// What a view's layer does to the view and its subviews taken as one picture: it fades the
// picture by the view's alpha and cuts it at a shape, with smooth edges.
//
// The picture is kept from one frame to the next while nothing in it changes: a frame that
// repaints what lies under a faded or cut view (or over it) only draws the kept picture again,
// and a change of alpha only draws it at the new alpha.
class LayerEffect : public QGraphicsEffect {
    Q_OBJECT
public:
    // widget: the one the effect is set on.
    explicit LayerEffect(QWidget* widget, QObject* parent = nullptr);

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
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Where a picture is drawn to: it is taken at that device's resolution, clipped to it.
    struct Target {
        Qt::CoordinateSystem system = Qt::LogicalCoordinates;
        QTransform transform;
        QSize deviceSize;
        qreal deviceScale = 1;
        bool operator==(const Target&) const = default;
    };
    bool keepsPictureFor(const Target& target) const;
    void dropPicture();

    QPointer<QWidget> widget_;
    qreal opacity_ = 1;
    QPainterPath shape_;
    // The widget with its subviews as last taken, and the target it was taken for.
    QPixmap source_;
    QPoint offset_;
    Target target_;
    // The source cut at cutShape_ (in the picture's pixels), made when first needed.
    QPixmap cut_;
    QPainterPath cutShape_;
};

}  // namespace ui

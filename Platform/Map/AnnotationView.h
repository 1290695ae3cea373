#pragma once

#include "Annotation.h"
#include "UI/Views/Image.h"
#include "UI/Views/View.h"

#include <QPointer>

namespace map {

class MapView;

// The view of one annotation: its image centred on the annotation's point (moved by the
// centre offset), turned by the rotation of its transform. A map view shows it while its
// point lies on the map and queues it for reuse under its identifier when the point leaves.
class AnnotationView : public ui::View {
    Q_OBJECT
public:
    AnnotationView(Annotation* annotation, const QString& reuseIdentifier);

    QString reuseIdentifier() const { return reuseIdentifier_; }
    Annotation* annotation() const { return annotation_; }
    void setAnnotation(Annotation* annotation) { annotation_ = annotation; }

    ui::Image image() const { return image_; }
    // The view takes the image's size.
    void setImage(const ui::Image& image);
    QPointF centerOffset() const { return centerOffset_; }
    void setCenterOffset(const QPointF& offset);
    bool canShowCallout() const { return canShowCallout_; }
    void setCanShowCallout(bool shows) { canShowCallout_ = shows; }
    bool isDraggable() const { return draggable_; }
    void setDraggable(bool draggable) { draggable_ = draggable; }
    bool isSelected() const { return selected_; }
    // Kept for the map and its delegate; the stand-in draws a selected view as any other.
    void setSelected(bool selected, bool animated);

protected:
    void draw(QPainter& painter) override;
    // What shows when no image was given.
    virtual ui::Image defaultImage() const { return {}; }

private:
    friend class MapView;
    void placeAt(const QPointF& point);

    QString reuseIdentifier_;
    QPointer<Annotation> annotation_;
    QPointer<MapView> map_;
    ui::Image image_;
    QPointF centerOffset_;
    bool canShowCallout_ = false;
    bool draggable_ = false;
    bool selected_ = false;
};

}  // namespace map

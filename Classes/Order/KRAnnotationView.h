#pragma once

#include "Map/AnnotationView.h"
#include "UI/ImageLayer.h"

#include <QPointer>

// An order's pin, which can carry a bubble above it: "HH:mm | 这里取件".
class KRAnnotationView : public map::AnnotationView {
    Q_OBJECT
public:
    using map::AnnotationView::AnnotationView;

    // Draws the bubble for a pick-up time once, into a picture, and shows it above the pin.
    // An empty time draws an empty bubble: nothing shows.
    void addExpressDistanceViewWithMeters(const QString& time);
    void removeExpressDistancePaoPao();
    // The layer of the bubble; none when the pin carries none.
    ui::ImageLayer* imageLayer() const { return imageLayer_; }
    // The text drawn into the bubble shown, or an empty text.
    QString bubbleText() const { return imageLayer_ ? bubbleText_ : QString(); }

    // A picture of the view at two pixels to the point.
    static ui::Image convertViewToImage(ui::View* view);

private:
    QPointer<ui::ImageLayer> imageLayer_;
    QString bubbleText_;
};

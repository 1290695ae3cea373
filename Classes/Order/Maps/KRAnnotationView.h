#pragma once

#include "Map/AnnotationView.h"
#include "UI/Views/ImageLayer.h"

#include <QPointer>
#include <memory>

// An order's pin, which can carry a bubble above it: "HH:mm | 这里取件".
class KRAnnotationView : public map::AnnotationView {
    Q_OBJECT
public:
    using map::AnnotationView::AnnotationView;

    // Draws the bubble for a pick-up time once, into a picture, and shows it above the pin.
    // A blank time draws a transparent picture: nothing shows.
    void addExpressDistanceViewWithMeters(const QString& time);
    void removeExpressDistancePaoPao();
    // The layer of the bubble; none when the pin carries none.
    ui::ImageLayer* imageLayer() const { return imageLayer_; }
    // The text drawn into the bubble shown, or an empty text.
    QString bubbleText() const { return imageLayer_ ? bubbleText_ : QString(); }

    // The off-screen bubble drawn into the picture: "home_paopao" with the label over it,
    // the time green and the rest grey; for a blank time an empty 100 × 45 view.
    static std::unique_ptr<ui::View> bubbleViewForTime(const QString& time);
    // A picture of the view at two pixels to the point.
    static ui::Image convertViewToImage(ui::View* view);

private:
    QPointer<ui::ImageLayer> imageLayer_;
    QString bubbleText_;
};

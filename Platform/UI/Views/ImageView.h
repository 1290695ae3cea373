#pragma once

#include "Image.h"
#include "View.h"

#include <QList>

namespace ui {

class ShownTimer;

enum class ContentMode { ScaleToFill, ScaleAspectFit, ScaleAspectFill, Center };

// Shows an image, stretched to the view by default, or, while animating, its animation
// images in turn, the whole sequence once every animation duration, over and over.
class ImageView : public View {
    Q_OBJECT
public:
    explicit ImageView(const QRectF& frame = QRectF());
    explicit ImageView(const Image& image);

    Image image() const { return image_; }
    void setImage(const Image& image);
    ContentMode contentMode() const { return mode_; }
    void setContentMode(ContentMode mode);

    QList<Image> animationImages() const { return frames_; }
    void setAnimationImages(const QList<Image>& images);
    // Seconds for one pass through all the animation images; 0 or less means 30 a second.
    double animationDuration() const { return duration_; }
    void setAnimationDuration(double seconds) { duration_ = seconds; }
    // Steps on the clock layer, only while the view shows (an animation nobody sees waits);
    // without animation images there is nothing to run.
    void startAnimating();
    void stopAnimating();
    bool isAnimating() const;
    // The picture on screen now: the current animation image while animating.
    Image shownImage() const;

    QSizeF sizeThatFits(const QSizeF& size) const override;

    // Where an image of size lands in box under mode.
    static QRectF placement(const QSizeF& image, const QRectF& box, ContentMode mode);

protected:
    // A picture larger than the view (centred, or filling it with its proportions kept)
    // shows past its edges unless the view clips.
    QRectF drawingBounds() const override;
    void draw(QPainter& painter) override;

private:
    double passMs() const;
    void step();

    Image image_;
    ContentMode mode_ = ContentMode::ScaleToFill;
    QList<Image> frames_;
    double duration_ = 0;
    ShownTimer* stepper_ = nullptr;
    qint64 animationStartMs_ = 0;  // on the monotonic reading
    int frame_ = 0;
};

}  // namespace ui

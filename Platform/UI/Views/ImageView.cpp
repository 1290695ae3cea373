/*
 * Shows a still image or, while its single-shot timer is started, the animation image due by the
 * clock. step() works out that image from the time since startAnimating(), repaints if it changed
 * and sets the timer, whose timeout calls step() again. shownImage() chooses between still and
 * animation, and both draw() and drawingBounds() rely on it, so a change of picture or mode
 * announces new drawing bounds as well as a repaint.
 */
#include "ImageView.h"

#include "Clock/Clock.h"
#include "ShownTimer.h"

#include <QPainter>
#include <QtMath>

namespace ui {

ImageView::ImageView(const QRectF& frame) : View(frame) {}

ImageView::ImageView(const Image& image)
    : View(QRectF(QPointF(0, 0), image.size())), image_(image) {}

void ImageView::setImage(const Image& image) {
    image_ = image;
    drawingBoundsChanged();
    update();
}

void ImageView::setContentMode(ContentMode mode) {
    mode_ = mode;
    drawingBoundsChanged();
    update();
}

void ImageView::setAnimationImages(const QList<Image>& images) {
    const bool running = isAnimating();
    // Stopped while the old list is still in place, as frame_ indexes it. A restart begins at the
    // first new image, and an empty list leaves the animation stopped.
    stopAnimating();
    frames_ = images;
    if (running) {
        startAnimating();
    }
}

// One pass through all the images, in milliseconds.
double ImageView::passMs() const {
    // Without a duration, 15 images take 500 ms.
    return (duration_ > 0 ? duration_ : frames_.size() / 30.0) * 1000;
}

void ImageView::startAnimating() {
    if (frames_.isEmpty() || isAnimating()) {
        return;
    }
    if (!stepper_) {
        stepper_ = new ShownTimer(this);
        stepper_->setSingleShot(true);
        connect(stepper_, &ShownTimer::timeout, this, [this] { step(); });
        // Back in sight, the image due now.
        connect(stepper_, &ShownTimer::shownAgain, this, [this] { step(); });
    }
    animationStartMs_ = clk::monotonicMs();
    // No image has this index, so the first step() sees a change and repaints.
    frame_ = -1;
    step();
}

// Shows the image due now and sleeps until the next one is; counting from the start
// keeps a late timer from stretching the pass.
void ImageView::step() {
    const double pass = passMs();
    const qint64 elapsed = clk::monotonicMs() - animationStartMs_;
    const qint64 n = frames_.size();
    // With 4 images in 1000 ms, 600 ms after the start gives 2 steps, so image 2 shows; the next
    // is due at 750 ms and the timer sleeps 150. The list must not be empty here, as its size is a
    // divisor.
    const qint64 steps = qFloor(elapsed * n / pass);
    const int frame = int(steps % n);
    if (frame != frame_) {
        frame_ = frame;
        drawingBoundsChanged();
        update();
    }
    const qint64 nextAt = qCeil((steps + 1) * pass / n);
    stepper_->start(int(qMax<qint64>(1, nextAt - elapsed)));
}

void ImageView::stopAnimating() {
    if (stepper_ && stepper_->isStarted()) {
        stepper_->stop();
        drawingBoundsChanged();
        update();
    }
}

bool ImageView::isAnimating() const {
    return stepper_ && stepper_->isStarted();
}

Image ImageView::shownImage() const {
    return isAnimating() ? frames_.value(frame_) : image_;
}

QSizeF ImageView::sizeThatFits(const QSizeF& size) const {
    Q_UNUSED(size);
    return image_.size();
}

// In a 100 by 100 box, a 40 by 20 image becomes 100 by 50 when fitted and 200 by 100 when filling,
// 50 past each side; centred, it keeps its size. An empty image has an empty placement in any
// mode.
QRectF ImageView::placement(const QSizeF& image, const QRectF& box, ContentMode mode) {
    if (image.isEmpty()) {
        return QRectF();
    }
    QSizeF size = image;
    switch (mode) {
        case ContentMode::ScaleToFill:
            return box;
        case ContentMode::ScaleAspectFit:
            size = image.scaled(box.size(), Qt::KeepAspectRatio);
            break;
        case ContentMode::ScaleAspectFill:
            size = image.scaled(box.size(), Qt::KeepAspectRatioByExpanding);
            break;
        case ContentMode::Center:
            break;
    }
    QRectF r(QPointF(0, 0), size);
    r.moveCenter(box.center());
    return r;
}

QRectF ImageView::drawingBounds() const {
    const QRectF box = shownBounds();
    return box | placement(shownImage().size(), box, mode_);
}

void ImageView::draw(QPainter& painter) {
    const Image shown = shownImage();
    shown.draw(painter, placement(shown.size(), shownBounds(), mode_));
}

}  // namespace ui

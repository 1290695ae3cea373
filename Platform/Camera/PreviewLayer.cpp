/*
 * Paints the latest upright frame of the session's device, centred in the view. The session's
 * runningChanged drives follow, which connects to the device's frameCaptured; each frame then
 * passes through showDeviceFrame into picture_, and draw paints it on the next update.
 */
#include "PreviewLayer.h"

#include "CaptureSession.h"
#include "Device.h"
#include "DeviceInput.h"

#include <QPainter>

namespace cam {

PreviewLayer::PreviewLayer(CaptureSession* session, const QRectF& frame)
    : ui::View(frame), session_(session) {
    setBackgroundColor(Qt::black);
    setClipsToBounds(true);
    setUserInteractionEnabled(false);
    if (session) {
        connect(session, &CaptureSession::runningChanged, this, &PreviewLayer::follow);
        follow(session->isRunning());
    }
}

void PreviewLayer::setVideoGravity(VideoGravity gravity) {
    gravity_ = gravity;
    update();
}

void PreviewLayer::follow(bool running) {
    // Dropping the old connection first keeps a repeated start from delivering each frame twice.
    // picture_ is left alone, so the last frame stays on show after a stop.
    disconnect(frames_);
    if (!running || !session_ || !session_->input()) {
        return;
    }
    frames_ = connect(session_->input()->device(), &Device::frameCaptured, this,
                      &PreviewLayer::showDeviceFrame);
    showDeviceFrame();
}

void PreviewLayer::showDeviceFrame() {
    if (!session_ || !session_->input()) {
        return;
    }
    const QImage upright = session_->input()->device()->lastFrameUpright();
    if (upright.isNull()) {
        return;
    }
    picture_ = upright;
    update();
}

void PreviewLayer::draw(QPainter& painter) {
    if (picture_.isNull()) {
        return;
    }
    const QRectF box = shownBounds();
    const QSizeF size = picture_.size();
    const qreal sx = box.width() / size.width();
    const qreal sy = box.height() / size.height();
    // For a 100 by 200 box and a square picture of 100, sx is 1 and sy is 2: filling takes 2 and
    // the clipping cuts the sides, fitting takes 1 and leaves bands.
    const qreal scale = gravity_ == VideoGravity::ResizeAspectFill ? qMax(sx, sy) : qMin(sx, sy);
    QRectF target(QPointF(), size * scale);
    target.moveCenter(box.center());
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, picture_);
}

}  // namespace cam

#pragma once

#include "CaptureSession.h"
#include "UI/Views/View.h"

#include <QImage>
#include <QPointer>

namespace cam {

enum class VideoGravity { ResizeAspect, ResizeAspectFill };

// What the camera sees, turned upright (a quarter clockwise from the sensor's landscape) and
// scaled into the view, while its session runs; black before the first frame.
class PreviewLayer : public ui::View {
    Q_OBJECT
public:
    explicit PreviewLayer(CaptureSession* session, const QRectF& frame = QRectF());

    VideoGravity videoGravity() const { return gravity_; }
    void setVideoGravity(VideoGravity gravity);
    CaptureSession* session() const { return session_; }
    // The picture shown now, upright.
    QImage shownPicture() const { return picture_; }

protected:
    void draw(QPainter& painter) override;

private:
    void follow(bool running);
    void showDeviceFrame();

    QPointer<CaptureSession> session_;
    QMetaObject::Connection frames_;
    VideoGravity gravity_ = VideoGravity::ResizeAspect;
    QImage picture_;
};

}  // namespace cam

#pragma once

#include <QDateTime>
#include <QImage>
#include <QObject>
#include <QStringList>

namespace clk {
class Timer;
}

// The phone's back camera. Here it is a source of frames: image files of a folder shown in
// turn on the clock layer (the app's --camera-frames DIR), or frames a test shows one by one.
// Frames are landscape, as the sensor gives them.
namespace cam {

class CaptureSession;

class Device : public QObject {
    Q_OBJECT
public:
    enum class Access { Present, Absent, Refused };

    // The one back camera of the phone.
    static Device* defaultDevice();

    Access access() const { return access_; }
    // What opening the camera meets from now on.
    void setAccess(Access access) { access_ = access; }
    // The platform's description of why the camera cannot be opened; empty when it can.
    QString accessErrorDescription() const { return errorDescription(access_); }
    static QString errorDescription(Access access);

    // Shows the folder's images (by name order) one every intervalMs while a session runs, over
    // and over, and makes the camera present. False, changing nothing, when the folder holds no
    // image.
    bool useFrameFolder(const QString& dir, int intervalMs = 200);
    // Shows one frame to the running sessions now (tests, tools).
    void showFrame(const QImage& frame);
    // The last frame shown, landscape as the sensor gives it, and the same turned a quarter
    // clockwise, upright as a preview shows it. The upright picture is turned once for a frame:
    // previews showing it one after another (a scanner left and opened again) share it, and so
    // do the frames of a folder that shows the same image again.
    QImage lastFrame() const { return last_; }
    QImage lastFrameUpright() const;
    int runningSessions() const { return running_; }

    static constexpr int kDefaultIntervalMs = 200;
    // A folder of up to this many images keeps each image's frame until its file changes; a
    // larger one is read image by image as its frames come.
    static constexpr int kKeptFolderFrames = 8;

signals:
    void frameCaptured(const QImage& frame);

private:
    friend class CaptureSession;
    Device() = default;
    void sessionStarted();
    void sessionStopped();
    void showNextFile();

    Access access_ = Access::Absent;
    QStringList files_;
    struct FolderFrame {
        QImage image;
        QDateTime modified;
        qint64 size = -1;
    };
    QList<FolderFrame> folderFrames_;
    int next_ = 0;
    int intervalMs_ = kDefaultIntervalMs;
    clk::Timer* cycle_ = nullptr;
    QImage last_;
    mutable QImage upright_;
    int running_ = 0;
};

}  // namespace cam

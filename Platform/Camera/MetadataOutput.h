#pragma once

#include "CodeKind.h"
#include "Core/WeakDelegate.h"

#include <QImage>
#include <QObject>
#include <QRectF>
#include <memory>

namespace cam {

class MetadataOutput;

class MetadataOutputObjectsDelegate {
public:
    virtual ~MetadataOutputObjectsDelegate() = default;
    // The codes of one frame, on the main thread.
    virtual void captureOutputDidOutputMetadataObjects(MetadataOutput* output,
                                                       const QList<MetadataObject>& objects) = 0;
};

// Reads codes of the listed kinds inside the rectangle of interest of each frame. The reading
// runs off the main thread, one frame at a time: frames that come while one is being read are
// dropped. Each frame that shows a code is reported, so a code held in view is reported again
// and again.
class MetadataOutput : public QObject {
    Q_OBJECT
public:
    explicit MetadataOutput(QObject* parent = nullptr);
    ~MetadataOutput() override;

    QList<CodeKind> metadataObjectTypes() const { return kinds_; }
    void setMetadataObjectTypes(const QList<CodeKind>& kinds) { kinds_ = kinds; }
    // Normalised sensor coordinates; (0, 0, 1, 1), the whole frame, unless set.
    QRectF rectOfInterest() const { return rect_; }
    void setRectOfInterest(const QRectF& rect) { rect_ = rect; }
    // Held weakly; reports come on the main thread.
    void setMetadataObjectsDelegate(MetadataOutputObjectsDelegate* delegate) {
        delegate_.reset(delegate);
    }

    // A frame from the running session.
    void captureFrame(const QImage& frame);
    // The session stopped: a frame being read reports nothing.
    void dropPending();
    bool isReading() const { return reading_; }
    // Frames read and frames dropped so far (tests, measurements).
    int framesRead() const { return read_; }
    int framesDropped() const { return dropped_; }

signals:
    // After each frame read, once its codes (if any) have been reported.
    void frameRead();

private:
    void finishReading(quint64 generation, const std::optional<MetadataObject>& found);

    QList<CodeKind> kinds_;
    QRectF rect_ = QRectF(0, 0, 1, 1);
    core::WeakDelegate<MetadataOutputObjectsDelegate> delegate_;
    // Shared with the reading thread, which reaches the output only through the main loop.
    std::shared_ptr<QPointer<MetadataOutput>> self_;
    quint64 generation_ = 0;
    bool reading_ = false;
    int read_ = 0;
    int dropped_ = 0;
};

}  // namespace cam

#pragma once

#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <memory>

namespace cam {

class DeviceInput;
class MetadataOutput;

// Runs the camera into its outputs: while running, each frame of the input's device goes to
// every output. Without an input, starting does nothing.
class CaptureSession : public QObject {
    Q_OBJECT
public:
    explicit CaptureSession(QObject* parent = nullptr);
    ~CaptureSession() override;

    // A name of the picture quality; every frame is taken as the device gives it.
    QString sessionPreset() const { return preset_; }
    void setSessionPreset(const QString& preset) { preset_ = preset; }

    bool canAddInput(const DeviceInput* input) const;
    // Takes the input over.
    void addInput(std::unique_ptr<DeviceInput> input);
    const DeviceInput* input() const { return input_.get(); }

    bool canAddOutput(const MetadataOutput* output) const;
    // The output stays its owner's; the session forgets it when it goes.
    void addOutput(MetadataOutput* output);

    void startRunning();
    // Frames already on their way to an output are dropped: nothing arrives after this.
    void stopRunning();
    bool isRunning() const { return running_; }

signals:
    void runningChanged(bool running);

private:
    QString preset_;
    std::unique_ptr<DeviceInput> input_;
    QList<QPointer<MetadataOutput>> outputs_;
    QMetaObject::Connection frames_;
    bool running_ = false;
};

}  // namespace cam

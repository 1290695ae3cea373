/*
 * Passes the frames of one device on to a list of outputs while running. startRunning() connects
 * to the device's frame signal and counts the session in with the device; stopRunning(), which the
 * destructor also calls, undoes both. Outputs are held by guarded pointers, so one deleted by its
 * owner reads as null and is skipped.
 */
#include "CaptureSession.h"

#include "Device.h"
#include "DeviceInput.h"
#include "MetadataOutput.h"

namespace cam {

CaptureSession::CaptureSession(QObject* parent) : QObject(parent) {}

CaptureSession::~CaptureSession() {
    stopRunning();
}

bool CaptureSession::canAddInput(const DeviceInput* input) const {
    return input && !input_;
}

void CaptureSession::addInput(std::unique_ptr<DeviceInput> input) {
    if (canAddInput(input.get())) {
        // Once set, the input is not replaced, so the device that was started is the one stopped
        // later.
        input_ = std::move(input);
    }
}

bool CaptureSession::canAddOutput(const MetadataOutput* output) const {
    if (!output) {
        return false;
    }
    for (const QPointer<MetadataOutput>& held : outputs_) {
        if (held == output) {
            return false;
        }
    }
    return true;
}

void CaptureSession::addOutput(MetadataOutput* output) {
    if (canAddOutput(output)) {
        outputs_.append(output);
    }
}

void CaptureSession::startRunning() {
    if (running_ || !input_) {
        return;
    }
    running_ = true;
    Device* device = input_->device();
    frames_ = connect(device, &Device::frameCaptured, this, [this](const QImage& frame) {
        for (const QPointer<MetadataOutput>& output : std::as_const(outputs_)) {
            if (output) {
                output->captureFrame(frame);
            }
        }
    });
    device->sessionStarted();
    emit runningChanged(true);
}

void CaptureSession::stopRunning() {
    if (!running_) {
        return;
    }
    running_ = false;
    // Cut off before the outputs drop their pending frames, so no new frame can slip in behind.
    disconnect(frames_);
    for (const QPointer<MetadataOutput>& output : std::as_const(outputs_)) {
        if (output) {
            output->dropPending();
        }
    }
    input_->device()->sessionStopped();
    emit runningChanged(false);
}

}  // namespace cam

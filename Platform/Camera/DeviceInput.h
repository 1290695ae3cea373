#pragma once

#include <QString>
#include <memory>

namespace cam {

class Device;

// The camera opened for capture.
class DeviceInput {
public:
    // Null, with the platform's description in errorDescription, when the camera is absent or
    // its use was refused.
    static std::unique_ptr<DeviceInput> deviceInputWithDevice(Device* device,
                                                              QString* errorDescription);
    Device* device() const { return device_; }

private:
    explicit DeviceInput(Device* device) : device_(device) {}
    Device* device_;
};

}  // namespace cam

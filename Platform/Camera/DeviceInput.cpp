#include "DeviceInput.h"

#include "Device.h"

namespace cam {

std::unique_ptr<DeviceInput> DeviceInput::deviceInputWithDevice(Device* device,
                                                                QString* errorDescription) {
    const QString error =
        device ? device->accessErrorDescription() : QStringLiteral("找不到可用的相机");
    if (errorDescription) {
        *errorDescription = error;
    }
    if (!error.isEmpty()) {
        return nullptr;
    }
    return std::unique_ptr<DeviceInput>(new DeviceInput(device));
}

}  // namespace cam

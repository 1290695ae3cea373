/*
 * Creates an input only when the device's access gives no error text; a null device counts as
 * absent, and the caller may ask for the text.
 */
#include "DeviceInput.h"

#include "Device.h"

namespace cam {

std::unique_ptr<DeviceInput> DeviceInput::deviceInputWithDevice(Device* device,
                                                                QString* errorDescription) {
    const QString error =
        Device::errorDescription(device ? device->access() : Device::Access::Absent);
    if (errorDescription) {
        *errorDescription = error;
    }
    if (!error.isEmpty()) {
        return nullptr;
    }
    return std::unique_ptr<DeviceInput>(new DeviceInput(device));
}

}  // namespace cam

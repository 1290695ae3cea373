/*
 * Asks the device anew at each call and keeps nothing between calls.
 */
#include "DeviceIDTool.h"

#include "Base/CustomStringUtils.h"
#include "Device/Device.h"

QString DeviceIDTool::deviceUUID() {
    const QString vendor = device::vendorIdentifier();
    return CustomStringUtils::isBlankString(vendor) ? QString(QLatin1String("")) : vendor;
}

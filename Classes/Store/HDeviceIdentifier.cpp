/*
 * Answers from a keychain copy of the vendor identifier; each read tries to store first, so
 * callers need not sync beforehand.
 */
#include "HDeviceIdentifier.h"

#include "Base/CustomStringUtils.h"
#include "Device/Device.h"
#include "Keychain/Keychain.h"

namespace {
const QString kAccount = QStringLiteral("deviceIdentifier");
}

bool HDeviceIdentifier::syncDeviceIdentifier() {
    const QString vendor = device::vendorIdentifier();
    // A blank identifier stored now would stick for the life of the device.
    if (CustomStringUtils::isBlankString(vendor)) {
        return false;
    }
    // add() and not set(): an identifier stored earlier has to stay as it was.
    return keychain::add(kAccount, device::bundleIdentifier(), vendor);
}

QString HDeviceIdentifier::deviceIdentifier() {
    syncDeviceIdentifier();
    return keychain::password(kAccount, device::bundleIdentifier()).value_or(QString());
}

bool HDeviceIdentifier::isFirstInstall() {
    const QString stored = deviceIdentifier();
    return stored.isNull() || stored == device::vendorIdentifier();
}

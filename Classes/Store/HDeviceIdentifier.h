#pragma once

#include <QString>

// The device identifier sent to the service as "devId": the vendor identifier as it was when
// first stored, kept in the keychain so that it outlives a reinstallation.
class HDeviceIdentifier {
public:
    // Stores the current vendor identifier unless an item is stored already; true when this
    // call stored it.
    static bool syncDeviceIdentifier();
    // The stored identifier (syncing first), or no value (a null text).
    static QString deviceIdentifier();
    // True when no identifier is stored or the stored one is the current vendor identifier.
    static bool isFirstInstall();
};

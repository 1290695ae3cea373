#pragma once

#include <QString>

// Facts about the device and the installed app.
namespace device {

// Name and version of the operating system, and the device model.
QString systemName();
QString systemVersion();
QString model();

// An identifier of this installation on this device: a UUID text (36 characters, upper
// case), made once and kept under the data root, so it changes only when the app's data is
// wiped. Empty when it can be neither read nor made.
QString vendorIdentifier();
// The file that keeps it.
QString vendorIdentifierPath();

// The app's bundle identifier, from the settings file ("app.bundleIdentifier").
QString bundleIdentifier();

}  // namespace device

#pragma once

#include <QJsonValue>
#include <QString>

// Property-list files: the user defaults, the keychain and the app's small lists all live in
// XML property lists. Values map to JSON values: text, integer (64-bit), real, boolean,
// dictionary and array. A property list cannot hold a null, so nulls inside dictionaries and
// arrays are left out when writing; every reader treats an absent value as it treats a null.
namespace defaults {

enum class PlistStatus { Ok, Absent, Damaged };

struct PlistRead {
    PlistStatus status = PlistStatus::Absent;
    QJsonValue value;
};

// Reads a property-list file (XML or binary) whose root is of the expected kind (a
// dictionary or an array). A file that is there but cannot be parsed, or holds another kind,
// is moved aside ("<name>.damaged-<time>") and reported in the console log, so that a later
// write cannot bury what it held.
PlistRead readPlist(const QString& path, QJsonValue::Type expected);

// Writes value as an XML property list, atomically, with mode 0600. False on failure.
bool writePlist(const QString& path, const QJsonValue& value);

QByteArray toPlistXml(const QJsonValue& value);
// Undefined when the bytes are no property list.
QJsonValue fromPlistBytes(const QByteArray& bytes);

}  // namespace defaults

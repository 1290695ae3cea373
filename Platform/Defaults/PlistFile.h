#pragma once

#include <QJsonValue>
#include <QString>

// Property-list files: the user defaults, the keychain and the app's small lists all live in
// XML property lists. Values map to JSON values: text, integer (64-bit), real, boolean,
// dictionary and array. A property list cannot hold a null, so nulls inside dictionaries and
// arrays are left out when writing; every reader treats an absent value as it treats a null.
// Nor can one of these files hold U+0000 in a text or a key: a file that does is damaged, and
// a value that does is never written.
namespace defaults {

enum class PlistStatus { Ok, Absent, Damaged };

struct PlistRead {
    PlistStatus status = PlistStatus::Absent;
    QJsonValue value;
};

// Reads a property-list file (XML or binary) whose root is of the expected kind (a
// dictionary or an array). A file that is there but cannot be parsed, holds another kind or
// holds U+0000, is moved aside ("<name>.damaged-<time>") and reported in the console log, so
// that a later write cannot bury what it held. Leftovers of interrupted writes of the file go
// first.
PlistRead readPlist(const QString& path, QJsonValue::Type expected);

// Writes value as an XML property list, atomically, with mode 0600. False on failure, and
// (with a line in the console log) when a key or text of value holds U+0000.
bool writePlist(const QString& path, const QJsonValue& value);

// True when a text of value, or a key of one of its dictionaries, holds U+0000.
bool holdsZeroCharacter(const QJsonValue& value);

// Empty when a key or text of value holds U+0000.
QByteArray toPlistXml(const QJsonValue& value);
// Undefined when the bytes are no property list, or one holding U+0000.
QJsonValue fromPlistBytes(const QByteArray& bytes);

}  // namespace defaults

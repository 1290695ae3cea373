#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

// The user defaults: one dictionary of small values that outlives a launch, kept as an XML
// property list under the data root. Every change goes to disk at once, atomically (a value
// stored again unchanged writes nothing); a file that cannot be read is moved aside and
// reported, never taken for an empty one.
namespace defaults {

// Path of the file under the current data root.
QString path();

// The value under key, undefined when absent.
QJsonValue value(const QString& key);

// Stores value under key (a null or undefined value removes the key) and writes the file.
// False when the file could not be written; the value is kept in memory all the same and the
// next write or synchronize() tries again. False too, with nothing stored and a line in the
// console log, when the key or a key or text of the value holds U+0000.
bool setValue(const QString& key, const QJsonValue& value);
// As setValue() for each key of values (a null one removes its key), with one write of the
// file for all of them.
bool setValues(const QJsonObject& values);
bool remove(const QString& key);
// Whether setValue() takes value: no key or text in it holds U+0000. (A write of the file that
// fails later keeps the value all the same.)
bool storable(const QJsonValue& value);

// True when everything stored is on disk; writes again after a failed write.
bool synchronize();

// Forgets what is in memory, so the next read loads the file again (a new launch).
void reload();

}  // namespace defaults

#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

// The one settings file of the deployment: server addresses, keys and salts. The app and
// devservice read the same JSON file: the program carries config/settings.json built in, and
// KR_SETTINGS names another one. Values are never logged.
namespace settings {

// Path of the file in use: the one KR_SETTINGS names, else the built-in copy (a resource).
QString path();
// Path of the built-in copy of config/settings.json.
QString builtInPath();

// The whole file, read once on first use.
const QJsonObject& all();

// False when the file in use cannot be read or holds no JSON object: every value is then
// missing, and one line naming the file and the reason (never its text) has gone to the
// console log. A program that cannot work without its settings stops on it.
bool usable();

// A value by dotted path ("sdk.pushAppKey"); undefined when missing.
QJsonValue value(const QString& dottedPath);
QString text(const QString& dottedPath, const QString& fallback = QString());

// Reads the file again (after a test pointed KR_SETTINGS elsewhere).
void reload();

}  // namespace settings

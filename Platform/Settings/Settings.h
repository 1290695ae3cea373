#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

// The one settings file of the deployment: server addresses, keys and salts. The app and
// devservice read the same JSON file; KR_SETTINGS names another one. Values are never
// logged.
namespace settings {

// Path of the file in use.
QString path();

// The whole file, read once on first use.
const QJsonObject& all();

// A value by dotted path ("sdk.pushAppKey"); undefined when missing.
QJsonValue value(const QString& dottedPath);
QString text(const QString& dottedPath, const QString& fallback = QString());

// Reads the file again (after a test pointed KR_SETTINGS elsewhere).
void reload();

}  // namespace settings

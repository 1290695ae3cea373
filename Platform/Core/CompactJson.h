#pragma once

#include <QJsonObject>
#include <QString>

namespace core {

// The compact JSON text of an object, character for character as QJsonDocument::toJson
// (Compact) writes it, but straight into a text and several times faster: every socket
// message is one.
QString compactJson(const QJsonObject& object);
// The same text added to the end of out.
void appendCompactJson(QString& out, const QJsonObject& object);

}  // namespace core

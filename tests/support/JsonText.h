#pragma once

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <QString>

namespace krtest {

// Compact JSON of any value, texts and numbers included; "<none>" for no value at all.
inline QString jsonText(const QJsonValue& value) {
    if (value.isUndefined()) {
        return QStringLiteral("<none>");
    }
    const QString inArray =
        QString::fromUtf8(QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact));
    return inArray.mid(1, inArray.size() - 2);
}

}  // namespace krtest

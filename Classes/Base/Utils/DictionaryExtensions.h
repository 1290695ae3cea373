#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

// Operations the app reads as if they belonged to every dictionary.
class DictionaryExtensions {
public:
    // The value for the key; the empty text when the key is absent or its value is null.
    // Any other value (0, false, a dictionary) comes back unchanged.
    static QJsonValue JudgeNotEmptyObjectForKey(const QJsonObject& dictionary, const QString& key);
};

#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

// The lookup the reply handling reads every reply value through.
class DictionaryRequest {
public:
    // The value for the key unless it is missing or null; otherwise the default of the class
    // type: 0 the empty text, 1 the number 0, 2 an empty array, 3 an empty dictionary, and
    // no value (undefined) for any other type.
    static QJsonValue krObjectForKey(const QJsonObject& dictionary, const QString& key,
                                     int classType);
};

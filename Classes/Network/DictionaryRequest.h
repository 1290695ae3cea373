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
    // The reply's "code" as an integer (a number or its text); 0 when missing or null.
    static qint64 replyCode(const QJsonObject& reply);
};

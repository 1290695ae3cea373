/*
 * Looks the key up once and folds an absent key and a stored null into one result.
 */
#include "DictionaryExtensions.h"

QJsonValue DictionaryExtensions::JudgeNotEmptyObjectForKey(const QJsonObject& dictionary,
                                                           const QString& key) {
    const QJsonValue value = dictionary.value(key);
    if (value.isUndefined() || value.isNull()) {
        return QStringLiteral("");
    }
    return value;
}

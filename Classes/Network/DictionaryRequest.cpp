/*
 * Reads reply values with a typed default, so that callers need not test for a missing or null key
 * themselves.
 */
#include "DictionaryRequest.h"

#include "Base/Utils/KRValue.h"
#include "KRServiceConstants.h"

#include <QJsonArray>

QJsonValue DictionaryRequest::krObjectForKey(const QJsonObject& dictionary, const QString& key,
                                             int classType) {
    const QJsonValue value = dictionary.value(key);
    // A missing key reads as undefined and a JSON null as null; both take the default, while an
    // empty text or 0 is returned as it stands.
    if (!value.isUndefined() && !value.isNull()) {
        return value;
    }
    switch (classType) {
        case 0:
            return QString(QLatin1String(""));
        case 1:
            return 0;
        case 2:
            return QJsonArray();
        case 3:
            return QJsonObject();
        default:
            return QJsonValue(QJsonValue::Undefined);
    }
}

qint64 DictionaryRequest::replyCode(const QJsonObject& reply) {
    return KRValue::integerValue(krObjectForKey(reply, KRReplyCodeKey, 1));
}

/*
 * Builds the password-reset body: codeAndVersion() first, then the row's extraKeys in order, with
 * the password digested on the way.
 */
#include "KRForgotEntity.h"

#include "KREncryption.h"
#include "KRServiceConstants.h"

QJsonObject KRForgotEntity::bodyWithParam(const QJsonObject& param) const {
    QJsonObject body = codeAndVersion();
    addUntilMissing(body, operation().extraKeys, [&param](const QString& key) -> QJsonValue {
        if (key == QLatin1String("devId")) {
            return deviceIdentifier();
        }
        const QJsonValue value = param.value(key);
        if (key == QLatin1String("pwd")) {
            // toString() yields a null string for a value that is not text, so a numeric "pwd"
            // counts as missing.
            const QString digest = KREncryption::stringWithMD5EncryptionString(value.toString());
            return digest.isNull() ? QJsonValue(QJsonValue::Undefined) : QJsonValue(digest);
        }
        return value;
    });
    return body;
}

/*
 * Builds a request body from the caller's parameters and the operation's row, then sends it over
 * the row's transport. Two ways of building it are offered: bodyWithParam() lays whole
 * dictionaries over one another, while listBody() takes the row's keys in order and stops at a
 * gap. Both take "devId" and the device keys from extraValue(), not from the caller.
 */
#include "KRCommonEntity.h"

#include "Base/CustomStringUtils.h"
#include "Device/Device.h"
#include "KRServiceConstants.h"

void KRCommonEntity::entityWithParam(const QJsonObject& param) {
    const QJsonObject body = bodyWithParam(param);
    KRRequest* request = newRequest();
    switch (operation().transport) {
        case KRTransport::SocketRequest:
            request->socketRequstWithType(operation().index, body);
            break;
        case KRTransport::SocketNotify:
            request->sockeNotifytWithType(operation().index, body);
            break;
        case KRTransport::Http:
            request->httpRequestWithType(operation().index, body);
            break;
        // With any other transport nothing is sent.
        default:
            break;
    }
}

QJsonObject KRCommonEntity::bodyWithParam(const QJsonObject& param) const {
    // The order decides conflicts: a "code" or "ver" passed by the caller is replaced by the
    // row's.
    return merged({param, codeAndVersion(), extraKeys()});
}

QJsonObject KRCommonEntity::merged(std::initializer_list<QJsonObject> layers) {
    QJsonObject out;
    for (const QJsonObject& layer : layers) {
        for (auto it = layer.begin(); it != layer.end(); ++it) {
            out[it.key()] = it.value();
        }
    }
    return out;
}

QJsonObject KRCommonEntity::codeAndVersion() const {
    return {{KRReplyCodeKey, operation().code},
            {KRVersionKey, QString::fromLatin1(operation().version)}};
}

QJsonObject KRCommonEntity::extraKeys() const {
    QJsonObject keys;
    for (const QString& key : operation().extraKeys) {
        const QJsonValue value = extraValue(key);
        // Keys that extraValue() does not know are left out here, so a caller's value for them
        // survives the merge.
        if (value.isUndefined() || (isDeviceKey(key) && CustomStringUtils::isBlankString(value))) {
            continue;
        }
        keys[key] = value;
    }
    return keys;
}

QJsonObject KRCommonEntity::listBody(
    const std::function<QJsonValue(const QString&)>& valueOf) const {
    QJsonObject body = codeAndVersion();
    QStringList listed;
    // Device keys are held back from the list because a missing value ends it. For the keys devId,
    // x, brand, y with no value for x, the body gets "code", "ver" and "devId", then "brand" from
    // the second pass; y is dropped even if it has a value.
    for (const QString& key : operation().extraKeys) {
        if (!isDeviceKey(key)) {
            listed.append(key);
        }
    }
    addUntilMissing(body, listed, [&valueOf](const QString& key) {
        return key == QLatin1String("devId") ? extraValue(key) : valueOf(key);
    });
    for (const QString& key : operation().extraKeys) {
        // Null stands for the keys already handled above, so that this pass adds device keys only.
        const QJsonValue value = isDeviceKey(key) ? extraValue(key) : QJsonValue();
        if (!CustomStringUtils::isBlankString(value)) {
            body[key] = value;
        }
    }
    return body;
}

bool KRCommonEntity::isDeviceKey(const QString& key) {
    return key == QLatin1String("brand") || key == QLatin1String("release") ||
           key == QLatin1String("model");
}

QJsonValue KRCommonEntity::extraValue(const QString& key) {
    if (key == QLatin1String("devId")) {
        return deviceIdentifier();
    }
    if (key == QLatin1String("brand")) {
        return device::systemName();
    }
    if (key == QLatin1String("release")) {
        return device::systemVersion();
    }
    if (key == QLatin1String("model")) {
        return device::model();
    }
    return QJsonValue(QJsonValue::Undefined);
}

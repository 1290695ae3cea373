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
        default:
            break;
    }
}

QJsonObject KRCommonEntity::bodyWithParam(const QJsonObject& param) const {
    QJsonObject body = param;
    for (const QJsonObject& added : {codeAndVersion(), extraKeys()}) {
        for (auto it = added.begin(); it != added.end(); ++it) {
            body[it.key()] = it.value();
        }
    }
    return body;
}

QJsonObject KRCommonEntity::codeAndVersion() const {
    return {{KRReplyCodeKey, operation().code},
            {KRVersionKey, QString::fromLatin1(operation().version)}};
}

QJsonObject KRCommonEntity::extraKeys() const {
    QJsonObject keys;
    for (const QString& key : operation().extraKeys) {
        QJsonValue value;
        if (key == QLatin1String("devId")) {
            value = deviceIdentifier();
        } else if (key == QLatin1String("brand")) {
            value = device::systemName();
        } else if (key == QLatin1String("release")) {
            value = device::systemVersion();
        } else if (key == QLatin1String("model")) {
            value = device::model();
        }
        const bool deviceKey = key != QLatin1String("devId");
        if (value.isUndefined() || (deviceKey && CustomStringUtils::isBlankString(value))) {
            continue;
        }
        keys[key] = value;
    }
    return keys;
}

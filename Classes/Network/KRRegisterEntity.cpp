#include "KRRegisterEntity.h"

QJsonObject KRRegisterEntity::bodyWithParam(const QJsonObject& param) const {
    QJsonObject body = codeAndVersion();
    const QJsonObject extra = extraKeys();
    for (auto it = extra.begin(); it != extra.end(); ++it) {
        body[it.key()] = it.value();
    }
    for (auto it = param.begin(); it != param.end(); ++it) {
        body[it.key()] = it.value();
    }
    return body;
}

#include "KRBindOtherLoginEntity.h"

#include "Store/KRLocalUserInfoUtils.h"

void KRBindOtherLoginEntity::entityWithParam(const QJsonObject& param) {
    Q_UNUSED(param);
    bind(true);
}

void KRBindOtherLoginEntity::request(KRRequest* request, const KRResult& result,
                                     const KRError& error) {
    if (request == requestProperty() && result) {
        KRLocalUserInfoUtils::removeLocalUserInfo();
    }
    KRBindingEntity::request(request, result, error);
}

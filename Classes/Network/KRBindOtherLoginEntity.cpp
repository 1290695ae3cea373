#include "KRBindOtherLoginEntity.h"

#include "Store/KRLastCourier.h"
#include "Store/KRLocalUserInfoUtils.h"

void KRBindOtherLoginEntity::entityWithParam(const QJsonObject& param) {
    Q_UNUSED(param);
    bind(true);
}

void KRBindOtherLoginEntity::request(KRRequest* request, const KRResult& result,
                                     const KRError& error) {
    if (request == requestProperty() && result) {
        KRLocalUserInfoUtils::removeLocalUserInfo();
        // The courier's session is over from the message on, not only once its alert is
        // answered: an answer still out (the auto-login of a reconnection) must not sign
        // anybody in or out on its strength.
        KRLastCourier::sessionEnded();
    }
    KRBindingEntity::request(request, result, error);
}

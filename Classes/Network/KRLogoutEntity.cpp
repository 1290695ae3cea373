/*
 * Wipes the stored courier record before running the common stop.
 */
#include "KRLogoutEntity.h"

#include "Store/KRLocalUserInfoUtils.h"

void KRLogoutEntity::entityWithParam(const QJsonObject& param) {
    KRLocalUserInfoUtils::removeLocalUserInfo();
    KRStopEntity::entityWithParam(param);
}

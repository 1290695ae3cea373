/*
 * Reads the phone as text, then sends the parameters on unchanged.
 */
#include "KRModifyPhoneEntity.h"

#include "Base/Utils/KRValue.h"

void KRModifyPhoneEntity::entityWithParam(const QJsonObject& param) {
    phone_ = KRValue::textValue(param.value(QStringLiteral("phone")));
    KRCommonEntity::entityWithParam(param);
}

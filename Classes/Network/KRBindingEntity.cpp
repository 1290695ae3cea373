/*
 * Turns the "on" parameter into adding or removing listeners on the operation's push route.
 */
#include "KRBindingEntity.h"

#include "Base/Utils/KRValue.h"

void KRBindingEntity::entityWithParam(const QJsonObject& param) {
    bind(KRValue::integerValue(param.value(QStringLiteral("on"))) != 0);
}

void KRBindingEntity::bind(bool on) {
    newRequest()->socketBindWithType(operation().index, on);
}

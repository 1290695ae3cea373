/*
 * Merges three key sets, the caller's form last.
 */
#include "KRRegisterEntity.h"

QJsonObject KRRegisterEntity::bodyWithParam(const QJsonObject& param) const {
    return merged({codeAndVersion(), extraKeys(), param});
}

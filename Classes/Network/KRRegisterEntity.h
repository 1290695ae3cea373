#pragma once

#include "KRCommonEntity.h"

// Registration: "code", "ver" and "devId" first, then the caller's form over them, so the
// caller's keys win.
class KRRegisterEntity : public KRCommonEntity {
    Q_OBJECT
public:
    using KRCommonEntity::KRCommonEntity;

protected:
    QJsonObject bodyWithParam(const QJsonObject& param) const override;
};

#pragma once

#include "KRBindingEntity.h"

// The kick-out binding ("onKick"): always binds, and every message removes the stored courier
// record and ends the courier's session before the binder hears of it, so the binder already
// finds nobody logged in.
class KRBindOtherLoginEntity : public KRBindingEntity {
    Q_OBJECT
public:
    using KRBindingEntity::KRBindingEntity;

    void entityWithParam(const QJsonObject& param) override;
    void request(KRRequest* request, const KRResult& result, const KRError& error) override;
};

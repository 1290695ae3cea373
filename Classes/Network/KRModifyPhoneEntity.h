#pragma once

#include "KRCommonEntity.h"

// The phone change: the common shape, keeping the number the caller asked for.
class KRModifyPhoneEntity : public KRCommonEntity {
    Q_OBJECT
public:
    using KRCommonEntity::KRCommonEntity;

    void entityWithParam(const QJsonObject& param) override;

    // The caller's "phone" of the latest call.
    const QString& phone() const { return phone_; }

private:
    QString phone_;
};

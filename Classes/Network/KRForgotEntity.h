#pragma once

#include "KRCommonEntity.h"

// Password reset: a fixed list "code", "ver", "phone", "pwd" (digest of the new password),
// "captcha", "capSign", "devId" that ends at the first missing value, so an empty password
// sends "code", "ver" and "phone" only.
class KRForgotEntity : public KRCommonEntity {
    Q_OBJECT
public:
    using KRCommonEntity::KRCommonEntity;

protected:
    QJsonObject bodyWithParam(const QJsonObject& param) const override;
};

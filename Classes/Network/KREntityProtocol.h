#pragma once

#include <QJsonObject>

// What every request entity does: one call made from the caller's parameters (empty when the
// caller gave none).
class KREntityProtocol {
public:
    virtual ~KREntityProtocol() = default;
    virtual void entityWithParam(const QJsonObject& param) = 0;
};

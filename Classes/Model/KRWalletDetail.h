#pragma once

#include "Model/KRModelMapper.h"

#include <QJsonObject>
#include <QString>
#include <span>

// One entry of the wallet's account flow. Filled key by key from a dictionary whose keys name the
// fields.
class KRWalletDetail {
public:
    KRWalletDetail() = default;
    explicit KRWalletDetail(const QJsonObject& dict);
    static KRWalletDetail walletDetailWithDict(const QJsonObject& dict);
    static std::span<const KRModelField<KRWalletDetail>> fields();

    double dealMoney = 0;
    QString happenDate;
    QString happenTime;
    QString happenCause;
    qint64 pageNumber = 0;
};

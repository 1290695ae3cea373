#pragma once

#include "Model/KRModelMapper.h"

#include <QHash>
#include <QJsonObject>
#include <QString>
#include <span>

// One cash-out request of the history; every field is text (a number in the reply becomes
// its text).
class KRCashOut {
public:
    KRCashOut() = default;
    static KRCashOut modelWithDict(const QJsonObject& dict);
    static QHash<QString, QString> modelCustomPropertyMapper();
    static std::span<const KRModelField<KRCashOut>> fields();

    QString cashTime;  // "time", milliseconds since 1970
    QString bankName;
    QString cardNumber;  // "cardNum"
    QString cashMoney;   // "money", yuan
    QString cashStatus;  // "status": 1 in process, 2 paid out, 3 failed
    QString cashReason;  // "reason": why a failed request was refused
};

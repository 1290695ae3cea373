#pragma once

#include "Model/KRModelMapper.h"

#include <QHash>
#include <QJsonObject>
#include <QString>
#include <memory>
#include <span>

// The wallet's figures as the service reports them, in yuan. One record is shared by the
// wallet screen and the cash-out screen it opens, so it travels as a shared pointer.
class KRMyWallet {
public:
    KRMyWallet() = default;
    // A key missing from the reply leaves its figure at 0.
    static KRMyWallet modelWithDict(const QJsonObject& dict);
    static QHash<QString, QString> modelCustomPropertyMapper();
    static std::span<const KRModelField<KRMyWallet>> fields();

    double balanceMoney = 0;   // "deposit"
    double expressMoney = 0;   // "outlay": the balance's part from parcel fees
    double benifitMoney = 0;   // "award": the balance's part from rewards
    double amountMoney = 0;    // "tCome": accumulated income
    double waitAward = 0;      // "wAward": income awaiting settlement
    double cashAbleMoney = 0;  // "cGet": the most that may be cashed out now
    qint64 binding = 0;        // non-zero: a card is bound
};

using KRMyWalletPtr = std::shared_ptr<KRMyWallet>;

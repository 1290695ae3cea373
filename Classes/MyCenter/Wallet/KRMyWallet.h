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

    // How often the app has changed the record itself (what a cash-out leaves, a card bound):
    // the wallet notes it as its request goes out.
    quint64 ownChanges() const { return ownChanges_; }
    // The app has changed the figures itself.
    void changedHere() { ++ownChanges_; }
    // Takes the figures of an answer to a request sent when ownChanges() was askedAt, unless
    // the app has changed the record since: the service answered before it heard of the change,
    // and would put back what the change replaced. True when taken.
    bool takeAnswer(const KRMyWallet& answered, quint64 askedAt);

private:
    quint64 ownChanges_ = 0;
};

using KRMyWalletPtr = std::shared_ptr<KRMyWallet>;

#pragma once

#include "Model/KRModelMapper.h"

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <span>

// One bound bank card as the service lists it. The number is shown only by its last four
// characters and never written to the log in clear.
class KRBankCard {
public:
    KRBankCard() = default;
    static KRBankCard modelWithDict(const QJsonObject& dict);
    // Every entry of a reply's "cardList", in order.
    static QList<KRBankCard> cardsOf(const QJsonObject& reply);
    static QHash<QString, QString> modelCustomPropertyMapper();
    static std::span<const KRModelField<KRBankCard>> fields();
    // The last four characters of a number that has at least four, else the whole number.
    static QString lastFour(const QString& cardNumber);

    QString cardId;
    QString cardNumber;  // "cardNum"
    QString cardImage;   // "cardImg": address of the card's picture
    QString bankName;
    QString ownerName;
};

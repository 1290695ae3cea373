/*
 * Turns a reply's JSON into card records: cardsOf hands each entry under "cardList" to the shared
 * model mapper, which works from the member table and the key names given here.
 */
#include "KRBankCard.h"

#include "Base/Utils/KRValue.h"

KRBankCard KRBankCard::modelWithDict(const QJsonObject& dict) {
    return KRModelMapper::modelWithDict<KRBankCard>(dict);
}

QList<KRBankCard> KRBankCard::cardsOf(const QJsonObject& reply) {
    QList<KRBankCard> cards;
    for (const QJsonObject& entry :
         KRValue::dictionariesOf(reply.value(QStringLiteral("cardList")))) {
        cards << modelWithDict(entry);
    }
    return cards;
}

QHash<QString, QString> KRBankCard::modelCustomPropertyMapper() {
    return {
        {QStringLiteral("cardNumber"), QStringLiteral("cardNum")},
        {QStringLiteral("cardImage"), QStringLiteral("cardImg")},
    };
}

std::span<const KRModelField<KRBankCard>> KRBankCard::fields() {
    using M = KRBankCard;
    // Static because the returned span only points at this table; a local array would dangle once
    // the call ends.
    static const KRModelField<M> kFields[] = {
        {"cardId", &M::cardId},     {"cardNumber", &M::cardNumber}, {"cardImage", &M::cardImage},
        {"bankName", &M::bankName}, {"ownerName", &M::ownerName},
    };
    return kFields;
}

QString KRBankCard::lastFour(const QString& cardNumber) {
    // "62220212" gives "0212", while "123" and an empty number come back as they are.
    return cardNumber.length() >= 4 ? cardNumber.right(4) : cardNumber;
}

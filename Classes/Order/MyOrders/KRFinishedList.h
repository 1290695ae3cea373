#pragma once

#include "Model/KRModelMapper.h"

#include <QJsonObject>
#include <QString>
#include <span>

// One of the courier's finished orders as the finished list gives it, a page at a time.
class KRFinishedList {
public:
    KRFinishedList() = default;
    // Key by key: a key the item lacks, or one whose value is null, leaves the field empty.
    explicit KRFinishedList(const QJsonObject& dict) { initWithDict(dict); }
    static KRFinishedList finishedListWithDict(const QJsonObject& dict) {
        return KRFinishedList(dict);
    }
    void initWithDict(const QJsonObject& dict);
    static std::span<const KRModelField<KRFinishedList>> fields();

    QString orderId;
    // 0 invalid order, 1 under review, 2 valid order; any other value: closed.
    qint32 type = 0;
    QString time;  // pick-up time, milliseconds since 1970
    QString orderNum;
    QString send;  // the sender's address, parts separated by "/"
    QString receive;
};

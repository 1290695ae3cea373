#pragma once

#include "Model/KRModelMapper.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <span>

// One of the courier's grabbed orders as the unfinished list gives it: awaiting pick-up
// ("type" 0) or picked up and awaiting the sender's payment (any other "type").
class KRunfinishedList {
public:
    KRunfinishedList() = default;
    // Key by key: a key the item lacks, or one whose value is null, leaves the field empty.
    explicit KRunfinishedList(const QJsonObject& dict) { initWithDict(dict); }
    static KRunfinishedList unfinishedListWithDict(const QJsonObject& dict) {
        return KRunfinishedList(dict);
    }
    void initWithDict(const QJsonObject& dict);
    static std::span<const KRModelField<KRunfinishedList>> fields();

    QString orderId;
    QString send;  // the sender's address, parts separated by "/"
    QString receive;
    QStringList tag;
    QString orderNum;  // waybill number, once picked up
    QString time;      // pick-up time, milliseconds since 1970
    float sLon = 0;
    float sLat = 0;
    float tip = 0;  // above 0: urgent
    qint32 type = 0;
    qint32 now = 0;  // 1: urgent, as the map's cards mark it
};

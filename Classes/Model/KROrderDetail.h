#pragma once

#include "Model/KRModelMapper.h"

#include <QHash>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <span>

// An order as the service describes it, in pushes, detail replies and the grab list. Times
// are texts of milliseconds since 1970 unless noted; amounts are in yuan. Every field is read
// from the key of its own name; an unknown key or a null value is ignored.
class KROrderDetail {
public:
    KROrderDetail() = default;
    // Key by key, as the grab list builds its rows.
    explicit KROrderDetail(const QJsonObject& dict);
    static KROrderDetail orderDetailWithDict(const QJsonObject& dict);

    // Through the key table, as pushes and detail replies are read
    // (KRModelMapper::modelWithDict<KROrderDetail>).
    static QHash<QString, QString> modelCustomPropertyMapper();
    static std::span<const KRModelField<KROrderDetail>> fields();

    // Two records are the same order when their order ids are equal; a record without an id
    // is the same as no other.
    bool isEqualTo(const KROrderDetail& other) const;

    QString orderId;
    void setOrderId(const QString& id) { orderId = id; }
    QString sAddr;  // sender's region and address, parts separated by "/"
    QString sDetail;
    QString rAddr;
    QString rDetail;
    QString time;  // pick-up deadline
    QString type;
    QString cost;
    float tip = 0;
    float sLon = 0;
    float sLat = 0;
    QString mark;
    QStringList tag;
    qint64 ePay = 0;  // non-zero when paid electronically
    float insured = 0;
    qint64 add = 0;
    float income = 0;
    qint64 pay = 0;     // 1 when the sender has paid
    qint64 status = 0;  // 3 finished, 4 closed
    QString sTime;      // when the order was placed
    float weight = 0;   // kilograms
    QString cor;
    float award = 0;
    QString rTime;  // when the courier grabbed it
    QString sPhone;
    QString gTime;  // when the parcel was picked up
    float outlay = 0;
    QString number;  // waybill number
    QString name;
    QString sIcon;
    qint32 now = 0;
    QString sName;
    QString company;
    qint64 cAward = 0;  // 1 reward under review, 3 order invalid
    QString gUTime;     // pick-up duration in seconds, decimal text
    QString closeReason;
    QString closeTime;
};

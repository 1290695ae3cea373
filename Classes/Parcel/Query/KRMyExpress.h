#pragma once

#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QString>

// A parcel tracking query's outcome, carried from the query form to the result screen: the
// company, the number, the hotline and the trace, newest step first.
class KRMyExpress {
public:
    qint64 expressType = 0;
    qint64 expressStatus = 0;
    QString companyId;
    QString companyName;
    QString companyLogo;
    QString expressNumber;
    QString sendName;
    QString revName;
    QString expressDate;
    QString companyPhone;
    float courierLon = 0;
    float courierLat = 0;
    QString expressComment;
    QString laLog;
    // Trace steps, each exactly {"content", "remark", "status", "time"}.
    QList<QJsonObject> processList;
    qint64 sended = 0;
    QJsonObject detailExpressResult;

    // Keeps the reply and fills the fields from it; the reply's trace comes reversed, and a
    // trace entry that is not a dictionary is no step and is skipped.
    void setDetailExpressResult(const QJsonObject& reply);
    // The step a trace entry makes: its four keys, a missing value the empty text.
    static QJsonObject stepOf(const QJsonObject& entry);

    KRMyExpress() = default;
    // Sets the fields that the dictionary's keys name.
    explicit KRMyExpress(const QJsonObject& dict);
    static KRMyExpress myExpressWithDict(const QJsonObject& dict);
    // 1 "已揽收", 2 "已发货", anything else "已签收".
    static QString expressForStatu(qint64 status);
    // Field name by reply key, for a mapper.
    static const QMap<QString, QString>& replacedKeyFromPropertyName();
};

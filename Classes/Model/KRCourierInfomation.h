#pragma once

#include "Model/KRModelMapper.h"

#include <QJsonObject>
#include <QString>
#include <span>

// The courier-information reply as typed fields. Filled key by key from a dictionary whose keys
// name the fields.
class KRCourierInfomation {
public:
    KRCourierInfomation() = default;
    explicit KRCourierInfomation(const QJsonObject& dict);
    static KRCourierInfomation courierInfoWithDict(const QJsonObject& dict);
    static std::span<const KRModelField<KRCourierInfomation>> fields();

    qint64 userId = 0;
    QString name;
    QString card;
    QString mainAddr;
    QString cor;
    QString corId;
    QString site;
    float beginLon = 0;
    float beginLat = 0;
    float endLon = 0;
    float endLat = 0;
    QString workId;
    QString avatar;
    QString cardImage;
    QString phone;
    QString birthday;
    qint64 sex = 0;
    qint64 auth = 0;
    QString reason;
    float star = 0;
    qint64 endNum = 0;
};

#pragma once

#include "Model/KRAreaList.h"
#include "Model/KRCityList.h"
#include "Model/KRCoder.h"
#include "Model/KRModelMapper.h"
#include "Model/KRProvinceList.h"

#include <QHash>
#include <QJsonObject>
#include <QString>
#include <optional>
#include <span>

// The courier's own certification data as the certification screens collect it, step by
// step, until the company step submits it. Kept in memory only; the personal fields are
// cleared at logout, the company, site and region ones last for the same courier's next visit
// and go whole when another courier signs in (KRLogoutCleanup::forgetOtherCourier()).
class KRSelfInfomation {
public:
    // The one shared record, empty at launch.
    static KRSelfInfomation& shareSelfInfomation();

    KRSelfInfomation() = default;
    // Fields set from the dictionary's keys, which name the fields.
    explicit KRSelfInfomation(const QJsonObject& dict);
    static KRSelfInfomation selfInfoWithDict(const QJsonObject& dict);

    // Field name to service key, for reading a courier-information reply.
    static QHash<QString, QString> modelCustomPropertyMapper();
    static std::span<const KRModelField<KRSelfInfomation>> fields();

    // Clears the identity card number, name, avatar and both card photos; the rest stays.
    void clearSelfInformation();

    // Every variable into the archive, in declaration order, under its name with the leading
    // underscore; a region node not chosen is left out.
    void encodeWithCoder(KRCoder& coder) const;
    // A record from an archive: the variables it holds in a kind they take, the rest empty.
    static KRSelfInfomation initWithCoder(const KRCoder& coder);

    QString userName;
    QString selfId;
    QString cardId;
    QString cardIdImage;  // front photo of the identity card
    QString reCardImg;    // back photo
    QString underAddress;
    QString underCompany;
    QString underCompanyId;
    QString underSite;
    QString underSiteId;
    double beginLongitude = 0;
    double beginLatitude = 0;
    double endLongitude = 0;
    double endLatitude = 0;
    QString courierWorkId;
    QString expressNum;
    QString courierBirth;
    QString courierSex;
    QString idetify;
    QString unIdentifiedReason;
    QString headIcon;  // avatar address
    QString evaluateGrade;
    QString finishedCount;
    qint64 countLock = 0;
    std::optional<KRProvinceList> procvince;
    std::optional<KRCityList> city;
    std::optional<KRAreaList> area;
};

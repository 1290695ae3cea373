#pragma once

#include <QJsonObject>
#include <QString>

// A site (a company's local branch) of the service's list.
class KRSiteModel {
public:
    KRSiteModel() = default;
    // "siteId" and "siteName"; other keys are skipped. A value that is not a text is kept as
    // no text, which the picker counts as blank.
    explicit KRSiteModel(const QJsonObject& dict);
    static KRSiteModel siteModelWithDict(const QJsonObject& dict) { return KRSiteModel(dict); }

    QString siteId;
    QString siteName;
};

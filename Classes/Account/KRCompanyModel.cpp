/*
 * Fills a company from a reply object, taking the reply's key names from
 * modelCustomPropertyMapper, and derives the logo address from the id whenever the id is set.
 */
#include "KRCompanyModel.h"

#include "Base/Utils/KRValue.h"
#include "Network/KRServiceConstants.h"

KRCompanyModel::KRCompanyModel(const QJsonObject& dict) {
    const QHash<QString, QString> keys = modelCustomPropertyMapper();
    const QString idKey = keys.value(QStringLiteral("companyID"));
    const QString nameKey = keys.value(QStringLiteral("companyName"));
    // A missing key leaves the field at its default; without an id no logo address is built
    // either.
    if (dict.contains(idKey)) {
        setCompanyID(KRValue::textValue(dict.value(idKey)));
    }
    if (dict.contains(nameKey)) {
        companyName = KRValue::textValue(dict.value(nameKey));
    }
}

KRCompanyModel KRCompanyModel::companyModeloWithDict(const QJsonObject& dict) {
    return KRCompanyModel(dict);
}

QHash<QString, QString> KRCompanyModel::modelCustomPropertyMapper() {
    return {{QStringLiteral("companyID"), QStringLiteral("corId")},
            {QStringLiteral("companyName"), QStringLiteral("name")}};
}

void KRCompanyModel::setCompanyID(const QString& companyID) {
    companyID_ = companyID;
    // Overwrites a logo given through setCompanyLogo, so a custom one has to be set after the id.
    companyLogo_ = logoAddressOf(companyID);
}

QString KRCompanyModel::logoAddressOf(const QString& companyID) {
    return KRCompanyLogoAddress(companyID);
}

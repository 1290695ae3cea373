#include "KRCompanyModel.h"

#include "Base/Utils/KRValue.h"
#include "Network/KRServiceConstants.h"

KRCompanyModel::KRCompanyModel(const QJsonObject& dict) {
    if (dict.contains(QStringLiteral("corId"))) {
        setCompanyID(KRValue::textValue(dict.value(QStringLiteral("corId"))));
    }
    if (dict.contains(QStringLiteral("name"))) {
        companyName = KRValue::textValue(dict.value(QStringLiteral("name")));
    }
}

KRCompanyModel KRCompanyModel::companyModeloWithDict(const QJsonObject& dict) {
    return KRCompanyModel(dict);
}

void KRCompanyModel::setCompanyID(const QString& companyID) {
    companyID_ = companyID;
    companyLogo_ = logoAddressOf(companyID);
}

QString KRCompanyModel::logoAddressOf(const QString& companyID) {
    return KRCompanyLogoAddress(companyID);
}

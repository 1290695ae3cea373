#pragma once

#include <QHash>
#include <QJsonObject>
#include <QString>

// A courier company of the service's list: id, name and the address of its logo, which
// follows the id.
class KRCompanyModel {
public:
    KRCompanyModel() = default;
    // "corId" and "name"; other keys are skipped.
    explicit KRCompanyModel(const QJsonObject& dict);
    static KRCompanyModel companyModeloWithDict(const QJsonObject& dict);
    // The reply's keys of the fields that are named otherwise: "corId" for companyID, "name"
    // for companyName.
    static QHash<QString, QString> modelCustomPropertyMapper();

    QString companyID() const { return companyID_; }
    // Also points the logo at the resource server's "res/images/<id>.png".
    void setCompanyID(const QString& companyID);
    QString companyLogo() const { return companyLogo_; }
    void setCompanyLogo(const QString& logo) { companyLogo_ = logo; }
    // The logo's address of a company id (KRCompanyLogoAddress).
    static QString logoAddressOf(const QString& companyID);

    QString companyName;
    bool companySelect = false;
    qint32 companyModelType = 0;

private:
    QString companyID_;
    QString companyLogo_;
};

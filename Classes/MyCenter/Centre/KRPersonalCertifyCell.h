#pragma once

#include "UI/Lists/TableViewCell.h"

#include <QJsonValue>

namespace ui {
class Label;
}

// The identity row of the personal details: "身份信息", the courier's name and a badge of
// the account's state as stored.
class KRPersonalCertifyCell : public ui::TableViewCell {
    Q_OBJECT
public:
    explicit KRPersonalCertifyCell(const QString& reuseIdentifier);

    void setName(const QJsonValue& name);
    // The badge follows the stored record, whatever the argument says.
    void setCertify(const QJsonValue& certify);

    const QJsonValue& name() const { return name_; }
    const QJsonValue& certify() const { return certify_; }
    ui::Label* alertLabel() const { return alertLabel_; }
    ui::Label* nameLabel() const { return nameLabel_; }
    ui::Label* certifyImgView() const { return certifyImgView_; }

private:
    QJsonValue name_;
    QJsonValue certify_;
    ui::Label* alertLabel_ = nullptr;
    ui::Label* nameLabel_ = nullptr;
    ui::Label* certifyImgView_ = nullptr;
};

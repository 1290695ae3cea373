/*
 * Builds the identity row in fixed frames measured from the screen's right edge and fills it
 * through two setters. setName shows the name it is given, while setCertify chooses the badge from
 * the stored account. The constructor leaves the name and the badge without text, so both setters
 * have to run each time the cell is used.
 */
#include "KRPersonalCertifyCell.h"

#include "Base/Utils/KRValue.h"
#include "Store/KRLocalUserInfoUtils.h"

#include "Fonts/Fonts.h"
#include "UI/Text/Label.h"
#include "UI/Views/Screen.h"

KRPersonalCertifyCell::KRPersonalCertifyCell(const QString& reuseIdentifier)
    : ui::TableViewCell(ui::TableViewCellStyle::Default, reuseIdentifier) {
    constexpr qreal kHeight = 50;
    const qreal w = ui::Screen::width();
    setBackgroundColor(Qt::white);
    setSelectionStyle(ui::CellSelectionStyle::None);
    alertLabel_ = new ui::Label(QRectF(15, 0, 100, kHeight));
    alertLabel_->setFont(fonts::systemFont(16));
    alertLabel_->setTextColor(QColor(153, 153, 153));
    alertLabel_->setText(QStringLiteral("身份信息"));
    contentView()->addSubview(alertLabel_);
    // On a screen 375 wide the name spans 157 to 307 and the badge 317 to 360: a gap of 10 between
    // them and a margin of 15 at the edge.
    nameLabel_ = new ui::Label(QRectF(w - 218, 0, 150, kHeight));
    nameLabel_->setFont(fonts::systemFont(16));
    nameLabel_->setTextColor(Qt::black);
    nameLabel_->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    contentView()->addSubview(nameLabel_);
    certifyImgView_ = new ui::Label(QRectF(w - 58, (kHeight - 18) / 2, 43, 18));
    certifyImgView_->setCornerRadius(5);
    certifyImgView_->setClipsToBounds(true);
    certifyImgView_->setBackgroundColor(QColor(32, 198, 122));
    certifyImgView_->setTextColor(Qt::white);
    certifyImgView_->setFont(fonts::systemFont(11));
    certifyImgView_->setTextAlignment(Qt::AlignCenter);
    contentView()->addSubview(certifyImgView_);
}

void KRPersonalCertifyCell::setName(const QJsonValue& name) {
    name_ = name;
    nameLabel_->setText(KRValue::textValue(name));
}

void KRPersonalCertifyCell::setCertify(const QJsonValue& certify) {
    // Kept for the accessor; the choice below does not read it.
    certify_ = certify;
    constexpr qint64 kApproved = 3;
    // The lock is tested before the approval, so a locked courier whose stored state is 3 reads
    // "被冻结", not "已认证".
    if (KRLocalUserInfoUtils::userLocked()) {
        certifyImgView_->setText(QStringLiteral("被冻结"));
    } else if (KRValue::integerValue(KRLocalUserInfoUtils::getUserAuth()) == kApproved) {
        certifyImgView_->setText(QStringLiteral("已认证"));
    } else {
        certifyImgView_->setText(QStringLiteral("未认证"));
    }
}

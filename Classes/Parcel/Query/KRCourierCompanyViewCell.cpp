/*
 * Shows one company as a row in one of two layouts, chosen by whether its type is 0. The views are
 * created once, and each company set afterwards rewrites image, texts, visibility and frames, so
 * nothing from the previous company decides how a reused row looks. The selection mark is placed
 * last because it is centred on the title's final frame.
 */
#include "KRCourierCompanyViewCell.h"

#include "Account/KRCompanyModel.h"
#include "Base/CustomStringUtils.h"

#include "Fonts/Fonts.h"
#include "UI/Text/Label.h"
#include "UI/Views/Image.h"
#include "UI/Views/ImageView.h"
#include "UI/Views/Screen.h"
#include "WebImage/WebImage.h"

#include <QUrl>

KRCourierCompanyViewCell::KRCourierCompanyViewCell(const QString& reuseIdentifier)
    : ui::TableViewCell(ui::TableViewCellStyle::Default, reuseIdentifier),
      screenWidth_(float(ui::Screen::width())) {
    setItems();
}

KRCourierCompanyViewCell::~KRCourierCompanyViewCell() = default;

void KRCourierCompanyViewCell::setItems() {
    imageIcon_ = new ui::ImageView(QRectF(15, 10, 40, 40));
    imageIcon_->setBackgroundColor(Qt::transparent);
    imageIcon_->setCornerRadius(20);
    imageIcon_->setClipsToBounds(true);
    contentView()->addSubview(imageIcon_);
    lblLine_ = new ui::View;
    lblLine_->setBackgroundColor(QColor(233, 233, 233));
    contentView()->addSubview(lblLine_);
    lblTitle_ = new ui::Label;
    lblTitle_->setBackgroundColor(Qt::transparent);
    lblTitle_->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    lblTitle_->setTextColor(QColor(51, 51, 51));
    lblTitle_->setFont(fonts::systemFont(14));
    contentView()->addSubview(lblTitle_);
    imageState_ = new ui::ImageView(QRectF(0, 0, 15, 15));
    imageState_->setImage(ui::Image::named(QStringLiteral("personal_choose")));
    imageState_->setHidden(true);
    contentView()->addSubview(imageState_);
}

void KRCourierCompanyViewCell::setCellForCompany(const std::shared_ptr<KRCompanyModel>& company) {
    cellForCompany_ = company;
    // A null company is drawn as a default-built model, while cellForCompany() still returns null.
    const KRCompanyModel shown = company ? *company : KRCompanyModel();
    const ui::Image placeholder = ui::Image::named(QStringLiteral("query_bigger_express"));
    const bool withLogo = shown.companyModelType != 0;
    if (withLogo) {
        // A blank logo address is replaced by one made from the company's id.
        const QString logo = CustomStringUtils::isBlankString(shown.companyLogo())
                                 ? KRCompanyModel::logoAddressOf(shown.companyID())
                                 : shown.companyLogo();
        webimage::setImageWithURL(imageIcon_, QUrl(logo), placeholder);
    } else {
        imageIcon_->setImage(placeholder);
    }
    lblTitle_->setText(CustomStringUtils::isBlankString(shown.companyName) ? QString()
                                                                           : shown.companyName);
    imageState_->setHidden(!shown.companySelect);

    const qreal w = screenWidth_;
    // Set for both layouts, since a reused row may come from the other one.
    imageIcon_->setHidden(!withLogo);
    if (withLogo) {
        // The title starts 10 points after the icon's right edge at 55 and ends at w - 45, which
        // leaves 10 points before the mark at w - 35.
        lblTitle_->setFrame(QRectF(65, 10, w - 110, 40));
        lblLine_->setFrame(QRectF(15, 59.5, w - 15, 0.5));
    } else {
        lblTitle_->setFrame(QRectF(15, 10, w - 65, 20));
        // The hairline ends at 40 here and at 60 with a logo, the full kHeight.
        lblLine_->setFrame(QRectF(15, 39.5, w - 15, 0.5));
    }
    QRectF mark = imageState_->frame();
    // The mark is 15 wide, so on a 320-point screen it spans 285 to 300; its centre is at y 30
    // with a logo and 20 without.
    mark.moveCenter(QPointF(w - 27.5, lblTitle_->frame().center().y()));
    imageState_->setFrame(mark);
}

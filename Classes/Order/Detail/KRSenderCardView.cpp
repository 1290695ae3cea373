/*
 * Lays out the sender's card once in the constructor and refills it from a KROrderDetail through
 * setOrderDetail, which can run again for a newer detail. The card keeps its subviews but no copy
 * of the detail. It gives the phone button no action of its own: KROrderDetailRows::setUpPage
 * attaches one through phoneButton().
 */
#include "KRSenderCardView.h"

#include "Base/CustomStringUtils.h"
#include "Fonts/Fonts.h"
#include "Model/KROrderDetail.h"
#include "UI/Controls/Button.h"
#include "UI/Text/Label.h"
#include "UI/Views/Image.h"
#include "UI/Views/ImageView.h"
#include "WebImage/WebImage.h"

#include <QUrl>

namespace krsendercard {

const QString kPlaceholder = QStringLiteral("personal_trueImageIcon");

ui::Label* label(const QRectF& frame, qreal fontSize, const QColor& color) {
    auto* l = new ui::Label(frame);
    l->setFont(fonts::systemFont(fontSize));
    l->setTextColor(color);
    l->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return l;
}

}  // namespace krsendercard

KRSenderCardView::KRSenderCardView(qreal width) : ui::View(QRectF(0, 0, width, kHeight)) {
    setBackgroundColor(Qt::white);
    logoImageView_ = new ui::ImageView(QRectF(15, 15, 50, 50));
    // Half of the 50 side, which makes the avatar a circle; the clipping cuts the picture to it.
    logoImageView_->setCornerRadius(25);
    logoImageView_->setClipsToBounds(true);
    logoImageView_->setContentMode(ui::ContentMode::ScaleAspectFill);
    logoImageView_->setImage(ui::Image::named(krsendercard::kPlaceholder));
    addSubview(logoImageView_);
    // The avatar's right edge is 15 + 50 = 65, so both texts start at 76.
    const qreal textLeft = logoImageView_->frame().right() + 11;
    nameLabel_ = krsendercard::label(QRectF(textLeft, 25, width - 140, 15), 14, QColor(51, 51, 51));
    addSubview(nameLabel_);
    addressLabel_ =
        krsendercard::label(QRectF(textLeft, nameLabel_->frame().bottom() + 10, width - 140, 12),
                            12, QColor(153, 153, 153));
    addSubview(addressLabel_);
    // Centred on the avatar: its middle is at y = 40, so the button spans 5 to 75 of the card's
    // 80.
    phoneButton_ =
        new ui::Button(QRectF(width - 70, logoImageView_->frame().center().y() - 35, 70, 70));
    phoneButton_->setImage(ui::Image::named(QStringLiteral("home_call")));
    phoneButton_->setAdjustsImageWhenHighlighted(false);
    addSubview(phoneButton_);
}

void KRSenderCardView::setOrderDetail(const KROrderDetail& detail) {
    const QString icon = CustomStringUtils::isBlankString(detail.sIcon) ? QString() : detail.sIcon;
    webimage::setImageWithURL(logoImageView_, QUrl(icon),
                              ui::Image::named(krsendercard::kPlaceholder));
    nameLabel_->setText(detail.sName);
    addressLabel_->setText(addressText(detail.sAddr, detail.sDetail));
}

QString KRSenderCardView::addressText(const QString& sAddr, const QString& sDetail) {
    // Only the first "/" splits: "A/B/C" with "D" gives "B/CD", with nothing put between the
    // parts. A blank sAddr still leaves sDetail, unlike in
    // KRUnfinishedDetailController::addressText, which then returns nothing.
    const qsizetype slash = sAddr.indexOf(QLatin1Char('/'));
    return (slash < 0 ? QString() : sAddr.mid(slash + 1)) + sDetail;
}

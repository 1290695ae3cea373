/*
 * Builds a fixed-height row from the screen width at construction, then fills the avatar each time
 * an address is set. The address is kept as the raw JSON value, and its blank test decides between
 * the bundled placeholder and a load by URL.
 */
#include "KRPersonalIconCell.h"

#include "Base/CustomStringUtils.h"
#include "Base/Utils/KRValue.h"

#include "Fonts/Fonts.h"
#include "UI/Text/Label.h"
#include "UI/Views/Image.h"
#include "UI/Views/ImageView.h"
#include "UI/Views/Screen.h"
#include "WebImage/WebImage.h"

#include <QUrl>

KRPersonalIconCell::KRPersonalIconCell(const QString& reuseIdentifier)
    : ui::TableViewCell(ui::TableViewCellStyle::Default, reuseIdentifier) {
    constexpr qreal kHeight = 65;
    constexpr qreal kAvatar = 42;
    const qreal w = ui::Screen::width();
    setBackgroundColor(Qt::white);
    setSelectionStyle(ui::CellSelectionStyle::None);
    iconLabel_ = new ui::Label(QRectF(15, 0, w - 218, kHeight));
    iconLabel_->setFont(fonts::systemFont(16));
    iconLabel_->setTextColor(QColor(153, 153, 153));
    iconLabel_->setText(QStringLiteral("头像"));
    contentView()->addSubview(iconLabel_);
    // Placed from the right edge: on a 375 wide screen the avatar runs from 300 to 342 and the
    // arrow from 350 to 360. Vertically (65 - 42) / 2 leaves 11.5 above and below.
    iconImgView_ = new ui::ImageView(QRectF(w - 75, (kHeight - kAvatar) / 2, kAvatar, kAvatar));
    // A radius of 21, half the side, makes the square a circle; a new kAvatar keeps it round.
    iconImgView_->setCornerRadius(kAvatar / 2);
    iconImgView_->setClipsToBounds(true);
    iconImgView_->setContentMode(ui::ContentMode::ScaleAspectFill);
    contentView()->addSubview(iconImgView_);
    auto* arrow = new ui::ImageView(QRectF(w - 25, (kHeight - 12) / 2, 10, 12));
    arrow->setImage(ui::Image::named(QStringLiteral("personal_rightarrow")));
    contentView()->addSubview(arrow);
}

void KRPersonalIconCell::setIconString(const QJsonValue& iconString) {
    iconString_ = iconString;
    if (CustomStringUtils::isBlankString(iconString)) {
        webimage::setImageWithURL(iconImgView_, QUrl(),
                                  ui::Image::named(QStringLiteral("personal_small")));
    } else {
        webimage::setImageWithURL(iconImgView_, QUrl(KRValue::textValue(iconString)), ui::Image());
    }
}

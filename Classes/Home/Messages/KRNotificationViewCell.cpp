/*
 * Shows an activity as one banner picture whose size comes from the screen, not from the picture.
 * bannerFrame supplies both the image view's frame and the row's height, so the table can learn
 * the height without making a cell.
 */
#include "KRNotificationViewCell.h"

#include "Base/CustomStringUtils.h"
#include "UI/Views/ImageView.h"
#include "UI/Views/Screen.h"
#include "WebImage/WebImage.h"

#include <QtMath>

namespace notificationviewcell {

// The banner keeps the 345 x 180 shape of the service's pictures at any screen width.
QRectF bannerFrame() {
    // On a 375 x 667 screen the margin is 15, the top 8 and the picture 345 x 180. At a width of
    // 750 the margin doubles to 30 and the picture becomes 690 x 360.
    const qreal width = ui::Screen::width();
    const qreal margin = width / 375 * 15;
    const qreal pictureWidth = width - 2 * margin;
    return QRectF(margin, ui::Screen::height() / 667 * 8, pictureWidth,
                  qFloor(pictureWidth * 180 / 345));
}

}  // namespace notificationviewcell

KRNotificationViewCell::KRNotificationViewCell()
    : ui::TableViewCell(ui::TableViewCellStyle::Default, kReuseIdentifier),
      activityImageView_(new ui::ImageView(notificationviewcell::bannerFrame())) {
    setBackgroundColor(Qt::transparent);
    contentView()->setBackgroundColor(Qt::transparent);
    setSelectionStyle(ui::CellSelectionStyle::None);
    setSeparator(Qt::transparent, 0);
    activityImageView_->setBackgroundColor(QColor(233, 233, 233));
    activityImageView_->setBorder(2, Qt::white);
    activityImageView_->setContentMode(ui::ContentMode::ScaleAspectFill);
    // Aspect fill can make the picture larger than its frame, and clipping cuts off what sticks
    // out.
    activityImageView_->setClipsToBounds(true);
    activityImageView_->setUserInteractionEnabled(false);
    contentView()->addSubview(activityImageView_);
}

void KRNotificationViewCell::setCellForNotific(const QJsonObject& entry) {
    const QJsonValue img = entry.value(QStringLiteral("img"));
    const QString address = CustomStringUtils::isBlankString(img) ? QString() : img.toString();
    // Called for a blank address too, so a reused cell goes through the same step for each entry.
    webimage::setImageWithURL(activityImageView_, QUrl(address), ui::Image());
}

qreal KRNotificationViewCell::heightForCell() {
    // At 375 x 667 this gives 196, with 8 points above the banner and 8 below.
    return notificationviewcell::bannerFrame().height() + 16;
}

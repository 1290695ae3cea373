/*
 * Lays out one menu row in the constructor and fills it again on each load, since a table reuses
 * its rows. The row's title, not its position, selects the detail text, its colour, the rounded
 * corners and whether the dot can show. Anything one title changes therefore has to be reset or
 * overwritten when the next title is loaded, or a reused row shows remains of the previous one.
 */
#include "KRMyCenterCell.h"

#include "Base/CustomStringUtils.h"
#include "Base/Extensions/ViewExtensions.h"
#include "Base/Utils/KRValue.h"
#include "Home/KRRedBubble.h"

#include "Fonts/Fonts.h"
#include "UI/Text/Label.h"
#include "UI/Views/Image.h"
#include "UI/Views/ImageView.h"
#include "UI/Views/Screen.h"

#include <QPainterPath>

namespace krmycentercell {

constexpr qreal kPanelInset = 15;
constexpr qreal kPanelHeight = 49;
constexpr qreal kArrowSize = 13;
constexpr qreal kDetailWidth = 150;
constexpr QSizeF kCornerRadii(5, 5);
// Each corner has its own bit, so corners combine with |: both top corners are 1 | 2 = 3, and all
// four together are 15.
constexpr unsigned kTopLeft = 1;
constexpr unsigned kTopRight = 2;
constexpr unsigned kBottomLeft = 4;
constexpr unsigned kBottomRight = 8;

}  // namespace krmycentercell

KRMyCenterCell::KRMyCenterCell(const QString& reuseIdentifier)
    : ui::TableViewCell(ui::TableViewCellStyle::Default, reuseIdentifier) {
    using namespace krmycentercell;
    setBackgroundColor(Qt::transparent);
    setSelectionStyle(ui::CellSelectionStyle::None);
    // The frames inside the panel are relative to the panel, not the screen. On a width of 375 the
    // panel is 345 wide, the arrow starts at 345 - 15 - 13 = 317 and the detail label runs from
    // 157 to 307.
    const qreal w = ui::Screen::width() - 2 * kPanelInset;
    displayInfoView_ = new ui::View(QRectF(kPanelInset, 0, w, kPanelHeight));
    displayInfoView_->setBackgroundColor(QColor(255, 255, 255, 26));
    // Subviews are cut off at the panel's edge.
    displayInfoView_->setClipsToBounds(true);
    displayImageView_ = new ui::ImageView(QRectF(15, 15, 19, 19));
    displayLabel_ = new ui::Label(QRectF(15 + 19 + 15, 17, 100, 16));
    displayLabel_->setFont(fonts::systemFont(16));
    displayLabel_->setTextColor(Qt::white);
    const qreal arrowX = w - 15 - kArrowSize;
    rightArrowImageView_ = new ui::ImageView(QRectF(arrowX, 18, kArrowSize, kArrowSize));
    rightArrowImageView_->setImage(ui::Image::named(QStringLiteral("personal_rightarrow-2")));
    detailLabel_ = new ui::Label(QRectF(arrowX - 10 - kDetailWidth, 18, kDetailWidth, 14));
    detailLabel_->setFont(fonts::systemFont(14));
    detailLabel_->setTextColor(Qt::white);
    detailLabel_->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    for (ui::View* v :
         {static_cast<ui::View*>(displayImageView_), static_cast<ui::View*>(displayLabel_),
          static_cast<ui::View*>(detailLabel_), static_cast<ui::View*>(rightArrowImageView_)}) {
        displayInfoView_->addSubview(v);
    }
    contentView()->addSubview(displayInfoView_);
    // Placed in the content view, so in screen-wide coordinates: on a width of 375 the dot spans
    // 314 to 322, which puts its right edge level with the detail label's, at 15 + 307.
    redBubbleLabel_ = new ui::Label(QRectF(ui::Screen::width() - 61, 21, 8, 8));
    redBubbleLabel_->setBackgroundColor(QColor(255, 91, 17));
    // Half of the 8 by 8 size, which turns the square into a circle.
    redBubbleLabel_->setCornerRadius(4);
    redBubbleLabel_->setClipsToBounds(true);
    redBubbleLabel_->setHidden(true);
    contentView()->addSubview(redBubbleLabel_);
}

// The titles compared below are the very strings shown to the user, so a title changed by the
// caller must be changed here too, or its row loses its detail, corners or dot.
void KRMyCenterCell::loadMyCenterWithDisplayImage(const QString& imageName, const QString& name,
                                                  const QJsonValue& balance) {
    using namespace krmycentercell;
    displayImageView_->setImage(ui::Image::named(imageName));
    displayLabel_->setText(name);
    // A reused row keeps nothing of the row it showed before.
    displayInfoView_->setMaskPath(QPainterPath());
    if (name == QStringLiteral("我的钱包")) {
        detailLabel_->setHidden(false);
        // A blank balance shows nothing at all, not a zero amount.
        if (!CustomStringUtils::isBlankString(balance)) {
            const QString caption = QStringLiteral("余额 ");
            // Two decimals at all times: a balance of 12.5 reads 12.50.
            const QString amount = QString::number(KRValue::doubleValue(balance), 'f', 2);
            ui::AttributedText text{
                caption + amount, fonts::systemFont(14), QColor(32, 198, 122), {}};
            text.paragraph.alignment = Qt::AlignRight | Qt::AlignVCenter;
            // Only the caption, the first three characters including the space, gets this colour;
            // the amount after it keeps the green given for the whole text.
            text.ranges.append({0, int(caption.size()), QColor(122, 153, 175)});
            detailLabel_->setAttributedText(text);
        } else {
            // A row taken from the reuse queue may still read another row's detail.
            detailLabel_->setText(QString());
        }
        // Top corners only, while the settings row below gets the bottom ones, so the two read as
        // the ends of one block of rows.
        ViewExtensions::addRoundedCorners(displayInfoView_, kTopLeft | kTopRight, kCornerRadii);
    } else if (name == QStringLiteral("客服")) {
        detailLabel_->setHidden(false);
        detailLabel_->setTextColor(Qt::white);  // the wallet's balance may have left its own
        detailLabel_->setText(QStringLiteral("工作日 9:00 - 19:00"));
        // All four corners, so this row stands as a block of its own.
        ViewExtensions::addRoundedCorners(
            displayInfoView_, kTopLeft | kTopRight | kBottomLeft | kBottomRight, kCornerRadii);
    } else if (name == QStringLiteral("设置")) {
        detailLabel_->setHidden(true);
        ViewExtensions::addRoundedCorners(displayInfoView_, kBottomLeft | kBottomRight,
                                          kCornerRadii);
    } else {
        // A row with any other title stays square, with the empty mask set above. Its detail label
        // may still hold old text, which is why it is hidden.
        detailLabel_->setHidden(true);
    }
    // Set on every load and for every title, so a reused row cannot keep the dot. The unread state
    // is read only here; a change shows once the row is loaded again.
    redBubbleLabel_->setHidden(!(name == QStringLiteral("消息") && KRRedBubble::unread()));
}

/*
 * Lays out a menu row with an icon, a title and a round orange badge, and fills it on demand. The
 * constructor places the parts once; the load method then changes only their contents and the
 * badge's width, so one cell can serve different rows.
 */
#include "KRPersonalCenterCell.h"

#include "Base/CustomStringUtils.h"
#include "Fonts/Fonts.h"
#include "UI/Text/Label.h"
#include "UI/Text/TextLayout.h"
#include "UI/Views/Image.h"
#include "UI/Views/ImageView.h"
#include "UI/Views/Screen.h"

#include <cmath>

KRPersonalCenterCell::KRPersonalCenterCell()
    : ui::TableViewCell(ui::TableViewCellStyle::Default, kReuseIdentifier) {
    setSelectionStyle(ui::CellSelectionStyle::None);
    personalImageView_ = new ui::ImageView(QRectF(20, 10, 18, 18));
    contentView()->addSubview(personalImageView_);
    personalLabel_ = new ui::Label(QRectF(60, 10, 150, 16));
    personalLabel_->setFont(fonts::systemFont(14));
    personalLabel_->setTextColor(QColor(51, 51, 51));
    contentView()->addSubview(personalLabel_);
    numberLabel_ = new ui::Label(QRectF(std::floor(0.75 * ui::Screen::width()) - 100, 10, 16, 16));
    numberLabel_->setFont(fonts::systemFont(10));
    numberLabel_->setTextColor(Qt::white);
    numberLabel_->setTextAlignment(Qt::AlignHCenter);
    numberLabel_->setBackgroundColor(QColor(255, 91, 17));
    numberLabel_->setCornerRadius(8);
    numberLabel_->setClipsToBounds(true);
    // Hidden until a load brings a count, so a new cell shows no empty badge.
    numberLabel_->setHidden(true);
    contentView()->addSubview(numberLabel_);
}

void KRPersonalCenterCell::loadKRPersonalCenterCellWithImageName(const QString& imageName,
                                                                 const QString& title,
                                                                 const QString& msgCount) {
    if (!CustomStringUtils::isBlankString(imageName)) {
        personalImageView_->setImage(ui::Image::named(imageName));
    }
    if (!CustomStringUtils::isBlankString(title)) {
        personalLabel_->setText(title);
    }
    if (CustomStringUtils::isBlankString(msgCount)) {
        numberLabel_->setHidden(true);
        return;
    }
    numberLabel_->setText(msgCount);
    // The width is the text plus 10, rounded down, but at least 16, which is twice the corner
    // radius and so gives a circle. A text 3 wide gives 13 and is raised to 16; one 12.4 wide
    // gives 22. The left edge stays put and the badge grows to the right.
    const qreal width = std::max<qreal>(
        16, std::floor(ui::TextLayout::singleLineWidth(msgCount, numberLabel_->font()) + 10));
    QRectF frame = numberLabel_->frame();
    frame.setWidth(width);
    numberLabel_->setFrame(frame);
    numberLabel_->setHidden(false);
}

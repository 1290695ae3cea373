/*
 * Lays out one form row with every part it might need: head text, text field, photo, mark and
 * underline. The constructor makes the views once, and layoutSubviews places them again at each
 * layout of the cell. The field and the photo share the same spot, so a row is meant to fill just
 * one of them. The setters pass their values straight to these views, and the cell keeps no other
 * state.
 */
#include "KRCompleteInfoCell.h"

#include "Account/KRAccountRules.h"

#include "Fonts/Fonts.h"
#include "UI/Controls/Button.h"
#include "UI/Text/Label.h"
#include "UI/Text/TextField.h"
#include "UI/Views/ImageView.h"
#include "UI/Views/Screen.h"
#include "WebImage/WebImage.h"

#include <QUrl>

KRCompleteInfoCell::KRCompleteInfoCell(ui::TableViewCellStyle style, const QString& reuseIdentifier)
    : ui::TableViewCell(style, reuseIdentifier) {
    setBackgroundColor(Qt::white);
    setSelectionStyle(ui::CellSelectionStyle::None);
    // Has to come before setFrame, so that the layout for the new size finds the views in place.
    createViews();
    setFrame(QRectF(0, 0, ui::Screen::width(), kHeight));
}

void KRCompleteInfoCell::createViews() {
    headLabel_ = new ui::Label;
    headLabel_->setFont(fonts::systemFont(14));
    headLabel_->setTextColor(KRAccountRules::countdownGrey());
    headLabel_->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    contentView()->addSubview(headLabel_);

    centerTextField_ = new ui::TextField;
    centerTextField_->setFont(fonts::systemFont(14));
    centerTextField_->setTextColor(KRAccountRules::enteredText());
    contentView()->addSubview(centerTextField_);

    // Marks, not buttons: a tap on either goes to the row.
    cellButton_ = new ui::Button;
    cellButton_->setBackgroundColor(Qt::transparent);
    cellButton_->setUserInteractionEnabled(false);
    contentView()->addSubview(cellButton_);

    headImage_ = new ui::Button;
    headImage_->setBackgroundColor(Qt::transparent);
    headImage_->setUserInteractionEnabled(false);
    idPhotoView_ = new ui::ImageView;
    idPhotoView_->setContentMode(ui::ContentMode::ScaleAspectFit);
    idPhotoView_->setUserInteractionEnabled(false);
    // The picture is a child of the head image, so layoutSubviews places it from 0 and not from
    // 108.
    headImage_->addSubview(idPhotoView_);
    contentView()->addSubview(headImage_);

    underLine_ = new ui::View;
    underLine_->setBackgroundColor(KRAccountRules::hairline());
    contentView()->addSubview(underLine_);
}

// The field follows the cell's width, while the mark and the underline follow the screen's. With
// both 375 wide, the field runs from 108 to 333 and the mark from 325 to 375. The head text, 14
// high at y 15, has its middle at 22, the centre of a row of kHeight.
void KRCompleteInfoCell::layoutSubviews() {
    ui::TableViewCell::layoutSubviews();
    if (!headLabel_) {
        return;  // a frame set while the base is built comes before the views
    }
    const qreal screen = ui::Screen::width();
    const qreal w = frame().width();
    const qreal h = frame().height();
    headLabel_->setFrame(QRectF(15, 15, 75, 14));
    centerTextField_->setFrame(QRectF(108, 0, w - 150, h));
    cellButton_->setFrame(QRectF(screen - 50, 0, 50, h));
    headImage_->setFrame(QRectF(108, 0, 79, h));
    idPhotoView_->setFrame(QRectF(0, 0, 79, h));
    underLine_->setFrame(QRectF(15, h - 0.5, screen - 15, 0.5));
}

void KRCompleteInfoCell::changeTextFieldStatus(bool status, const QString& rightImage,
                                               const QString& text) {
    if (status) {
        setSelectionStyle(ui::CellSelectionStyle::None);
        return;
    }
    centerTextField_->setText(text);
    centerTextField_->setUserInteractionEnabled(false);
    cellButton_->setImage(ui::Image::named(rightImage));
}

void KRCompleteInfoCell::setPlaceHolder(const QString& placeholder) {
    centerTextField_->setFont(fonts::systemFont(14));
    centerTextField_->setPlaceholder(placeholder, KRAccountRules::hintGrey());
}

void KRCompleteInfoCell::setIdPhotoImage(const ui::Image& image) {
    idPhotoView_->setImage(image);
}

void KRCompleteInfoCell::setIdPhotoImageWithUrl(const QString& address) {
    // The last argument is the placeholder; an empty image means no other picture stands in for
    // the photo.
    webimage::setImageWithURL(idPhotoView_, QUrl(address), ui::Image());
}

void KRCompleteInfoCell::setUnderLineHidden() {
    underLine_->setHidden(true);
}

/*
 * Builds a form row from a text field with an arrow button laid over its right end, and switches
 * the row between one to tap and one to type in.
 */
#include "KRChangeBaseCell.h"

#include "Account/KRAccountRules.h"

#include "Fonts/Fonts.h"
#include "UI/Controls/Button.h"
#include "UI/Text/TextField.h"
#include "UI/Views/Image.h"
#include "UI/Views/Screen.h"

KRChangeBaseCell::KRChangeBaseCell(ui::TableViewCellStyle style, const QString& reuseIdentifier)
    : ui::TableViewCell(style, reuseIdentifier) {
    // The frame has to be set before createViews(), which takes the height of both subviews from
    // it.
    setFrame(QRectF(0, 0, ui::Screen::width(), kHeight));
    createViews();
}

void KRChangeBaseCell::createViews() {
    const qreal w = ui::Screen::width();
    const qreal h = frame().height();
    textField_ = new ui::TextField(QRectF(15, 0, w - 15, h));
    textField_->setUserInteractionEnabled(false);
    textField_->setFont(fonts::systemFont(14));
    textField_->setTextColor(KRAccountRules::enteredText());
    contentView()->addSubview(textField_);
    button_ = new ui::Button(QRectF(w - 38, 0, 38, h));
    button_->setImage(ui::Image::named("home_rightarrow"));
    // The arrow is only a mark: with touches on, it would swallow the taps on the last 38 points
    // of the row.
    button_->setUserInteractionEnabled(false);
    button_->setBackgroundColor(Qt::transparent);
    contentView()->addSubview(button_);
}

void KRChangeBaseCell::setUpPlaceHolderText(const QString& text, const QColor& color) {
    textField_->setFont(fonts::systemFont(14));
    textField_->setPlaceholder(text, color);
}

void KRChangeBaseCell::setUpTextFieldText(const QString& text) {
    textField_->setText(text);
}

void KRChangeBaseCell::setTextFieldActionEnabledAndHideArrowImage(bool enabled) {
    textField_->setUserInteractionEnabled(enabled);
    button_->setHidden(enabled);
}

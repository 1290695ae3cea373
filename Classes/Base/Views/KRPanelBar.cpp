/*
 * Makes and places the parts that bottom panels have in common. The factory functions return new
 * views that they add to no parent, so the calling panel puts them into its own tree and then
 * calls layOut() for the bar. Nothing is kept here between calls, and taps go straight to the
 * function passed in, with the receiver handed on to the button.
 */
#include "KRPanelBar.h"

#include "Fonts/Fonts.h"
#include "UI/Controls/Button.h"
#include "UI/Text/Label.h"

ui::Button* KRPanelBar::backdrop(QObject* receiver, const std::function<void()>& tapped) {
    auto* backdrop = new ui::Button;
    backdrop->setBackgroundColor(Qt::black);
    backdrop->setAlpha(0);
    backdrop->addAction(ui::ControlEvent::TouchUpInside, receiver, tapped);
    return backdrop;
}

ui::View* KRPanelBar::bar() {
    auto* bar = new ui::View;
    bar->setBackgroundColor(QColor(253, 253, 253));
    bar->setBorder(0.5, QColor(233, 233, 233));
    return bar;
}

ui::Button* KRPanelBar::button(const QString& title, const QColor& color, QObject* receiver,
                               const std::function<void()>& tapped) {
    auto* button = new ui::Button;
    button->setTitle(title);
    button->setTitleFont(fonts::systemFont(14));
    button->setTitleColor(color);
    button->addAction(ui::ControlEvent::TouchUpInside, receiver, tapped);
    return button;
}

ui::Label* KRPanelBar::title() {
    auto* label = new ui::Label;
    label->setBackgroundColor(Qt::transparent);
    label->setTextAlignment(Qt::AlignCenter);
    label->setTextColor(QColor(51, 51, 51));
    label->setFont(fonts::systemFont(16));
    return label;
}

void KRPanelBar::layOut(ui::View* bar, qreal width, ui::View* cancel, ui::View* title,
                        ui::View* save) {
    bar->setFrame(QRectF(0, 0, width, kHeight));
    cancel->setFrame(QRectF(0, 0, kButtonWidth, kHeight));
    // The title takes what the two buttons leave: 375 wide gives 375 - 2 * 60 = 255, starting at
    // 60. The bar has to be wider than 120 for any title to show.
    title->setFrame(QRectF(kButtonWidth, 0, width - 2 * kButtonWidth, kHeight));
    save->setFrame(QRectF(width - kButtonWidth, 0, kButtonWidth, kHeight));
}

/*
 * Makes light system fonts and shrinks a text's font until it fits its label.
 */
#include "KRCallViews.h"

#include "Fonts/Fonts.h"
#include "UI/Label.h"
#include "UI/TextLayout.h"

QFont KRCallViews::thinFont(qreal size) {
    QFont font = fonts::systemFont(size);
    font.setWeight(QFont::ExtraLight);
    return font;
}

void KRCallViews::setFittedText(ui::Label* label, const QString& text, qreal size, qreal minScale) {
    const qreal width = label->bounds().width();
    qreal fitted = size;
    const qreal natural = ui::TextLayout::singleLineWidth(text, thinFont(size));
    if (natural > width && natural > 0) {
        // The label needs its width beforehand. Width 100, size 40 and natural 160 give 25; a
        // minScale of 0.75 keeps 30.
        fitted = qMax(size * minScale, size * width / natural);
    }
    label->setFont(thinFont(fitted));
    label->setText(text);
}

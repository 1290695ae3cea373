#include "KRCallViews.h"

#include "Fonts/Fonts.h"
#include "UI/Text/Label.h"
#include "UI/Text/TextLayout.h"

#include <cmath>

QFont KRCallViews::thinFont(qreal size) {
    return fonts::fontWithName(QStringLiteral("HelveticaNeue-UltraLight"), size);
}

void KRCallViews::setFittedText(ui::Label* label, const QString& text, qreal size, qreal minScale) {
    const qreal width = label->bounds().width();
    qreal fitted = size;
    const qreal natural = ui::TextLayout::singleLineWidth(text, thinFont(size));
    if (natural > width && natural > 0) {
        // Fonts come in whole points: the largest that fits, but never below the least size,
        // where what still does not fit is cut at the head (the number's end matters most).
        fitted = qMax(std::ceil(size * minScale), std::floor(size * width / natural));
    }
    label->setLineBreakMode(ui::LineBreak::TruncatingHead);
    label->setFont(thinFont(fitted));
    label->setText(text);
}

/*
 * Builds left-aligned labels and shares a row between two of them: the right one shrinks to its
 * text, 15 from the screen's edge, and the left one gets the rest.
 */
#include "KRRowLabels.h"

#include "Fonts/Fonts.h"
#include "UI/Text/Label.h"
#include "UI/Text/TextLayout.h"

#include <cmath>

ui::Label* KRRowLabels::line(const QRectF& frame, int fontSize, const QColor& color) {
    auto* label = new ui::Label(frame);
    label->setBackgroundColor(Qt::transparent);
    label->setFont(fonts::systemFont(fontSize));
    label->setTextColor(color);
    label->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return label;
}

// The right label needs its text and font beforehand, and a later text needs another call.
void KRRowLabels::hugRight(ui::Label* right, qreal extra, qreal screenWidth, ui::Label* left,
                           qreal leftX, qreal gap) {
    QRectF frame = right->frame();
    frame.setWidth(
        std::floor(ui::TextLayout::singleLineWidth(right->text(), right->font()) + extra));
    frame.moveRight(screenWidth - 15);
    right->setFrame(frame);
    QRectF leftFrame = left->frame();
    leftFrame.setWidth(frame.x() - leftX - gap);
    left->setFrame(leftFrame);
}

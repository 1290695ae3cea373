/*
 * Builds a coloured view without a parent; the caller has to add it.
 */
#include "KRLineView.h"

#include "UI/Views/View.h"

ui::View* KRLineView::lineWithFrame(const QRectF& frame, const QColor& color) {
    auto* rule = new ui::View(frame);
    rule->setBackgroundColor(color);
    rule->setUserInteractionEnabled(false);
    return rule;
}

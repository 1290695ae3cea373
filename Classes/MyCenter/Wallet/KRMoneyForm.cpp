/*
 * Builds the pieces of a money form, each inside the one before: a scroll view in the host, rows
 * in the scroll view, a field in a row. Each function attaches its view to the parent it is given
 * and returns it for further setup. Sizes are read from the parent's frame or bounds once, so the
 * parent must have its final size beforehand.
 */
#include "KRMoneyForm.h"

#include "Base/BaseViewController.h"
#include "Fonts/Fonts.h"
#include "UI/Controls/Button.h"
#include "UI/Gestures/TapGestureRecognizer.h"
#include "UI/Lists/ScrollView.h"
#include "UI/Text/TextField.h"

namespace krmoneyform {

const QColor kBackground(238, 238, 238);
const QColor kRowTitle(153, 153, 153);
const QColor kText(51, 51, 51);
const QColor kPlaceholder(188, 188, 188);

}  // namespace krmoneyform

ui::ScrollView* KRMoneyForm::formScroll(ui::View* host) {
    const QRectF area = host->bounds();
    const qreal bar = BaseViewController::kNavBarHeight;
    auto* scroll = new ui::ScrollView(QRectF(0, bar, area.width(), area.height() - bar));
    scroll->setBackgroundColor(krmoneyform::kBackground);
    scroll->setShowsHorizontalScrollIndicator(false);
    scroll->setShowsVerticalScrollIndicator(false);
    // A tap on a field is the field's own.
    auto* tap = new ui::TapGestureRecognizer([scroll, host](ui::GestureRecognizer* recognizer) {
        // Climbs from the deepest view under the tap, since the hit may be a view inside the
        // field. Running out of superviews means no field was touched, and editing ends.
        for (ui::View* hit = scroll->hitTest(recognizer->locationInView(scroll)); hit;
             hit = hit->superview()) {
            if (qobject_cast<ui::TextField*>(hit)) {
                return;
            }
        }
        host->endEditing();
    });
    // The rows are buttons inside this scroll view; a tap that cancelled touches would take their
    // presses away.
    tap->setCancelsTouchesInView(false);
    scroll->addGestureRecognizer(tap);
    host->addSubview(scroll);
    return scroll;
}

ui::Button* KRMoneyForm::formRow(ui::ScrollView* scroll, int index, const QString& title,
                                 qreal titleSize) {
    // Rows stack without gaps: index 2 spans 88 to 132.
    auto* row = new ui::Button(QRectF(0, index * kRowHeight, scroll->frame().width(), kRowHeight));
    row->setBackgroundColor(Qt::white);
    row->setTitle(title);
    row->setTitleFont(fonts::systemFont(titleSize));
    row->setTitleColor(krmoneyform::kRowTitle);
    row->setContentHorizontalAlignment(Qt::AlignLeft);
    row->setTitleEdgeInsets(QMarginsF(15, 0, 0, 0));
    row->setAdjustsImageWhenHighlighted(false);
    scroll->addSubview(row);
    return row;
}

ui::TextField* KRMoneyForm::formField(ui::Button* row, qreal x, const QString& placeholder) {
    // The width does not depend on x. In a 375-point row it is 275, so a field at x = 90 ends at
    // 365.
    auto* field = new ui::TextField(QRectF(x, 0, row->frame().width() - 100, kRowHeight));
    field->setBackgroundColor(Qt::transparent);
    field->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    field->setFont(fonts::systemFont(14));
    field->setTextColor(krmoneyform::kText);
    if (!placeholder.isEmpty()) {
        field->setPlaceholder(placeholder, krmoneyform::kPlaceholder);
    }
    field->setClearButtonMode(ui::TextField::ClearButtonMode::WhileEditing);
    row->addSubview(field);
    return field;
}

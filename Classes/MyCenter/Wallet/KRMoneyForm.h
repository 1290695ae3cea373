#pragma once

#include <QString>
#include <QtGlobal>

namespace ui {
class Button;
class ScrollView;
class TextField;
class View;
}  // namespace ui

// The parts the cash-out and add-card forms are built of: a grey scroll view below the bar
// where a tap beside the fields ends editing, white rows titled at their left, and a field
// in a row.
class KRMoneyForm {
public:
    static constexpr qreal kRowHeight = 44;

    // Fills host below its 64-point bar.
    static ui::ScrollView* formScroll(ui::View* host);
    // A full-width row at position index: grey title, no dimming when pressed.
    static ui::Button* formRow(ui::ScrollView* scroll, int index, const QString& title,
                               qreal titleSize);
    // A field in the row from x to 10 points before its right edge.
    static ui::TextField* formField(ui::Button* row, qreal x, const QString& placeholder);
};

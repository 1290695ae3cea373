#pragma once

#include <QColor>
#include <QFont>
#include <QString>

namespace ui {
class Label;
}

// Looks shared by the call screens.
class KRCallViews {
public:
    // The thin face of the big number texts and the keys.
    static QFont thinFont(qreal size);
    // Grey n: red, green and blue all n.
    static QColor gray(int n) { return QColor(n, n, n); }
    // The label shows the text in the thin face of size, made smaller, down to minScale of
    // it, as far as the text needs to fit the label's width on one line; what is still too
    // long is cut at the head ("…" and the end of the text).
    static void setFittedText(ui::Label* label, const QString& text, qreal size, qreal minScale);
};

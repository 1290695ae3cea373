/*
 * Builds the plain controls the account screens share, and offers helpers for views that already
 * exist: fitting a label to its text, catching taps on the background and finding a view's place
 * on the screen. The builders return new objects that are in no view yet; the caller adds them to
 * one.
 */
#include "KRAccountViews.h"

#include "KRAccountRules.h"

#include "Fonts/Fonts.h"
#include "UI/Controls/Button.h"
#include "UI/Gestures/TapGestureRecognizer.h"
#include "UI/Lists/ScrollView.h"
#include "UI/Text/Label.h"
#include "UI/Text/TextField.h"
#include "UI/Text/TextLayout.h"
#include "UI/Text/TextView.h"

#include <QPointer>
#include <cmath>

ui::TextField* KRAccountViews::field(const QRectF& frame, const QString& placeholder,
                                     qreal fontSize, const QColor& textColor,
                                     const QColor& placeholderColor) {
    auto* field = new ui::TextField(frame);
    field->setBorderStyle(ui::TextField::BorderStyle::None);
    field->setFont(fonts::systemFont(fontSize));
    field->setTextColor(textColor);
    field->setPlaceholder(placeholder, placeholderColor);
    return field;
}

ui::View* KRAccountViews::rule(const QRectF& frame, const QColor& color) {
    auto* line = new ui::View(frame);
    line->setBackgroundColor(color);
    return line;
}

ui::Label* KRAccountViews::prefixLabel(const QRectF& frame, const QColor& color) {
    auto* label = new ui::Label(frame);
    label->setFont(fonts::systemFont(14));
    label->setTextColor(color);
    label->setTextAlignment(Qt::AlignHCenter);
    label->setText(QStringLiteral("+86"));
    return label;
}

ui::Button* KRAccountViews::filledButton(const QRectF& frame, const QString& title, qreal fontSize,
                                         const QColor& background, qreal cornerRadius) {
    auto* button = new ui::Button(frame);
    button->setBackgroundColor(background);
    button->setCornerRadius(cornerRadius);
    button->setTitleFont(fonts::systemFont(fontSize));
    button->setTitleColor(Qt::white);
    button->setTitle(title);
    return button;
}

void KRAccountViews::layOutHint(ui::Label* label, const QString& text, const QPointF& origin,
                                qreal width, ui::LineBreak lineBreak) {
    // The hint's look is fixed here; the place, the width and the line break are the caller's. The
    // sizing is left to layOutText().
    ui::ParagraphStyle style;
    style.lineSpacing = 5;
    style.alignment = Qt::AlignLeft;
    style.lineBreak = lineBreak;
    layOutText(label, {text, fonts::systemFont(12), KRAccountRules::hintGrey(), style}, origin,
               width);
}

void KRAccountViews::layOutText(ui::Label* label, const ui::AttributedText& text,
                                const QPointF& origin, qreal width) {
    label->setAttributedText(text);
    label->setNumberOfLines(0);
    // A text that fits on one line is measured with a practically unlimited width, a longer one
    // wrapped at the given width.
    const qreal oneLine = ui::TextLayout::singleLineWidth(text.text, text.font);
    const qreal height = std::floor(oneLine) > width
                             ? ui::TextLayout::boundingSize(text, width).height()
                             : ui::TextLayout::boundingSize(text, 1e6).height();
    // Rounding down and adding 1 makes the frame higher than the measured text: 14.3 becomes 15,
    // and an even 14 becomes 15 too. The width is the one given, even for a short text.
    label->setFrame(QRectF(origin, QSizeF(width, std::floor(height) + 1)));
}

void KRAccountViews::addBackgroundTap(ui::View* view, std::function<void()> action) {
    auto* tap = new ui::TapGestureRecognizer([action](ui::GestureRecognizer*) { action(); });
    // Held weakly, since the condition does not keep the view alive: once the view is gone the
    // pointer is null and the tap is refused.
    QPointer<ui::View> host(view);
    // The tap is the background's unless it lands on something that takes it: a control that
    // takes touches and is enabled, or a text view. A control that takes none (a grey button,
    // a field that only shows) is background like the view under it.
    tap->setBeginCondition([host, tap] {
        if (!host) {
            return false;
        }
        // Climbs from the view that was hit to the host, so a tap on something inside an enabled
        // button still counts as the button's. The host itself is not tested.
        for (ui::View* v = host->hitTest(tap->locationInView(host)); v && v != host;
             v = v->superview()) {
            const auto* control = qobject_cast<ui::Control*>(v);
            if ((control && control->isEnabled()) || qobject_cast<ui::TextView*>(v)) {
                return false;
            }
        }
        return true;
    });
    view->addGestureRecognizer(tap);
}

// Adds up the tops from the view to the root and takes off how far each scroll view on the way has
// scrolled. A view at 114 in a table at 64 that is scrolled by 30 gives 114 + 64 - 30 = 148, if
// the views above start at 0. A null view gives 0.
qreal KRAccountViews::screenViewYValue(ui::View* view) {
    qreal y = 0;
    for (ui::View* v = view; v; v = v->superview()) {
        y += v->frame().top();
        if (auto* scroll = qobject_cast<ui::ScrollView*>(v)) {
            y -= scroll->contentOffset().y();
        }
    }
    return y;
}

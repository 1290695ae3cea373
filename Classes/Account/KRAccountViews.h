#pragma once

#include <QColor>
#include <QRectF>
#include <QString>
#include <functional>

namespace ui {
enum class LineBreak;
struct AttributedText;
class Button;
class Label;
class TextField;
class View;
}  // namespace ui

// The pieces the account forms are built of.
class KRAccountViews {
public:
    // A borderless one-line field in the system font; entered text and placeholder in the
    // given colours.
    static ui::TextField* field(const QRectF& frame, const QString& placeholder, qreal fontSize,
                                const QColor& textColor, const QColor& placeholderColor);
    // A filled rectangle: hairlines, dividers and underlines.
    static ui::View* rule(const QRectF& frame, const QColor& color);
    // The fixed "+86" in front of a phone field, 14 pt, centred.
    static ui::Label* prefixLabel(const QRectF& frame, const QColor& color);
    // A rounded button in a solid colour with a white title.
    static ui::Button* filledButton(const QRectF& frame, const QString& title, qreal fontSize,
                                    const QColor& background, qreal cornerRadius);
    // Lays the label out at origin for a hint under a form: 12 pt grey, 5 points between
    // lines, left aligned, width wide and as high as the text needs (one line when it fits,
    // else broken at the width), cut to whole points plus one.
    static void layOutHint(ui::Label* label, const QString& text, const QPointF& origin,
                           qreal width, ui::LineBreak lineBreak);
    // The same for any styled text: one line when it fits the width, else broken at it.
    static void layOutText(ui::Label* label, const ui::AttributedText& text, const QPointF& origin,
                           qreal width);
    // A tap on the view, away from its buttons, fields and text views, runs action: the
    // courier taps the background to put the keyboard away. A tap on a control or a text
    // view is its own.
    static void addBackgroundTap(ui::View* view, std::function<void()> action);
    // The view's top on screen: the tops of it and its ancestors added up, less the scroll
    // position of each scroll view among them (to keep a button above the keyboard).
    static qreal screenViewYValue(ui::View* view);
};

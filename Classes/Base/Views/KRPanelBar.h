#pragma once

#include <QColor>
#include <QString>
#include <functional>

class QObject;
namespace ui {
class Button;
class Label;
class View;
}  // namespace ui

// What the bottom panels share: the black backdrop their owner dims, whose tap cancels, and
// the 46-point bar with "取消" at the left, the title in the middle and "保存" at the right.
class KRPanelBar {
public:
    static constexpr qreal kHeight = 46;
    static constexpr qreal kButtonWidth = 60;

    // A button of a view: the backdrop only needs to hear a tap. Transparent until dimmed.
    static ui::Button* backdrop(QObject* receiver, const std::function<void()>& tapped);
    // The bar, light grey with a hairline border.
    static ui::View* bar();
    static ui::Button* button(const QString& title, const QColor& color, QObject* receiver,
                              const std::function<void()>& tapped);
    static ui::Label* title();
    // The bar across width at the top of its panel, its three parts in it.
    static void layOut(ui::View* bar, qreal width, ui::View* cancel, ui::View* title,
                       ui::View* save);
};

#pragma once

#include <QColor>
#include <QList>
#include <QStringList>
#include <functional>

class QObject;
namespace ui {
class Button;
class ImageView;
class ScrollView;
}  // namespace ui

// The six scan-kind tabs under a screen's bar, as the upload and the records screens show
// them: a sideways-scrolling strip of tabs, green when selected, with a green underline.
class KRScanTabBar {
public:
    static constexpr qint64 kFirstTabTag = 7777;
    static constexpr qreal kHeight = 40;

    struct Parts {
        ui::ScrollView* bar = nullptr;
        QList<ui::Button*> buttons;
        ui::ImageView* line = nullptr;
    };

    // A tab's width on a screen that wide: a sixth, at least 62 points.
    static qreal tabWidth(qreal screenWidth);
    // The strip at y, tab 0 selected; a tap on a tab calls onTap with its button.
    static Parts make(qreal y, qreal width, const QStringList& titles, const QColor& rule,
                      QObject* owner, std::function<void(ui::Button*)> onTap);
    // Marks the tab selected and slides the underline under it.
    static void select(const Parts& parts, ui::Button* button);
};

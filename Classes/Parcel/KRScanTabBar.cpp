/*
 * Builds the strip of tabs and moves its selection. The strip keeps no state of its own: the
 * caller holds the returned parts and passes them back to change the selection. A tap merely calls
 * the caller's function, so the green title and the underline move when the caller then selects
 * the button.
 */
#include "KRScanTabBar.h"

#include "Fonts/Fonts.h"
#include "UI/Controls/Button.h"
#include "UI/Lists/ScrollView.h"
#include "UI/Views/ImageView.h"

#include <QPointer>
#include <cmath>

namespace krscantabbar {

const QColor kGreen(32, 198, 122);

}  // namespace krscantabbar

qreal KRScanTabBar::tabWidth(qreal screenWidth) {
    // A 320-point screen gives floor(53.3) = 53, raised to 62, so six tabs take 372 points and
    // scroll; 414 points give 69.
    return qMax(qreal(std::floor(float(screenWidth) / 6.0f)), qreal(62));
}

KRScanTabBar::Parts KRScanTabBar::make(qreal y, qreal width, const QStringList& titles,
                                       const QColor& rule, QObject* owner,
                                       std::function<void(ui::Button*)> onTap) {
    const qreal tab = tabWidth(width);
    Parts parts;
    parts.bar = new ui::ScrollView(QRectF(0, y, width, kHeight));
    parts.bar->setBackgroundColor(QColor(8, 36, 56));
    parts.bar->setShowsHorizontalScrollIndicator(false);
    parts.bar->setShowsVerticalScrollIndicator(false);
    parts.bar->setContentSize(QSizeF(tab * titles.size(), kHeight));
    for (int i = 0; i < titles.size(); ++i) {
        auto* button = new ui::Button(QRectF(i * tab, 0, tab, kHeight));
        button->setTag(kFirstTabTag + i);
        button->setTitle(titles.at(i));
        button->setTitleFont(fonts::systemFont(14));
        button->setTitleColor(QColor(188, 188, 188));
        button->setTitleColor(krscantabbar::kGreen, ui::StateSelected);
        button->setAdjustsImageWhenHighlighted(false);
        button->setSelected(i == 0);
        button->addAction(ui::ControlEvent::TouchUpInside, owner,
                          [onTap, button] { onTap(button); });
        parts.bar->addSubview(button);
        parts.buttons.append(button);
    }
    auto* ruleView = new ui::View(QRectF(0, kHeight - 0.5, tab * titles.size(), 0.5));
    ruleView->setBackgroundColor(rule);
    parts.bar->addSubview(ruleView);
    // Added after the rule so that it lies over it: the underline covers 38 to 40, the rule 39.5
    // to 40.
    parts.line = new ui::ImageView(QRectF(0, kHeight - 2, tab, 2));
    parts.line->setBackgroundColor(krscantabbar::kGreen);
    parts.bar->addSubview(parts.line);
    return parts;
}

void KRScanTabBar::select(const Parts& parts, ui::Button* button) {
    // Held weakly, so the animation's block does nothing if the underline has gone by the time it
    // runs.
    QPointer<ui::ImageView> line = parts.line;
    const QRectF target(button->frame().x(), line->frame().y(), button->frame().width(),
                        line->frame().height());
    ui::View::animate(0.25, [line, target] {
        if (line) {
            line->setFrame(target);
        }
    });
    for (ui::Button* tab : parts.buttons) {
        // Tabs are matched by tag, which make() numbers from kFirstTabTag, so the fourth tab has
        // 7780.
        tab->setSelected(tab->tag() == button->tag());
    }
}

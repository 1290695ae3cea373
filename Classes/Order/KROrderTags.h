#pragma once

#include <QList>
#include <QStringList>

namespace ui {
class Label;
class View;
}  // namespace ui

// The boxed tag words of an order row: nine labels in a strip, run left to right with gaps
// of 6. A tag whose box would pass the strip's right limit is hidden, and so is a blank one,
// which still takes its room in the run.
class KROrderTags {
public:
    static constexpr int kCount = 9;

    // Nine hidden tag labels added to the strip, in order.
    static QList<ui::Label*> addLabels(ui::View* strip);
    static void layout(const QList<ui::Label*>& labels, const QStringList& tags, qreal rightLimit);
};

#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

namespace ui {
class View;
}

// Margins of the one-padding alignments; the type tells which edge the margin is kept from.
struct TopPadding {
    double value = 0;
};
struct BottomPadding {
    double value = 0;
};

// Constraint shortcuts: the view passed first is the container, the second one of its
// subviews. Each shortcut takes the subview off its autoresizing mask and adds to the
// container constraints of the form subview attribute = multiplier x container attribute +
// constant. "Fixed size" below keeps the subview's current width and height.
class MultipleConstraints {
public:
    // For each format in order, the constraints of that visual format.
    static void addConstraintsWithVisualFormats(ui::View* view, const QStringList& formats,
                                                const QMap<QString, ui::View*>& views,
                                                unsigned options);
    static void horizontallyCenterSubview(ui::View* view, ui::View* subview);
    static void verticallyCenterSubview(ui::View* view, ui::View* subview);
    static void centerSubView(ui::View* view, ui::View* subview);
    // The container's width (20 more inside a table-view cell, whose content view is the
    // usual container), the current height, top and left.
    static void resetSubViewWidthEqualToSuperView(ui::View* view, ui::View* subview);
    // The container's size, the current top and left.
    static void resetSubViewSizeEqualToSuperView(ui::View* view, ui::View* subview);
    // Fixed size, held the margins from the container's left (or right) and bottom edges.
    static void alignLeftSubview(ui::View* view, ui::View* subview, double leftPadding,
                                 double bottomPadding);
    static void alignRightSubview(ui::View* view, ui::View* subview, double rightPadding,
                                  BottomPadding bottomPadding);
    static void alignRightSubview(ui::View* view, ui::View* subview, double rightPadding,
                                  TopPadding topPadding);
    // Fixed size, centred across the container, the margin from its bottom (or top) edge.
    static void alignCenterSubview(ui::View* view, ui::View* subview, BottomPadding padding);
    static void alignCenterSubview(ui::View* view, ui::View* subview, TopPadding padding);
};

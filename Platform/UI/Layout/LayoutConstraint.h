#pragma once

#include <QList>
#include <QMap>
#include <QPointer>
#include <QString>

namespace ui {

class View;

enum class LayoutAttribute {
    NotAnAttribute,
    Left,
    Right,
    Top,
    Bottom,
    Width,
    Height,
    CenterX,
    CenterY,
    // Text runs left to right here, so leading and trailing are left and right.
    Leading = Left,
    Trailing = Right,
};

// Only equalities are solved.
enum class LayoutRelation { Equal };

// Alignment the views of one visual format share across the format's direction.
enum FormatOptions : unsigned {
    FormatAlignNone = 0,
    AlignAllLeft = 1,
    AlignAllRight = 2,
    AlignAllTop = 4,
    AlignAllBottom = 8,
    AlignAllCenterX = 16,
    AlignAllCenterY = 32,
};

// firstItem.firstAttribute = multiplier * secondItem.secondAttribute + constant; without a
// second item, firstItem.firstAttribute = constant. Items are held weakly: a constraint on a
// view that has gone takes no part.
struct LayoutConstraint {
    QPointer<View> firstItem;
    LayoutAttribute firstAttribute = LayoutAttribute::NotAnAttribute;
    LayoutRelation relation = LayoutRelation::Equal;
    QPointer<View> secondItem;
    LayoutAttribute secondAttribute = LayoutAttribute::NotAnAttribute;
    double multiplier = 1;
    double constant = 0;

    static LayoutConstraint make(View* item, LayoutAttribute attribute, LayoutRelation relation,
                                 View* toItem, LayoutAttribute toAttribute, double multiplier,
                                 double constant);
    // The constraints one visual format describes ("H:|-8-[a(40)]-[b]-|"); the edge bars
    // stand for the superview of the view next to them. A format this parser does not take
    // logs one console line and gives no constraint.
    static QList<LayoutConstraint> constraintsWithVisualFormat(const QString& format,
                                                               unsigned options,
                                                               const QMap<QString, View*>& views);

    bool operator==(const LayoutConstraint& other) const;
};

}  // namespace ui

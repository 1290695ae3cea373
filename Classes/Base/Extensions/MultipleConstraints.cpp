/*
 * Ties a subview to its container with layout constraints. Each shortcut lists its pins, and pin()
 * turns them into equalities on the container. Sizes and positions to keep are read from the
 * subview's frame at the call, so the frame must be set before it, and later frame changes are not
 * followed. Constraints are only added, never taken away, so a second shortcut on the same subview
 * adds to the first. The visual formats bypass pin() and do not switch the autoresizing mask off
 * themselves.
 */
#include "MultipleConstraints.h"

#include "UI/Layout/LayoutConstraint.h"
#include "UI/Lists/TableViewCell.h"
#include "UI/Views/View.h"

namespace {

using ui::LayoutAttribute;

// One row: subview attribute = multiplier x container's same attribute + constant.
struct Pin {
    LayoutAttribute attribute;
    double multiplier;
    double constant;
};

// With either view null nothing is changed. The callers build their pins before this test runs,
// which is why the helpers below accept a null subview too.
void pin(ui::View* view, ui::View* subview, std::initializer_list<Pin> pins) {
    if (!view || !subview) {
        return;
    }
    // Were the mask still translated into constraints, those could clash with the ones added here.
    subview->setTranslatesAutoresizingMaskIntoConstraints(false);
    QList<ui::LayoutConstraint> list;
    for (const Pin& p : pins) {
        list.append(ui::LayoutConstraint::make(subview, p.attribute, ui::LayoutRelation::Equal,
                                               view, p.attribute, p.multiplier, p.constant));
    }
    view->addConstraints(list);
}

// The multiplier 0 takes the container's width out of the equation: for a subview 120 wide, 0 x
// 320 + 120 = 120, whatever the container does.
Pin fixedWidth(const ui::View* subview) {
    return {LayoutAttribute::Width, 0, subview ? subview->frame().width() : 0};
}

Pin fixedHeight(const ui::View* subview) {
    return {LayoutAttribute::Height, 0, subview ? subview->frame().height() : 0};
}

// A frame is given in the superview's coordinates, so its y serves as the distance from the
// container's top only when the container is the direct superview.
Pin currentTop(const ui::View* subview) {
    return {LayoutAttribute::Top, 1, subview ? subview->frame().y() : 0};
}

Pin currentLeft(const ui::View* subview) {
    return {LayoutAttribute::Left, 1, subview ? subview->frame().x() : 0};
}

constexpr Pin kCenterX{LayoutAttribute::CenterX, 1, 0};
constexpr Pin kCenterY{LayoutAttribute::CenterY, 1, 0};

}  // namespace

void MultipleConstraints::addConstraintsWithVisualFormats(ui::View* view,
                                                          const QStringList& formats,
                                                          const QMap<QString, ui::View*>& views,
                                                          unsigned options) {
    if (!view) {
        return;
    }
    for (const QString& format : formats) {
        view->addConstraints(
            ui::LayoutConstraint::constraintsWithVisualFormat(format, options, views));
    }
}

void MultipleConstraints::horizontallyCenterSubview(ui::View* view, ui::View* subview) {
    pin(view, subview, {kCenterX});
}

void MultipleConstraints::verticallyCenterSubview(ui::View* view, ui::View* subview) {
    pin(view, subview, {kCenterY});
}

void MultipleConstraints::centerSubView(ui::View* view, ui::View* subview) {
    pin(view, subview, {kCenterX, kCenterY});
}

void MultipleConstraints::resetSubViewWidthEqualToSuperView(ui::View* view, ui::View* subview) {
    // The test is on the container's own superview, not on the container. A container 320 wide
    // gives the subview 340 inside a cell and 320 elsewhere; without a superview the cast gives
    // null and nothing is added.
    const bool inCell = view && qobject_cast<ui::TableViewCell*>(view->superview());
    pin(view, subview,
        {{LayoutAttribute::Width, 1, inCell ? 20.0 : 0.0},
         fixedHeight(subview),
         currentTop(subview),
         currentLeft(subview)});
}

void MultipleConstraints::resetSubViewSizeEqualToSuperView(ui::View* view, ui::View* subview) {
    // Width and height go on following the container, while top and left are constants taken now.
    pin(view, subview,
        {{LayoutAttribute::Width, 1, 0},
         {LayoutAttribute::Height, 1, 0},
         currentTop(subview),
         currentLeft(subview)});
}

void MultipleConstraints::alignLeftSubview(ui::View* view, ui::View* subview, double leftPadding,
                                           double bottomPadding) {
    // Vertical positions grow downwards, so the bottom margin is negated: 10 in a container 200
    // high puts the subview's bottom at 190.
    pin(view, subview,
        {fixedWidth(subview),
         fixedHeight(subview),
         {LayoutAttribute::Bottom, 1, -bottomPadding},
         {LayoutAttribute::Left, 1, leftPadding}});
}

void MultipleConstraints::alignRightSubview(ui::View* view, ui::View* subview, double rightPadding,
                                            BottomPadding bottomPadding) {
    // The right margin is negated like the bottom one: 15 in a container 320 wide puts the right
    // edge at 305. The last argument must name its type, since a bare {5} would fit both
    // overloads.
    pin(view, subview,
        {fixedWidth(subview),
         fixedHeight(subview),
         {LayoutAttribute::Bottom, 1, -bottomPadding.value},
         {LayoutAttribute::Right, 1, -rightPadding}});
}

void MultipleConstraints::alignRightSubview(ui::View* view, ui::View* subview, double rightPadding,
                                            TopPadding topPadding) {
    // The top margin keeps its sign, because it already points into the container.
    pin(view, subview,
        {fixedWidth(subview),
         fixedHeight(subview),
         {LayoutAttribute::Top, 1, topPadding.value},
         {LayoutAttribute::Right, 1, -rightPadding}});
}

void MultipleConstraints::alignCenterSubview(ui::View* view, ui::View* subview,
                                             BottomPadding padding) {
    // The centre together with the fixed width settles the horizontal position, so no left or
    // right pin is needed.
    pin(view, subview,
        {fixedWidth(subview),
         fixedHeight(subview),
         {LayoutAttribute::Bottom, 1, -padding.value},
         kCenterX});
}

void MultipleConstraints::alignCenterSubview(ui::View* view, ui::View* subview,
                                             TopPadding padding) {
    pin(view, subview,
        {fixedWidth(subview),
         fixedHeight(subview),
         {LayoutAttribute::Top, 1, padding.value},
         kCenterX});
}

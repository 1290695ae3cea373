/*
 * Checks how linear relations between the edges, centres and sizes of views become frames. Helper
 * functions build the relations, a small scene supplies a container with two subviews, and tables
 * of cases pair relations with the frames they must give. The constraints go to the container, and
 * the frames are read straight after adding them or resizing it, with no layout call between.
 * Captured console output shows whether a constraint or a format string was turned down.
 */
#include "Console/Console.h"
#include "QtPrinters.h"
#include "UI/Layout/LayoutConstraint.h"
#include "UI/Views/View.h"

#include <gtest/gtest.h>
#include <functional>
#include <memory>

namespace {

using ui::LayoutAttribute;
using ui::LayoutConstraint;
using ui::View;
using A = LayoutAttribute;

// Reads as item.attribute = multiplier * to.toAttribute + constant, so Bottom to Bottom with 1 and
// -10 in a container 64 high puts the item's bottom at 54.
LayoutConstraint eq(View* item, A attribute, View* to, A toAttribute, double multiplier,
                    double constant) {
    return LayoutConstraint::make(item, attribute, ui::LayoutRelation::Equal, to, toAttribute,
                                  multiplier, constant);
}

// There is no second view, so the constant alone is the value: Left with 20 puts the left edge at
// 20 in the container.
LayoutConstraint fixed(View* item, A attribute, double constant) {
    return LayoutConstraint::make(item, attribute, ui::LayoutRelation::Equal, nullptr,
                                  A::NotAnAttribute, 1, constant);
}

// A container with two subviews "a" and "b"; a is placed by constraints, b keeps its own
// frame unless a case hands it over too.
struct Scene {
    std::unique_ptr<View> container;
    // Plain pointers to the views added to the container below; use them only while the Scene
    // lives.
    View* a;
    View* b;

    Scene(QSizeF size, QRectF aFrame, QRectF bFrame, bool bPlaced)
        : container(std::make_unique<View>(QRectF(QPointF(0, 0), size))),
          a(new View(aFrame)),
          b(new View(bFrame)) {
        container->addSubview(a);
        container->addSubview(b);
        a->setTranslatesAutoresizingMaskIntoConstraints(false);
        // The flag is inverted because a view whose mask is translated keeps its own frame;
        // constraints place it only with translation off.
        b->setTranslatesAutoresizingMaskIntoConstraints(!bPlaced);
    }
};

TEST(ConstraintLayoutTest, PlacesSubviewsAndFollowsTheContainer) {
    using Make = std::function<QList<LayoutConstraint>(View * c, View * a, View * b)>;
    struct Case {
        const char* name;
        QSizeF container;
        QRectF a, b;
        bool bPlaced;
        // A function rather than a ready list, since the views it refers to are created anew for
        // each case.
        Make constraints;
        QSizeF resizeTo;  // empty: no resize
        QRectF wantA, wantB;
        // One line is expected for each constraint left out.
        int conflictLines;
    };
    // Whatever no constraint holds stays as it is here, which is why a top of 6 and a height of 20
    // recur in the wanted frames.
    const QRectF small(5, 6, 40, 20);
    const Case cases[] = {
        {"centre keeps the size",
         {300, 200},
         small,
         {},
         false,
         [](View* c, View* a, View*) {
             // The container's centre is (150, 100); taking off half of 40 by 20 gives the origin
             // (130, 90).
             return QList{eq(a, A::CenterX, c, A::CenterX, 1, 0),
                          eq(a, A::CenterY, c, A::CenterY, 1, 0)};
         },
         {},
         {130, 90, 40, 20},
         {},
         0},
        {"fixed size, centred, 10 above the bottom",
         {375, 64},
         {0, 0, 86, 28},
         {},
         false,
         [](View* c, View* a, View*) {
             // Multiplier 0 cancels the container's size and leaves the constants 86 and 28. The
             // bottom is 64 - 10 = 54, so the top is 26; the left is (375 - 86) / 2 = 144.5.
             return QList{
                 eq(a, A::Width, c, A::Width, 0, 86), eq(a, A::Height, c, A::Height, 0, 28),
                 eq(a, A::Bottom, c, A::Bottom, 1, -10), eq(a, A::CenterX, c, A::CenterX, 1, 0)};
         },
         {},
         {144.5, 26, 86, 28},
         {},
         0},
        {"full width plus 20, current top and left",
         {300, 44},
         {0, 43.5, 10, 0.5},
         {},
         false,
         [](View* c, View* a, View*) {
             // The width is 1 * 300 + 20 = 320, so the view may reach past the container's right
             // edge.
             return QList{eq(a, A::Width, c, A::Width, 1, 20),
                          eq(a, A::Height, c, A::Height, 0, 0.5), eq(a, A::Top, c, A::Top, 1, 43.5),
                          eq(a, A::Left, c, A::Left, 1, 0)};
         },
         {},
         {0, 43.5, 320, 0.5},
         {},
         0},
        {"a resized container places again",
         {100, 100},
         small,
         {},
         false,
         [](View* c, View* a, View*) {
             // At 100 by 100 this gives {0, 40, 100, 20}. The wanted frame holds only after the
             // resize to 250 by 80: right edge 250, width 250, centre 40.
             return QList{eq(a, A::Width, c, A::Width, 1, 0), eq(a, A::Right, c, A::Right, 1, 0),
                          eq(a, A::CenterY, c, A::CenterY, 1, 0)};
         },
         {250, 80},
         {0, 30, 250, 20},
         {},
         0},
        {"half the width by multiplier, solved backwards from the trailing edge",
         {200, 100},
         small,
         {},
         false,
         [](View* c, View* a, View*) {
             // The container is the first item here, so the relation has to be turned round: 200 =
             // a.Right + 10 gives 190, and less the width of 0.5 * 200 = 100 the left is 90.
             return QList{eq(c, A::Right, a, A::Right, 1, 10),
                          eq(a, A::Width, c, A::Width, 0.5, 0)};
         },
         {},
         {90, 6, 100, 20},
         {},
         0},
        {"a chain through a sibling that keeps its frame",
         {200, 100},
         small,
         {10, 10, 30, 30},
         false,
         [](View*, View* a, View* b) {
             // The frame of b ends at (40, 40), so a starts at 40 + 5 = 45 across and 40 down.
             return QList{eq(a, A::Left, b, A::Right, 1, 5), eq(a, A::Top, b, A::Bottom, 1, 0)};
         },
         {},
         {45, 40, 40, 20},
         {10, 10, 30, 30},
         0},
        {"a chain of two placed views",
         {200, 100},
         small,
         {0, 0, 30, 10},
         true,
         [](View* c, View* a, View* b) {
             // The position of b depends on a, which spans 10 to 50, so b starts at 58. Its right
             // edge is 190, and with both edges held its own width of 30 gives way to 132.
             return QList{eq(a, A::Left, c, A::Left, 1, 10), eq(b, A::Left, a, A::Right, 1, 8),
                          eq(b, A::Right, c, A::Right, 1, -10)};
         },
         {},
         {10, 6, 40, 20},
         {58, 0, 132, 10},
         0},
        {"the later of two disagreeing widths is left out",
         {200, 100},
         small,
         {},
         false,
         [](View*, View* a, View*) {
             // The first width holds. The resize lays the views out again, yet one line in all is
             // wanted, so the conflict must not be told on each pass.
             return QList{fixed(a, A::Width, 50), fixed(a, A::Width, 80)};
         },
         {300, 100},
         {5, 6, 50, 20},
         {},
         1},
        {"a constraint moving a view that keeps its frame is left out",
         {200, 100},
         small,
         {10, 10, 30, 30},
         false,
         [](View* c, View*, View* b) { return QList{eq(b, A::Left, c, A::Left, 1, 0)}; },
         {},
         small,
         {10, 10, 30, 30},
         1},
        {"edges, size and centre that disagree are caught across the view",
         {200, 100},
         small,
         {},
         false,
         [](View* c, View* a, View*) {
             // Left 0 and right 200 already imply a width of 200 and a centre of 100. The width
             // agrees and the centre of 20 does not, so one line is wanted although no other
             // constraint names CenterX.
             return QList{eq(a, A::Left, c, A::Left, 1, 0), eq(a, A::Right, c, A::Right, 1, 0),
                          fixed(a, A::CenterX, 20), fixed(a, A::Width, 200)};
         },
         {},
         {0, 6, 200, 20},
         {},
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        console::Capture log;
        Scene s(c.container, c.a, c.b, c.bPlaced);
        s.container->addConstraints(c.constraints(s.container.get(), s.a, s.b));
        if (!c.resizeTo.isEmpty()) {
            s.container->setFrame(QRectF(QPointF(0, 0), c.resizeTo));
        }
        EXPECT_EQ(s.a->frame(), c.wantA);
        // A default QRectF is null, so cases that leave wantB empty say nothing about b.
        if (!c.wantB.isNull()) {
            EXPECT_EQ(s.b->frame(), c.wantB);
        }
        EXPECT_EQ(log.lines().size(), c.conflictLines) << log.lines().join('\n').toStdString();
    }
}

TEST(ConstraintLayoutTest, PlacedViewIgnoresItsAutoresizingMask) {
    View container(QRectF(0, 0, 100, 50));
    auto* a = new View(QRectF(0, 0, 100, 10));
    // If the mask still applied, a container growing by 200 across and 30 down would stretch a and
    // push it lower; the wanted frame keeps width 100 and top 0.
    a->setAutoresizingMask(ui::FlexibleWidth | ui::FlexibleTopMargin);
    container.addSubview(a);
    a->setTranslatesAutoresizingMaskIntoConstraints(false);
    container.addConstraint(fixed(a, A::Left, 20));
    container.setFrame(QRectF(0, 0, 300, 80));
    EXPECT_EQ(a->frame(), QRectF(20, 0, 100, 10));
}

TEST(ConstraintLayoutTest, ViewThatWentTakesNoPart) {
    View container(QRectF(0, 0, 100, 50));
    auto* a = new View(QRectF(0, 0, 10, 10));
    auto* b = new View(QRectF(0, 0, 10, 10));
    container.addSubview(a);
    container.addSubview(b);
    b->setTranslatesAutoresizingMaskIntoConstraints(false);
    container.addConstraint(eq(b, A::Left, a, A::Right, 1, 5));
    // While a lives, b is put at 10 + 5 = 15. After this the resize must not read a, and b stays
    // where it was last put.
    delete a;
    container.setFrame(QRectF(0, 0, 200, 50));
    EXPECT_EQ(b->frame(), QRectF(15, 0, 10, 10));
    // The constraint remains in the container's list even though one of its views has gone.
    EXPECT_EQ(container.constraints().size(), 1);
}

// A bare hyphen stands for 8 points, at the container's edge as well as between views. In
// "H:[b(20)]-8-[a]-|" a ends at 200 - 8 = 192 and starts at 152, so b ends at 144 and starts at
// 124.
TEST(ConstraintLayoutTest, VisualFormatsPlaceChains) {
    struct Case {
        // Without an H: or V: prefix the format runs horizontally.
        const char* format;
        // Alignment works across the chain: a spans 20 to 40 from top to bottom, so b, 10 high,
        // starts at 25 by centre and at 30 by bottom.
        unsigned options;
        QRectF wantA, wantB;
    };
    // In a 200 by 100 container; a starts at (5, 6, 40, 20), b at (0, 50, 30, 10); a's top is
    // held at 20 beforehand, so an alignment has one answer.
    const Case cases[] = {
        {"H:|-10-[a(40)]-[b]-10-|", ui::FormatAlignNone, {10, 20, 40, 20}, {58, 50, 132, 10}},
        {"|[a][b]|", ui::FormatAlignNone, {0, 20, 40, 20}, {40, 50, 160, 10}},
        {"V:[a(==30)]-2-[b]", ui::FormatAlignNone, {5, 20, 40, 30}, {0, 52, 30, 10}},
        {"H:[b(20)]-8-[a]-|", ui::AlignAllTop, {152, 20, 40, 20}, {124, 20, 20, 10}},
        {"H:[b]-[a]|", ui::AlignAllCenterY, {160, 20, 40, 20}, {122, 25, 30, 10}},
        {"H:[b]-[a]|", ui::AlignAllBottom, {160, 20, 40, 20}, {122, 30, 30, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        console::Capture log;
        Scene s({200, 100}, {5, 6, 40, 20}, {0, 50, 30, 10}, true);
        const QMap<QString, View*> views{{"a", s.a}, {"b", s.b}};
        s.container->addConstraints(
            LayoutConstraint::constraintsWithVisualFormat("V:|-(==20)-[a]", 0, views));
        // These join the constraint added before; they do not replace it, so the top of a stays at
        // 20.
        s.container->addConstraints(
            LayoutConstraint::constraintsWithVisualFormat(c.format, c.options, views));
        EXPECT_EQ(s.a->frame(), c.wantA);
        EXPECT_EQ(s.b->frame(), c.wantB);
        EXPECT_TRUE(log.lines().isEmpty()) << log.lines().join('\n').toStdString();
    }
}

TEST(ConstraintLayoutTest, VisualFormatsItCannotReadGiveNothingAndOneLine) {
    struct Case {
        const char* format;
        unsigned options;
    };
    // The causes are inequalities, an unknown name, a gap with no view, a gap leading nowhere, an
    // edge bar in mid-chain, a priority, an alignment along the chain's own axis, a missing
    // bracket and a view without a container.
    const Case cases[] = {
        {"H:[a(>=40)]", 0},   {"H:|-(<=8)-[a]", 0},
        {"H:[nope]", 0},      {"H:|-8-|", 0},
        {"H:[a]-8-", 0},      {"H:[a]|[b]", 0},
        {"H:[a(40@750)]", 0}, {"H:[a]-[b]", ui::AlignAllLeft},
        {"H:[a", 0},          {"H:|-[loose]", 0},
    };
    // Its name can be looked up, but it has no superview, so "|" has nothing to refer to.
    View loose(QRectF(0, 0, 10, 10));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        console::Capture log;
        Scene s({200, 100}, {5, 6, 40, 20}, {0, 50, 30, 10}, true);
        const auto list = LayoutConstraint::constraintsWithVisualFormat(
            c.format, c.options, {{"a", s.a}, {"b", s.b}, {"loose", &loose}});
        // Nothing half-read may come back, not even the parts that stood before the unreadable
        // one.
        EXPECT_TRUE(list.isEmpty());
        EXPECT_EQ(log.lines().size(), 1);
    }
}

}  // namespace

#include "Base/Extensions/MultipleConstraints.h"
#include "Console/Console.h"
#include "QtPrinters.h"
#include "UI/Lists/TableViewCell.h"
#include "UI/Views/View.h"

#include <gtest/gtest.h>
#include <functional>
#include <memory>

namespace {

using MC = MultipleConstraints;

// The subview starts at (10, 20, 40, 30) in a 200 by 100 container with a mask that would
// stretch it; the frame is read after the container grows to 300 by 150, so each shortcut
// shows that its constraints, not the mask, keep placing the subview.
TEST(MultipleConstraintsTest, ShortcutsKeepTheSubviewPlacedAsTheContainerChanges) {
    struct Case {
        const char* name;
        std::function<void(ui::View*, ui::View*)> apply;
        QRectF frame;
    };
    const Case cases[] = {
        {"horizontallyCenterSubview", MC::horizontallyCenterSubview, {130, 20, 40, 30}},
        {"verticallyCenterSubview", MC::verticallyCenterSubview, {10, 60, 40, 30}},
        {"centerSubView", MC::centerSubView, {130, 60, 40, 30}},
        {"resetSubViewWidthEqualToSuperView",
         MC::resetSubViewWidthEqualToSuperView,
         {10, 20, 300, 30}},
        {"resetSubViewSizeEqualToSuperView",
         MC::resetSubViewSizeEqualToSuperView,
         {10, 20, 300, 150}},
        {"alignLeftSubview",
         [](ui::View* v, ui::View* s) { MC::alignLeftSubview(v, s, 5, 7); },
         {5, 113, 40, 30}},
        {"alignRightSubview with bottom padding",
         [](ui::View* v, ui::View* s) { MC::alignRightSubview(v, s, 5, BottomPadding{7}); },
         {255, 113, 40, 30}},
        {"alignRightSubview with top padding",
         [](ui::View* v, ui::View* s) { MC::alignRightSubview(v, s, 5, TopPadding{7}); },
         {255, 7, 40, 30}},
        {"alignCenterSubview with bottom padding",
         [](ui::View* v, ui::View* s) { MC::alignCenterSubview(v, s, BottomPadding{7}); },
         {130, 113, 40, 30}},
        {"alignCenterSubview with top padding",
         [](ui::View* v, ui::View* s) { MC::alignCenterSubview(v, s, TopPadding{7}); },
         {130, 7, 40, 30}},
        {"visual formats, one unreadable among them",
         [](ui::View* v, ui::View* s) {
             // The formats leave the mask as it is; the caller hands the view over.
             s->setTranslatesAutoresizingMaskIntoConstraints(false);
             MC::addConstraintsWithVisualFormats(v, {"H:|-4-[s]", "V:[s(>=9)]", "V:[s]-6-|"},
                                                 {{"s", s}}, ui::FormatAlignNone);
         },
         {4, 114, 40, 30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        console::Capture log;
        ui::View container(QRectF(0, 0, 200, 100));
        auto* sub = new ui::View(QRectF(10, 20, 40, 30));
        sub->setAutoresizingMask(ui::FlexibleWidth | ui::FlexibleHeight);
        container.addSubview(sub);
        c.apply(&container, sub);
        container.setFrame(QRectF(0, 0, 300, 150));
        EXPECT_EQ(sub->frame(), c.frame);
        EXPECT_FALSE(sub->translatesAutoresizingMaskIntoConstraints());
        EXPECT_LE(log.lines().size(), 1);
    }
}

// Inside a table-view cell the full-width line is 20 wider than the content view; anywhere
// else it is as wide as its container.
TEST(MultipleConstraintsTest, FullWidthInACellsContentViewIsTwentyWider) {
    ui::TableViewCell cell;
    cell.setFrame(QRectF(0, 0, 320, 44));
    ui::View* content = cell.contentView();
    auto* line = new ui::View(QRectF(15, 43.5, 10, 0.5));
    content->addSubview(line);
    MC::resetSubViewWidthEqualToSuperView(content, line);
    EXPECT_EQ(line->frame(), QRectF(15, 43.5, content->frame().width() + 20, 0.5));

    ui::View outside(QRectF(0, 0, 320, 44));
    auto* plain = new ui::View(QRectF(15, 43.5, 10, 0.5));
    outside.addSubview(plain);
    MC::resetSubViewWidthEqualToSuperView(&outside, plain);
    EXPECT_EQ(plain->frame(), QRectF(15, 43.5, 320, 0.5));
}

}  // namespace

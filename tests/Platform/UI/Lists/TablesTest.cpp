/*
 * Drives tables, picker wheels and an alert through simulated touches and a clock that moves only
 * when a test advances it. The fixture puts a table in a window; small data source and delegate
 * classes feed the views and record what they are told. A test typically fills the model, attaches
 * it, sends a drag or tap, advances the clock past the animation and then reads rows, offsets or
 * the recorded calls. The picker title tests render to an image instead and measure the dark
 * pixels.
 */
#include "Clock/ManualClock.h"
#include "Fonts/Fonts.h"
#include "TestSupport.h"
#include "UI/Controls/Button.h"
#include "UI/Lists/PickerView.h"
#include "UI/Lists/SectionIndexView.h"
#include "UI/Lists/TableView.h"
#include "UI/Overlays/AlertView.h"
#include "UI/Text/Label.h"
#include "UI/Views/Animator.h"
#include "UI/Views/Window.h"
#include "UiSupport.h"

#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <optional>

namespace {

// Sections of numbered rows; deleting through the swipe button removes the row.
class Rows : public QObject, public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    // The model the table reads. Tests and the delete handler change it first and tell the table
    // afterwards.
    QList<QStringList> sections;
    // Counts cells created, not cells handed out, so it stands still while reuse works.
    int made = 0;
    QList<ui::IndexPath> selected;

    int numberOfSectionsInTableView(ui::TableView*) override { return int(sections.size()); }
    int numberOfRowsInSection(ui::TableView*, int s) override { return int(sections[s].size()); }
    // Takes a spare cell before making one; the identifier must be the same in both calls or no
    // cell would ever be found for reuse.
    ui::TableViewCell* cellForRowAtIndexPath(ui::TableView* t, const ui::IndexPath& p) override {
        ui::TableViewCell* cell = t->dequeueReusableCellWithIdentifier("row");
        if (!cell) {
            cell = new ui::TableViewCell(ui::TableViewCellStyle::Default, "row");
            ++made;
        }
        // Set on reused cells too, since they still carry the text of the row they showed before.
        cell->textLabel()->setText(sections[p.section][p.row]);
        return cell;
    }
    QString titleForHeaderInSection(ui::TableView*, int s) override {
        return QString(QChar('A' + s));
    }
    bool canEditRowAtIndexPath(ui::TableView*, const ui::IndexPath&) override { return true; }
    void commitEditingStyle(ui::TableView* t, ui::CellEditingStyle,
                            const ui::IndexPath& p) override {
        // The model has to shrink before the table hears of it, because the table checks an update
        // against the row count of its data source.
        sections[p.section].removeAt(p.row);
        t->deleteRowsAtIndexPaths({p});
    }
    // Gives the same letters as the section headers, A for section 0. Even a table of one section
    // therefore has an index column, which the taps near the right edge must avoid.
    QStringList sectionIndexTitlesForTableView(ui::TableView*) override {
        QStringList titles;
        for (int s = 0; s < sections.size(); ++s) {
            titles << QString(QChar('A' + s));
        }
        return titles;
    }
    void didSelectRowAtIndexPath(ui::TableView*, const ui::IndexPath& p) override { selected << p; }
};

// Numbers from 0, so prefix "r" and count 3 give r0, r1, r2 and each text names its original row.
QStringList numbered(const QString& prefix, int count) {
    QStringList rows;
    for (int i = 0; i < count; ++i) {
        rows << prefix + QString::number(i);
    }
    return rows;
}

class TablesTest : public ::testing::Test {
protected:
    // Declared first, so manual time is in force before the window is built and until after the
    // other members are gone.
    clk::ManualClockScope clock;
    std::unique_ptr<ui::Window> window = std::make_unique<ui::Window>();
    Rows rows;
    ui::TableView* table = nullptr;

    // Leaves the table without a data source; each test that uses it fills rows first and then
    // attaches them.
    void SetUp() override {
        window->makeKeyAndVisible();
        table = new ui::TableView(QRectF(0, 0, 375, 440));
        window->addSubview(table);
    }
    void TearDown() override {
        // Lets animations still under way run out, so that the count below finds only ones that
        // never end.
        clock->advance(1000);
        // Done by hand while rows still lives: left to the members' reverse order of destruction,
        // rows would go before the window whose table refers to it.
        window.reset();
        krtest::flushDeletes();
        EXPECT_EQ(ui::Animator::runningCount(), 0);
    }
    // The table gives no cell for a row out of view; the placeholder then makes a failed
    // comparison readable.
    QString textAt(const ui::IndexPath& p) const {
        ui::TableViewCell* cell = table->cellForRowAtIndexPath(p);
        return cell ? cell->textLabel()->text() : QString("<off screen>");
    }
};

TEST_F(TablesTest, LongListReusesAScreenfulOfCellsWhileScrolling) {
    rows.sections = {numbered("r", 1000)};
    table->setDelegate(&rows);
    table->setDataSource(&rows);
    // 440 points: header 22 + rows of 44 -> rows 0 to 9 on screen.
    EXPECT_EQ(table->contentSize().height(), 22 + 1000 * 44);
    EXPECT_EQ(table->indexPathsForVisibleRows().size(), 10);
    const int firstScreen = rows.made;
    // Steps of 97 are no multiple of the row height of 44, so the rows are cut at ever different
    // places, and each step brings in two or three new ones.
    for (qreal y = 0; y < 1000 * 44; y += 97) {
        table->setContentOffset(QPointF(0, qMin(y, table->maximumOffset().y())));
    }
    // 440 points hold ten whole rows, or eleven when the first and last are both cut, so scrolling
    // may need one cell more than the first screen did.
    EXPECT_LE(rows.made, firstScreen + 1);
    EXPECT_LE(table->cellCount(), 12);
    table->setContentOffset(QPointF(0, table->maximumOffset().y()));
    EXPECT_EQ(textAt({0, 999}), "r999");
    // The last row must end exactly where the content does, at 44022.
    EXPECT_EQ(table->cellForRowAtIndexPath({0, 999})->frame().bottom(), 22 + 1000 * 44);

    // A reload of a shorter list brings the view back within the content.
    rows.sections = {numbered("s", 3)};
    table->reloadData();
    // Three rows make 22 + 3 * 44 = 154 points, less than the view's 440, so no offset but 0 is
    // left.
    EXPECT_EQ(table->contentOffset().y(), 0);
    EXPECT_EQ(table->indexPathsForVisibleRows(), (QList<ui::IndexPath>{{0, 0}, {0, 1}, {0, 2}}));
    EXPECT_EQ(textAt({0, 2}), "s2");
}

TEST_F(TablesTest, InsertedAndDeletedRowsMoveTheRestAndFade) {
    rows.sections = {numbered("r", 5)};
    table->setDataSource(&rows);
    struct Case {
        const char* name;
        bool inserting;
        QList<ui::IndexPath> paths;
        QStringList after;
    };
    // Inserted paths count in the list as it will be, deleted paths in the list as it was. The
    // second case starts from the first one's result: positions 1 and 4 of n0, r0, r1, n3, r2, r3,
    // r4 are r0 and r2.
    const Case cases[] = {
        {"insert two", true, {{0, 0}, {0, 3}}, {"n0", "r0", "r1", "n3", "r2", "r3", "r4"}},
        {"delete two", false, {{0, 1}, {0, 4}}, {"n0", "r1", "n3", "r3", "r4"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList& list = rows.sections[0];
        // Nothing sorts this copy: the cases must list their paths in ascending order, as both
        // loops below rely on it.
        QList<ui::IndexPath> sorted = c.paths;
        if (c.inserting) {
            // Going upwards, each row lands at its final position, because later inserts fall
            // behind it.
            for (const auto& p : sorted) {
                list.insert(p.row, "n" + QString::number(p.row));
            }
            table->insertRowsAtIndexPaths(c.paths);
            EXPECT_EQ(table->cellForRowAtIndexPath(c.paths[0])->alpha(), 1);  // model at once
        } else {
            // Going from the back keeps the earlier positions valid. With 1 removed first,
            // position 4 would mean r3 instead of r2.
            for (auto it = sorted.rbegin(); it != sorted.rend(); ++it) {
                list.removeAt(it->row);
            }
            table->deleteRowsAtIndexPaths(c.paths);
        }
        // Time for the rows to finish moving, so that frames can be compared with their resting
        // places.
        clock->advance(300);
        QStringList shown;
        for (const ui::IndexPath& p : table->indexPathsForVisibleRows()) {
            shown << textAt(p);
            EXPECT_EQ(table->cellForRowAtIndexPath(p)->frame(), table->rectForRowAtIndexPath(p));
        }
        EXPECT_EQ(shown, c.after);
    }
    // An update the data source does not hold reloads instead of showing stale rows.
    table->insertRowsAtIndexPaths({{0, 0}});
    // The table was told of a sixth row while the model still holds five, so five must show.
    EXPECT_EQ(table->indexPathsForVisibleRows().size(), rows.sections[0].size());
}

TEST_F(TablesTest, SwipeOpensTheDeleteButtonAndTapRemovesTheRow) {
    rows.sections = {numbered("r", 4)};
    table->setDataSource(&rows);
    table->setDelegate(&rows);
    // Header 22, row 0 with 44 and half of row 1 make 88, the middle of row 1.
    const qreal rowY = 22 + 44 + 22;  // row 1
    // A vertical drag scrolls; a sideways drag opens the row.
    krtest::drag(window.get(), QPointF(300, rowY), QPointF(120, rowY));
    clock->advance(300);
    EXPECT_EQ(table->swipedIndexPath(), (ui::IndexPath{0, 1}));
    ui::TableViewCell* cell = table->cellForRowAtIndexPath({0, 1});
    // Negative because the row slides to the left, by just the width of the button it uncovers.
    EXPECT_EQ(cell->swipeOffset(), -cell->deleteButtonWidth());
    // A tap elsewhere closes it without selecting.
    krtest::tap(window.get(), QPointF(100, 22 + 10));
    clock->advance(300);
    // Minus one in both places stands for no open row. The tap at height 32 fell on row 0, so it
    // could have selected that row.
    EXPECT_EQ(table->swipedIndexPath(), (ui::IndexPath{-1, -1}));
    EXPECT_EQ(cell->swipeOffset(), 0);
    EXPECT_TRUE(rows.selected.isEmpty());

    krtest::drag(window.get(), QPointF(300, rowY), QPointF(120, rowY));
    clock->advance(300);
    EXPECT_EQ(table->swipedIndexPath(), (ui::IndexPath{0, 1}));
    krtest::tap(window.get(), QPointF(375 - 40, rowY));  // left of the index column
    clock->advance(300);
    // The tap on the button went through commitEditingStyle, which took r1 out of the model.
    EXPECT_EQ(rows.sections[0], (QStringList{"r0", "r2", "r3"}));
    EXPECT_EQ(textAt({0, 1}), "r2");
    EXPECT_TRUE(rows.selected.isEmpty());
    // A plain tap selects.
    krtest::tap(window.get(), QPointF(100, rowY));
    // The same height now shows r2, which moved up into row 1, so the path is {0, 1} again.
    EXPECT_EQ(rows.selected, (QList<ui::IndexPath>{{0, 1}}));
}

TEST_F(TablesTest, SectionIndexJumpsToItsSection) {
    rows.sections = {numbered("a", 8), numbered("b", 8), numbered("c", 8)};
    table->setDataSource(&rows);
    ui::SectionIndexView* index = table->sectionIndexView();
    ASSERT_NE(index, nullptr);
    EXPECT_EQ(index->titles(), (QStringList{"A", "B", "C"}));
    // Given in the table's content coordinates. They serve as window points here because the table
    // sits at the window's origin and has not scrolled yet.
    const QRectF column = index->frame();
    // Titles stand 14 points apart in the middle of the column.
    krtest::tap(window.get(), QPointF(column.center().x(), column.center().y() + 1));
    // Section 1 starts at 22 + 8 * 44 = 374. The content is 3 * 374 = 1122 high, so with 440 in
    // view it can be scrolled right to the top.
    EXPECT_EQ(table->contentOffset().y(), table->rectForSection(1).top());
    EXPECT_EQ(textAt({1, 0}), "b0");
    // The header of the section jumped to stands at the top edge of the view.
    EXPECT_EQ(table->headerViewForSection(1)->frame().top(), table->contentOffset().y());
    // The index rides along with the scroll.
    EXPECT_EQ(index->frame().top(), table->contentOffset().y());
}

class Wheels : public QObject, public ui::PickerViewDataSource, public ui::PickerViewDelegate {
public:
    // Each entry is component first, then row, the reverse of the callback's arguments.
    QList<QList<int>> picks;
    int numberOfComponentsInPickerView(ui::PickerView*) override { return 2; }
    int numberOfRowsInComponent(ui::PickerView*, int c) override { return c == 0 ? 10 : 3; }
    void didSelectRow(ui::PickerView*, int row, int c) override { picks << QList<int>{c, row}; }
};

TEST_F(TablesTest, PickerWheelsTurnAndReportTheirRows) {
    Wheels wheels;
    // The wheels' middle line lies at 400 + 216 / 2 = 508, where the drag below starts.
    auto* picker = new ui::PickerView(QRectF(0, 400, 375, 216));
    window->addSubview(picker);
    picker->setDataSource(&wheels);
    picker->setDelegate(&wheels);
    EXPECT_EQ(picker->numberOfComponents(), 2);
    // Wheel 1 has three rows, so 99 becomes 2, the last one.
    picker->selectRow(99, 1, false);  // clamped
    EXPECT_EQ(picker->selectedRowInComponent(1), 2);
    // A row chosen by code is not reported to the delegate; only turns by the finger are.
    EXPECT_TRUE(wheels.picks.isEmpty());
    // Dragging the left wheel up by three rows.
    krtest::drag(window.get(), QPointF(90, 508), QPointF(90, 508 - 3 * 36), 20, 40);
    // The drag covered 3 * 36 = 108 points, 36 for each row, and the wheel needs time to settle.
    clock->advance(300);
    EXPECT_EQ(picker->selectedRowInComponent(0), 3);
    EXPECT_EQ(picker->selectedRowInComponent(1), 2);
    EXPECT_EQ(wheels.picks, (QList<QList<int>>{{0, 3}}));
    // A wheel that does not exist answers -1.
    EXPECT_EQ(picker->selectedRowInComponent(5), -1);
}

// A flicked wheel glides on for a quarter of a second and tells its row when it comes to rest
// there, once; a glide cut short tells nothing of a row the wheel does not show.
TEST_F(TablesTest, AGlideTellsOnlyTheRowItComesToRestOn) {
    struct Case {
        const char* name;
        std::function<void(ui::PickerView*)> meanwhile;  // 100 ms into the glide
        int shown;
        QList<QList<int>> told;
    };
    // The second flick, two rows on from 3, must end at 5 without row 3 being told on the way.
    // Turning back to row 0 by code cancels the report altogether.
    const Case cases[] = {
        {"left alone", [](ui::PickerView*) {}, 3, {{0, 3}}},
        {"turned back from outside", [](ui::PickerView* p) { p->selectRow(0, 0, false); }, 0, {}},
        {"caught and flicked on by the finger",
         [&](ui::PickerView* p) { krtest::flickWheel(window.get(), p, 0, 2); },
         5,
         {{0, 5}}},
        {"reloaded with the row still there",
         [](ui::PickerView* p) { p->reloadAllComponents(); },
         3,
         {{0, 3}}},
        {"brought to rest at once", [](ui::PickerView* p) { p->finishGlides(); }, 3, {{0, 3}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Wheels wheels;
        auto* picker = new ui::PickerView(QRectF(0, 400, 375, 216));
        window->addSubview(picker);
        picker->setDataSource(&wheels);
        picker->setDelegate(&wheels);
        krtest::flickWheel(window.get(), picker, 0, 3);
        // Without a glide in progress the interruption below would have nothing to interrupt and
        // the case would prove nothing.
        ASSERT_TRUE(ui::Animator::runningCount() > 0) << "the wheel glides";
        clock->advance(100);
        c.meanwhile(picker);
        // Long enough even for a second glide begun at 100 ms, which takes 250 ms of its own.
        clock->advance(400);
        EXPECT_EQ(picker->selectedRowInComponent(0), c.shown);
        EXPECT_EQ(wheels.picks, c.told);
        // Goes before wheels does at the end of the pass, since the picker still refers to it.
        delete picker;
    }
}

// Three wheels sharing the picker's width, one title each; the face and colour are answered
// only when set.
class Titles : public QObject, public ui::PickerViewDataSource, public ui::PickerViewDelegate {
public:
    QStringList titles;
    std::optional<QFont> font;
    std::optional<QColor> colour;
    int numberOfComponentsInPickerView(ui::PickerView*) override { return 3; }
    int numberOfRowsInComponent(ui::PickerView*, int) override { return 1; }
    // QStringList::value gives an empty string for a missing index instead of failing.
    QString titleForRow(ui::PickerView*, int, int c) override { return titles.value(c); }
    // With nothing set, the base class answers, so the test can see the picker's own default face.
    QFont fontForRow(ui::PickerView* p, int row, int c) override {
        return font ? *font : ui::PickerViewDelegate::fontForRow(p, row, c);
    }
    QColor colorForRow(ui::PickerView* p, int row, int c) override {
        return colour ? *colour : ui::PickerViewDelegate::colorForRow(p, row, c);
    }
};

// Where a wheel's selected title left ink, in points, and the darkest colour it used.
struct Ink {
    QRectF box;
    QColor darkest = Qt::white;
};

// Looks at a strip 32 points high around middle, across one wheel. Points are multiplied by the
// image's pixel ratio to find pixels and divided by it again for the box, so results do not depend
// on the scale.
Ink inkInBand(const QImage& shot, const QRectF& wheel, qreal middle) {
    Ink ink;
    const qreal scale = shot.devicePixelRatio();
    // Holds the smallest channel sum met so far, despite its name. It starts at white's 765, so
    // the first pixel counted as ink replaces it.
    int lightest = 255 * 3;
    // Inside the band, clear of its rules and of the rows above and below.
    for (int y = int((middle - 16) * scale); y < int((middle + 16) * scale); ++y) {
        for (int x = int(wheel.left() * scale); x < int(wheel.right() * scale); ++x) {
            const QColor c = shot.pixelColor(x, y);
            const int sum = c.red() + c.green() + c.blue();
            // Pixels averaging above 200 per channel count as background. The test colours lie
            // well below: (51, 51, 51) sums to 153 and (0, 0, 200) to 200.
            if (sum > 3 * 200) {
                continue;
            }
            // Adds the pixel as a small square, half a point wide at scale 2, so that even a
            // single pixel gives a box that is not empty.
            ink.box |= QRectF(x / scale, y / scale, 1 / scale, 1 / scale);
            if (sum < lightest) {
                lightest = sum;
                ink.darkest = c;
            }
        }
    }
    return ink;
}

TEST_F(TablesTest, PickerTitlesTakeTheAnsweredFaceAndColourAndShrinkToTheirWheel) {
    const QString shortName = QStringLiteral("北京");
    // Fifteen full-width characters take about 15 * 15 = 225 points at size 15. To fit a wheel of
    // 117 they must shrink to under 8, hence the height limit of 8.5.
    const QString longName = QStringLiteral("积石山保安族东乡族撒拉族自治县");
    struct Case {
        const char* name;
        QString title;
        std::optional<QFont> font;
        std::optional<QColor> colour;
        QColor darkest;
        qreal minHeight;  // of the ink, in points
        qreal maxHeight;
    };
    const Case cases[] = {
        {"plain face when none is answered", shortName, {}, {}, QColor(0, 0, 0), 15, 21},
        {"answered face and colour", shortName, fonts::boldSystemFont(15), QColor(51, 51, 51),
         QColor(51, 51, 51), 10, 15.5},
        {"a larger answered face", shortName, fonts::boldSystemFont(28), QColor(0, 0, 200),
         QColor(0, 0, 200), 21, 28.5},
        {"a long name made smaller", longName, fonts::boldSystemFont(15), QColor(51, 51, 51),
         QColor(51, 51, 51), 3, 8.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Titles titles;
        titles.titles = {c.title, c.title, c.title};
        titles.font = c.font;
        titles.colour = c.colour;
        auto* picker = new ui::PickerView(QRectF(0, 0, 351, 216));
        window->addSubview(picker);
        picker->setDataSource(&titles);
        picker->setDelegate(&titles);
        const QImage shot = krtest::renderToPng(picker, krtest::tempDir() + "/wheels.png", 2);
        for (int w = 0; w < 3; ++w) {
            SCOPED_TRACE(w);
            const QRectF wheel = picker->rectForComponent(w);
            // Three wheels share 351 points, 117 each; the limits for the long name rest on this
            // width.
            ASSERT_NEAR(wheel.width(), 117, 0.5);
            // 108 is half the picker's height of 216, the middle of the selected row.
            const Ink ink = inkInBand(shot, wheel, 108);
            // Stops here when nothing was drawn, since the edges of an empty box would mean
            // nothing.
            ASSERT_FALSE(ink.box.isEmpty());
            // The whole title stands inside its wheel, clear of both edges.
            EXPECT_GT(ink.box.left(), wheel.left() + 1);
            EXPECT_LT(ink.box.right(), wheel.right() - 1);
            EXPECT_GE(ink.box.height(), c.minHeight);
            EXPECT_LE(ink.box.height(), c.maxHeight);
            // Allows a small deviation per channel, as smoothed glyph edges may keep thin strokes
            // from reaching the full colour.
            EXPECT_NEAR(ink.darkest.red(), c.darkest.red(), 8);
            EXPECT_NEAR(ink.darkest.green(), c.darkest.green(), 8);
            EXPECT_NEAR(ink.darkest.blue(), c.darkest.blue(), 8);
        }
        delete picker;
    }
}

// A wheel keeps the face it fitted a title with only while the title, face and width stay:
// answered anew without a reload, a title is fitted anew.
TEST_F(TablesTest, PickerTitlesAnsweredAnewAreFittedAnew) {
    Titles titles;
    // One picker serves all steps, so a fit kept from one step could wrongly show up in the next.
    auto* picker = new ui::PickerView(QRectF(0, 0, 351, 216));
    window->addSubview(picker);
    picker->setDataSource(&titles);
    picker->setDelegate(&titles);
    struct Step {
        const char* name;
        QString title;
        QFont font;
        qreal minHeight;  // of the ink, in points
        qreal maxHeight;
    };
    const QString longName = QStringLiteral("积石山保安族东乡族撒拉族自治县");
    // Each step changes only the title or only the face. A stale fit would show: the long name
    // would overflow in step two, and the short name would stay far below 21 points in the last.
    const Step steps[] = {
        {"a short name", QStringLiteral("北京"), fonts::boldSystemFont(15), 10, 15.5},
        {"a long name", longName, fonts::boldSystemFont(15), 3, 8.5},
        {"a long name in a larger face", longName, fonts::boldSystemFont(28), 3, 8.5},
        {"a short name in the larger face", QStringLiteral("北京"), fonts::boldSystemFont(28), 21,
         28.5},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        titles.titles = {step.title, step.title, step.title};
        titles.font = step.font;
        // Asks for a repaint only; no reload tells the wheels that the answers changed.
        picker->update();
        const QImage shot = krtest::renderToPng(picker, krtest::tempDir() + "/wheels.png", 2);
        const QRectF wheel = picker->rectForComponent(1);
        const Ink ink = inkInBand(shot, wheel, 108);
        ASSERT_FALSE(ink.box.isEmpty());
        EXPECT_GT(ink.box.left(), wheel.left() + 1);
        EXPECT_LT(ink.box.right(), wheel.right() - 1);
        EXPECT_GE(ink.box.height(), step.minHeight);
        EXPECT_LE(ink.box.height(), step.maxHeight);
    }
    delete picker;
}

class AlertWatcher : public QObject, public ui::AlertViewDelegate {
public:
    // Both callbacks write to one list, so the order of tap and dismissal can be read from it.
    QStringList log;
    void alertViewClickedButtonAtIndex(ui::AlertView* a, int i) override {
        // The tag shows that the callback was handed the right alert.
        log << QString("click %1 tag %2").arg(i).arg(a->tag());
    }
    void alertViewDidDismissWithButtonIndex(ui::AlertView*, int i) override {
        log << QString("gone %1").arg(i);
    }
};

TEST_F(TablesTest, AlertTellsOfTheTapAndAgainWhenGoneAndShowsAgain) {
    AlertWatcher watcher;
    // The cancel title becomes button 0 and the other titles follow, so the confirming button is
    // 1.
    ui::AlertView alert("提示", "确定退出？", &watcher, "取消", {"确定"});
    alert.setTag(7);
    EXPECT_EQ(alert.numberOfButtons(), 2);
    EXPECT_EQ(alert.cancelButtonIndex(), 0);
    // The second round shows the same alert object again, which must behave as it did the first
    // time.
    for (int round = 0; round < 2; ++round) {
        alert.show();
        clock->advance(200);
        ASSERT_TRUE(alert.isVisible());
        ui::Button* ok = alert.buttonAtIndex(1);
        // Converting to a null view gives window coordinates, which the simulated tap needs.
        const QPointF center = ok->convertPoint(ok->bounds().center(), nullptr);
        krtest::tap(window.get(), center);
        // The click is told at once, before the clock moves; the dismissal follows only after the
        // closing animation.
        EXPECT_EQ(watcher.log.last(), "click 1 tag 7");
        clock->advance(200);
        EXPECT_EQ(watcher.log.last(), "gone 1");
        // Carries out pending deletions, so that a view merely waiting to be deleted is not
        // counted below.
        krtest::flushDeletes();
        EXPECT_EQ(window->subviews().size(), 1);  // only the table
    }
}

}  // namespace

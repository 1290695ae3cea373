/*
 * Shows a scrolling list of sections and rows with cells for just the rows on screen. measure()
 * asks the data source and delegate for counts and heights and stores every position in sections_;
 * tile() then compares those positions with the scroll offset, recycles cells that left and
 * requests the ones that came in. Geometry queries, selection and scrolling read sections_ without
 * asking again, so it must be measured anew after a change in the data before tiling. Row
 * insertions and deletions renumber the visible cells first, then let tile() animate them to their
 * new places. Swiping a row sideways uncovers its delete button.
 */
#include "TableView.h"

#include "Console/Console.h"
#include "Fonts/Fonts.h"
#include "SectionIndexView.h"
#include "UI/Controls/Button.h"
#include "UI/Gestures/PanGestureRecognizer.h"
#include "UI/Gestures/TapGestureRecognizer.h"
#include "UI/Text/Label.h"

#include <QPointer>
#include <algorithm>

namespace ui {

namespace {

constexpr double kUpdateSeconds = 0.3;
constexpr double kSlideSeconds = 0.25;
constexpr qreal kGroupedGap = 10;
// Stands for no row in selected_, swiped_ and dragRow_. visible_ has no cell under it, so looking
// it up gives null.
const IndexPath kNoRow{-1, -1};

// A plain section header or footer showing the data source's title.
View* titleView(const QString& title, qreal width, qreal height, bool grouped) {
    auto* view = new View(QRectF(0, 0, width, height));
    view->setBackgroundColor(grouped ? QColor(Qt::transparent) : QColor(247, 247, 247));
    auto* label = new Label(QRectF(15, 0, width - 30, height));
    label->setFont(fonts::systemFont(grouped ? 13 : 14));
    label->setTextColor(grouped ? QColor(109, 109, 114) : QColor(51, 51, 51));
    label->setText(title);
    // placeSupplementary sets the frame again on each pass, and the label has to stretch with its
    // view.
    label->setAutoresizingMask(FlexibleWidth | FlexibleHeight);
    view->addSubview(label);
    return view;
}

// Off the table at once; deleted later, as it may be in the middle of its own event.
void discard(View* view) {
    view->deleteLater();
    view->setParent(nullptr);
}

}  // namespace

TableView::TableView(const QRectF& frame, TableViewStyle style)
    : ScrollView(frame), style_(style), swipe_(new PanGestureRecognizer) {
    setBackgroundColor(style == TableViewStyle::Grouped ? QColor(239, 239, 244) : Qt::white);
    setShowsHorizontalScrollIndicator(false);
    // Each scroll step brings in the rows that came on screen and moves the index along with the
    // view.
    connect(this, &ScrollView::didScroll, this, [this] {
        tile();
        placeIndex();
    });
    // Vertical drags scroll; sideways drags open a row's delete button.
    panGestureRecognizer()->setBeginCondition([this] {
        const QPointF t = panGestureRecognizer()->translationInView(this);
        // A tie goes to scrolling, and swipeMayBegin refuses ties, so a drag meets one of the two
        // conditions at most.
        return qAbs(t.y()) >= qAbs(t.x());
    });
    swipe_->setBeginCondition([this] { return swipeMayBegin(); });
    swipe_->setAction([this](GestureRecognizer*) { onSwipe(); });
    addGestureRecognizer(swipe_);
    tap_ = new TapGestureRecognizer([this](GestureRecognizer*) { onTap(); });
    addGestureRecognizer(tap_);
}

TableView::~TableView() = default;

void TableView::setDataSource(TableViewDataSource* dataSource) {
    dataSource_.reset(dataSource);
    reloadData();
}

void TableView::setDelegate(TableViewDelegate* delegate) {
    delegate_.reset(delegate);
    // The scroll view base keeps its own delegate and has to be given the same one.
    ScrollView::setDelegate(delegate);
    // Heights and header views can come from the delegate, so what is shown has to be built again;
    // with no data source there is nothing to build.
    if (dataSource_) {
        reloadData();
    }
}

void TableView::setSeparatorStyle(SeparatorStyle style) {
    separatorStyle_ = style;
    // Cells brought in later get their separator in tile().
    for (TableViewCell* cell : std::as_const(visible_)) {
        cell->setSeparator(separatorColor(), 15);
    }
}

void TableView::setSeparatorColor(const QColor& color) {
    separatorColor_ = color;
    setSeparatorStyle(separatorStyle_);
}

QColor TableView::separatorColor() const {
    return separatorStyle_ == SeparatorStyle::None ? QColor() : separatorColor_;
}

void TableView::setTableHeaderView(View* view) {
    if (tableHeader_ && tableHeader_ != view) {
        discard(tableHeader_);
    }
    tableHeader_ = view;
    if (view) {
        view->setFrame(QRectF(0, 0, bounds().width(), view->frame().height()));
        addSubview(view);
    }
    // The header's height shifts the top of every section, so all positions are worked out again.
    measure();
    tile();
}

void TableView::setTableFooterView(View* view) {
    if (tableFooter_ && tableFooter_ != view) {
        discard(tableFooter_);
    }
    tableFooter_ = view;
    if (view) {
        addSubview(view);
    }
    // The footer gets its position in measure(), as its top is known once all sections have been
    // added up.
    measure();
    tile();
}

void TableView::setSectionIndexColor(const QColor& color) {
    if (!index_) {
        index_ = new SectionIndexView;
        // Stays hidden until reloadData finds titles for it.
        index_->setHidden(true);
        index_->setOnPick([this](int i) {
            // The data source maps a title to its section, since there may be fewer titles than
            // sections. Without a data source the title's own number is used.
            const int s = dataSource_ ? dataSource_->sectionForSectionIndexTitle(
                                            this, indexTitles_.value(i), i)
                                      : i;
            if (s >= 0 && s < numberOfSections()) {
                // A section near the end cannot reach the top of the view: with a maximum offset
                // of 520, one that starts at 700 scrolls to 520.
                const qreal y = qMin(sections_[s].top, maximumOffset().y());
                setContentOffset(QPointF(contentOffset().x(), qMax(y, minimumOffset().y())));
            }
        });
        addSubview(index_);
    }
    index_->setColor(color);
}

// Takes the delegate's height if it is zero or more, so a 0 removes the header even when there is
// a title. A negative answer falls back to the standard height for a titled section, then to the
// gap of the grouped style, then to 0.
qreal TableView::supplementaryHeight(int section, bool header) const {
    // The delegate and data source take a non-const table, though this method changes nothing
    // itself.
    auto* self = const_cast<TableView*>(this);
    const qreal asked = !delegate_ ? -1
                        : header   ? delegate_->heightForHeaderInSection(self, section)
                                   : delegate_->heightForFooterInSection(self, section);
    if (asked >= 0) {
        return asked;
    }
    const QString title = !dataSource_ ? QString()
                          : header     ? dataSource_->titleForHeaderInSection(self, section)
                                       : dataSource_->titleForFooterInSection(self, section);
    const qreal titled = header ? headerHeight_ : footerHeight_;
    return !title.isEmpty() ? titled : style_ == TableViewStyle::Grouped ? kGroupedGap : 0;
}

// Walks down the whole table once, adding up heights. For a section at 0 with a header of 28, two
// rows of 44 and a footer of 10, rowTops becomes 28, 72, 116 and the next section starts at 126.
// This asks for the height of every row, not just the visible ones.
void TableView::measure() {
    sections_.clear();
    qreal y = tableHeader_ ? tableHeader_->frame().height() : 0;
    const int count = dataSource_ ? dataSource_->numberOfSectionsInTableView(this) : 0;
    for (int s = 0; s < count; ++s) {
        Section section;
        section.top = y;
        section.header = supplementaryHeight(s, true);
        y += section.header;
        const int rows = qMax(0, dataSource_->numberOfRowsInSection(this, s));
        section.rowTops.reserve(size_t(rows) + 1);
        for (int r = 0; r < rows; ++r) {
            section.rowTops.push_back(y);
            const qreal asked = delegate_ ? delegate_->heightForRowAtIndexPath(this, {s, r}) : -1;
            y += asked >= 0 ? asked : rowHeight_;
        }
        // One entry more than there are rows: the last marks the end of the rows, so a row's
        // height is the difference of two neighbours, and front() and back() exist even in an
        // empty section.
        section.rowTops.push_back(y);
        section.footer = supplementaryHeight(s, false);
        y += section.footer;
        sections_.push_back(std::move(section));
    }
    if (tableFooter_) {
        tableFooter_->setFrame(QRectF(0, y, bounds().width(), tableFooter_->frame().height()));
        y += tableFooter_->frame().height();
    }
    setContentSize(QSizeF(bounds().width(), y));
}

void TableView::reloadData() {
    // Must come before visible_ is emptied, as the open cell is found through it.
    closeSwipedRow(false);
    const QList<TableViewCell*> shown = visible_.values();
    visible_.clear();
    for (TableViewCell* cell : shown) {
        enqueue(cell);
    }
    // Dropping these views makes tile() ask for new ones, so changed titles show up.
    for (View* v : headers_) {
        discard(v);
    }
    for (View* v : footers_) {
        discard(v);
    }
    headers_.clear();
    footers_.clear();
    selected_ = kNoRow;
    // Everything below depends on the new positions: the maximum offset follows from the content
    // size, and tile() reads sections_.
    measure();
    // A shorter list must not leave the view scrolled past its end.
    if (contentOffset().y() > maximumOffset().y()) {
        setContentOffset(QPointF(contentOffset().x(), maximumOffset().y()));
    }
    indexTitles_ = dataSource_ ? dataSource_->sectionIndexTitlesForTableView(this) : QStringList();
    if (!indexTitles_.isEmpty() && !index_) {
        setSectionIndexColor(QColor(0, 122, 255));
    }
    if (index_) {
        index_->setTitles(indexTitles_);
        index_->setHidden(indexTitles_.isEmpty());
    }
    tile();
    placeIndex();
}

void TableView::reloadRowsAtIndexPaths(const QList<IndexPath>& paths) {
    for (const IndexPath& path : paths) {
        // Rows off screen have no cell to replace; they are asked for when they scroll in.
        if (TableViewCell* cell = visible_.take(path)) {
            enqueue(cell);
        }
    }
    // A reloaded row may have a new height. tile() then moves the rows that kept their cells as
    // well as fetching the replaced ones.
    measure();
    tile();
}

void TableView::layoutSubviews() {
    // A new width or height changes the row frames and which rows fit, so positions are measured
    // again and the present cells resized before tiling.
    measure();
    for (auto it = visible_.cbegin(); it != visible_.cend(); ++it) {
        it.value()->setFrame(rectForRowAtIndexPath(it.key()));
    }
    tile();
    placeIndex();
}

int TableView::numberOfRowsInSection(int section) const {
    if (section < 0 || section >= numberOfSections()) {
        return 0;
    }
    // rowTops holds the end of the last row too, hence one less.
    return int(sections_[size_t(section)].rowTops.size()) - 1;
}

bool TableView::validPath(const IndexPath& path) const {
    return path.row >= 0 && path.row < numberOfRowsInSection(path.section);
}

QRectF TableView::rectForSection(int section) const {
    if (section < 0 || section >= numberOfSections()) {
        return QRectF();
    }
    const Section& s = sections_[size_t(section)];
    return QRectF(0, s.top, bounds().width(), s.bottom() - s.top);
}

QRectF TableView::rectForHeaderInSection(int section) const {
    if (section < 0 || section >= numberOfSections()) {
        return QRectF();
    }
    const Section& s = sections_[size_t(section)];
    return QRectF(0, s.top, bounds().width(), s.header);
}

QRectF TableView::rectForRowAtIndexPath(const IndexPath& path) const {
    if (!validPath(path)) {
        return QRectF();
    }
    const Section& s = sections_[size_t(path.section)];
    const qreal top = s.rowTops[size_t(path.row)];
    return QRectF(0, top, bounds().width(), s.rowTops[size_t(path.row) + 1] - top);
}

IndexPath TableView::indexPathForRowAtPoint(const QPointF& point) const {
    for (int si = 0; si < numberOfSections(); ++si) {
        const Section& s = sections_[size_t(si)];
        if (point.y() < s.rowTops.front() || point.y() >= s.rowTops.back()) {
            continue;
        }
        // Finds the first top beyond the point and steps back one. With tops 28, 72, 116, a y of
        // 72 gives entry 2 and so row 1: an edge belongs to the row below it. Points on headers
        // and footers were passed over above and end in kNoRow.
        const auto it = std::upper_bound(s.rowTops.begin(), s.rowTops.end(), point.y());
        return {si, int(it - s.rowTops.begin()) - 1};
    }
    return kNoRow;
}

TableViewCell* TableView::cellForRowAtIndexPath(const IndexPath& path) const {
    return visible_.value(path);
}

IndexPath TableView::indexPathForCell(const TableViewCell* cell) const {
    for (auto it = visible_.constBegin(); it != visible_.constEnd(); ++it) {
        if (it.value() == cell) {
            return it.key();
        }
    }
    return {-1, -1};
}

IndexPath TableView::indexPathShownBy(const TableViewCell* cell) {
    // Climbs from the cell to the nearest table around it, for callers that hold just the cell.
    for (View* view = cell ? cell->superview() : nullptr; view; view = view->superview()) {
        if (auto* table = qobject_cast<TableView*>(view)) {
            return table->indexPathForCell(cell);
        }
    }
    return {-1, -1};
}

QList<TableViewCell*> TableView::visibleCells() const {
    QList<TableViewCell*> cells;
    for (const IndexPath& path : indexPathsForVisibleRows()) {
        cells << visible_.value(path);
    }
    return cells;
}

QList<IndexPath> TableView::indexPathsForVisibleRows() const {
    QList<IndexPath> paths = visible_.keys();
    // The keys of visible_ come in no useful order; sorting puts them from top to bottom.
    std::sort(paths.begin(), paths.end());
    return paths;
}

int TableView::cellCount() const {
    // Cells still fading out after a deletion are in neither place and are not counted until they
    // reach the pool.
    int count = int(visible_.size());
    for (const auto& list : pool_) {
        count += int(list.size());
    }
    return count;
}

View* TableView::headerViewForSection(int section) const {
    return headers_.value(section);
}

TableViewCell* TableView::dequeueReusableCellWithIdentifier(const QString& identifier) {
    auto it = pool_.find(identifier);
    // Null tells the data source to make a new cell.
    if (it == pool_.end() || it->isEmpty()) {
        return nullptr;
    }
    TableViewCell* cell = it->takeLast();
    // A cell pooled after a row deletion was faded to 0. It stays hidden until tile() puts it in
    // place.
    cell->setAlpha(1);
    cell->prepareForReuse();
    return cell;
}

// Puts a cell in the pool under its identifier. It remains a hidden child of the table, so tile()
// need not add it again.
void TableView::enqueue(TableViewCell* cell) {
    cell->setHidden(true);
    cell->setSelected(false);
    if (cell->reuseIdentifier().isEmpty()) {
        // Nobody can ask for it again.
        discard(cell);
        return;
    }
    pool_[cell->reuseIdentifier()].append(cell);
}

// Brings the cells in line with the scroll position. It lists the rows on screen, pools the cells
// of the others, fetches what is lacking, moves the cells to their places at once or animated, and
// finally lays headers and footers over them. The cells in leaving must already be out of
// visible_; they are pooled here once they are gone from view.
void TableView::tile(bool animated, const QList<IndexPath>& fadeIn,
                     const QList<TableViewCell*>& leaving, bool leaveLeft) {
    const QRectF shown(contentOffset(), bounds().size());
    // The rows on screen now.
    QList<IndexPath> wanted;
    for (int si = 0; si < numberOfSections(); ++si) {
        const Section& s = sections_[size_t(si)];
        if (s.rowTops.back() <= shown.top() || s.rowTops.front() >= shown.bottom()) {
            continue;
        }
        auto first = std::upper_bound(s.rowTops.begin(), s.rowTops.end(), shown.top());
        // Starts at the row under the top edge. With tops 28, 72, 116, 160 and an edge at 100, the
        // first top beyond it is entry 2, so row 1 is first. If the section begins below the edge,
        // the result of -1 becomes 0.
        int r = qMax(0, int(first - s.rowTops.begin()) - 1);
        const int rows = int(s.rowTops.size()) - 1;
        for (; r < rows && s.rowTops[size_t(r)] < shown.bottom(); ++r) {
            wanted << IndexPath{si, r};
        }
    }
    // Cells that went off screen wait for another row.
    for (auto it = visible_.begin(); it != visible_.end();) {
        if (wanted.contains(it.key())) {
            ++it;
            continue;
        }
        if (it.key() == swiped_) {
            swiped_ = kNoRow;
        }
        enqueue(it.value());
        it = visible_.erase(it);
    }
    QList<TableViewCell*> moving;
    QList<TableViewCell*> appearing;
    for (const IndexPath& path : std::as_const(wanted)) {
        if (TableViewCell* cell = visible_.value(path)) {
            moving << cell;
            continue;
        }
        if (!dataSource_) {
            break;
        }
        TableViewCell* cell = dataSource_->cellForRowAtIndexPath(this, path);
        if (!cell) {
            // The row stays empty and is asked for again at the next pass.
            continue;
        }
        if (cell->superview() != this) {
            addSubview(cell);
        }
        cell->setFrame(rectForRowAtIndexPath(path));
        cell->setSeparator(separatorColor(), 15);
        // Selection is kept by path and not in the cell, so a selected row scrolled away and back
        // shows selected again.
        cell->setSelected(path == selected_);
        cell->setHidden(false);
        const bool fades = animated && fadeIn.contains(path);
        cell->setAlpha(fades ? 0 : 1);
        if (fades) {
            appearing << cell;
        }
        visible_.insert(path, cell);
        // Told last, when the cell has its frame, selection and place in visible_, so the delegate
        // can still adjust it.
        if (delegate_) {
            delegate_->willDisplayCell(this, cell, path);
        }
    }
    // Describes the end state. Run through View::animate these changes are animated; called
    // directly they apply at once.
    auto settle = [this, moving, appearing, leaving, leaveLeft] {
        for (TableViewCell* cell : moving) {
            cell->setFrame(rectForRowAtIndexPath(visible_.key(cell)));
        }
        for (TableViewCell* cell : appearing) {
            cell->setAlpha(1);
        }
        for (TableViewCell* cell : leaving) {
            cell->setAlpha(0);
            if (leaveLeft) {
                cell->setFrame(cell->frame().translated(-cell->frame().width(), 0));
            }
        }
    };
    if (animated) {
        // The table or a cell may be destroyed while the animation runs, so the completion holds
        // guarded pointers.
        QPointer<TableView> self(this);
        QList<QPointer<TableViewCell>> gone(leaving.begin(), leaving.end());
        // A row on its way to another place, in or out takes no tap until it is there: a second
        // tap of a double tap on a row taken away would land on the row sliding into its place,
        // which the finger never chose. Its own touches only: the list still scrolls under it.
        QList<QPointer<TableViewCell>> held;
        for (TableViewCell* cell : moving) {
            // Cells already in their final place stay open to taps.
            if (cell->frame() != rectForRowAtIndexPath(visible_.key(cell))) {
                held << cell;
            }
        }
        held << QList<QPointer<TableViewCell>>(appearing.begin(), appearing.end()) << gone;
        for (const QPointer<TableViewCell>& cell : held) {
            cell->setHoldsTouches(true);
        }
        View::animate(kUpdateSeconds, settle, [self, gone, held](bool) {
            for (const QPointer<TableViewCell>& cell : held) {
                if (cell) {
                    cell->setHoldsTouches(false);
                }
            }
            // Pooled at the end of the animation, since before that a cell still fading out could
            // be handed to another row.
            for (const QPointer<TableViewCell>& cell : gone) {
                if (self && cell) {
                    self->enqueue(cell);
                }
            }
        });
    } else {
        settle();
        for (TableViewCell* cell : leaving) {
            enqueue(cell);
        }
    }
    // Section headers and footers on screen, above the rows.
    for (int si = 0; si < numberOfSections(); ++si) {
        const Section& s = sections_[size_t(si)];
        placeSupplementary(si, true, QRectF(0, s.top, bounds().width(), s.header));
        placeSupplementary(si, false, QRectF(0, s.rowTops.back(), bounds().width(), s.footer));
    }
    if (index_) {
        // Headers were just raised over the rows, so the index has to be raised after them.
        index_->raise();
    }
}

// Views are made when their section first comes on screen and kept until reloadData; off screen
// they are just hidden. The delegate's view is preferred, then one made from the data source's
// title. If neither gives one, nothing is stored and the question is put again at the next pass.
void TableView::placeSupplementary(int section, bool header, const QRectF& rect) {
    QMap<int, View*>& views = header ? headers_ : footers_;
    const QRectF shown(contentOffset(), bounds().size());
    View* view = views.value(section);
    if (rect.height() <= 0 || !rect.intersects(shown)) {
        if (view) {
            view->setHidden(true);
        }
        return;
    }
    if (!view) {
        if (delegate_) {
            view = header ? delegate_->viewForHeaderInSection(this, section)
                          : delegate_->viewForFooterInSection(this, section);
        }
        if (!view && dataSource_) {
            const QString title = header ? dataSource_->titleForHeaderInSection(this, section)
                                         : dataSource_->titleForFooterInSection(this, section);
            if (!title.isEmpty()) {
                view = titleView(title, rect.width(), rect.height(),
                                 style_ == TableViewStyle::Grouped);
            }
        }
        if (!view) {
            return;
        }
        views.insert(section, view);
        addSubview(view);
    }
    view->setFrame(rect);
    view->setHidden(false);
    view->raise();
}

void TableView::placeIndex() {
    if (index_) {
        // The index lies in the scrolled content, so following the offset keeps it still at the
        // right edge. In a table 320 wide it starts at x 300.
        index_->setFrame(QRectF(bounds().width() - SectionIndexView::kWidth, contentOffset().y(),
                                SectionIndexView::kWidth, bounds().height()));
    }
}

void TableView::insertRowsAtIndexPaths(const QList<IndexPath>& paths, RowAnimation animation) {
    applyUpdate(paths, true, animation);
}

void TableView::deleteRowsAtIndexPaths(const QList<IndexPath>& paths, RowAnimation animation) {
    applyUpdate(paths, false, animation);
}

// Checks that the data source's new counts match the change, carries the visible cells and the
// selection over to the new numbering, then measures and tiles. Inserted paths use the numbering
// after the change, deleted paths the one before it.
void TableView::applyUpdate(const QList<IndexPath>& paths, bool inserting, RowAnimation animation) {
    // Done without animation and while swiped_ still uses the old numbering.
    closeSwipedRow(false);
    // The data source must already hold the change: old counts plus or minus the rows.
    QMap<int, QList<int>> bySection;
    for (const IndexPath& p : paths) {
        bySection[p.section] << p.row;
    }
    bool agrees =
        dataSource_ && dataSource_->numberOfSectionsInTableView(this) == numberOfSections();
    for (auto it = bySection.begin(); agrees && it != bySection.end(); ++it) {
        std::sort(it->begin(), it->end());
        // A path given twice counts once, or the expected row count would be off.
        it->erase(std::unique(it->begin(), it->end()), it->end());
        const int before = numberOfRowsInSection(it.key());
        const int after = before + (inserting ? 1 : -1) * int(it->size());
        // In a section of 5 rows, inserting 2 must give 7 and allows rows 0 to 6; deleting 2 must
        // give 3 and allows rows 0 to 4.
        const int limit = inserting ? after : before;
        agrees = it.key() >= 0 && it.key() < numberOfSections() &&
                 dataSource_->numberOfRowsInSection(this, it.key()) == after && it->front() >= 0 &&
                 it->back() < limit;
    }
    if (!agrees) {
        console::log(QStringLiteral("table: row update disagrees with the data source, reloading"));
        // Falls back to the data source's present state, at the price of the selection and the
        // animation.
        reloadData();
        return;
    }
    // Where each shown row goes.
    auto moved = [&](const IndexPath& path) -> IndexPath {
        const QList<int> rows = bySection.value(path.section);
        int r = path.row;
        if (inserting) {
            // Relies on the ascending order from the sort. Inserting rows 1 and 2 takes old row 1
            // to 2 and then to 3, while row 0 stays.
            for (int added : rows) {
                if (added <= r) {
                    ++r;
                }
            }
            return {path.section, r};
        }
        if (rows.contains(r)) {
            return kNoRow;
        }
        // A row moves up by the number of deleted rows before it: with 1 and 3 gone, row 4 becomes
        // 2.
        return {path.section, r - int(std::count_if(rows.begin(), rows.end(),
                                                    [r](int gone) { return gone < r; }))};
    };
    QHash<IndexPath, TableViewCell*> remapped;
    QList<TableViewCell*> leaving;
    for (auto it = visible_.cbegin(); it != visible_.cend(); ++it) {
        const IndexPath to = moved(it.key());
        if (to == kNoRow) {
            leaving << it.value();
        } else {
            remapped.insert(to, it.value());
        }
    }
    // Cells keep their old frames under new keys, which gives tile() a start and an end to animate
    // between. Keys and sections_ must both use the new numbering before it runs.
    visible_ = remapped;
    if (selected_ != kNoRow) {
        // The selection moves with its row, or is cleared if that row was deleted.
        selected_ = moved(selected_);
    }
    measure();
    // Deletions pass no rows to fade in, so rows pulled in from below the screen appear at full
    // opacity.
    tile(animation != RowAnimation::None, inserting ? paths : QList<IndexPath>(), leaving,
         animation == RowAnimation::Left);
}

void TableView::scrollToRowAtIndexPath(const IndexPath& path, ScrollPosition position,
                                       bool animated) {
    const QRectF row = rectForRowAtIndexPath(path);
    if (row.isNull()) {
        return;
    }
    const qreal h = bounds().height();
    qreal y = contentOffset().y();
    switch (position) {
        case ScrollPosition::Top:
            y = row.top();
            break;
        case ScrollPosition::Middle:
            y = row.center().y() - h / 2;
            break;
        case ScrollPosition::Bottom:
            y = row.bottom() - h;
            break;
        case ScrollPosition::None:
            // Scrolls as little as needed. With an offset of 100 and a height of 480, a row from
            // 560 to 604 ends beyond 580, so the offset becomes 124; a row fully in view changes
            // nothing.
            if (row.top() < y) {
                y = row.top();
            } else if (row.bottom() > y + h) {
                y = row.bottom() - h;
            }
            break;
    }
    // The first and last rows often cannot be centred or brought to the far edge, so the offset
    // stops at the scroll limits.
    y = qBound(minimumOffset().y(), y, maximumOffset().y());
    setContentOffset(QPointF(contentOffset().x(), y), animated);
}

// An invalid path clears the selection. The delegate is not told here; onTap does that.
void TableView::selectRowAtIndexPath(const IndexPath& path) {
    if (TableViewCell* old = visible_.value(selected_)) {
        old->setSelected(false);
    }
    selected_ = validPath(path) ? path : kNoRow;
    if (TableViewCell* cell = visible_.value(selected_)) {
        cell->setSelected(true);
    }
}

void TableView::deselectRowAtIndexPath(const IndexPath& path) {
    // Naming a row other than the selected one leaves the selection alone.
    if (path != selected_) {
        return;
    }
    if (TableViewCell* cell = visible_.value(selected_)) {
        cell->setSelected(false);
    }
    selected_ = kNoRow;
}

void TableView::onTap() {
    const QPointF point = tap_->locationInView(this);
    const IndexPath path = indexPathForRowAtPoint(point);
    // A button in a row (its delete button too) takes its own taps.
    if (TableViewCell* cell = visible_.value(path)) {
        const QPointF inCell = point - cell->frame().topLeft();
        // Walks up from the deepest widget under the finger to the cell. Any Control on the way
        // means the tap is not for the row.
        for (QWidget* w = cell->childAt(inCell.toPoint()); w && w != cell; w = w->parentWidget()) {
            if (qobject_cast<Control*>(w)) {
                return;
            }
        }
    }
    if (index_ && !index_->hidden() && index_->frame().contains(point)) {
        return;
    }
    if (swiped_ != kNoRow) {
        // While a row is open, a tap elsewhere closes it and selects nothing.
        closeSwipedRow();
        return;
    }
    if (!allowsSelection_ || path == kNoRow) {
        return;
    }
    // Selected before the delegate is told, so that it can deselect the row from within its
    // callback.
    selectRowAtIndexPath(path);
    if (delegate_) {
        delegate_->didSelectRowAtIndexPath(this, path);
    }
}

bool TableView::swipeMayBegin() const {
    const QPointF t = swipe_->translationInView(this);
    if (qAbs(t.x()) <= qAbs(t.y())) {
        return false;
    }
    if (swiped_ != kNoRow) {
        // With a row open either direction may begin, since a drag to the right has to be able to
        // close it.
        return true;
    }
    const IndexPath path = indexPathForRowAtPoint(swipe_->locationInView(this));
    // Otherwise a drag must go left and start on a row the data source lets be edited.
    return t.x() < 0 && path != kNoRow && dataSource_ &&
           dataSource_->canEditRowAtIndexPath(const_cast<TableView*>(this), path);
}

void TableView::onSwipe() {
    switch (swipe_->state()) {
        case GestureRecognizer::State::Began: {
            const IndexPath at = indexPathForRowAtPoint(swipe_->locationInView(this));
            if (swiped_ != kNoRow && swiped_ != at) {
                // A drag on another row only closes the open one.
                closeSwipedRow();
                // With no drag row, the later events of this gesture find no cell and do nothing.
                dragRow_ = kNoRow;
                return;
            }
            dragRow_ = at;
            TableViewCell* cell = visible_.value(at);
            if (!cell) {
                dragRow_ = kNoRow;
                return;
            }
            // A slide still running would fight the finger over the offset.
            Animator::stop(cell, SwipeProperty);
            const QString title =
                delegate_ ? delegate_->titleForDeleteConfirmationButton(this, at) : "删除";
            Button* button = cell->deleteButton(title);
            // Clears what an earlier swipe attached, so one tap on the button commits once.
            button->removeActions(this);
            QPointer<TableViewCell> target(cell);
            button->addAction(ControlEvent::TouchUpInside, this, [this, target] {
                if (target) {
                    commitDelete(target);
                }
            });
            // Dragging goes on from the current offset: an open row at -80 dragged 30 to the right
            // stands at -50.
            swipeStart_ = cell->swipeOffset();
            break;
        }
        case GestureRecognizer::State::Changed:
            if (TableViewCell* cell = visible_.value(dragRow_)) {
                cell->setSwipeOffset(swipeStart_ + swipe_->translationInView(this).x());
            }
            break;
        case GestureRecognizer::State::Ended:
        case GestureRecognizer::State::Cancelled:
            if (TableViewCell* cell = visible_.value(dragRow_)) {
                const qreal width = cell->deleteButtonWidth();
                // Opens when released past half the button's width. With a width of 80, -41 opens
                // and -40 closes; a cancelled gesture closes the row.
                const bool open = swipe_->state() == GestureRecognizer::State::Ended &&
                                  cell->swipeOffset() < -width / 2;
                slide(cell, open ? -width : 0, true);
                swiped_ = open ? dragRow_ : kNoRow;
            }
            dragRow_ = kNoRow;
            break;
        default:
            break;
    }
}

void TableView::slide(TableViewCell* cell, qreal offset, bool animated) {
    Animator::stop(cell, SwipeProperty);
    if (!animated) {
        cell->setSwipeOffset(offset);
        return;
    }
    QPointer<TableViewCell> target(cell);
    View::animate(
        kSlideSeconds,
        [&] {
            // The value callback runs on after this call returns, so it uses the guarded pointer
            // and not the captured references.
            Animator::track(cell, SwipeProperty, cell->swipeOffset(), offset,
                            [target](const QVariant& v) {
                                if (target) {
                                    target->setSwipeOffset(v.toDouble());
                                }
                            });
        },
        {}, AnimationCurve::EaseOut);
}

// The row counts as closed at once, even while its cell is still sliding back.
void TableView::closeSwipedRow(bool animated) {
    if (swiped_ == kNoRow) {
        return;
    }
    if (TableViewCell* cell = visible_.value(swiped_)) {
        slide(cell, 0, animated);
    }
    swiped_ = kNoRow;
}

void TableView::commitDelete(TableViewCell* cell) {
    // Looked up when the button is tapped, because rows may have been renumbered since the swipe.
    const IndexPath path = visible_.key(cell, kNoRow);
    if (path == kNoRow || !dataSource_) {
        return;
    }
    // Cleared before the data source acts: if it deletes the row in this call, applyUpdate finds
    // nothing to close and the cell leaves with its button still open.
    swiped_ = kNoRow;
    QPointer<TableViewCell> guard(cell);
    dataSource_->commitEditingStyle(this, CellEditingStyle::Delete, path);
    // A data source that kept the row leaves it closed.
    if (guard && visible_.value(path) == cell) {
        slide(cell, 0, true);
    }
}

}  // namespace ui

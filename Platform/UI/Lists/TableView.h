#pragma once

#include "IndexPath.h"
#include "ScrollView.h"
#include "TableViewCell.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <vector>

namespace ui {

class PanGestureRecognizer;
class SectionIndexView;
class TableView;

enum class TableViewStyle { Plain, Grouped };
enum class CellEditingStyle { None, Delete };
// Left: a deleted row slides out to the left as it fades.
enum class RowAnimation { None, Fade, Left };
enum class ScrollPosition { None, Top, Middle, Bottom };
enum class SeparatorStyle { None, SingleLine };

// What a table shows. Rows and cells are asked for as they come on screen.
class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;
    virtual int numberOfSectionsInTableView(TableView* tableView) {
        Q_UNUSED(tableView);
        return 1;
    }
    virtual int numberOfRowsInSection(TableView* tableView, int section) = 0;
    // Usually a dequeued cell, else a new one; the table takes it over.
    virtual TableViewCell* cellForRowAtIndexPath(TableView* tableView, const IndexPath& path) = 0;
    virtual QString titleForHeaderInSection(TableView* tableView, int section) {
        Q_UNUSED(tableView);
        Q_UNUSED(section);
        return {};
    }
    virtual QString titleForFooterInSection(TableView* tableView, int section) {
        Q_UNUSED(tableView);
        Q_UNUSED(section);
        return {};
    }
    // Rows that answer yes can be swiped open to show their delete button.
    virtual bool canEditRowAtIndexPath(TableView* tableView, const IndexPath& path) {
        Q_UNUSED(tableView);
        Q_UNUSED(path);
        return false;
    }
    // The delete button was tapped; the data source removes the row and tells the table.
    virtual void commitEditingStyle(TableView* tableView, CellEditingStyle style,
                                    const IndexPath& path) {
        Q_UNUSED(tableView);
        Q_UNUSED(style);
        Q_UNUSED(path);
    }
    // Titles of the section index at the right edge; none, no index.
    virtual QStringList sectionIndexTitlesForTableView(TableView* tableView) {
        Q_UNUSED(tableView);
        return {};
    }
    virtual int sectionForSectionIndexTitle(TableView* tableView, const QString& title, int index) {
        Q_UNUSED(tableView);
        Q_UNUSED(title);
        return index;
    }
};

// How a table looks and what its touches do. A negative height leaves the table's own.
class TableViewDelegate : public ScrollViewDelegate {
public:
    virtual qreal heightForRowAtIndexPath(TableView* tableView, const IndexPath& path) {
        Q_UNUSED(tableView);
        Q_UNUSED(path);
        return -1;
    }
    virtual qreal heightForHeaderInSection(TableView* tableView, int section) {
        Q_UNUSED(tableView);
        Q_UNUSED(section);
        return -1;
    }
    virtual qreal heightForFooterInSection(TableView* tableView, int section) {
        Q_UNUSED(tableView);
        Q_UNUSED(section);
        return -1;
    }
    // A view the table takes over; null for the plain title header.
    virtual View* viewForHeaderInSection(TableView* tableView, int section) {
        Q_UNUSED(tableView);
        Q_UNUSED(section);
        return nullptr;
    }
    virtual View* viewForFooterInSection(TableView* tableView, int section) {
        Q_UNUSED(tableView);
        Q_UNUSED(section);
        return nullptr;
    }
    virtual void willDisplayCell(TableView* tableView, TableViewCell* cell, const IndexPath& path) {
        Q_UNUSED(tableView);
        Q_UNUSED(cell);
        Q_UNUSED(path);
    }
    virtual void didSelectRowAtIndexPath(TableView* tableView, const IndexPath& path) {
        Q_UNUSED(tableView);
        Q_UNUSED(path);
    }
    virtual QString titleForDeleteConfirmationButton(TableView* tableView, const IndexPath& path) {
        Q_UNUSED(tableView);
        Q_UNUSED(path);
        return QStringLiteral("删除");
    }
};

// A scrolling list of sections of rows. Only the rows on screen have cells; a cell that
// scrolls away waits in a pool under its reuse identifier until the data source dequeues
// it for another row, so a long list costs no more widgets than a screenful.
class TableView : public ScrollView {
    Q_OBJECT
public:
    explicit TableView(const QRectF& frame = QRectF(),
                       TableViewStyle style = TableViewStyle::Plain);
    ~TableView() override;

    TableViewStyle style() const { return style_; }
    TableViewDataSource* dataSource() const { return dataSource_.get(); }
    void setDataSource(TableViewDataSource* dataSource);
    TableViewDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(TableViewDelegate* delegate);

    qreal rowHeight() const { return rowHeight_; }
    void setRowHeight(qreal height) { rowHeight_ = height; }
    void setSectionHeaderHeight(qreal height) { headerHeight_ = height; }
    void setSectionFooterHeight(qreal height) { footerHeight_ = height; }
    SeparatorStyle separatorStyle() const { return separatorStyle_; }
    void setSeparatorStyle(SeparatorStyle style);
    void setSeparatorColor(const QColor& color);
    bool allowsSelection() const { return allowsSelection_; }
    void setAllowsSelection(bool allows) { allowsSelection_ = allows; }
    // Views above the first section and below the last; the table takes them over.
    View* tableHeaderView() const { return tableHeader_; }
    void setTableHeaderView(View* view);
    View* tableFooterView() const { return tableFooter_; }
    void setTableFooterView(View* view);
    void setSectionIndexColor(const QColor& color);

    // Asks the data source everything again and rebuilds what is on screen.
    void reloadData();
    void reloadRowsAtIndexPaths(const QList<IndexPath>& paths);
    // After the data source has changed: rows slide to their new places, new rows fade in,
    // removed ones fade out. The counts must agree with the change, else the table reloads.
    void insertRowsAtIndexPaths(const QList<IndexPath>& paths,
                                RowAnimation animation = RowAnimation::Fade);
    void deleteRowsAtIndexPaths(const QList<IndexPath>& paths,
                                RowAnimation animation = RowAnimation::Fade);

    // A pooled cell of that identifier, made ready for a new row; null when none waits.
    TableViewCell* dequeueReusableCellWithIdentifier(const QString& identifier);

    int numberOfSections() const { return int(sections_.size()); }
    int numberOfRowsInSection(int section) const;
    QRectF rectForSection(int section) const;
    QRectF rectForRowAtIndexPath(const IndexPath& path) const;
    QRectF rectForHeaderInSection(int section) const;
    // The row at a point of the content; {-1, -1} for none.
    IndexPath indexPathForRowAtPoint(const QPointF& point) const;
    // The cell on screen for a row, null when the row is off screen.
    TableViewCell* cellForRowAtIndexPath(const IndexPath& path) const;
    // The row a cell on screen shows now (rows move up when one above is deleted); {-1, -1}
    // for a cell that is not on screen.
    IndexPath indexPathForCell(const TableViewCell* cell) const;
    // The same, asked of whichever table shows the cell; {-1, -1} when none does.
    static IndexPath indexPathShownBy(const TableViewCell* cell);
    QList<TableViewCell*> visibleCells() const;
    QList<IndexPath> indexPathsForVisibleRows() const;
    // Cells made and kept by the table (on screen and pooled): a long list's cost.
    int cellCount() const;
    View* headerViewForSection(int section) const;

    void scrollToRowAtIndexPath(const IndexPath& path, ScrollPosition position, bool animated);
    void selectRowAtIndexPath(const IndexPath& path);
    void deselectRowAtIndexPath(const IndexPath& path);
    IndexPath indexPathForSelectedRow() const { return selected_; }

    // The row whose delete button shows, {-1, -1} for none; closing slides it back.
    IndexPath swipedIndexPath() const { return swiped_; }
    void closeSwipedRow(bool animated = true);
    SectionIndexView* sectionIndexView() const { return index_; }

    void layoutSubviews() override;

private:
    struct Section {
        qreal top = 0;
        qreal header = 0;
        std::vector<qreal> rowTops;  // one per row, then the end of the last row
        qreal footer = 0;
        qreal bottom() const { return rowTops.back() + footer; }
    };
    enum { SwipeProperty = 200 };

    void measure();
    // Fits cells to the rows on screen; with fadeIn the listed new rows fade in and the
    // cells already shown slide to their rows.
    void tile(bool animated = false, const QList<IndexPath>& fadeIn = {},
              const QList<TableViewCell*>& leaving = {}, bool leaveLeft = false);
    void placeSupplementary(int section, bool header, const QRectF& rect);
    void enqueue(TableViewCell* cell);
    void placeIndex();
    void applyUpdate(const QList<IndexPath>& paths, bool inserting, RowAnimation animation);
    void onTap();
    void onSwipe();
    bool swipeMayBegin() const;
    qreal supplementaryHeight(int section, bool header) const;
    void slide(TableViewCell* cell, qreal offset, bool animated);
    void commitDelete(TableViewCell* cell);
    bool validPath(const IndexPath& path) const;
    QColor separatorColor() const;

    TableViewStyle style_;
    core::WeakDelegate<TableViewDataSource> dataSource_;
    core::WeakDelegate<TableViewDelegate> delegate_;
    std::vector<Section> sections_;
    QHash<IndexPath, TableViewCell*> visible_;
    QMap<QString, QList<TableViewCell*>> pool_;
    QMap<int, View*> headers_;
    QMap<int, View*> footers_;
    View* tableHeader_ = nullptr;
    View* tableFooter_ = nullptr;
    SectionIndexView* index_ = nullptr;
    PanGestureRecognizer* swipe_;
    GestureRecognizer* tap_;
    IndexPath selected_{-1, -1};
    IndexPath swiped_{-1, -1};
    IndexPath dragRow_{-1, -1};
    QStringList indexTitles_;
    qreal swipeStart_ = 0;
    qreal rowHeight_ = 44;
    qreal headerHeight_ = 22;
    qreal footerHeight_ = 22;
    QColor separatorColor_ = QColor(200, 199, 204);
    SeparatorStyle separatorStyle_ = SeparatorStyle::SingleLine;
    bool allowsSelection_ = true;
    bool loaded_ = false;
};

}  // namespace ui

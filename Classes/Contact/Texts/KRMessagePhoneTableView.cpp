/*
 * Lists the numbers in phoneArray and acts as its own data source and delegate, and as the
 * delegate of its cells. A tap on delete comes from the cell to KRMPCD_onClickDeletePhone, which
 * shortens phoneArray, refreshes the rows and hands the new list to the outer delegate.
 */
#include "KRMessagePhoneTableView.h"

#include "KRMessagePhoneCell.h"

KRMessagePhoneTableView::KRMessagePhoneTableView(const QRectF& frame) : ui::TableView(frame) {
    setBackgroundColor(Qt::transparent);
    setDataSource(this);
    setDelegate(this);
    setTableHeaderView(new ui::View(QRectF(0, 0, frame.width(), 0)));
    setTableFooterView(new ui::View(QRectF(0, 0, frame.width(), 0)));
}

int KRMessagePhoneTableView::numberOfRowsInSection(ui::TableView* tableView, int section) {
    Q_UNUSED(tableView);
    Q_UNUSED(section);
    return int(phoneArray.size());
}

ui::TableViewCell* KRMessagePhoneTableView::cellForRowAtIndexPath(ui::TableView* tableView,
                                                                  const ui::IndexPath& path) {
    // The cast holds only as long as kCellIdentifier is used for no other cell type in this table.
    auto* cell = static_cast<KRMessagePhoneCell*>(
        tableView->dequeueReusableCellWithIdentifier(kCellIdentifier));
    if (!cell) {
        cell = new KRMessagePhoneCell(kCellIdentifier);
    }
    // Set for new and reused cells alike, since a reused one still carries the path and number of
    // its earlier row.
    cell->setMessagePhoneCellDelegate(this);
    cell->indexPath = path;
    // value() gives an empty string for a row outside the list, where at() would fail.
    cell->loadMessagePhoneCell(phoneArray.value(path.row));
    return cell;
}

qreal KRMessagePhoneTableView::heightForRowAtIndexPath(ui::TableView* tableView,
                                                       const ui::IndexPath& path) {
    Q_UNUSED(tableView);
    Q_UNUSED(path);
    return 50;
}

void KRMessagePhoneTableView::didSelectRowAtIndexPath(ui::TableView* tableView,
                                                      const ui::IndexPath& path) {
    tableView->deselectRowAtIndexPath(path);
}

void KRMessagePhoneTableView::scrollViewWillBeginDragging(ui::ScrollView* scrollView) {
    Q_UNUSED(scrollView);
    if (KRMessagePhoneTableViewDelegate* delegate = delegate_.get()) {
        delegate->messageTableViewDidBeginScroll();
    }
}

void KRMessagePhoneTableView::KRMPCD_onClickDeletePhone(const QString& phone,
                                                        const ui::IndexPath& indexPath) {
    Q_UNUSED(phone);
    // The path is the one the cell was last given, so it is checked against the current list
    // before anything is removed.
    if (indexPath.row >= 0 && indexPath.row < phoneArray.size()) {
        phoneArray.removeAt(indexPath.row);
        // When the last number goes, no single row is removed and the reload below empties the
        // table.
        if (!phoneArray.isEmpty()) {
            deleteRowsAtIndexPaths({indexPath}, ui::RowAnimation::None);
        }
    }
    // Also renews the paths in the cells: after row 1 of three is deleted, the former row 2 must
    // report itself as row 1.
    reloadData();
    if (KRMessagePhoneTableViewDelegate* delegate = delegate_.get()) {
        // Sent even when the path was out of range; the list is then unchanged.
        delegate->messageTableViewChangePhoneArray(phoneArray);
    }
}

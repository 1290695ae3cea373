/*
 * Loads call records page by page and shows them, acting as its own data source and delegate. A
 * request starts in startRequestCallRecordListWithRefresh, which the footer also calls for further
 * pages, and its reply arrives in interface(), which replaces or extends the rows, sets the footer
 * and reloads. paging_ chooses the page to ask for and is told how each request ended;
 * refreshState_ carries the kind of request over to its reply.
 */
#include "KRCallRecordTable.h"

#include "KRCallRecordCell.h"

#include "Base/KRDayWatch.h"
#include "Base/Utils/KRValue.h"
#include "Base/Views/KRPagedList.h"
#include "Base/Views/TableViewDefaultPage.h"
#include "Network/KRInterface.h"

#include "Console/Console.h"
#include "UI/Lists/LoadMoreControl.h"

#include <QJsonArray>

namespace callrecordtable {

constexpr int kCallRecords = 0x80;
const QString kNoMoreTitle = QStringLiteral("没有更多了");

}  // namespace callrecordtable

KRCallRecordTable::KRCallRecordTable(const QRectF& frame) : ui::TableView(frame), footer_(nullptr) {
    setBackgroundColor(Qt::white);
    setSeparatorStyle(ui::SeparatorStyle::None);
    setRowHeight(kRowHeight);
    setDataSource(this);
    setDelegate(this);
    footer_ = new ui::LoadMoreControl(this);
    footer_->addAction(ui::ControlEvent::ValueChanged, this,
                       [this] { startRequestCallRecordListWithRefresh(false); });
    TableViewDefaultPage::addDefaultPageWithImageName(
        this, QStringLiteral("call_recorddefalutpage"), QStringLiteral("暂无通话记录"));
    // A row's "昨天" or time of day is as of the day it was filled.
    connect(new KRDayWatch(this), &KRDayWatch::turned, this, [this] { reloadData(); });
}

KRCallRecordTable::~KRCallRecordTable() = default;

void KRCallRecordTable::startRequestCallRecordListWithRefresh(bool refresh) {
    // With no page to ask for, the return comes before refreshState_ is touched, so a request
    // still under way keeps its own kind.
    const std::optional<qint64> page = paging_.pageToAsk(refresh, footer_);
    if (!page) {
        return;
    }
    refreshState_ = refresh;
    // Made on first use and then kept, since interface() knows its own replies by this pointer.
    if (!callRecordInterface_) {
        callRecordInterface_ = KRInterface::interfaceWithDelegate(this);
    }
    callRecordInterface_->interfaceWithType(callrecordtable::kCallRecords, {{"page", *page}});
}

void KRCallRecordTable::interface(KRInterface* interface, const KRResult& result,
                                  const KRError& error) {
    if (!callRecordInterface_ || interface != callRecordInterface_.get()) {
        return;
    }
    // Told before the error is looked at, so the delegate hears of failed requests too. The rows
    // are still the old ones at this point.
    if (callDelegate_) {
        callDelegate_->KRCRTD_didFinishRequestCallRecord();
    }
    if (error) {
        console::log(QStringLiteral("call records: %1 (%2)").arg(error.domain()).arg(error.code()));
        // After a failure the rows stay, and so do the footer's title and enabled state; only its
        // loading ends.
        paging_.pageFailed();
        footer_->endLoading();
        return;
    }
    const QJsonValue list = result->value(QStringLiteral("data"));
    // A missing "data", or one that is no array, gives an empty array here and so ends the list.
    const QJsonArray data = list.toArray();
    QList<KRCallRecordList> records;
    for (const QJsonObject& item : paging_.pageCame(list)) {
        records << KRCallRecordList(item);
    }
    // A page is full by what the service sent, records or not: more may follow.
    if (data.size() >= kPageSize) {
        // With a page size of 20, a reply of 20 entries keeps the footer working even if fewer
        // became rows; one of 19 ends the list.
        footerReady();
    } else {
        footerNoMoreData();
    }
    ui::View* emptyPage = TableViewDefaultPage::defaultPageView(this);
    if (refreshState_) {
        // A refresh that brings nothing leaves no old rows under the empty page.
        recordDataArray_ = records;
        emptyPage->setHidden(!records.isEmpty());
    } else {
        emptyPage->setHidden(true);
        recordDataArray_ += records;
    }
    reloadData();
}

void KRCallRecordTable::footerReady() {
    footer_->endLoading();
    // Needed after a refresh, as the former list may have run to its end and left the footer
    // disabled.
    footer_->setEnabled(true);
    footer_->setTitle(QString());
}

void KRCallRecordTable::footerNoMoreData() {
    footer_->endLoading();
    footer_->setEnabled(false);
    footer_->setTitle(callrecordtable::kNoMoreTitle);
}

// The footer's enabled flag is the only mark of the end of the list, so disabling it for another
// reason would read as no more data.
bool KRCallRecordTable::footerHasNoMoreData() const {
    return !footer_->isEnabled();
}

int KRCallRecordTable::numberOfRowsInSection(ui::TableView* tableView, int section) {
    Q_UNUSED(tableView);
    Q_UNUSED(section);
    return int(recordDataArray_.size());
}

ui::TableViewCell* KRCallRecordTable::cellForRowAtIndexPath(ui::TableView* tableView,
                                                            const ui::IndexPath& path) {
    auto* cell = qobject_cast<KRCallRecordCell*>(
        tableView->dequeueReusableCellWithIdentifier(KRCallRecordCell::kReuseIdentifier));
    if (!cell) {
        cell = new KRCallRecordCell;
    }
    // value() gives an empty record for a row outside the list, where indexing would be out of
    // bounds.
    cell->setRecordModel(recordDataArray_.value(path.row));
    return cell;
}

qreal KRCallRecordTable::heightForHeaderInSection(ui::TableView* tableView, int section) {
    Q_UNUSED(tableView);
    Q_UNUSED(section);
    return 0;
}

qreal KRCallRecordTable::heightForFooterInSection(ui::TableView* tableView, int section) {
    Q_UNUSED(tableView);
    Q_UNUSED(section);
    return 0;
}

void KRCallRecordTable::didSelectRowAtIndexPath(ui::TableView* tableView,
                                                const ui::IndexPath& path) {
    Q_UNUSED(tableView);
    deselectRowAtIndexPath(path);
    if (callDelegate_ && path.row < recordDataArray_.size()) {
        // The record is passed by reference into the list, so it holds only until the list next
        // changes.
        callDelegate_->didSelectedUser(recordDataArray_[path.row], this);
    }
}

/*
 * Shows the invitation records as a table that loads page by page. Opening the screen, pulling
 * down and reaching for more all go through listInfoRequestWithRefresh, where paging_ decides
 * which page to ask for, if any. The reply arrives in interface(), which updates recordArr_ and
 * reloads the table, and the table then reads its rows back from that list.
 */
#include "KRInviteRecordController.h"

#include "KRInviteRecordCell.h"

#include "Base/Utils/KRValue.h"
#include "Base/Views/KRPagedList.h"
#include "Base/Views/MessageHUD.h"
#include "Network/KRInterface.h"
#include "UI/Lists/LoadMoreControl.h"
#include "UI/Lists/RefreshControl.h"
#include "UI/Views/Image.h"

#include <QJsonArray>

namespace inviterecords {
constexpr int kInviteList = 0x75;
}

KRInviteRecordController::KRInviteRecordController() = default;

KRInviteRecordController::~KRInviteRecordController() = default;

void KRInviteRecordController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    view()->setBackgroundColor(QColor(235, 235, 235));
    adaptNavBarWithBgTag(2, QStringLiteral("邀请记录"), {});
    adaptLeftItemWithNormalImage(ui::Image::named("home_back"), ui::Image::named("home_back"));
    const QRectF bounds = view()->bounds();
    tableView_ = new ui::TableView(
        QRectF(0, kNavBarHeight, bounds.width(), bounds.height() - kNavBarHeight));
    tableView_->setBackgroundColor(Qt::transparent);
    tableView_->setSeparatorStyle(ui::SeparatorStyle::None);
    tableView_->setDataSource(this);
    tableView_->setDelegate(this);
    header_ = new ui::RefreshControl(tableView_);
    header_->addAction(ui::ControlEvent::ValueChanged, this,
                       [this] { listInfoRequestWithRefresh(true); });
    footer_ = new ui::LoadMoreControl(tableView_);
    footer_->addAction(ui::ControlEvent::ValueChanged, this,
                       [this] { listInfoRequestWithRefresh(false); });
    view()->addSubview(tableView_);
    // The first load comes last, since it hands footer_ to the paging and its reply touches both
    // controls and the table.
    listInfoRequestWithRefresh(true);
}

// Without a page from paging_ nothing is sent. isRefresh_ is set only after that test, so a
// refused pull does not change how a reply still on its way is treated.
void KRInviteRecordController::listInfoRequestWithRefresh(bool refresh) {
    const std::optional<qint64> page = paging_.pageToAsk(refresh, footer_);
    if (!page) {
        return;
    }
    isRefresh_ = refresh;
    KRInterface::interfaceIn(listInterface_, this)
        ->interfaceWithType(inviterecords::kInviteList, {{"page", *page}});
}

void KRInviteRecordController::interface(KRInterface* interface, const KRResult& result,
                                         const KRError& error) {
    // Replies from a request other than the one now held are ignored.
    if (!listInterface_ || interface != listInterface_.get()) {
        return;
    }
    if (error) {
        // The page did not come: the pull can ask for it again.
        paging_.pageFailed();
        KRPagedList::endAfterFailure(header_, footer_);
        MessageHUD::showError(error.domain());
        return;
    }
    const QJsonValue list = result->value(QStringLiteral("recordList"));
    const QList<QJsonObject> received = paging_.pageCame(list);
    // A page is full by what the service sent, records or not: more may follow.
    KRPagedList::endAfterPage(header_, footer_, list.toArray().size(), kPageSize);
    // Old rows go only once a refresh has succeeded, so a failed one leaves the list on screen.
    // Any other page is added at the end.
    if (isRefresh_) {
        recordArr_.clear();
    }
    for (const QJsonObject& entry : received) {
        recordArr_ << KRInviteList::fromReply(entry);
    }
    tableView_->reloadData();
}

int KRInviteRecordController::numberOfRowsInSection(ui::TableView* tableView, int section) {
    Q_UNUSED(tableView);
    Q_UNUSED(section);
    // One more than the records, for the header row, which is there even when the list is empty.
    return int(recordArr_.size()) + 1;
}

ui::TableViewCell* KRInviteRecordController::cellForRowAtIndexPath(ui::TableView* tableView,
                                                                   const ui::IndexPath& path) {
    auto* cell = qobject_cast<KRInviteRecordCell*>(
        tableView->dequeueReusableCellWithIdentifier(KRInviteRecordCell::kReuseIdentifier));
    if (!cell) {
        cell = new KRInviteRecordCell;
    }
    // Set on every use, because a recycled cell may have served as the other kind of row.
    cell->selectCellWithType(path.row);
    if (path.row > 0) {
        // Row 1 shows record 0, as the header takes the first row.
        cell->setInviteList(recordArr_.value(path.row - 1));
    }
    return cell;
}

qreal KRInviteRecordController::heightForRowAtIndexPath(ui::TableView* tableView,
                                                        const ui::IndexPath& path) {
    Q_UNUSED(tableView);
    // Follows the same split as cellForRowAtIndexPath: 50 for row 0, 67 for a record.
    return path.row == 0 ? KRInviteRecordCell::kHeaderHeight : KRInviteRecordCell::kRecordHeight;
}

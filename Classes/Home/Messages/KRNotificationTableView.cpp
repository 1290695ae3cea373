/*
 * Loads, shows and deletes message rows, acting as its own data source and delegate. A refresh or
 * a pull for more sends a request, and the reply returns through interface(), which tells list
 * answers from delete answers. listAnswered informs the host, settles the two controls, then
 * updates aryData_ and reloads the table. The tag picks the request, the reply's key and the kind
 * of cell, so it must be set before the first request and stay the same afterwards. For
 * notifications, paging_ has to hear of each page, failure and deleted row to work out the next
 * page.
 */
#include "KRNotificationTableView.h"

#include "Base/Utils/DictionaryExtensions.h"
#include "Base/Utils/KRValue.h"
#include "Base/Views/KRPagedList.h"
#include "Base/Views/MessageHUD.h"
#include "Base/Views/TableViewDefaultPage.h"
#include "Console/Console.h"
#include "Home/KRRedBubble.h"
#include "Home/Messages/KRNotificationMessageCell.h"
#include "Home/Messages/KRNotificationViewCell.h"
#include "Network/KRInterface.h"
#include "UI/Lists/LoadMoreControl.h"
#include "UI/Lists/RefreshControl.h"

#include <QJsonArray>
#include <algorithm>

namespace notificationtable {

constexpr int kNotificationList = 0x29;
constexpr int kDeleteNotification = 0x30;
constexpr int kActivityList = 0x59;
const QString kEmptyImage = QStringLiteral("no-messages");
const QString kNoNotifications = QStringLiteral(" 暂无消息通知，去其他界面看看吧！");
const QString kNoActivities = QStringLiteral(" 暂无活动消息，去其他界面看看吧！");

}  // namespace notificationtable

KRNotificationTableView::KRNotificationTableView(const QRectF& frame)
    : ui::TableView(frame), header_(nullptr), footer_(nullptr) {
    // The table answers its own questions from aryData_, so a change to that list has to be
    // followed by a reload or a matching row deletion.
    setDataSource(this);
    setDelegate(this);
    // The rows draw their own rules; none under the last row.
    setSeparatorStyle(ui::SeparatorStyle::None);
    setTableHeaderView(new ui::View(QRectF(0, 0, frame.width(), 0)));
    setTableFooterView(new ui::View(QRectF(0, 0, frame.width(), 0)));
    header_ = new ui::RefreshControl(this);
    header_->addAction(ui::ControlEvent::ValueChanged, this,
                       [this] { startRequestNotificationWithRefresh(true); });
    footer_ = new ui::LoadMoreControl(this);
    footer_->addAction(ui::ControlEvent::ValueChanged, this,
                       [this] { startRequestNotificationWithRefresh(false); });
}

KRNotificationTableView::~KRNotificationTableView() = default;

void KRNotificationTableView::startRequestNotificationWithRefresh(bool refresh) {
    // Activities come in one piece, so this path goes round paging_ altogether.
    if (isActivityList()) {
        refreshState_ = refresh;
        KRInterface::interfaceIn(interfaceActivity_, this)
            ->interfaceWithType(notificationtable::kActivityList);
        return;
    }
    const std::optional<qint64> page = paging_.pageToAsk(refresh, footer_);
    // Without a page to ask for, nothing is sent, and refreshState_ goes on describing the last
    // request that was.
    if (!page) {
        return;
    }
    // Set before the call, because the answer can arrive before the call returns, and listAnswered
    // reads this flag to choose between replacing and appending.
    refreshState_ = refresh;
    KRInterface::interfaceIn(interfaceNotification_, this)
        ->interfaceWithType(notificationtable::kNotificationList, {{"page", *page}});
}

void KRNotificationTableView::deleteNotification(const QString& infoId) {
    // Kept before it is sent: without a connection it answers before the call returns.
    interfaceDelete_.push_back(KRInterface::interfaceWithDelegate(this));
    interfaceDelete_.back()->interfaceWithType(notificationtable::kDeleteNotification,
                                               {{"infoId", infoId}});
}

void KRNotificationTableView::interface(KRInterface* interface, const KRResult& result,
                                        const KRError& error) {
    if (!interface) {
        return;
    }
    // Replies are told apart by the address of the facade that made the call. Either list facade
    // leads to listAnswered, which goes by the tag from there on.
    if (interface == interfaceNotification_.get() || interface == interfaceActivity_.get()) {
        listAnswered(result, error);
    } else {
        deleteAnswered(interface, error);
    }
}

void KRNotificationTableView::deleteAnswered(KRInterface* interface, const KRError& error) {
    const auto out =
        std::find_if(interfaceDelete_.begin(), interfaceDelete_.end(),
                     [interface](const auto& kept) { return kept.get() == interface; });
    // A facade that is not among the deletes still waiting is ignored, so one delete is not
    // settled twice.
    if (out == interfaceDelete_.end()) {
        return;
    }
    // Its call is still on its way out of the facade: the facade goes once that has returned.
    out->release()->deleteLater();
    interfaceDelete_.erase(out);
    if (error) {
        // The row stays gone: the next refresh brings it back if the service kept it.
        MessageHUD::showError(error.domain());
    }
}

void KRNotificationTableView::listAnswered(const KRResult& result, const KRError& error) {
    // The host is told before the rows change and before errors are looked at, so its spinner ends
    // on a failure too. The pointer is null when there is no host, or the host has gone.
    if (KRNotificationTableViewDelegate* delegate = notificationTableViewDelegate_.get()) {
        delegate->KRNTVD_requestFinishedWithTableViewTag(tableViewTag_);
    }
    header_->endRefreshing();
    // Done ahead of the error check, so the footer is settled for activities whether the request
    // worked or not.
    if (isActivityList()) {
        footer_->endLoadingWithNoMoreData();
    }
    if (error) {
        console::log(QStringLiteral("%1 failed: %2 (%3)")
                         .arg(isActivityList() ? QStringLiteral("activity list")
                                               : QStringLiteral("notification list"))
                         .arg(error.domain())
                         .arg(error.code()));
        // A failed page leaves aryData_ and the empty page as they were. paging_ is told, and the
        // footer stops loading without being marked as finished.
        if (!isActivityList()) {
            paging_.pageFailed();
            footer_->endLoading();
        }
        return;
    }
    // A success that carries no result goes on as an empty object instead of taking the error
    // path.
    const QJsonObject reply = result.value_or(QJsonObject());
    QList<QJsonObject> received;
    if (isActivityList()) {
        // The activity list asks for everything at once: there is never a next page to pull.
        received = KRValue::dictionariesOf(rowsOf(reply.value(QStringLiteral("acList"))));
    } else {
        const QJsonValue list = reply.value(QStringLiteral("infoList"));
        received = paging_.pageCame(rowsOf(list));
        // A page is full by what the service sent, messages or not: more may follow.
        KRPagedList::endAfterPage(header_, footer_, list.toArray().size(), kPageSize);
    }
    // A refresh replaces the rows and a further page is added to them: with 20 rows listed, 7
    // received make 27.
    if (refreshState_) {
        aryData_ = received;
    } else {
        aryData_ += received;
    }
    showEmptyPage(aryData_.isEmpty());
    // Limited to a refresh, because a later page starts with an older message. After a refresh
    // aryData_ equals received, so its being filled also means that received has a first entry.
    if (!isActivityList() && refreshState_ && !aryData_.isEmpty()) {
        // The service lists the newest message first.
        KRRedBubble::read(received.value(0).value(QStringLiteral("time")));
    }
    reloadData();
}

QJsonValue KRNotificationTableView::rowsOf(const QJsonValue& list) {
    // Something other than an array is passed on untouched, which leaves it to the caller's reader
    // to deal with.
    if (!list.isArray()) {
        return list;
    }
    QJsonArray rows;
    for (const QJsonValue& element : list.toArray()) {
        if (!element.isObject()) {
            // Kept in place rather than dropped, so paging_ is handed as many elements as the
            // service sent.
            rows.append(element);
            continue;
        }
        const QJsonObject entry = element.toObject();
        QJsonObject row;
        for (auto it = entry.constBegin(); it != entry.constEnd(); ++it) {
            row.insert(it.key(), DictionaryExtensions::JudgeNotEmptyObjectForKey(entry, it.key()));
        }
        rows.append(row);
    }
    return rows;
}

bool KRNotificationTableView::showsEmptyPage() {
    ui::View* page = TableViewDefaultPage::defaultPageView(this);
    // There is no page view until an empty list has been shown once, hence the null test before
    // its visibility is read.
    return page && !page->isHidden();
}

void KRNotificationTableView::showEmptyPage(bool shown) {
    const QString& title =
        isActivityList() ? notificationtable::kNoActivities : notificationtable::kNoNotifications;
    if (!shown) {
        if (ui::View* page = TableViewDefaultPage::defaultPageView(this)) {
            page->setHidden(true);
        }
        return;
    }
    // The page is added once and afterwards only filled again and uncovered, so repeated empty
    // answers do not stack up views.
    if (TableViewDefaultPage::defaultPageView(this)) {
        TableViewDefaultPage::setDefaultPageWithImageName(
            this, notificationtable::kEmptyImage, title, QString(), QString(), QString(), {});
    } else {
        TableViewDefaultPage::addDefaultPageWithImageName(this, notificationtable::kEmptyImage,
                                                          title);
    }
    TableViewDefaultPage::defaultPageView(this)->setHidden(false);
}

// Rows.

int KRNotificationTableView::numberOfRowsInSection(ui::TableView*, int) {
    return int(aryData_.size());
}

ui::TableViewCell* KRNotificationTableView::cellForRowAtIndexPath(ui::TableView* tableView,
                                                                  const ui::IndexPath& path) {
    // value() gives an empty object for a row outside the list, where at() would require a valid
    // index.
    const QJsonObject entry = aryData_.value(path.row);
    if (isActivityList()) {
        auto* cell = qobject_cast<KRNotificationViewCell*>(
            tableView->dequeueReusableCellWithIdentifier(KRNotificationViewCell::kReuseIdentifier));
        // The cast gives null both when no cell was waiting for reuse and when it is of another
        // class; either way a new one is made.
        if (!cell) {
            cell = new KRNotificationViewCell;
        }
        cell->setCellForNotific(entry);
        return cell;
    }
    auto* cell = qobject_cast<KRNotificationMessageCell*>(
        tableView->dequeueReusableCellWithIdentifier(KRNotificationMessageCell::kReuseIdentifier));
    if (!cell) {
        cell = new KRNotificationMessageCell;
    }
    cell->setNotificationMessage(entry);
    return cell;
}

// Activity rows share one height that depends on the screen, while a notification's height is
// measured from its own content.
qreal KRNotificationTableView::heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath& path) {
    if (isActivityList()) {
        return KRNotificationViewCell::heightForCell();
    }
    return KRNotificationMessageCell::heightForNotificationMessageCell(aryData_.value(path.row));
}

qreal KRNotificationTableView::heightForHeaderInSection(ui::TableView*, int) {
    return 0;
}

qreal KRNotificationTableView::heightForFooterInSection(ui::TableView*, int) {
    return 0;
}

bool KRNotificationTableView::canEditRowAtIndexPath(ui::TableView*, const ui::IndexPath& path) {
    // The service's own notices ("type" 1) stay.
    return !isActivityList() && path.row < aryData_.size() &&
           KRValue::integerValue(aryData_.at(path.row).value(QStringLiteral("type"))) != 1;
}

void KRNotificationTableView::commitEditingStyle(ui::TableView*, ui::CellEditingStyle style,
                                                 const ui::IndexPath& path) {
    // The index is checked here because takeAt below needs a valid one.
    if (style != ui::CellEditingStyle::Delete || path.row < 0 || path.row >= aryData_.size()) {
        return;
    }
    currentDeleteIndex_ = path;
    const QJsonObject entry = aryData_.takeAt(path.row);
    // The service forgets it too, when it takes the delete; when it refuses, the page asked
    // next only begins a row earlier.
    paging_.rowDeleted(entry, true);
    // The entry has already left aryData_, so the row count the table asks for fits the deletion.
    // The request goes out last: a refusal that arrives during the call finds the list and paging_
    // settled.
    deleteRowsAtIndexPaths({path}, ui::RowAnimation::Left);
    deleteNotification(KRValue::textValue(entry.value(QStringLiteral("infoId"))));
}

void KRNotificationTableView::didSelectRowAtIndexPath(ui::TableView*, const ui::IndexPath& path) {
    // Only activity rows react to a tap; a notification shows all it has in its row.
    if (!isActivityList() || path.row >= aryData_.size()) {
        return;
    }
    if (KRNotificationTableViewDelegate* delegate = notificationTableViewDelegate_.get()) {
        delegate->KRNTVD_didSelectTableViewWithDictionary(aryData_.at(path.row));
    }
}

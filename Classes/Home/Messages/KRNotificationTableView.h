#pragma once

#include "Base/Views/KRPagedList.h"
#include "Core/WeakDelegate.h"
#include "Home/Messages/KRNotificationTableViewDelegate.h"
#include "Network/KRInterfaceDelegate.h"
#include "UI/Lists/TableView.h"

#include <QJsonObject>
#include <QList>
#include <memory>
#include <vector>

class KRInterface;
namespace ui {
class LoadMoreControl;
class RefreshControl;
}  // namespace ui

// One list for the courier's two kinds of message, chosen by the host's tag: 1 the activity
// banners (one request, the whole list), any other the system notifications (20 a page,
// deletable unless the service marked them its own). A refresh of the notifications that
// brings rows marks them read: the unread mark's time moves past the newest and its last
// count is dropped.
class KRNotificationTableView : public ui::TableView,
                                public ui::TableViewDataSource,
                                public ui::TableViewDelegate,
                                public KRInterfaceDelegate {
    Q_OBJECT
public:
    static constexpr int kActivityTag = 1;
    static constexpr int kPageSize = 20;

    explicit KRNotificationTableView(const QRectF& frame);
    ~KRNotificationTableView() override;

    int tableViewTag() const { return tableViewTag_; }
    void setTableViewTag(int tag) { tableViewTag_ = tag; }
    void setNotificationTableViewDelegate(KRNotificationTableViewDelegate* delegate) {
        notificationTableViewDelegate_.reset(delegate);
    }
    KRNotificationTableViewDelegate* notificationTableViewDelegate() const {
        return notificationTableViewDelegate_.get();
    }

    // Page 1 (or the whole activity list) for a refresh, else the page after those listed.
    void startRequestNotificationWithRefresh(bool refresh);
    // Each delete is a call of its own: one sent before the last has answered takes nothing
    // from it, and every refusal is told.
    void deleteNotification(const QString& infoId);
    // A list reply (or its failure) as the service sends it, for the request sent last.
    void listAnswered(const KRResult& result, const KRError& error);

    const QList<QJsonObject>& aryData() const { return aryData_; }
    bool refreshState() const { return refreshState_; }
    ui::RefreshControl* refreshHeader() const { return header_; }
    ui::LoadMoreControl* loadMoreFooter() const { return footer_; }
    // The empty-list page, while it shows.
    bool showsEmptyPage();

    void interface(KRInterface* interface, const KRResult& result, const KRError& error) override;

    // The table's own questions, beside the data-source answers of the same names.
    using ui::TableView::cellForRowAtIndexPath;
    using ui::TableView::numberOfRowsInSection;

    int numberOfRowsInSection(ui::TableView* tableView, int section) override;
    ui::TableViewCell* cellForRowAtIndexPath(ui::TableView* tableView,
                                             const ui::IndexPath& path) override;
    bool canEditRowAtIndexPath(ui::TableView* tableView, const ui::IndexPath& path) override;
    void commitEditingStyle(ui::TableView* tableView, ui::CellEditingStyle style,
                            const ui::IndexPath& path) override;
    qreal heightForRowAtIndexPath(ui::TableView* tableView, const ui::IndexPath& path) override;
    qreal heightForHeaderInSection(ui::TableView* tableView, int section) override;
    qreal heightForFooterInSection(ui::TableView* tableView, int section) override;
    void didSelectRowAtIndexPath(ui::TableView* tableView, const ui::IndexPath& path) override;

private:
    bool isActivityList() const { return tableViewTag_ == kActivityTag; }
    // A reply's list with the nulls in its entries read as empty texts, as its rows show
    // them; elements that are no entries stay as they came.
    static QJsonValue rowsOf(const QJsonValue& list);
    void deleteAnswered(KRInterface* interface, const KRError& error);
    void showEmptyPage(bool shown);

    int tableViewTag_ = 0;
    core::WeakDelegate<KRNotificationTableViewDelegate> notificationTableViewDelegate_;
    QList<QJsonObject> aryData_;
    bool refreshState_ = false;
    KRPagedList paging_{kPageSize, {QStringLiteral("infoId")}};
    ui::IndexPath currentDeleteIndex_{-1, -1};
    std::unique_ptr<KRInterface> interfaceNotification_;
    std::unique_ptr<KRInterface> interfaceActivity_;
    // The deletes sent and not yet answered, each on a facade of its own.
    std::vector<std::unique_ptr<KRInterface>> interfaceDelete_;
    ui::RefreshControl* header_;
    ui::LoadMoreControl* footer_;
};

#pragma once

#include "Base/Views/KRPagedList.h"
#include "KRInviteList.h"

#include "Base/BaseViewController.h"
#include "Network/KRInterfaceDelegate.h"
#include "UI/Lists/TableView.h"

#include <QList>
#include <memory>

class KRInterface;
namespace ui {
class LoadMoreControl;
class RefreshControl;
}  // namespace ui

// The invitation records "邀请记录": the users the courier invited, 20 a page, under a
// header row, each with its reward.
class KRInviteRecordController : public BaseViewController,
                                 public ui::TableViewDataSource,
                                 public ui::TableViewDelegate,
                                 public KRInterfaceDelegate {
    Q_OBJECT
public:
    static constexpr int kPageSize = 20;

    KRInviteRecordController();
    ~KRInviteRecordController() override;

    ui::TableView* tableView() const { return tableView_; }
    ui::RefreshControl* refreshHeader() const { return header_; }
    ui::LoadMoreControl* loadMoreFooter() const { return footer_; }
    const QList<KRInviteList>& recordArr() const { return recordArr_; }
    bool isRefresh() const { return isRefresh_; }
    KRInterface* listInterface() const { return listInterface_.get(); }

    // A refresh asks for page 1; loading more for the page after the records held.
    void listInfoRequestWithRefresh(bool refresh);

    void interface(KRInterface* interface, const KRResult& result, const KRError& error) override;

    using ui::TableViewDataSource::numberOfRowsInSection;
    int numberOfRowsInSection(ui::TableView* tableView, int section) override;
    ui::TableViewCell* cellForRowAtIndexPath(ui::TableView* tableView,
                                             const ui::IndexPath& path) override;
    qreal heightForRowAtIndexPath(ui::TableView* tableView, const ui::IndexPath& path) override;

protected:
    void viewDidLoad() override;

private:
    ui::TableView* tableView_ = nullptr;
    ui::RefreshControl* header_ = nullptr;
    ui::LoadMoreControl* footer_ = nullptr;
    QList<KRInviteList> recordArr_;
    bool isRefresh_ = false;
    // A record has no id of its own: it is known by all its values.
    KRPagedList paging_{kPageSize};
    std::unique_ptr<KRInterface> listInterface_;
};

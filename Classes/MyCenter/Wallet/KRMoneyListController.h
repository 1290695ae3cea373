#pragma once

#include "Base/BaseViewController.h"
#include "Base/Views/KRPagedList.h"
#include "Network/KRInterfaceDelegate.h"
#include "UI/Lists/TableView.h"

#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <memory>

class KRInterface;
namespace ui {
class LoadMoreControl;
class RefreshControl;
}  // namespace ui

// What the cash-out history and the account flow share: a full-width table below the bar,
// pages of 20 from one operation, pull down to refresh and pull up to load the next page,
// and the empty-list page while nothing is held. Rows open nothing.
class KRMoneyListController : public BaseViewController,
                              public ui::TableViewDataSource,
                              public ui::TableViewDelegate,
                              public KRInterfaceDelegate {
    Q_OBJECT
public:
    static constexpr int kPageSize = 20;

    ~KRMoneyListController() override;

    ui::TableView* tableView() const { return tableView_; }
    ui::RefreshControl* refreshHeader() const { return header_; }
    ui::LoadMoreControl* loadMoreFooter() const { return footer_; }
    // True while the request in flight is a refresh.
    bool refreshState() const { return refreshState_; }
    const QList<QJsonObject>& entries() const { return entries_; }
    // The facade of the list's requests, once the first has gone.
    KRInterface* listInterface() const { return listInterface_.get(); }
    // The empty-list page, while it shows.
    bool showsEmptyPage() const;

    // Page 1 for a refresh, else the page after those listed.
    void requestWithRefresh(bool refresh);

    // A reply of the list (or its failure), for the request sent last.
    void listReplied(const KRResult& result, const KRError& error);
    void interface(KRInterface* interface, const KRResult& result, const KRError& error) override;

    using ui::TableViewDataSource::numberOfRowsInSection;
    int numberOfRowsInSection(ui::TableView* tableView, int section) override;

protected:
    KRMoneyListController(int operation, const QString& listKey, const QString& title,
                          const QString& emptyTitle);

    void viewDidLoad() override;
    void onClickLeftItem() override;
    void krCreateForTableView();
    // Called with every reply of the list, success or failure, before it is taken in.
    virtual void listAnswered() {}

private:
    void showEmptyPage(bool shown);

    int operation_;
    QString listKey_;
    QString title_;
    QString emptyTitle_;
    bool refreshState_ = false;
    // An entry has no id of its own: it is known by all its values.
    KRPagedList paging_{kPageSize};
    QList<QJsonObject> entries_;
    std::unique_ptr<KRInterface> listInterface_;
    QPointer<ui::TableView> tableView_;
    ui::RefreshControl* header_ = nullptr;
    ui::LoadMoreControl* footer_ = nullptr;
};

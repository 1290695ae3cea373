#pragma once

#include "Base/Views/KRPagedList.h"
#include "KRCallRecordList.h"
#include "KRCallRecordTableDelegate.h"

#include "Network/KRInterfaceDelegate.h"
#include "UI/Lists/TableView.h"

#include "Core/WeakDelegate.h"

#include <QList>
#include <memory>

class KRInterface;
namespace ui {
class LoadMoreControl;
}

// The records tab of the cloud-call screen: the courier's calls through the service, page
// by page (0x80), newest as the service orders them. Pulling past the end loads the next
// page until a page of fewer than 20 ends the list; a tapped record goes to the delegate.
class KRCallRecordTable : public ui::TableView,
                          public ui::TableViewDataSource,
                          public ui::TableViewDelegate,
                          public KRInterfaceDelegate {
    Q_OBJECT
public:
    static constexpr int kPageSize = 20;
    static constexpr qreal kRowHeight = 52;

    explicit KRCallRecordTable(const QRectF& frame);
    ~KRCallRecordTable() override;

    KRCallRecordTableDelegate* callDelegate() const { return callDelegate_.get(); }
    void setCallDelegate(KRCallRecordTableDelegate* delegate) { callDelegate_.reset(delegate); }

    // Page 1 anew for a refresh, else the page after those listed.
    void startRequestCallRecordListWithRefresh(bool refresh);

    const QList<KRCallRecordList>& recordDataArray() const { return recordDataArray_; }
    // The facade of the records requests (none before the first); its replies are the ones
    // this table reads.
    KRInterface* callRecordInterface() const { return callRecordInterface_.get(); }
    ui::LoadMoreControl* loadMoreFooter() const { return footer_; }
    // Whether the footer has run out of pages: pulling loads nothing more.
    bool footerHasNoMoreData() const;

    void interface(KRInterface* interface, const KRResult& result, const KRError& error) override;

    // The table's own questions, beside the data-source answers of the same names.
    using ui::TableView::cellForRowAtIndexPath;
    using ui::TableView::numberOfRowsInSection;

    int numberOfRowsInSection(ui::TableView* tableView, int section) override;
    ui::TableViewCell* cellForRowAtIndexPath(ui::TableView* tableView,
                                             const ui::IndexPath& path) override;
    qreal heightForHeaderInSection(ui::TableView* tableView, int section) override;
    qreal heightForFooterInSection(ui::TableView* tableView, int section) override;
    void didSelectRowAtIndexPath(ui::TableView* tableView, const ui::IndexPath& path) override;

private:
    void footerReady();
    void footerNoMoreData();

    bool refreshState_ = false;
    // A record has no id of its own: it is known by all its values.
    KRPagedList paging_{kPageSize};
    QList<KRCallRecordList> recordDataArray_;
    core::WeakDelegate<KRCallRecordTableDelegate> callDelegate_;
    std::unique_ptr<KRInterface> callRecordInterface_;
    ui::LoadMoreControl* footer_;
};

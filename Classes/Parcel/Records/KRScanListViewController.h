#pragma once

#include "Parcel/KRScanTabBar.h"

#include "Base/BaseViewController.h"
#include "Base/Views/KRPagedList.h"
#include "Network/KRInterfaceDelegate.h"
#include "UI/Lists/TableView.h"

#include <QDate>
#include <QJsonArray>
#include <QList>
#include <memory>

class KRInterface;
namespace ui {
class Button;
class ImageView;
class LoadMoreControl;
class RefreshControl;
class ScrollView;
}  // namespace ui

// "扫描记录": the scan records the service holds for the courier, in six tabs by kind, 20 a
// page, with the day's count of the shown kind above the list. Each tab keeps its rows, page
// and count while the screen lives.
class KRScanListViewController : public BaseViewController,
                                 public ui::TableViewDataSource,
                                 public ui::TableViewDelegate,
                                 public KRInterfaceDelegate {
    Q_OBJECT
public:
    static constexpr qint64 kFirstTabTag = 7777;
    static constexpr qreal kTabBarHeight = 40;
    static constexpr qreal kCountHeight = 32;
    static constexpr int kScanRecords = 0x62;
    static constexpr int kPageSize = 20;

    // A tab's page and day count, as the screen keeps them.
    struct PageRecord {
        // The page that came last.
        qint64 page = 1;
        qint64 totalCount = 0;
        // The day totalCount came on; none before the first page.
        QDate countDay;
        // The tab's last page came short: there is no next one.
        bool ended = false;
    };

    KRScanListViewController();
    ~KRScanListViewController() override;

    const QStringList& arrayTopTitles();
    // A tab's width on a screen view that wide.
    static qreal scrollForSize(qreal width);
    qint64 scanUploadStyle() const { return scanUploadStyle_; }
    // Per tab: the records shown, each {"odd", "time"} as the reply had them.
    const QList<QJsonArray>& arrayScan() const { return arrayScan_; }
    const QList<PageRecord>& arrayPageIndex() const { return arrayPageIndex_; }

    void onClickWithItem(ui::Button* button);
    void tableViewHeaderRefresh();
    void tableViewFoorterRefresh();
    void getUploadScanList(qint64 page);

    const QList<ui::Button*>& buttons() const { return buttons_; }
    ui::ImageView* lineView() const { return lineView_; }
    ui::ScrollView* viewTop() const { return viewTop_; }
    ui::Button* totalButton() const { return totalButton_; }
    ui::TableView* scanTableView() const { return scanTableView_; }
    ui::RefreshControl* header() const { return header_; }
    ui::LoadMoreControl* footer() const { return footer_; }
    KRInterface* interfaceQueryNumber() const { return interfaceQueryNumber_.get(); }

    int numberOfRowsInSection(ui::TableView* tableView, int section) override;
    ui::TableViewCell* cellForRowAtIndexPath(ui::TableView* tableView,
                                             const ui::IndexPath& path) override;
    qreal heightForRowAtIndexPath(ui::TableView* tableView, const ui::IndexPath& path) override;
    void interface(KRInterface* interface, const KRResult& result, const KRError& error) override;

protected:
    void viewDidLoad() override;
    void onClickLeftItem() override;

private:
    void krCreateForViewTop();
    void krCreateForTableView();
    void clickWithViewLoad();
    void queryByNumberWithRequest();
    // Asks for the shown tab's first page anew, or for the page after those it lists.
    void requestPage(bool refresh);
    void stopRefreshing();

    QStringList arrayTopTitles_;
    KRScanTabBar::Parts tabBar_;
    QList<QJsonArray> arrayScan_;
    QList<PageRecord> arrayPageIndex_;
    // Per tab, which page to ask and which rows of a page are new; a record is known by its
    // number and time.
    QList<KRPagedList> pagings_;
    QList<ui::Button*> buttons_;
    qint64 scanUploadStyle_ = 0;
    // The tab and page of the request out: its reply belongs there, whichever tab is shown
    // when it comes.
    int requestTab_ = 0;
    qint64 requestPage_ = 1;
    bool requestOut_ = false;
    ui::ScrollView* viewTop_ = nullptr;
    ui::ImageView* lineView_ = nullptr;
    ui::Button* totalButton_ = nullptr;
    ui::TableView* scanTableView_ = nullptr;
    ui::RefreshControl* header_ = nullptr;
    ui::LoadMoreControl* footer_ = nullptr;
    std::unique_ptr<KRInterface> interfaceQueryNumber_;
};

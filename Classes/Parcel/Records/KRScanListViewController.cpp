/*
 * Shows paged scan records in tabs that share one table, one footer and one network object. Each
 * tab has its rows, page record and paging helper at the same index of three parallel lists, and
 * scanUploadStyle_ picks the tab on show. Requests go through requestPage, which settles the page,
 * and getUploadScanList, which notes the asking tab before sending. interface() files the reply
 * under that noted tab, and clickWithViewLoad then brings the shared views into line with the
 * shown one.
 */
#include "KRScanListViewController.h"

#include "Parcel/KRScanRecords.h"
#include "Parcel/KRScanTabBar.h"
#include "Parcel/Scanning/KRScanUploadViewCell.h"

#include "Base/KRDayWatch.h"
#include "Base/Utils/KRValue.h"
#include "Base/Views/KRPagedList.h"
#include "Base/Views/MessageHUD.h"
#include "Base/Views/TableViewDefaultPage.h"
#include "Network/KRInterface.h"

#include "Fonts/Fonts.h"
#include "UI/Controllers/NavigationController.h"
#include "UI/Controls/Button.h"
#include "UI/Lists/LoadMoreControl.h"
#include "UI/Lists/RefreshControl.h"
#include "UI/Lists/ScrollView.h"
#include "UI/Views/Image.h"
#include "UI/Views/ImageView.h"

#include <QPointer>

namespace krscanlist {

const QColor kGrey(188, 188, 188);
const QColor kRule(233, 233, 233);

}  // namespace krscanlist

KRScanListViewController::KRScanListViewController() = default;
KRScanListViewController::~KRScanListViewController() = default;

const QStringList& KRScanListViewController::arrayTopTitles() {
    // Filled at the first call, so the tab bar and the count text read the same list whichever
    // asks first.
    if (arrayTopTitles_.isEmpty()) {
        arrayTopTitles_ = KRScanRecords::tabTitles();
    }
    return arrayTopTitles_;
}

void KRScanListViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    adaptNavBarWithBgTag(2, QStringLiteral("扫描记录"), {});
    adaptLeftItemWithNormalImage(ui::Image::named(QStringLiteral("home_back")),
                                 ui::Image::named(QStringLiteral("home_back")));
    // The three lists need an entry for each kind before the calls below, which index them by tab
    // without a check.
    for (int i = 0; i < KRScanRecords::kKinds; ++i) {
        arrayScan_.append(QJsonArray());
        arrayPageIndex_.append(PageRecord());
        pagings_.append(KRPagedList(kPageSize, {QStringLiteral("odd"), QStringLiteral("time")}));
    }
    krCreateForViewTop();
    krCreateForTableView();
    // A kind's count is of the day it came on: from midnight on it waits for a page of the new
    // day.
    connect(new KRDayWatch(view()), &KRDayWatch::turned, this,
            &KRScanListViewController::clickWithViewLoad);
    // Sets the empty state before any reply: without rows the count is hidden and the default page
    // shows.
    clickWithViewLoad();
    // The first tab holds no rows yet, so this goes on to ask for its first page.
    queryByNumberWithRequest();
}

void KRScanListViewController::onClickLeftItem() {
    if (ui::NavigationController* nav = navigationController()) {
        nav->popViewController(true);
    }
}

qreal KRScanListViewController::scrollForSize(qreal width) {
    return KRScanTabBar::tabWidth(width);
}

void KRScanListViewController::krCreateForViewTop() {
    // tabBar_ is kept whole because KRScanTabBar::select needs it later; the three members set
    // below point to the same views.
    tabBar_ = KRScanTabBar::make(kNavBarHeight, view()->bounds().width(), arrayTopTitles(),
                                 krscanlist::kRule, this,
                                 [this](ui::Button* button) { onClickWithItem(button); });
    viewTop_ = tabBar_.bar;
    buttons_ = tabBar_.buttons;
    lineView_ = tabBar_.line;
    view()->addSubview(viewTop_);
}

void KRScanListViewController::krCreateForTableView() {
    const QSizeF size = view()->bounds().size();
    scanTableView_ = new ui::TableView(QRectF(0, kNavBarHeight + kTabBarHeight, size.width(),
                                              size.height() - kNavBarHeight - kTabBarHeight));
    scanTableView_->setBackgroundColor(Qt::transparent);
    scanTableView_->setSeparatorStyle(ui::SeparatorStyle::None);
    scanTableView_->setDataSource(this);
    scanTableView_->setDelegate(this);

    totalButton_ = new ui::Button(QRectF(0, 0, size.width(), kCountHeight));
    totalButton_->setBackgroundColor(Qt::white);
    totalButton_->setContentHorizontalAlignment(Qt::AlignLeft);
    totalButton_->setTitleEdgeInsets(QMarginsF(15, 0, 0, 0));
    totalButton_->setTitleFont(fonts::systemFont(12));
    totalButton_->setTitleColor(krscanlist::kGrey);
    // The button serves as a line of text with insets, so it takes no taps.
    totalButton_->setUserInteractionEnabled(false);
    auto* rule = new ui::View(QRectF(0, kCountHeight - 0.5, size.width(), 0.5));
    rule->setBackgroundColor(krscanlist::kRule);
    totalButton_->addSubview(rule);
    scanTableView_->setTableHeaderView(totalButton_);

    TableViewDefaultPage::addDefaultPageWithImageName(scanTableView_, QStringLiteral("b_no_order"),
                                                      QStringLiteral("暂无扫描记录"));
    // The controls call back through a guarded pointer: the screen may be gone first.
    QPointer<KRScanListViewController> self(this);
    header_ = new ui::RefreshControl(scanTableView_);
    header_->addAction(ui::ControlEvent::ValueChanged, this, [self] {
        if (self) {
            self->tableViewHeaderRefresh();
        }
    });
    footer_ = new ui::LoadMoreControl(scanTableView_);
    footer_->addAction(ui::ControlEvent::ValueChanged, this, [self] {
        if (self) {
            self->tableViewFoorterRefresh();
        }
    });
    view()->addSubview(scanTableView_);
}

// Works from the shown tab's held state alone and sends nothing, so a tab change, a reply and the
// turn of the day can all call it. It needs the views and the per-tab lists to exist.
void KRScanListViewController::clickWithViewLoad() {
    const int tab = int(scanUploadStyle_);
    const qint64 count = arrayScan_[tab].size();
    const PageRecord& record = arrayPageIndex_[tab];
    totalButton_->setTitle(
        QStringLiteral("今日共扫描%1%2").arg(arrayTopTitles().at(tab)).arg(record.totalCount));
    // With 40 rows held and a countDay of yesterday, the count is hidden while the rows stay. It
    // shows again once a reply has set countDay to today.
    totalButton_->setHidden(count == 0 || record.countDay != KRDayWatch::today());
    // The list holds every day's records, so the day's count says nothing of the pages left:
    // a next page may follow a full one only. Before any page has come there is none to pull.
    footer_->setHidden(pagings_[tab].covered() == 0 || record.ended);
    // A footer still loading is left alone, since its request has yet to be answered.
    if (!footer_->isLoading()) {
        // The no-more-data state belongs to the tab whose paging ended, not to the list.
        if (record.ended) {
            footer_->endLoadingWithNoMoreData();
        } else {
            footer_->endLoading();
        }
    }
    if (ui::View* page = TableViewDefaultPage::defaultPageView(scanTableView_)) {
        page->setHidden(count != 0);
    }
    scanTableView_->reloadData();
}

void KRScanListViewController::stopRefreshing() {
    KRPagedList::endAfterFailure(header_, footer_);
}

// Asks only for a tab that holds no rows, so a kind whose page came back empty can be asked for
// again at the next tap.
void KRScanListViewController::queryByNumberWithRequest() {
    const int tab = int(scanUploadStyle_);
    if (!arrayScan_[tab].isEmpty()) {
        // Rows held are shown as they are: asking for the counter's page again would append
        // rows already held.
        stopRefreshing();
        clickWithViewLoad();
        return;
    }
    requestPage(true);
}

void KRScanListViewController::requestPage(bool refresh) {
    const int tab = int(scanUploadStyle_);
    const bool otherTabOut = requestOut_ && requestTab_ != tab;
    const std::optional<qint64> page = pagings_[tab].pageToAsk(refresh, footer_);
    // With no page to ask for, another tab's request stays out and its reply is still filed there.
    if (!page) {
        return;
    }
    // This must come before getUploadScanList, which overwrites requestTab_. If tab 0 has a page
    // out and tab 2 asks, pagings_[0] is told its page failed, and only then does requestTab_
    // become 2.
    if (otherTabOut) {
        // One call serves every tab: this request takes the place of the other tab's, whose
        // page will not come.
        pagings_[requestTab_].pageFailed();
    }
    getUploadScanList(*page);
}

// Sends the page it is given for the shown tab without consulting pagings_; requestPage is the
// path that does.
void KRScanListViewController::getUploadScanList(qint64 page) {
    if (!interfaceQueryNumber_) {
        interfaceQueryNumber_ = KRInterface::interfaceWithDelegate(this);
    }
    // Noted before the call, so the reply finds its tab and page however soon it comes and
    // whichever tab is shown by then.
    requestTab_ = int(scanUploadStyle_);
    requestPage_ = page;
    requestOut_ = true;
    // The service's type counts from 1 and the tabs from 0: tab 0 sends 1, tab 2 sends 3.
    interfaceQueryNumber_->interfaceWithType(kScanRecords,
                                             {{"page", page}, {"type", scanUploadStyle_ + 1}});
}

void KRScanListViewController::onClickWithItem(ui::Button* button) {
    // A button's place in buttons_ is its tab index; a button not in the list gives -1 and is
    // ignored.
    const qint64 index = buttons_.indexOf(button);
    if (index < 0) {
        return;
    }
    // Set before the reload below, because the row count and the cells are read through it.
    scanUploadStyle_ = index;
    if (!button->isSelected()) {
        KRScanTabBar::select(tabBar_, button);
        scanTableView_->reloadData();
    }
    queryByNumberWithRequest();
}

void KRScanListViewController::tableViewHeaderRefresh() {
    const int tab = int(scanUploadStyle_);
    requestPage(true);
    // A tab without rows skips this, so its refresh control runs on until the reply or the error
    // ends it.
    if (!arrayScan_[tab].isEmpty()) {
        // The held rows stay on screen until the reply replaces them.
        stopRefreshing();
        clickWithViewLoad();
    }
}

void KRScanListViewController::tableViewFoorterRefresh() {
    // The counter moves when the page has come, so a failed page is asked for again.
    requestPage(false);
}

void KRScanListViewController::interface(KRInterface* interface, const KRResult& result,
                                         const KRError& error) {
    // Only replies of this screen's own interface object count; others must not end the request
    // noted here.
    if (!interfaceQueryNumber_ || interface != interfaceQueryNumber_.get()) {
        return;
    }
    // Cleared for success and failure alike, so a later request from another tab does not take
    // this one as still out.
    requestOut_ = false;
    const int tab = requestTab_;
    // A failure leaves the tab's rows, page and count as they were, and returns before result is
    // dereferenced.
    if (error) {
        MessageHUD::showError(error.domain());
        pagings_[tab].pageFailed();
        stopRefreshing();
        return;
    }
    header_->endRefreshing();
    // The rows and the record are changed as copies and take effect when stored back below.
    QJsonArray list = arrayScan_[tab];
    PageRecord record = arrayPageIndex_[tab];
    record.totalCount = KRValue::integerValue(result->value(QStringLiteral("tNum")));
    // The count belongs to the day the reply arrived, even if the request went out before
    // midnight.
    record.countDay = KRDayWatch::today();
    record.page = requestPage_;
    // Page 1 replaces the tab's rows and a later page adds to them: page 2 after 20 rows gives at
    // most 40.
    if (record.page == 1) {
        list = QJsonArray();
    }
    const QJsonValue scanValue = result->value(QStringLiteral("scanList"));
    // A missing or malformed "scanList" reads as an empty array; its size 0 is below kPageSize, so
    // the tab's paging ends.
    const QJsonArray scanList = scanValue.toArray();
    // Only what pageCame returns is added. If 2 of 20 records are left out, 18 rows are appended,
    // but the page still counts as full.
    for (const QJsonObject& element : pagings_[tab].pageCame(scanValue)) {
        QJsonObject row;
        for (const QString& key : {QStringLiteral("odd"), QStringLiteral("time")}) {
            // A key the element lacks is left out of the row as well.
            if (element.contains(key)) {
                row.insert(key, element.value(key));
            }
        }
        list.append(row);
    }
    // A page is full by what the service sent, records or not: more may follow.
    record.ended = scanList.size() < kPageSize;
    arrayScan_[tab] = list;
    arrayPageIndex_[tab] = record;
    // Must come before clickWithViewLoad, which passes over a loading footer and would then not
    // set its no-more-data state.
    if (footer_->isLoading()) {
        footer_->endLoading();
    }
    // The shown tab, which need not be the one that asked.
    clickWithViewLoad();
}

int KRScanListViewController::numberOfRowsInSection(ui::TableView* tableView, int section) {
    Q_UNUSED(tableView);
    Q_UNUSED(section);
    // value() gives an empty array if the per-tab lists are not filled yet, so an early call gets
    // 0 rows.
    return int(arrayScan_.value(int(scanUploadStyle_)).size());
}

ui::TableViewCell* KRScanListViewController::cellForRowAtIndexPath(ui::TableView* tableView,
                                                                   const ui::IndexPath& path) {
    const QString identifier = QStringLiteral("scanListViewCell");
    auto* cell = qobject_cast<KRScanUploadViewCell*>(
        tableView->dequeueReusableCellWithIdentifier(identifier));
    if (!cell) {
        cell = new KRScanUploadViewCell(identifier);
    }
    // The rows are counted from the same list, so a change of tab or rows needs a reloadData after
    // it, as onClickWithItem and clickWithViewLoad do.
    cell->setCellForNumber(arrayScan_[scanUploadStyle_].at(path.row).toObject());
    return cell;
}

qreal KRScanListViewController::heightForRowAtIndexPath(ui::TableView* tableView,
                                                        const ui::IndexPath& path) {
    Q_UNUSED(tableView);
    Q_UNUSED(path);
    return KRScanUploadViewCell::kHeight;
}

/*
 * Runs a paged list from request to table. A pull on either control goes to requestWithRefresh,
 * which asks the paging object for a page number and sends the operation; the reply comes back
 * through interface to listReplied, which updates the paging state, the two controls, the held
 * entries and the empty page. The kind of request is remembered between sending and answer,
 * because it decides whether rows are replaced or added.
 */
#include "KRMoneyListController.h"

#include "Base/Utils/KRValue.h"
#include "Base/Views/KRPagedList.h"
#include "Base/Views/MessageHUD.h"
#include "Base/Views/TableViewDefaultPage.h"
#include "Network/KRInterface.h"
#include "UI/Controllers/NavigationController.h"
#include "UI/Lists/LoadMoreControl.h"
#include "UI/Lists/RefreshControl.h"
#include "UI/Views/Image.h"

#include <QJsonArray>

KRMoneyListController::KRMoneyListController(int operation, const QString& listKey,
                                             const QString& title, const QString& emptyTitle)
    : operation_(operation), listKey_(listKey), title_(title), emptyTitle_(emptyTitle) {}

KRMoneyListController::~KRMoneyListController() {
    // A screen that places its table only when its first reply comes (the account flow) may
    // be left before that; a table on no view is still the screen's.
    if (tableView_ && !tableView_->superview()) {
        delete tableView_.data();
    }
}

void KRMoneyListController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    adaptNavBarWithBgTag(2, title_, {});
    const ui::Image back = ui::Image::named(QStringLiteral("home_back"));
    adaptLeftItemWithNormalImage(back, back);
    krCreateForTableView();
}

// The table is built but not added to the view, so a derived class has to place it. Until then it
// has no superview, which is the case the destructor deals with.
void KRMoneyListController::krCreateForTableView() {
    const QRectF area = view()->bounds();
    tableView_ =
        new ui::TableView(QRectF(0, kNavBarHeight, area.width(), area.height() - kNavBarHeight));
    tableView_->setBackgroundColor(Qt::white);
    tableView_->setSeparatorStyle(ui::SeparatorStyle::None);
    tableView_->setAllowsSelection(false);
    tableView_->setDataSource(this);
    tableView_->setDelegate(this);
    header_ = new ui::RefreshControl(tableView_);
    header_->addAction(ui::ControlEvent::ValueChanged, this, [this] { requestWithRefresh(true); });
    footer_ = new ui::LoadMoreControl(tableView_);
    footer_->addAction(ui::ControlEvent::ValueChanged, this, [this] { requestWithRefresh(false); });
}

void KRMoneyListController::requestWithRefresh(bool refresh) {
    // No value means there is nothing to ask for now, so neither the refresh flag nor the service
    // is touched.
    const std::optional<qint64> page = paging_.pageToAsk(refresh, footer_);
    if (!page) {
        return;
    }
    // Set only once a request is certain to go, since listReplied reads it to interpret the
    // answer.
    refreshState_ = refresh;
    KRInterface::interfaceIn(listInterface_, this)
        ->interfaceWithType(operation_, {{QStringLiteral("page"), *page}});
}

void KRMoneyListController::interface(KRInterface* interface, const KRResult& result,
                                      const KRError& error) {
    // The null test matters: before the first request listInterface_ is empty, and a null sender
    // would compare equal to it.
    if (interface && interface == listInterface_.get()) {
        listReplied(result, error);
    }
}

void KRMoneyListController::listReplied(const KRResult& result, const KRError& error) {
    listAnswered();
    if (error) {
        // The list stays; a pull-up that asked for this page may pull again.
        paging_.pageFailed();
        KRPagedList::endAfterFailure(header_, footer_);
        MessageHUD::showError(error.domain());
        return;
    }
    // A reply without the key gives an empty array, so after a refresh the list is emptied and the
    // empty page shows.
    const QJsonValue list = result.value_or(QJsonObject()).value(listKey_);
    const QList<QJsonObject> received = paging_.pageCame(list);
    // A page is full by what the service sent, entries or not: more may follow.
    KRPagedList::endAfterPage(header_, footer_, list.toArray().size(), kPageSize);
    // With 20 entries held, a further page of 20 makes 40, while a refresh leaves just the 20
    // received.
    if (refreshState_) {
        entries_ = received;
    } else {
        entries_ += received;
    }
    tableView_->reloadData();
    showEmptyPage(entries_.isEmpty());
}

bool KRMoneyListController::showsEmptyPage() const {
    ui::View* page = TableViewDefaultPage::defaultPageView(tableView_);
    return page && !page->hidden();
}

void KRMoneyListController::showEmptyPage(bool shown) {
    if (shown) {
        TableViewDefaultPage::addDefaultPageWithImageName(tableView_, QStringLiteral("no_record"),
                                                          emptyTitle_);
    }
    // Looked up again rather than kept. While no empty page has been added the lookup gives null
    // and hiding needs no work.
    if (ui::View* page = TableViewDefaultPage::defaultPageView(tableView_)) {
        page->setHidden(!shown);
    }
}

int KRMoneyListController::numberOfRowsInSection(ui::TableView*, int) {
    return int(entries_.size());
}

void KRMoneyListController::onClickLeftItem() {
    navigationController()->popViewController(true);
}

/*
 * Shows unfinished and finished orders as two sections of one table, fed by two separate requests.
 * Each appearance runs requestOrderData; both answers arrive in interface(), which tells them
 * apart by the request object, fills unfinishedList_ or finishedList_ and sets that list's
 * complete flag. optimizeDataSource then builds the sections, which point at those two member
 * lists rather than copying them, so it has to run or the table be reloaded after a list changes.
 * What the app hears of an order in between is applied to the unfinished list through asHeardSince
 * and onClickRefreshCompleteOrder.
 */
#include "KRFinishedListController.h"

#include "Base/AppNotifications.h"
#include "Base/CustomStringUtils.h"
#include "Base/KRLastingCall.h"
#include "Base/Utils/KRValue.h"
#include "Base/Views/KRPagedList.h"
#include "Base/Views/MessageHUD.h"
#include "Base/Views/TableViewDefaultPage.h"
#include "Fonts/Fonts.h"
#include "Network/KRInterface.h"
#include "Notifications/NotificationCenter.h"
#include "Order/Detail/KRFinishedDetailController.h"
#include "Order/Detail/KRUnfinishedDetailController.h"
#include "Order/KROrderChanges.h"
#include "Order/KRPickUp.h"
#include "Order/Maps/KRUnfinishedMapController.h"
#include "Order/MyOrders/KRFinishedListCell.h"
#include "UI/Controllers/NavigationController.h"
#include "UI/Controls/ActivityIndicator.h"
#include "UI/Controls/Button.h"
#include "UI/Lists/LoadMoreControl.h"
#include "UI/Text/Label.h"
#include "UI/Views/Image.h"
#include "UI/Views/Screen.h"

#include <QJsonArray>

namespace krfinishedlist {

constexpr int kUnfinishedList = 0x12;
constexpr int kFinishedList = 0x13;
constexpr qreal kHeaderHeight = 32;
const QString kCellIdentifier = QStringLiteral("KRFinishedCell");
// The title also decides which header shows the map button: viewForHeaderInSection compares a
// section's title with this constant.
const QString kUnfinishedTitle = QStringLiteral("未完成订单");
const QString kFinishedTitle = QStringLiteral("已完成订单");
const QColor kPage(238, 238, 238);

// An order as the service listed it, made what the app has heard of it since (an answer may have
// been asked before): false for one that has ended; one picked up awaits payment, under the
// number the courier gave.
bool asHeardSince(KRunfinishedList& order) {
    if (KROrderChanges::hasEnded(order.orderId)) {
        return false;
    }
    // Only an order still of type 0 is rewritten. One the service already lists with another type
    // keeps the service's own type and number.
    if (order.type == 0 && KRPickUp::isPickedUp(order.orderId)) {
        order.type = 1;
        order.orderNum = KRPickUp::pickedUpNumber(order.orderId);
    }
    return true;
}

}  // namespace krfinishedlist

// Constructor and destructor are defined here because the header only forward-declares
// KRInterface, and the unique_ptr members need the complete type to delete it.
KRFinishedListController::KRFinishedListController() = default;

KRFinishedListController::~KRFinishedListController() = default;

void KRFinishedListController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    view()->setBackgroundColor(krfinishedlist::kPage);
    const qreal w = ui::Screen::width();
    const qreal h = ui::Screen::height();
    if (isOnlyMyOrder_) {
        adaptNavBarWithBgTag(2, QStringLiteral("我的订单"), {});
        const ui::Image back = ui::Image::named(QStringLiteral("home_back"));
        adaptLeftItemWithNormalImage(back, back);
    } else {
        // Embedded in the grab list, under that screen's bar.
        navBarView()->setHidden(true);
    }
    unfinishedCompleteFlag_ = 0;
    finishedCompleteFlag_ = 0;

    // Only the top differs: stand-alone, the table starts below this screen's own bar; embedded,
    // that bar is hidden and the table starts at 0. The height leaves room for one bar in both
    // cases.
    myOrderTableView_ =
        new ui::TableView(QRectF(0, isOnlyMyOrder_ ? kNavBarHeight : 0, w, h - kNavBarHeight));
    myOrderTableView_->setBackgroundColor(krfinishedlist::kPage);
    myOrderTableView_->setTableFooterView(new ui::View(QRectF()));
    myOrderTableView_->setSeparatorColor(Qt::transparent);
    myOrderTableView_->setRowHeight(KRFinishedListCell::kRowHeight);
    myOrderTableView_->setSectionHeaderHeight(krfinishedlist::kHeaderHeight);
    myOrderTableView_->setDataSource(this);
    myOrderTableView_->setDelegate(this);
    TableViewDefaultPage::addDefaultPageWithImageName(
        myOrderTableView_, QStringLiteral("order_default"),
        QStringLiteral("一个订单都没有了，快去抢单吧"));
    // Hidden until optimizeDataSource knows that both lists are empty; otherwise the "no orders"
    // page would show while the first requests are still out.
    TableViewDefaultPage::defaultPageView(myOrderTableView_)->setHidden(true);
    footer_ = new ui::LoadMoreControl(myOrderTableView_);
    // A pull-up asks for a further finished page only. The unfinished flag is left as it is, so
    // once that list has been answered, the new page alone completes the pair.
    footer_->addAction(ui::ControlEvent::ValueChanged, this,
                       [this] { finishedOrderRequest(false); });

    // Embedded, indicatorView_ stays null, which is why interface() checks it before stopping it.
    if (isOnlyMyOrder_) {
        indicatorView_ = new ui::ActivityIndicator(ui::ActivityIndicator::Style::Gray);
        indicatorView_->setFrame(QRectF((w - 30) / 2, 20, 30, 30));
        indicatorView_->setHidesWhenStopped(true);
        myOrderTableView_->addSubview(indicatorView_);
        indicatorView_->startAnimating();
    }
    view()->addSubview(myOrderTableView_);
    // A pick-up answered while the list shows (its form left before): the order awaits payment
    // now, not its pick-up. A list covered meanwhile asks again when it shows.
    KRLastingCall::observeAnswers(KRPickUp::kKind, this, [this] {
        if (isAppeared()) {
            requestOrderData(true);
        }
    });
}

void KRFinishedListController::viewWillAppear(bool animated) {
    BaseViewController::viewWillAppear(animated);
    // A new context object for each appearance: the observer is tied to it, so replacing or
    // resetting it ends the former registration and no change is handled twice.
    listening_ = std::make_unique<QObject>();
    KROrderChanges::observe(listening_.get(),
                            [this](const QString& orderId, KROrderChanges::Change change) {
                                // An appointment removes nothing and only asks again, a
                                // cancellation only removes, and a closed order does both: it
                                // leaves the unfinished list first, then both lists are requested.
                                if (change != KROrderChanges::Change::Appointed) {
                                    onClickRefreshCompleteOrder(orderId);
                                }
                                // A closed order may be listed among the finished ones now, an
                                // appointed one among the unfinished.
                                if (change != KROrderChanges::Change::Cancelled) {
                                    requestOrderData(true);
                                }
                            });
    // The changes are heard only while the list shows: what came while another screen covered
    // it shows before the list does again, not once the service answers.
    bool changed = false;
    // Runs backwards so that removeAt does not shift rows still to be checked: with three orders,
    // removing index 1 moves the old index 2 down, and that one has been visited already.
    for (qsizetype i = unfinishedList_.size() - 1; i >= 0; --i) {
        // Copied first, since asHeardSince edits the order in place. Comparing the type is enough,
        // as the number changes only together with it.
        const KRunfinishedList before = unfinishedList_[i];
        if (!krfinishedlist::asHeardSince(unfinishedList_[i])) {
            unfinishedList_.removeAt(i);
            changed = true;
        } else {
            changed = changed || unfinishedList_[i].type != before.type;
        }
    }
    if (changed) {
        optimizeDataSource();
    }
}

void KRFinishedListController::viewDidAppear(bool animated) {
    BaseViewController::viewDidAppear(animated);
    requestOrderData(true);
}

void KRFinishedListController::viewWillDisappear(bool animated) {
    BaseViewController::viewWillDisappear(animated);
    listening_.reset();
}

void KRFinishedListController::requestOrderData(bool refresh) {
    // Called for its effect: viewDidLoad creates the table and the footer that the next lines use,
    // and this public method may be called before the screen was ever shown.
    view();
    myOrderTableView_->reloadData();
    finishedOrderRequest(refresh);
    unfinishedOrderRequest();
}

void KRFinishedListController::finishedOrderRequest(bool refresh) {
    const std::optional<qint64> page = paging_.pageToAsk(refresh, footer_);
    // With no page to ask for, the method leaves before it touches the flag. Clearing it here
    // would hold the sections back for an answer that never comes.
    if (!page) {
        return;
    }
    // Remembered until the answer arrives, because the answer itself does not say whether it is to
    // replace the list or extend it.
    isFirstInitialize_ = refresh;
    finishedCompleteFlag_ = 0;
    KRInterface::interfaceIn(finishedInterface_, this)
        ->interfaceWithType(krfinishedlist::kFinishedList, {{"page", *page}});
}

void KRFinishedListController::unfinishedOrderRequest() {
    unfinishedCompleteFlag_ = 0;
    // The page number is of no use, since this list comes whole. The call still belongs here: it
    // opens the round that pageCame or pageFailed closes in interface().
    unfinishedListed_.pageToAsk(true);
    KRInterface::interfaceIn(unfinishedInterface_, this)
        ->interfaceWithType(krfinishedlist::kUnfinishedList, {});
}

void KRFinishedListController::interface(KRInterface* interface, const KRResult& result,
                                         const KRError& error) {
    const QJsonArray data = result ? result->value(QStringLiteral("data")).toArray() : QJsonArray();
    if (interface == unfinishedInterface_.get()) {
        unfinishedCompleteFlag_ = 1;
        // Every answer replaces the unfinished orders, so the list is emptied before the error
        // check and stays empty after a failure. The finished list, in contrast, keeps its rows
        // when a page fails.
        unfinishedList_.clear();
        if (error) {
            unfinishedListed_.pageFailed();
            MessageHUD::showError(error.domain());
        } else {
            takeUnfinished(data);
        }
    } else if (interface == finishedInterface_.get()) {
        finishedCompleteFlag_ = 1;
        if (error) {
            MessageHUD::showError(error.domain());
            // The list stays; a pull-up that asked for the page may pull again.
            paging_.pageFailed();
            KRPagedList::endAfterFailure(nullptr, footer_);
        } else {
            if (isFirstInitialize_) {
                finishedList_.clear();
            }
            for (const QJsonObject& item :
                 paging_.pageCame(result->value(QStringLiteral("data")))) {
                finishedList_.append(KRFinishedList::finishedListWithDict(item));
            }
            // A page is full by what the service sent, orders or not: more may follow. (Fewer
            // than 20 orders in all would end paging only where elements that are no orders
            // had taken their places.)
            KRPagedList::endAfterPage(nullptr, footer_, data.size(), kPageSize);
        }
    } else {
        // An answer from neither request object changes no flag and no list, and leaves the
        // indicator running.
        return;
    }
    // The first answer of either list stops the indicator, although the sections may still wait
    // for the second.
    if (indicatorView_) {
        indicatorView_->stopAnimating();
    }
    optimizeDataSource();
}

void KRFinishedListController::optimizeDataSource() {
    // If the unfinished answer comes first, the flags are 1 and 0 and the old sections stay; the
    // finished answer makes them 1 and 1 and the sections are built. An empty list gets no
    // section, so three unfinished and no finished orders give a single section. The unfinished
    // one, when present, is section 0, which switchMapViewOrder relies on.
    if (unfinishedCompleteFlag_ == 1 && finishedCompleteFlag_ == 1) {
        QList<KRMyOrder> sections;
        if (!unfinishedList_.isEmpty()) {
            sections.append(KRMyOrder(krfinishedlist::kUnfinishedTitle, &unfinishedList_));
        }
        if (!finishedList_.isEmpty()) {
            sections.append(KRMyOrder(krfinishedlist::kFinishedTitle, &finishedList_));
        }
        myOrderList_ = sections;
        TableViewDefaultPage::defaultPageView(myOrderTableView_)->setHidden(!sections.isEmpty());
    }
    // Reloads even while an answer is missing: the existing sections read the member lists through
    // pointers, and those lists may just have changed length.
    myOrderTableView_->reloadData();
}

int KRFinishedListController::numberOfSectionsInTableView(ui::TableView* tableView) {
    Q_UNUSED(tableView);
    return int(myOrderList_.size());
}

int KRFinishedListController::numberOfRowsInSection(ui::TableView* tableView, int section) {
    Q_UNUSED(tableView);
    return section < myOrderList_.size() ? myOrderList_[section].count() : 0;
}

ui::TableViewCell* KRFinishedListController::cellForRowAtIndexPath(ui::TableView* tableView,
                                                                   const ui::IndexPath& path) {
    auto* cell = qobject_cast<KRFinishedListCell*>(
        tableView->dequeueReusableCellWithIdentifier(krfinishedlist::kCellIdentifier));
    if (!cell) {
        cell = new KRFinishedListCell(ui::TableViewCellStyle::Default,
                                      krfinishedlist::kCellIdentifier);
    }
    // The section holds a pointer to one of two list types, and the generic lambda is compiled for
    // both, so the cell has to accept either kind of order. A row beyond the end, as when the list
    // shrank after the last reload, leaves the cell as it is.
    std::visit(
        [cell, &path](auto list) {
            if (path.row < list->size()) {
                cell->loadOrderListCellWithOrder(list->at(path.row));
            }
        },
        myOrderList_[path.section].orders);
    return cell;
}

qreal KRFinishedListController::heightForHeaderInSection(ui::TableView* tableView, int section) {
    Q_UNUSED(tableView);
    Q_UNUSED(section);
    return krfinishedlist::kHeaderHeight;
}

ui::View* KRFinishedListController::viewForHeaderInSection(ui::TableView* tableView, int section) {
    Q_UNUSED(tableView);
    const qreal w = ui::Screen::width();
    // value() gives a default section with an empty title for an index out of range, so the header
    // is then blank and its map button hidden.
    const QString title = myOrderList_.value(section).title;
    auto* header = new ui::View(QRectF(0, 0, w, krfinishedlist::kHeaderHeight));
    header->setBackgroundColor(krfinishedlist::kPage);
    auto* label = new ui::Label(QRectF(10, 0, w - 10, krfinishedlist::kHeaderHeight));
    label->setFont(fonts::systemFont(14));
    label->setTextColor(QColor(153, 153, 153));
    label->setBackgroundColor(krfinishedlist::kPage);
    label->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setText(title);
    header->addSubview(label);
    auto* mapButton = new ui::Button(QRectF(w - 50, 0, 50, krfinishedlist::kHeaderHeight));
    mapButton->setImage(ui::Image::named(QStringLiteral("order_map")));
    mapButton->setBackgroundColor(Qt::transparent);
    mapButton->setAdjustsImageWhenHighlighted(false);
    // The tag carries the section: 1000 for section 0, 1001 for section 1.
    mapButton->setTag(kMapButtonTag + section);
    mapButton->addAction(ui::ControlEvent::TouchUpInside, this,
                         [this, mapButton] { switchMapViewOrder(mapButton); });
    mapButton->setHidden(title != krfinishedlist::kUnfinishedTitle);
    header->addSubview(mapButton);
    return header;
}

void KRFinishedListController::didSelectRowAtIndexPath(ui::TableView* tableView,
                                                       const ui::IndexPath& path) {
    Q_UNUSED(tableView);
    if (path.section < 0 || path.section >= myOrderList_.size()) {
        return;
    }
    const KRMyOrder& section = myOrderList_[path.section];
    if (path.row < 0 || path.row >= section.count()) {
        return;
    }
    // The type of the list, not the title, decides what a tap opens. get_if returns a pointer to
    // the stored pointer, hence the double dereference below.
    if (const auto* finished = std::get_if<const QList<KRFinishedList>*>(&section.orders)) {
        auto* detail = new KRFinishedDetailController;
        detail->setOrderNumber((*finished)->at(path.row).orderId);
        pushScreen(detail);
        return;
    }
    // Refers to the element inside unfinishedList_, so it must not be used after anything that
    // changes that list.
    const KRunfinishedList& order =
        std::get<const QList<KRunfinishedList>*>(section.orders)->at(path.row);
    if (order.type != 0) {
        // Picked up and awaiting payment: nothing left to do but read it.
        auto* detail = new KRFinishedDetailController;
        detail->setOrderNumber(order.orderId);
        pushScreen(detail);
        return;
    }
    auto* detail = new KRUnfinishedDetailController;
    detail->setOrderId(order.orderId);
    pushScreen(detail);
}

void KRFinishedListController::switchMapViewOrder(ui::Button* button) {
    QList<KRunfinishedList> awaitingPickUp;
    for (const KRunfinishedList& order : unfinishedList_) {
        if (order.type == 0) {
            awaitingPickUp.append(order);
        }
    }
    // Only the button of section 0 opens the map: tag 1000 passes, 1001 does not.
    if (button->tag() != kMapButtonTag) {
        return;
    }
    auto* map = new KRUnfinishedMapController;
    map->setUnGetOrders(awaitingPickUp);
    pushScreen(map);
}

// Appends only, so interface() has to empty unfinishedList_ first. Each order passes two filters:
// pageCame for the rows, then asHeardSince for what the app knows of the order.
void KRFinishedListController::takeUnfinished(const QJsonArray& data) {
    for (const QJsonObject& item : unfinishedListed_.pageCame(data)) {
        KRunfinishedList order = KRunfinishedList::unfinishedListWithDict(item);
        if (krfinishedlist::asHeardSince(order)) {
            unfinishedList_.append(order);
        }
    }
}

void KRFinishedListController::onClickRefreshCompleteOrder(const QString& orderId) {
    // A change that names no order ends none, not the first order that lacks an id too.
    if (CustomStringUtils::isBlankString(orderId)) {
        return;
    }
    // The order is off the list whether or not it shows yet: an answer out now was made before
    // it ended and may still list it.
    unfinishedListed_.rowDeleted({{QStringLiteral("orderId"), orderId}}, true);
    for (qsizetype i = 0; i < unfinishedList_.size(); ++i) {
        if (unfinishedList_[i].orderId == orderId) {
            unfinishedList_.removeAt(i);
            // Rebuilt rather than just reloaded, so that removing the last unfinished order also
            // removes its section header once both answers are in.
            optimizeDataSource();
            return;
        }
    }
}

// Embedded, the grab list's stack is this screen's too.
void KRFinishedListController::pushScreen(ui::ViewController* screen) {
    // Takes over the screen it is given: it is either pushed or deleted, so callers must set it up
    // beforehand and not touch it afterwards.
    ui::NavigationController* nav = navigationController();
    if (!nav && parentViewController()) {
        nav = parentViewController()->navigationController();
    }
    if (nav) {
        nav->pushViewController(screen, true);
    } else {
        // Without a navigation controller nothing else would own the new screen, and it would
        // leak.
        delete screen;
    }
}

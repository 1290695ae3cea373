/*
 * Shows the account flow on top of KRMoneyListController, which is given the request type, the
 * list's key and the texts, and keeps the entries. This class adds a spinner, puts the table on
 * screen when the list is answered and maps an entry to a KRAccountDetail whenever a row is drawn.
 * viewDidLoad() must have run before listAnswered(), which uses the spinner unchecked.
 */
#include "KRAccountDetailController.h"

#include "MyCenter/Wallet/KRAccountDetailCell.h"
#include "UI/Controls/ActivityIndicator.h"

KRAccountDetailController::KRAccountDetailController()
    : KRMoneyListController(0x23, QStringLiteral("watList"), QStringLiteral("账户明细"),
                            QStringLiteral("暂无账户明细")) {}

KRAccountDetailController::~KRAccountDetailController() = default;

void KRAccountDetailController::viewDidLoad() {
    KRMoneyListController::viewDidLoad();
    indicatorView_ = new ui::ActivityIndicator(ui::ActivityIndicator::Style::Gray);
    indicatorView_->setFrame(QRectF((view()->bounds().width() - 30) / 2, 84, 30, 30));
    indicatorView_->setHidesWhenStopped(true);
    view()->addSubview(indicatorView_);
    indicatorView_->startAnimating();
}

void KRAccountDetailController::viewDidAppear(bool animated) {
    KRMoneyListController::viewDidAppear(animated);
    startRequestAccountDetailInfoWithRefresh(true);
}

void KRAccountDetailController::listAnswered() {
    if (indicatorView_->isAnimating()) {
        indicatorView_->stopAnimating();
    }
    // The table joins the view at the first answer only; later answers find it in place.
    if (!tableView()->superview()) {
        view()->addSubview(tableView());
    }
}

KRAccountDetail KRAccountDetailController::accountAt(int row) const {
    // value() gives an empty entry for a row out of range, where at() would not allow one.
    return KRAccountDetail::modelWithDict(entries().value(row));
}

QList<KRAccountDetail> KRAccountDetailController::arrayAccount() const {
    QList<KRAccountDetail> list;
    // The list is mapped afresh at each call, so changes to the returned copy don't reach the
    // entries.
    for (int row = 0; row < entries().size(); ++row) {
        list << accountAt(row);
    }
    return list;
}

ui::TableViewCell* KRAccountDetailController::cellForRowAtIndexPath(ui::TableView* tableView,
                                                                    const ui::IndexPath& path) {
    auto* cell = qobject_cast<KRAccountDetailCell*>(
        tableView->dequeueReusableCellWithIdentifier(KRAccountDetailCell::kReuseIdentifier));
    if (!cell) {
        cell = new KRAccountDetailCell;
    }
    cell->setAccountDetail(accountAt(path.row));
    return cell;
}

qreal KRAccountDetailController::heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath&) {
    return KRAccountDetailCell::kHeight;
}

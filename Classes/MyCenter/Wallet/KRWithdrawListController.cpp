/*
 * Turns the rows held by the base controller into KRCashOut records, which give the cells their
 * content and the rows their height. Loading the view adds the table and sends the first request
 * with refresh on. Records are not cached: each lookup builds one from entries(), so it reflects
 * what the base holds at that moment.
 */
#include "KRWithdrawListController.h"

#include "Base/Utils/KRValue.h"
#include "MyCenter/Wallet/KRWithdrawListCell.h"

KRWithdrawListController::KRWithdrawListController()
    : KRMoneyListController(0x22, QStringLiteral("getList"), QStringLiteral("提现记录"),
                            QStringLiteral("暂无提现记录")) {}

KRWithdrawListController::~KRWithdrawListController() = default;

void KRWithdrawListController::viewDidLoad() {
    KRMoneyListController::viewDidLoad();
    view()->addSubview(tableView());
    getCashHistoryRequestWithRefreshState(true);
}

KRCashOut KRWithdrawListController::cashOutAt(int row) const {
    // QList::value() answers a row outside the list with a default entry, where at() would assert.
    return KRCashOut::modelWithDict(entries().value(row));
}

QList<KRCashOut> KRWithdrawListController::cashOutList() const {
    QList<KRCashOut> list;
    for (int row = 0; row < entries().size(); ++row) {
        list << cashOutAt(row);
    }
    return list;
}

ui::TableViewCell* KRWithdrawListController::cellForRowAtIndexPath(ui::TableView* tableView,
                                                                   const ui::IndexPath& path) {
    auto* cell = qobject_cast<KRWithdrawListCell*>(
        tableView->dequeueReusableCellWithIdentifier(KRWithdrawListCell::kReuseIdentifier));
    const KRCashOut record = cashOutAt(path.row);
    if (!cell) {
        cell = new KRWithdrawListCell(KRValue::intValue(QJsonValue(record.cashStatus)));
    }
    cell->setCellCashOut(record);
    return cell;
}

qreal KRWithdrawListController::heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath& path) {
    // The height follows the status, the same number a new cell is built with.
    return KRWithdrawListCell::heightForType(
        KRValue::intValue(QJsonValue(cashOutAt(path.row).cashStatus)));
}

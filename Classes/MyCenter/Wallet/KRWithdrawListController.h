#pragma once

#include "MyCenter/Wallet/KRCashOut.h"
#include "MyCenter/Wallet/KRMoneyListController.h"

// The cash-out history ("提现记录"): each request with bank, amount, time and state; a
// failed one with its reason.
class KRWithdrawListController : public KRMoneyListController {
    Q_OBJECT
public:
    KRWithdrawListController();
    ~KRWithdrawListController() override;

    KRCashOut cashOutAt(int row) const;
    // The list as the base keeps it, by the names of this screen.
    ui::TableView* withdrawTableView() const { return tableView(); }
    QList<KRCashOut> cashOutList() const;
    KRInterface* cashInterface() const { return listInterface(); }
    bool requestState() const { return refreshState(); }
    void getCashHistoryRequestWithRefreshState(bool refresh) { requestWithRefresh(refresh); }

    using KRMoneyListController::cellForRowAtIndexPath;
    ui::TableViewCell* cellForRowAtIndexPath(ui::TableView* tableView,
                                             const ui::IndexPath& path) override;
    qreal heightForRowAtIndexPath(ui::TableView* tableView, const ui::IndexPath& path) override;

protected:
    void viewDidLoad() override;
};

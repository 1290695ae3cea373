#pragma once

#include "MyCenter/Wallet/KRAccountDetail.h"
#include "MyCenter/Wallet/KRMoneyListController.h"

namespace ui {
class ActivityIndicator;
}

// The account flow ("账户明细"): every booking as income or expense. A spinner stands where
// the list goes until the first answer; the list is asked for again each time the screen
// has appeared.
class KRAccountDetailController : public KRMoneyListController {
    Q_OBJECT
public:
    KRAccountDetailController();
    ~KRAccountDetailController() override;

    KRAccountDetail accountAt(int row) const;
    // The list as the base keeps it, by the names of this screen.
    ui::TableView* detailTableView() const { return tableView(); }
    QList<KRAccountDetail> arrayAccount() const;
    KRInterface* accountInterface() const { return listInterface(); }
    ui::ActivityIndicator* indicatorView() const { return indicatorView_; }
    void startRequestAccountDetailInfoWithRefresh(bool refresh) { requestWithRefresh(refresh); }

    using KRMoneyListController::cellForRowAtIndexPath;
    ui::TableViewCell* cellForRowAtIndexPath(ui::TableView* tableView,
                                             const ui::IndexPath& path) override;
    qreal heightForRowAtIndexPath(ui::TableView* tableView, const ui::IndexPath& path) override;

protected:
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void listAnswered() override;

private:
    ui::ActivityIndicator* indicatorView_ = nullptr;
};

#pragma once

#include "Base/BaseViewController.h"
#include "UI/Lists/TableView.h"

#include <QStringList>

// "未签收": a list of parcels not signed for, so far five rows without numbers. No screen
// opens it.
class KRNotForSignController : public BaseViewController,
                               public ui::TableViewDataSource,
                               public ui::TableViewDelegate {
    Q_OBJECT
public:
    static constexpr int kRows = 5;

    KRNotForSignController();
    ~KRNotForSignController() override;

    ui::TableView* signTableView() const { return signTableView_; }
    // Nothing fills it: every row shows "单号：" alone.
    const QStringList& arraySign() const { return arraySign_; }

    int numberOfRowsInSection(ui::TableView* tableView, int section) override;
    ui::TableViewCell* cellForRowAtIndexPath(ui::TableView* tableView,
                                             const ui::IndexPath& path) override;
    qreal heightForRowAtIndexPath(ui::TableView* tableView, const ui::IndexPath& path) override;

protected:
    void viewDidLoad() override;
    void onClickLeftItem() override;

private:
    void krCreateForTableView();

    ui::TableView* signTableView_ = nullptr;
    QStringList arraySign_;
};

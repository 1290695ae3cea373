#pragma once

#include "Base/BaseViewController.h"
#include "UI/TableView.h"

#include <QStringList>

// The courier's personal details, so far as the account flows need them: the rows of the
// stored record, and the phone and courier-company rows that start a change with the check
// of the current phone. A frozen or uncertified account may change nothing.
class KRPersonalDetailController : public BaseViewController,
                                   public ui::TableViewDataSource,
                                   public ui::TableViewDelegate {
    Q_OBJECT
public:
    KRPersonalDetailController();
    ~KRPersonalDetailController() override;

    ui::TableView* tableView();

    int numberOfSectionsInTableView(ui::TableView* tableView) override;
    int numberOfRowsInSection(ui::TableView* tableView, int section) override;
    ui::TableViewCell* cellForRowAtIndexPath(ui::TableView* tableView,
                                             const ui::IndexPath& path) override;
    qreal heightForRowAtIndexPath(ui::TableView* tableView, const ui::IndexPath& path) override;
    qreal heightForHeaderInSection(ui::TableView* tableView, int section) override;
    ui::View* viewForHeaderInSection(ui::TableView* tableView, int section) override;
    void didSelectRowAtIndexPath(ui::TableView* tableView, const ui::IndexPath& path) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    QStringList personalTitleArray;
    ui::TableView* tableView_ = nullptr;
};

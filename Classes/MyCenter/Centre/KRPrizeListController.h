#pragma once

#include "Base/BaseViewController.h"
#include "UI/Lists/TableView.h"

#include <QJsonArray>
#include <QList>
#include <functional>

namespace ui {
class Button;
}

// Activity rewards: two tabs over a list of ten sample rewards made on the device; each
// row's amount is 20 or 15 yuan by one random bit.
class KRPrizeListController : public BaseViewController,
                              public ui::TableViewDataSource,
                              public ui::TableViewDelegate {
    Q_OBJECT
public:
    // A source of random numbers; the lowest bit of each picks one row's amount. Without
    // one the system's generator serves.
    explicit KRPrizeListController(std::function<quint32()> random = {});
    ~KRPrizeListController() override;

    const QJsonArray& arrayPrize() const { return arrayPrize_; }
    const QList<ui::Button*>& arrayButtons() const { return arrayButtons_; }
    ui::TableView* prizeTableView() const { return prizeTableView_; }

    int numberOfRowsInSection(ui::TableView* tableView, int section) override;
    ui::TableViewCell* cellForRowAtIndexPath(ui::TableView* tableView,
                                             const ui::IndexPath& path) override;
    qreal heightForRowAtIndexPath(ui::TableView* tableView, const ui::IndexPath& path) override;
    void didSelectRowAtIndexPath(ui::TableView* tableView, const ui::IndexPath& path) override;

protected:
    void viewDidLoad() override;

private:
    void initWithData(const std::function<quint32()>& random);
    void krCreateForViewTop();
    void krCrateForTableView();
    void onClickWithCheck(ui::Button* tab);
    static void styleTab(ui::Button* tab, bool selected);

    QList<ui::Button*> arrayButtons_;
    ui::View* viewTop = nullptr;
    ui::TableView* prizeTableView_ = nullptr;
    QJsonArray arrayPrize_;
};

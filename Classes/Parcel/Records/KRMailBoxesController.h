#pragma once

#include "Base/BaseViewController.h"
#include "UI/Lists/TableView.h"

#include <QJsonArray>
#include <QRandomGenerator>

// "附近快递箱": nearby parcel boxes, for now 15 sample rows whose courier company is drawn at
// random. No screen opens it.
class KRMailBoxesController : public BaseViewController,
                              public ui::TableViewDataSource,
                              public ui::TableViewDelegate {
    Q_OBJECT
public:
    static constexpr int kSampleRows = 15;

    // The companies drawn from a generator seeded from the system.
    KRMailBoxesController();
    // The same draw for the same seed.
    explicit KRMailBoxesController(quint32 seed);
    ~KRMailBoxesController() override;

    const QJsonArray& arrayContent() const { return arrayContent_; }
    ui::TableView* mailBoxesTable() const { return mailBoxesTable_; }

    int numberOfRowsInSection(ui::TableView* tableView, int section) override;
    ui::TableViewCell* cellForRowAtIndexPath(ui::TableView* tableView,
                                             const ui::IndexPath& path) override;
    qreal heightForRowAtIndexPath(ui::TableView* tableView, const ui::IndexPath& path) override;

protected:
    void viewDidLoad() override;
    void onClickLeftItem() override;

private:
    void initWithData(QRandomGenerator& random);

    QJsonArray arrayContent_;
    ui::TableView* mailBoxesTable_ = nullptr;
};

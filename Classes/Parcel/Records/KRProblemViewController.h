#pragma once

#include "Base/BaseViewController.h"
#include "Network/KRInterfaceDelegate.h"
#include "UI/Lists/TableView.h"

#include <QStringList>
#include <memory>

class KRInterface;

// "问题件": the waybill numbers of the parcels not received (kind 1) or of the problem
// parcels (kind 2), as the service lists them; asked for once when the screen loads.
class KRProblemViewController : public BaseViewController,
                                public ui::TableViewDataSource,
                                public ui::TableViewDelegate,
                                public KRInterfaceDelegate {
    Q_OBJECT
public:
    static constexpr int kOddList = 0x67;

    explicit KRProblemViewController(qint32 style);
    ~KRProblemViewController() override;

    qint32 problemControlStyle() const { return problemControlStyle_; }
    // Never set past 1: the list is one page.
    qint64 pageIndex();
    const QStringList& arraySign() const { return arraySign_; }
    ui::TableView* signTableView() const { return signTableView_; }
    KRInterface* interfaceProblem() const { return interfaceProblem_.get(); }

    // The waybill numbers of a reply: the texts of its "oddList", in order; any other
    // element is no number and is skipped.
    static QStringList numbersOf(const QJsonObject& result);

    int numberOfRowsInSection(ui::TableView* tableView, int section) override;
    ui::TableViewCell* cellForRowAtIndexPath(ui::TableView* tableView,
                                             const ui::IndexPath& path) override;
    qreal heightForRowAtIndexPath(ui::TableView* tableView, const ui::IndexPath& path) override;
    void interface(KRInterface* interface, const KRResult& result, const KRError& error) override;

protected:
    void viewDidLoad() override;
    void onClickLeftItem() override;

private:
    void krCreateForTableView();
    void queryByProblemData();

    qint32 problemControlStyle_;
    qint64 pageIndex_ = 0;
    QStringList arraySign_;
    ui::TableView* signTableView_ = nullptr;
    std::unique_ptr<KRInterface> interfaceProblem_;
};

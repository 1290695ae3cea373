#pragma once

#include "Base/BaseViewController.h"
#include "Base/Views/KRPagedList.h"
#include "Network/KRInterfaceDelegate.h"
#include "UI/Lists/TableView.h"

#include <QStringList>
#include <memory>

class KRInterface;
namespace ui {
class LoadMoreControl;
}

// "问题件": the waybill numbers of the parcels not received (kind 1) or of the problem
// parcels (kind 2), as the service lists them, 20 a page: the first when the screen loads,
// the next ones pulled up past the end, until a page of fewer than 20 ends the list.
class KRProblemViewController : public BaseViewController,
                                public ui::TableViewDataSource,
                                public ui::TableViewDelegate,
                                public KRInterfaceDelegate {
    Q_OBJECT
public:
    static constexpr int kOddList = 0x67;
    static constexpr int kPageSize = 20;

    explicit KRProblemViewController(qint32 style);
    ~KRProblemViewController() override;

    qint32 problemControlStyle() const { return problemControlStyle_; }
    // The page asked for last.
    qint64 pageIndex() const { return pageIndex_; }
    const QStringList& arraySign() const { return arraySign_; }
    ui::TableView* signTableView() const { return signTableView_; }
    ui::LoadMoreControl* loadMoreFooter() const { return footer_; }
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
    // Asks for page 1 anew, or for the page after those listed.
    void queryByProblemData(bool refresh = true);

    qint32 problemControlStyle_;
    qint64 pageIndex_ = 1;
    KRPagedList paging_{kPageSize};
    QStringList arraySign_;
    ui::TableView* signTableView_ = nullptr;
    ui::LoadMoreControl* footer_ = nullptr;
    std::unique_ptr<KRInterface> interfaceProblem_;
};

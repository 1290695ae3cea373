#pragma once

#include "Account/KRCompanyModel.h"
#include "Base/BaseViewController.h"
#include "Core/WeakDelegate.h"
#include "Network/KRInterfaceDelegate.h"
#include "UI/Lists/TableView.h"

#include <QJsonValue>
#include <QList>
#include <memory>

class KRCompanySelectController;
class KRCourierCompanyCell;

class KRCompanySelestControllerDelegate {
public:
    virtual ~KRCompanySelestControllerDelegate() = default;
    virtual void KRCSCD_companySelect(KRCompanySelectController* picker,
                                      const KRCompanyModel& company) {
        Q_UNUSED(picker);
        Q_UNUSED(company);
    }
};

// The courier-company picker "您所在的快递公司": the service's companies as a grid of two
// columns, asked for again each time the screen is about to show. A tap writes the company
// into the shared certification record, tells the delegate and, in the certification or a
// company change, goes on to the site picker.
class KRCompanySelectController : public BaseViewController,
                                  public KRInterfaceDelegate,
                                  public ui::TableViewDataSource,
                                  public ui::TableViewDelegate {
    Q_OBJECT
public:
    static constexpr int kColumns = 2;

    KRCompanySelectController();
    ~KRCompanySelectController() override;

    bool isFromCompleteInfo() const { return isFromCompleteInfo_; }
    void setIsFromCompleteInfo(bool from) { isFromCompleteInfo_ = from; }
    bool isFromPersonalDetailInfo() const { return isFromPersonalDetailInfo_; }
    void setIsFromPersonalDetailInfo(bool from) { isFromPersonalDetailInfo_ = from; }
    void setDelegate(KRCompanySelestControllerDelegate* delegate) { delegate_.reset(delegate); }
    KRCompanySelestControllerDelegate* delegate() const { return delegate_.get(); }

    const QList<KRCompanyModel>& companys() const { return companys_; }
    // n items for n companies, one more (the filler) when n is odd.
    int numberOfItems() const;
    // The grid; each line of it is one row holding two items.
    ui::TableView* collectionView() const { return collectionView_; }
    // The item on screen at a position, null when it is off screen.
    KRCourierCompanyCell* itemAtIndex(int index) const;
    void didSelectItemAtIndex(int index);
    // The grid anew from a reply's "corList", in its order.
    void reloadCompanys(const QJsonValue& corList);

    void interface(KRInterface* interface, const KRResult& result, const KRError& error) override;
    int numberOfRowsInSection(ui::TableView* tableView, int section) override;
    ui::TableViewCell* cellForRowAtIndexPath(ui::TableView* tableView,
                                             const ui::IndexPath& path) override;
    qreal heightForRowAtIndexPath(ui::TableView* tableView, const ui::IndexPath& path) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    void requestCompanyData();

    bool isFromCompleteInfo_ = false;
    bool isFromPersonalDetailInfo_ = false;
    core::WeakDelegate<KRCompanySelestControllerDelegate> delegate_;
    QList<KRCompanyModel> companys_;
    std::unique_ptr<KRInterface> interfaceCompany_;
    ui::TableView* collectionView_ = nullptr;
};

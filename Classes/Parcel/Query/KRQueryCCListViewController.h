#pragma once

#include "Base/BaseViewController.h"
#include "Core/WeakDelegate.h"
#include "Network/KRInterfaceDelegate.h"
#include "UI/Lists/TableView.h"

#include <QHash>
#include <QList>
#include <QStringList>
#include <memory>

class KRCompanyModel;
class KRInterface;

class KRQueryCCListViewDelegate {
public:
    virtual ~KRQueryCCListViewDelegate() = default;
    virtual void queryCCListViewWithCompany(const std::shared_ptr<KRCompanyModel>& company) {
        Q_UNUSED(company);
    }
};

// "快递公司": the common courier companies under "☆", then every company in alphabetical
// sections with a side index. A tap hands the company to the delegate and closes the picker.
// The full list is fetched once per process and kept in the shared cache.
class KRQueryCCListViewController : public BaseViewController,
                                    public ui::TableViewDataSource,
                                    public ui::TableViewDelegate,
                                    public KRInterfaceDelegate {
    Q_OBJECT
public:
    using Companies = QList<std::shared_ptr<KRCompanyModel>>;
    static inline const QString kCommonTitle = QStringLiteral("☆");
    static constexpr qreal kHeaderHeight = 25;
    static constexpr int kAllCompanies = 0x71;
    static constexpr int kCommonCompanies = 0x07;

    // Sections by title, and the titles of the sections that hold companies in index order.
    struct Sections {
        QHash<QString, Companies> existSectionsCompany;
        QStringList existChatsCompany;
    };

    // Held weakly.
    explicit KRQueryCCListViewController(KRQueryCCListViewDelegate* delegate = nullptr);
    ~KRQueryCCListViewController() override;

    KRQueryCCListViewDelegate* delegate() const { return delegate_.get(); }

    // The companies of a reply's "corList", each with its logo's address, not chosen and of
    // type 1; new objects on every call.
    static Companies companiesOf(const KRResult& result);
    static Sections dictionaryForSections(const Companies& companies);

    const Companies& arrayContent() const { return arrayContent_; }
    const Companies& arrayCommonCompany() const { return arrayCommonCompany_; }
    const QStringList& titleChats() const { return titleChats_; }
    const QHash<QString, Companies>& contentSections() const { return contentSections_; }
    ui::TableView* courierTableView() const { return courierTableView_; }
    KRInterface* interfaceAllCompany() const { return interfaceAllCompany_.get(); }
    KRInterface* interfaceCommonCompany() const { return interfaceCommonCompany_.get(); }

    void reloadWithTableView();

    int numberOfSectionsInTableView(ui::TableView* tableView) override;
    int numberOfRowsInSection(ui::TableView* tableView, int section) override;
    ui::TableViewCell* cellForRowAtIndexPath(ui::TableView* tableView,
                                             const ui::IndexPath& path) override;
    QStringList sectionIndexTitlesForTableView(ui::TableView* tableView) override;
    int sectionForSectionIndexTitle(ui::TableView* tableView, const QString& title,
                                    int index) override;
    qreal heightForRowAtIndexPath(ui::TableView* tableView, const ui::IndexPath& path) override;
    qreal heightForHeaderInSection(ui::TableView* tableView, int section) override;
    ui::View* viewForHeaderInSection(ui::TableView* tableView, int section) override;
    void didSelectRowAtIndexPath(ui::TableView* tableView, const ui::IndexPath& path) override;
    void interface(KRInterface* interface, const KRResult& result, const KRError& error) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void onClickLeftItem() override;

private:
    void krCreateForTableView();
    void getCompany();
    void queryByCommonCompany();

    core::WeakDelegate<KRQueryCCListViewDelegate> delegate_;
    Companies arrayContent_;
    Companies arrayCommonCompany_;
    QStringList titleChats_;
    QHash<QString, Companies> contentSections_;
    ui::TableView* courierTableView_ = nullptr;
    std::unique_ptr<KRInterface> interfaceAllCompany_;
    std::unique_ptr<KRInterface> interfaceCommonCompany_;
};

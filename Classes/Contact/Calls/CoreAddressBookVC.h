/*
 * Declares a screen that is at once the data source and delegate of its tables, the delegate of
 * its search bar and search controller, and the delegate of its number sheet. The people are kept
 * in two containers, one grouped into sections and one flat for the search. Table callbacks
 * receive the table they concern, and personAt takes it too, so a path is read together with its
 * table. The choice leaves through a weakly held delegate.
 */
#pragma once

#include "CoreAddressBookVCDelegate.h"
#include "TyAddressBook.h"

#include "Base/BaseViewController.h"
#include "UI/Controls/SearchBar.h"
#include "UI/Lists/SearchDisplayController.h"
#include "UI/Lists/TableView.h"
#include "UI/Overlays/ActionSheet.h"

#include "Core/WeakDelegate.h"

#include <QPointer>
#include <memory>

namespace ui {
// A forward declaration is enough here because the header handles labels by pointer alone; code
// that uses a label's members must include its header.
class Label;
}

// The address-book picker of the customer editor: the phone's people under the letters of
// their names, with a name search. A person with several numbers is asked which one; the
// person picked goes to the delegate with that number, and the picker closes.
class CoreAddressBookVC : public BaseViewController,
                          public ui::ActionSheetDelegate,
                          public ui::TableViewDataSource,
                          public ui::TableViewDelegate,
                          public ui::SearchBarDelegate,
                          public ui::SearchDisplayDelegate {
    Q_OBJECT
public:
    static inline const QString kCellIdentifier = QStringLiteral("UITableViewCell");

    CoreAddressBookVC();
    ~CoreAddressBookVC() override;

    // Null when no delegate was set or when it has since been destroyed, so test the result before
    // using it.
    CoreAddressBookVCDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(CoreAddressBookVCDelegate* delegate) { delegate_.reset(delegate); }

    // Unless access was denied: asking is still to come, or allowed.
    static bool canReadAddressBook();

    // Both lists are returned by reference: they stay owned by the picker, must not be used after
    // it is gone, and show later changes to the members.
    const TyPersonGroups& dataArray() const { return dataArray_; }
    const TyPersonInfoList& searchArray() const { return searchArray_; }
    // Null until the matching view has been created, as the members below start out as nullptr.
    ui::TableView* tableView() const { return tableView_; }
    ui::SearchBar* searchBar() const { return searchBar_; }
    ui::SearchDisplayController* searchController() const { return searchController_; }
    // The denial text, once shown.
    ui::Label* messageLabel() const { return messageLabel_; }
    // The sheet asking for one of a person's numbers, while it is up.
    ui::ActionSheet* numberSheet() const { return sheet_; }
    ui::Label* titleLabel() const { return navTitleLabel; }
    ui::Button* rightItem() const { return navFirstRightBarBtn; }

    int numberOfSectionsInTableView(ui::TableView* tableView) override;
    int numberOfRowsInSection(ui::TableView* tableView, int section) override;
    ui::TableViewCell* cellForRowAtIndexPath(ui::TableView* tableView,
                                             const ui::IndexPath& path) override;
    QString titleForHeaderInSection(ui::TableView* tableView, int section) override;
    QStringList sectionIndexTitlesForTableView(ui::TableView* tableView) override;
    qreal heightForHeaderInSection(ui::TableView* tableView, int section) override;
    qreal heightForFooterInSection(ui::TableView* tableView, int section) override;
    void didSelectRowAtIndexPath(ui::TableView* tableView, const ui::IndexPath& path) override;

    bool searchBarShouldBeginEditing(ui::SearchBar* searchBar) override;
    void searchBarTextDidChange(ui::SearchBar* searchBar, const QString& text) override;
    bool shouldReloadTableForSearchString(ui::SearchDisplayController* controller,
                                          const QString& text) override;

    void actionSheetClickedButtonAtIndex(ui::ActionSheet* sheet, int index) override;
    void actionSheetDidDismissWithButtonIndex(ui::ActionSheet* sheet, int index) override;

protected:
    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void onClickLeftItem() override;
    void onClickFirstRightItem() override;

private:
    void basicPrepare();
    void createTableView();
    void createSearchBar();
    void refreshPersonInfoTableView();
    void refreshSearchTableView(const QString& text);
    void viewDidLayoutSubviews();
    void showMsgLabel();
    void selectedPerson(const TyPersonInfoRef& person);
    void dismiss();
    // Takes the table as well as the path, since section and row alone don't say which list they
    // index.
    TyPersonInfoRef personAt(ui::TableView* table, const ui::IndexPath& path) const;

    core::WeakDelegate<CoreAddressBookVCDelegate> delegate_;
    TyPersonGroups dataArray_;
    TyPersonInfoList searchArray_;
    // Doesn't keep the person alive: lock it and test the result, because the person can vanish
    // once the lists holding them are replaced.
    std::weak_ptr<TyPersonInfo> selectedPersonInfo_;
    bool isShowErrorMsg_ = false;

    ui::TableView* tableView_ = nullptr;
    ui::SearchBar* searchBar_ = nullptr;
    ui::SearchDisplayController* searchController_ = nullptr;
    ui::Label* messageLabel_ = nullptr;
    // A QPointer turns null by itself when the sheet is destroyed, so numberSheet() cannot return
    // a dangling pointer after that.
    QPointer<ui::ActionSheet> sheet_;
};

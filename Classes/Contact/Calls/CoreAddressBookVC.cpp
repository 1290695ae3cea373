/*
 * Shows the address book as a grouped table with a search, and hands one chosen person to the
 * delegate. Reads are asynchronous: a request goes to TyAddressBook, its answer comes back through
 * onMainThread(), replaces dataArray_ or searchArray_, and the matching table reloads. Both tables
 * use this object as data source and delegate, so the table methods compare their argument with
 * tableView_ to choose the array. A tapped person goes to selectedPerson() directly, or by way of
 * an action sheet when there are several numbers. Without access a message takes the table's
 * place.
 */
#include "CoreAddressBookVC.h"

#include "CoreAddressBookCell.h"

#include "Fonts/Fonts.h"
#include "UI/Controls/Button.h"
#include "UI/Lists/TableViewCell.h"
#include "UI/Text/Label.h"
#include "UI/Views/Image.h"
#include "UI/Views/Screen.h"

#include <QCoreApplication>
#include <QPointer>

namespace addressbookpicker {

constexpr qreal kHeaderHeight = 30;

// The picker's view: it tells the picker after each layout pass.
class RootView : public ui::View {
public:
    RootView(const QRectF& frame, std::function<void()> laidOut)
        : ui::View(frame), laidOut_(std::move(laidOut)) {}
    void layoutSubviews() override {
        if (laidOut_) {
            laidOut_();
        }
    }

private:
    std::function<void()> laidOut_;
};

// Hands people read on the address book's thread to fn on the main thread, while the
// guarded object is still there.
TyAddressBook::AddressBookBlock onMainThread(QPointer<QObject> guard,
                                             std::function<void(const TyPersonInfoList&)> fn) {
    return [guard, fn](const TyPersonInfoList& people) {
        // Queued on the application object, so fn runs from the main event loop and not inside the
        // call that delivered the people. The guard is tested there and not before posting, since
        // the picker may be destroyed in between.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [guard, fn, people] {
                if (guard) {
                    fn(people);
                }
            },
            Qt::QueuedConnection);
    };
}

}  // namespace addressbookpicker

CoreAddressBookVC::CoreAddressBookVC() = default;

CoreAddressBookVC::~CoreAddressBookVC() = default;

// Only Denied counts as no access; with another status the picker builds its table and asks for
// the people.
bool CoreAddressBookVC::canReadAddressBook() {
    return abook::authorizationStatus() != abook::AuthorizationStatus::Denied;
}

void CoreAddressBookVC::loadView() {
    auto* root =
        new addressbookpicker::RootView(ui::Screen::bounds(), [this] { viewDidLayoutSubviews(); });
    root->setBackgroundColor(Qt::white);
    setView(root);
}

void CoreAddressBookVC::viewDidLoad() {
    BaseViewController::viewDidLoad();
    basicPrepare();
    // The order matters: createSearchBar() puts the bar into the table's header, so the table must
    // exist first. Without access none of these views is made, and later code has to allow for
    // that.
    if (canReadAddressBook()) {
        createTableView();
        createSearchBar();
        refreshPersonInfoTableView();
    }
}

void CoreAddressBookVC::viewWillAppear(bool animated) {
    BaseViewController::viewWillAppear(animated);
    // The phone lays a screen out before it shows.
    viewDidLayoutSubviews();
}

void CoreAddressBookVC::basicPrepare() {
    view()->setBackgroundColor(Qt::white);
    adaptNavBarWithBgTag(2, QStringLiteral("通讯录"), {});
    adaptLeftItemWithNormalImage(ui::Image::named(QStringLiteral("home_back")),
                                 ui::Image::named(QStringLiteral("home_back")));
    if (canReadAddressBook()) {
        adaptFirstRightItemWithTitle(QStringLiteral("更新"));
    }
}

void CoreAddressBookVC::createTableView() {
    const QRectF b = view()->bounds();
    tableView_ = new ui::TableView(QRectF(0, kNavBarHeight, b.width(), b.height() - kNavBarHeight),
                                   ui::TableViewStyle::Plain);
    tableView_->setAutoresizingMask(ui::FlexibleWidth | ui::FlexibleHeight);
    tableView_->setDataSource(this);
    tableView_->setDelegate(this);
    view()->addSubview(tableView_);
}

void CoreAddressBookVC::createSearchBar() {
    searchBar_ = new ui::SearchBar(QRectF(0, 0, view()->bounds().width(), ui::SearchBar::kHeight));
    searchBar_->setPlaceholder(QStringLiteral("搜索联系人"));
    searchBar_->setDelegate(this);
    tableView_->setTableHeaderView(searchBar_);
    searchController_ = new ui::SearchDisplayController(searchBar_, this);
    searchController_->setDelegate(this);
    searchController_->setSearchResultsDataSource(this);
    searchController_->setSearchResultsDelegate(this);
    searchController_->setSearchResultsTitle(QStringLiteral("搜索结果"));
}

void CoreAddressBookVC::refreshPersonInfoTableView() {
    TyAddressBook::getPersonInfo(
        addressbookpicker::onMainThread(this, [this](const TyPersonInfoList& people) {
            dataArray_ = TyAddressBook::sortPersonInfos(people);
            if (tableView_) {
                tableView_->reloadData();
                tableView_->setTableHeaderView(searchBar_);
            }
        }));
}

void CoreAddressBookVC::refreshSearchTableView(const QString& text) {
    TyAddressBook::searchPersonInfo(
        text, addressbookpicker::onMainThread(this, [this](const TyPersonInfoList& people) {
            searchArray_ = people;
            if (searchController_) {
                searchController_->searchResultsTableView()->reloadData();
            }
        }));
}

// Runs after each layout pass of the root view and again from viewWillAppear(); isShowErrorMsg_
// keeps it to a single label.
void CoreAddressBookVC::viewDidLayoutSubviews() {
    if (!canReadAddressBook() && !isShowErrorMsg_) {
        showMsgLabel();
    }
}

void CoreAddressBookVC::showMsgLabel() {
    // Set before the label is added, so a layout pass set off by adding it would not add a second
    // one.
    isShowErrorMsg_ = true;
    const QRectF b = view()->bounds();
    // Below the bar, whose back button stays the way out.
    messageLabel_ = new ui::Label(QRectF(0, kNavBarHeight, b.width(), b.height() - kNavBarHeight));
    messageLabel_->setBackgroundColor(Qt::white);
    messageLabel_->setTextAlignment(Qt::AlignHCenter);
    messageLabel_->setNumberOfLines(0);
    messageLabel_->setFont(fonts::boldSystemFont(25));
    messageLabel_->setText(
        QStringLiteral("通讯录禁止访问\n\n\n\n 请打开“设置”-“隐私”-“通讯录”允许程序访问"));
    messageLabel_->setUserInteractionEnabled(false);
    view()->addSubview(messageLabel_);
}

void CoreAddressBookVC::onClickFirstRightItem() {
    refreshPersonInfoTableView();
}

void CoreAddressBookVC::onClickLeftItem() {
    dismiss();
}

void CoreAddressBookVC::dismiss() {
    // With the delegate gone, a row tapped while the picker is closing reports nothing.
    delegate_.reset();
    dismissViewController(true);
}

int CoreAddressBookVC::numberOfSectionsInTableView(ui::TableView* tableView) {
    return tableView == tableView_ ? int(dataArray_.size()) : 1;
}

int CoreAddressBookVC::numberOfRowsInSection(ui::TableView* tableView, int section) {
    return tableView == tableView_ ? int(dataArray_.value(section).size())
                                   : int(searchArray_.size());
}

// A path outside the current arrays gives a null reference instead of failing, which callers must
// test. The arrays are replaced whole when an answer arrives, so an older path may no longer fit.
TyPersonInfoRef CoreAddressBookVC::personAt(ui::TableView* table, const ui::IndexPath& path) const {
    return table == tableView_ ? dataArray_.value(path.section).value(path.row)
                               : searchArray_.value(path.row);
}

ui::TableViewCell* CoreAddressBookVC::cellForRowAtIndexPath(ui::TableView* tableView,
                                                            const ui::IndexPath& path) {
    ui::TableViewCell* cell = tableView->dequeueReusableCellWithIdentifier(kCellIdentifier);
    if (!cell) {
        cell = new CoreAddressBookCell(kCellIdentifier);
    }
    const TyPersonInfoRef person = personAt(tableView, path);
    // Both texts are set even without a person, or a reused row would keep those of its former
    // one.
    cell->textLabel()->setText(person ? person->fullName() : QString());
    cell->detailTextLabel()->setText(person ? person->showAllPhoneNO() : QString());
    // The name's width decides where the numbers begin, also in a reused row.
    cell->layoutSubviews();
    return cell;
}

QString CoreAddressBookVC::titleForHeaderInSection(ui::TableView* tableView, int section) {
    return tableView == tableView_ ? titleForSectionIndex(section).toUpper() : QString();
}

QStringList CoreAddressBookVC::sectionIndexTitlesForTableView(ui::TableView* tableView) {
    if (tableView != tableView_) {
        return {};
    }
    QStringList titles;
    // Titles are listed for all groups, also empty ones, so a title's position stays equal to its
    // group number: the fourth title is group 3.
    for (int i = 0; i < TyAddressBook::kGroupCount; ++i) {
        titles << titleForSectionIndex(i).toUpper();
    }
    return titles;
}

qreal CoreAddressBookVC::heightForHeaderInSection(ui::TableView* tableView, int section) {
    if (tableView != tableView_) {
        return 0;
    }
    // An empty group keeps its section but gets no header: with people only in groups 0 and 4,
    // sections 1 to 3 take no room and section 4 keeps its number.
    return dataArray_.value(section).isEmpty() ? 0 : addressbookpicker::kHeaderHeight;
}

qreal CoreAddressBookVC::heightForFooterInSection(ui::TableView* tableView, int section) {
    Q_UNUSED(tableView);
    Q_UNUSED(section);
    return 0;
}

void CoreAddressBookVC::didSelectRowAtIndexPath(ui::TableView* tableView,
                                                const ui::IndexPath& path) {
    tableView->deselectRowAtIndexPath(path);
    const TyPersonInfoRef person = personAt(tableView, path);
    if (!person) {
        return;
    }
    const QList<QVariantMap> phones = person->phone();
    if (phones.size() > 1) {
        // One button per stored number, so the k-th button is the k-th number even when a
        // number holds a ",".
        QStringList numbers;
        for (const QVariantMap& entry : phones) {
            numbers << TyPersonInfo::takeOutPhoneNo(entry);
        }
        selectedPersonInfo_ = person;
        sheet_ = new ui::ActionSheet(QStringLiteral(" 【 %1 】 共有%2个号码，请选择其中的1个号码")
                                         .arg(person->fullName())
                                         .arg(phones.size()),
                                     this, QStringLiteral("取消"), QString(), numbers, this);
        sheet_->showInView(view());
        return;
    }
    // A person without a number is still handed on, with the selected number left as it was.
    if (phones.size() == 1) {
        person->setSelectedPhoneNO(TyPersonInfo::takeOutPhoneNo(phones.first()));
    }
    selectedPerson(person);
}

void CoreAddressBookVC::actionSheetClickedButtonAtIndex(ui::ActionSheet* sheet, int index) {
    // The reference is weak: if the person has been freed while the sheet was open, say by a
    // refresh, lock() gives null and the choice is dropped. It is cleared on cancel as well, so
    // one answer uses it up.
    const TyPersonInfoRef person = selectedPersonInfo_.lock();
    selectedPersonInfo_.reset();
    if (!person || index == sheet->cancelButtonIndex()) {
        return;
    }
    const QList<QVariantMap> phones = person->phone();
    // The numbers are read again here, so the index is checked against the present list before it
    // is used; an index of 2 with only 2 numbers left picks nobody.
    if (index >= 0 && index < phones.size()) {
        person->setSelectedPhoneNO(TyPersonInfo::takeOutPhoneNo(phones[index]));
        selectedPerson(person);
    }
}

void CoreAddressBookVC::actionSheetDidDismissWithButtonIndex(ui::ActionSheet* sheet, int index) {
    Q_UNUSED(index);
    // The sheet is still in the middle of calling this method, so it is deleted only once control
    // is back in the event loop.
    sheet->deleteLater();
}

void CoreAddressBookVC::selectedPerson(const TyPersonInfoRef& person) {
    if (!delegate_) {
        return;
    }
    // Must come before dismiss(), which resets delegate_. Without a delegate nothing is reported
    // and the picker stays open.
    delegate_->addressBookVCSelectedContact(person);
    dismiss();
}

bool CoreAddressBookVC::searchBarShouldBeginEditing(ui::SearchBar* searchBar) {
    searchBar->setShowsCancelButton(true, true);
    searchBar->cancelButton()->setTitle(QStringLiteral("取消"));
    return true;
}

void CoreAddressBookVC::searchBarTextDidChange(ui::SearchBar* searchBar, const QString& text) {
    Q_UNUSED(searchBar);
    // Each change starts a new search, and an emptied field is sent too; searchArray_ keeps its
    // former people until an answer comes.
    refreshSearchTableView(text);
}

bool CoreAddressBookVC::shouldReloadTableForSearchString(ui::SearchDisplayController* controller,
                                                         const QString& text) {
    Q_UNUSED(controller);
    Q_UNUSED(text);
    // The results come later, from the address book; the table reloads then.
    return false;
}

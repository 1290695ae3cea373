#pragma once

#include "KRCallContactsList.h"
#include "KRCallContactsTableDelegate.h"
#include "TyAddressBook.h"

#include "UI/Lists/TableView.h"

#include "Core/WeakDelegate.h"

#include <QHash>
#include <QList>
#include <QStringList>

// The contacts tab of the cloud-call screen: the people of the phone's address book whose
// first number is a mobile number, in the sections of the phone's alphabetical index with
// the index at the side. The address book is read once, when the tab is made; a tapped
// person goes to the delegate.
class KRCallContactsTable : public ui::TableView,
                            public ui::TableViewDataSource,
                            public ui::TableViewDelegate {
    Q_OBJECT
public:
    struct Sections {
        QHash<QString, QList<KRCallContactsList>> existSections;
        QStringList existChats;
    };

    explicit KRCallContactsTable(const QRectF& frame);
    ~KRCallContactsTable() override;

    KRCallContactsTableDelegate* contactsDelegate() const { return contactsDelegate_.get(); }
    void setContactsDelegate(KRCallContactsTableDelegate* delegate) {
        contactsDelegate_.reset(delegate);
    }

    const QList<KRCallContactsList>& contactsArr() const { return contactsArr_; }
    const QHash<QString, QList<KRCallContactsList>>& contentSections() const {
        return contentSections_;
    }
    const QStringList& titleChats() const { return titleChats_; }
    // Whether the address book's answer has come.
    bool hasRead() const { return read_; }

    // A number written 3-4-4 with dashes, as digits only; any other text as it is, a blank
    // one as the empty text.
    static QString removeDashInPhoneNumber(const QString& number);
    // The people the tab lists: those whose first number is a mobile, with that number.
    static QList<KRCallContactsList> contactsWithMobiles(const TyPersonInfoList& people);
    // The contacts in the phone's index sections, each sorted by name, with the titles of
    // the sections that have any.
    static Sections dictionaryForSections(const QList<KRCallContactsList>& contacts);

    int numberOfSectionsInTableView(ui::TableView* tableView) override;
    // The table's own questions, beside the data-source answers of the same names.
    using ui::TableView::cellForRowAtIndexPath;
    using ui::TableView::numberOfRowsInSection;

    int numberOfRowsInSection(ui::TableView* tableView, int section) override;
    ui::TableViewCell* cellForRowAtIndexPath(ui::TableView* tableView,
                                             const ui::IndexPath& path) override;
    QStringList sectionIndexTitlesForTableView(ui::TableView* tableView) override;
    int sectionForSectionIndexTitle(ui::TableView* tableView, const QString& title,
                                    int index) override;
    qreal heightForHeaderInSection(ui::TableView* tableView, int section) override;
    qreal heightForFooterInSection(ui::TableView* tableView, int section) override;
    ui::View* viewForHeaderInSection(ui::TableView* tableView, int section) override;
    void didSelectRowAtIndexPath(ui::TableView* tableView, const ui::IndexPath& path) override;

private:
    void getAddressBookInfo();
    void showPeople(const QList<KRCallContactsList>& contacts);

    core::WeakDelegate<KRCallContactsTableDelegate> contactsDelegate_;
    QList<KRCallContactsList> contactsArr_;
    QHash<QString, QList<KRCallContactsList>> contentSections_;
    QStringList titleChats_;
    bool read_ = false;
};

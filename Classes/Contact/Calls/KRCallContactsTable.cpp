/*
 * Fills an alphabetical contact list from the phone's address book and acts as its own data source
 * and delegate. Construction starts the read; the answer is moved to the main thread, filtered to
 * people with a valid first number, split into index sections and shown by a reload. Row and
 * section answers come from two members that belong together: the ordered titles and the hash of
 * contacts under each title. A section number is a position in the titles, which gives the key
 * into the hash.
 */
#include "KRCallContactsTable.h"

#include "KRCallContactsCell.h"
#include "KRCallViews.h"
#include "TyAddressBook.h"

#include "Base/CustomStringUtils.h"
#include "Base/Utils/StringExtensions.h"
#include "Base/Views/TableViewDefaultPage.h"

#include "Fonts/Fonts.h"
#include "Intl/IndexSections.h"
#include "UI/Text/Label.h"

#include <QCoreApplication>
#include <QPointer>

namespace callcontactstable {

constexpr qreal kHeaderHeight = 25;

}  // namespace callcontactstable

// The default page is attached before the read starts, because showPeople() looks it up to show or
// hide it.
KRCallContactsTable::KRCallContactsTable(const QRectF& frame) : ui::TableView(frame) {
    setBackgroundColor(Qt::white);
    setSeparatorStyle(ui::SeparatorStyle::None);
    setRowHeight(KRCallContactsCell::kRowHeight);
    setDataSource(this);
    setDelegate(this);
    TableViewDefaultPage::addDefaultPageWithImageName(
        this, QStringLiteral("call_contactdefaultpage"), QStringLiteral("无法获取联系人信息"),
        QStringLiteral("请在后台设置允许访问通讯录"));
    getAddressBookInfo();
}

KRCallContactsTable::~KRCallContactsTable() = default;

void KRCallContactsTable::getAddressBookInfo() {
    // The people come on the address book's thread; they are looked at on the main one, and
    // only while this table is still there.
    QPointer<KRCallContactsTable> guard(this);
    TyAddressBook::getPersonInfo([guard](const TyPersonInfoList& people) {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [guard, people] {
                if (!guard) {
                    return;
                }
                guard->showPeople(contactsWithMobiles(people));
            },
            Qt::QueuedConnection);
    });
}

QList<KRCallContactsList> KRCallContactsTable::contactsWithMobiles(const TyPersonInfoList& people) {
    QList<KRCallContactsList> contacts;
    for (const TyPersonInfoRef& person : people) {
        const QList<QVariantMap> phones = person->phone();
        // People without a number, or whose first entry is an empty map, are skipped, since
        // first() must not be called on an empty container.
        if (phones.isEmpty() || phones.first().isEmpty()) {
            continue;
        }
        // Only the first number counts, also when a later one is a mobile.
        const QString number = removeDashInPhoneNumber(phones.first().first().toString());
        // The check sees the number after removeDashInPhoneNumber(), and that same text is stored
        // for the row and the call.
        if (StringExtensions::isPhoneValid(number)) {
            contacts << KRCallContactsList(person->fullName(), number);
        }
    }
    return contacts;
}

// An empty result shows the default page, whether the book gave nobody or nobody with a valid
// first number. Titles and sections are both replaced before reloadData(), since the data-source
// methods read them together.
void KRCallContactsTable::showPeople(const QList<KRCallContactsList>& contacts) {
    read_ = true;
    contactsArr_ = contacts;
    TableViewDefaultPage::defaultPageView(this)->setHidden(!contacts.isEmpty());
    const Sections sections = dictionaryForSections(contacts);
    titleChats_ = sections.existChats;
    contentSections_ = sections.existSections;
    reloadData();
}

QString KRCallContactsTable::removeDashInPhoneNumber(const QString& number) {
    if (CustomStringUtils::isBlankString(number)) {
        return QString();
    }
    // The length is tested first, which keeps the indexes 3 and 8 in range. With 123-4567-8901 the
    // pieces are 123, 4567 and 8901, giving 12345678901; dashes in other places stay.
    if (number.size() == 13 && number[3] == QLatin1Char('-') && number[8] == QLatin1Char('-')) {
        return number.left(3) + number.mid(4, 4) + number.mid(9, 4);
    }
    return number;
}

KRCallContactsTable::Sections KRCallContactsTable::dictionaryForSections(
    const QList<KRCallContactsList>& contacts) {
    const auto sectioned =
        intl::indexSections(intl::IndexCollation::current(), contacts,
                            [](const KRCallContactsList& contact) { return contact.name; });
    Sections out;
    // The hash has no order of its own, so the list of titles carries the order of the sections.
    out.existChats = sectioned.titles;
    for (auto it = sectioned.sections.begin(); it != sectioned.sections.end(); ++it) {
        out.existSections.insert(it.key(), it.value());
    }
    return out;
}

int KRCallContactsTable::numberOfSectionsInTableView(ui::TableView* tableView) {
    Q_UNUSED(tableView);
    return int(titleChats_.size());
}

// value() falls back to an empty title or list, so a section that is not found counts as zero
// rows.
int KRCallContactsTable::numberOfRowsInSection(ui::TableView* tableView, int section) {
    Q_UNUSED(tableView);
    return int(contentSections_.value(titleChats_.value(section)).size());
}

ui::TableViewCell* KRCallContactsTable::cellForRowAtIndexPath(ui::TableView* tableView,
                                                              const ui::IndexPath& path) {
    auto* cell = qobject_cast<KRCallContactsCell*>(
        tableView->dequeueReusableCellWithIdentifier(KRCallContactsCell::kReuseIdentifier));
    if (!cell) {
        cell = new KRCallContactsCell;
    }
    cell->setContactsModel(contentSections_.value(titleChats_.value(path.section)).value(path.row));
    return cell;
}

QStringList KRCallContactsTable::sectionIndexTitlesForTableView(ui::TableView* tableView) {
    Q_UNUSED(tableView);
    return titleChats_;
}

int KRCallContactsTable::sectionForSectionIndexTitle(ui::TableView* tableView, const QString& title,
                                                     int index) {
    Q_UNUSED(title);
    // The side index shows the same titles as the sections, so index is also the section number.
    // The row check keeps the scroll from aiming at a row 0 that does not exist.
    if (index >= 0 && index < tableView->numberOfSections() &&
        tableView->numberOfRowsInSection(index) > 0) {
        tableView->scrollToRowAtIndexPath({index, 0}, ui::ScrollPosition::Top, true);
    }
    // Scrolled here already, with animation.
    return -1;
}

qreal KRCallContactsTable::heightForHeaderInSection(ui::TableView* tableView, int section) {
    Q_UNUSED(tableView);
    Q_UNUSED(section);
    return callcontactstable::kHeaderHeight;
}

qreal KRCallContactsTable::heightForFooterInSection(ui::TableView* tableView, int section) {
    Q_UNUSED(tableView);
    Q_UNUSED(section);
    return 0;
}

ui::View* KRCallContactsTable::viewForHeaderInSection(ui::TableView* tableView, int section) {
    auto* header =
        new ui::View(QRectF(0, 0, tableView->bounds().width(), callcontactstable::kHeaderHeight));
    header->setBackgroundColor(KRCallViews::gray(238));
    auto* title = new ui::Label(
        QRectF(15, 0, tableView->bounds().width() - 15, callcontactstable::kHeaderHeight));
    title->setFont(fonts::systemFont(14));
    title->setTextColor(KRCallViews::gray(188));
    title->setText(titleChats_.value(section));
    header->addSubview(title);
    return header;
}

void KRCallContactsTable::didSelectRowAtIndexPath(ui::TableView* tableView,
                                                  const ui::IndexPath& path) {
    Q_UNUSED(tableView);
    deselectRowAtIndexPath(path);
    // This local copy keeps the contact passed on valid even if the delegate causes the sections
    // to be replaced.
    const QList<KRCallContactsList> section =
        contentSections_.value(titleChats_.value(path.section));
    if (contactsDelegate_ && path.row < section.size()) {
        contactsDelegate_->selectedUser(section[path.row], this);
    }
}

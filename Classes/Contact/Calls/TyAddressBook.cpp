/*
 * Serves each address-book query with a reader of its own: the static calls make one, store the
 * block in it and ask for access, and once access is granted the matching cards are read, wrapped
 * as TyPersonInfo and handed to the block. Grouping is separate and keeps no state: it files
 * people under the letter that TyPersonInfo::firstSpell gives, with the numbering that the two
 * free functions at the end share.
 */
#include "TyAddressBook.h"

#include "AddressBook/AddressBook.h"

void TyAddressBook::getPersonInfo(AddressBookBlock block) {
    create()->readPersonInfo(std::move(block));
}

void TyAddressBook::searchPersonInfo(const QString& text, AddressBookBlock block) {
    create()->readPersonInfo(text, std::move(block));
}

std::shared_ptr<TyAddressBook> TyAddressBook::create() {
    return std::shared_ptr<TyAddressBook>(new TyAddressBook);
}

void TyAddressBook::readPersonInfo(AddressBookBlock block) {
    readPersonInfo(QString(), std::move(block));
}

void TyAddressBook::readPersonInfo(const QString& text, AddressBookBlock block) {
    setAddressBookBlock(std::move(block));
    searchPersonInfo(text);
}

void TyAddressBook::searchPersonInfo(const QString& text) {
    book_ = abook::AddressBook::create();
    // The reader lives on in the request until the address book has answered.
    std::shared_ptr<TyAddressBook> self = shared_from_this();
    book_->requestAccess([self, text](bool granted) {
        if (granted) {
            self->filterContentForSearchText(text);
        }
    });
}

void TyAddressBook::filterContentForSearchText(const QString& text) {
    if (abook::authorizationStatus() != abook::AuthorizationStatus::Authorized) {
        return;
    }
    // book_ is null when this is called without searchPersonInfo before it; a new address book is
    // made then.
    const std::shared_ptr<abook::AddressBook> book =
        book_ ? book_->reopen() : abook::AddressBook::create();
    const QList<abook::PersonRef> people =
        text.isEmpty() ? book->allPeople() : book->peopleWithName(text);
    TyPersonInfoList infos;
    infos.reserve(people.size());
    for (const abook::PersonRef& person : people) {
        infos << TyPersonInfo::personInfoWithABRecordRef(person, book);
    }
    if (addressBookBlock_) {
        addressBookBlock_(infos);
    }
}

TyPersonGroups TyAddressBook::sortPersonInfos(const TyPersonInfoList& people) {
    // All 27 lists exist from the start, so any index from sectionIndexForFirstSpell is valid and
    // a letter without people keeps an empty list. A person with "b" goes to groups[1], one with
    // "3" to groups[26]; null entries are dropped.
    TyPersonGroups groups(kGroupCount);
    for (const TyPersonInfoRef& person : people) {
        if (person) {
            groups[sectionIndexForFirstSpell(person->firstSpell())] << person;
        }
    }
    return groups;
}

std::optional<TyPersonGroups> TyAddressBook::sortPersonInfos(const QVariant& people) {
    // The value must hold exactly a QVariantList: a TyPersonInfoList put into a QVariant gives
    // nothing, while an empty QVariantList gives 27 empty groups.
    if (people.typeId() != QMetaType::QVariantList) {
        return std::nullopt;
    }
    TyPersonInfoList records;
    for (const QVariant& element : people.toList()) {
        if (element.canConvert<TyPersonInfoRef>() &&
            element.metaType() == QMetaType::fromType<TyPersonInfoRef>()) {
            records << element.value<TyPersonInfoRef>();
        }
    }
    return sortPersonInfos(records);
}

QString titleForSectionIndex(int index) {
    if (index == TyAddressBook::kGroupCount - 1) {
        return QStringLiteral("#");
    }
    return QString(QChar(u'a' + index));
}

int sectionIndexForFirstSpell(const QString& firstSpell) {
    // Expects lower case, as firstSpell gives it: "c" is 2, but "C", the empty text and a
    // character of two UTF-16 units all go to the last group.
    if (firstSpell.size() == 1 && firstSpell[0] >= QLatin1Char('a') &&
        firstSpell[0] <= QLatin1Char('z')) {
        return firstSpell[0].unicode() - u'a';
    }
    return TyAddressBook::kGroupCount - 1;
}

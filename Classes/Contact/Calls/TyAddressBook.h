#pragma once

#include "TyPersonInfo.h"

#include <QList>
#include <QMetaType>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>

namespace abook {
class AddressBook;
}

using TyPersonInfoRef = std::shared_ptr<TyPersonInfo>;
using TyPersonInfoList = QList<TyPersonInfoRef>;
// 27 groups: "a" to "z", then "#".
using TyPersonGroups = QList<TyPersonInfoList>;

Q_DECLARE_METATYPE(TyPersonInfoRef)

// Reads the people of the phone's address book for the contact screens. The list comes to
// the block on the address book's own thread, never the main one; the block comes only
// when access is granted, and then exactly once. A reader the class operations make keeps
// itself alive until then.
class TyAddressBook : public std::enable_shared_from_this<TyAddressBook> {
public:
    using AddressBookBlock = std::function<void(const TyPersonInfoList& people)>;

    static constexpr int kGroupCount = 27;

    // All people.
    static void getPersonInfo(AddressBookBlock block);
    // The people whose name matches the text; all people for the empty text.
    static void searchPersonInfo(const QString& text, AddressBookBlock block);
    // The people by the first letter of their name, in the given order within a group.
    static TyPersonGroups sortPersonInfos(const TyPersonInfoList& people);
    // The same for a list that may hold other things, which are skipped; nothing for a value
    // that is not a list.
    static std::optional<TyPersonGroups> sortPersonInfos(const QVariant& people);

    static std::shared_ptr<TyAddressBook> create();

    AddressBookBlock addressBookBlock() const { return addressBookBlock_; }
    void setAddressBookBlock(AddressBookBlock block) { addressBookBlock_ = std::move(block); }
    // What the class operations of the same meaning run on a fresh reader.
    void readPersonInfo(AddressBookBlock block);
    void readPersonInfo(const QString& text, AddressBookBlock block);
    // Asks for access, then reads the people matching the text.
    void searchPersonInfo(const QString& text);
    // Reads and delivers, when access is granted.
    void filterContentForSearchText(const QString& text);

private:
    TyAddressBook() = default;

    AddressBookBlock addressBookBlock_;
    std::shared_ptr<abook::AddressBook> book_;
};

// "a" to "z" for 0 to 25, "#" for 26.
QString titleForSectionIndex(int index);
// 0 to 25 for "a" to "z", 26 for anything else.
int sectionIndexForFirstSpell(const QString& firstSpell);

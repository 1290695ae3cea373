#pragma once

#include "TyAddressBook.h"

// The screen that opened the address-book picker: handed the person picked, with the
// chosen number as its selectedPhoneNO(). Optional. Must be a QObject; it is held weakly.
class CoreAddressBookVCDelegate {
public:
    virtual ~CoreAddressBookVCDelegate() = default;
    virtual void addressBookVCSelectedContact(const TyPersonInfoRef& person) { Q_UNUSED(person); }
};

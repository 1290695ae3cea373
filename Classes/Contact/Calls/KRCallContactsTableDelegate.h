#pragma once

#include "KRCallContactsList.h"

class KRCallContactsTable;

// The screen holding the contacts tab. Optional. Must be a QObject; it is held weakly.
class KRCallContactsTableDelegate {
public:
    virtual ~KRCallContactsTableDelegate() = default;
    virtual void selectedUser(const KRCallContactsList& contact, KRCallContactsTable* table) {
        Q_UNUSED(contact);
        Q_UNUSED(table);
    }
};

#pragma once

#include <QString>
#include <optional>

// Generic password items (account, service, secret) kept apart from the user defaults, in a
// file of their own under the data root that only the owner may read (mode 0600). Every call
// sees the file as it is on disk, so instances sharing a data root see each other's items;
// the file is read again only once it changed (a stat tells), as a caller may look an item
// up on every request it makes.
namespace keychain {

// Path of the file under the current data root.
QString path();

// Stores a new item; false when one with this account and service exists or on failure.
bool add(const QString& account, const QString& service, const QString& secret);
// Stores the item, replacing any existing one; false on failure.
bool set(const QString& account, const QString& service, const QString& secret);
// The item's secret, or none.
std::optional<QString> password(const QString& account, const QString& service);
// Removes the item; true when none is left (an absent item included).
bool remove(const QString& account, const QString& service);

// Forgets the file as last read, so the next call reads it again (a new launch).
void reload();

// While one lives, every add, set and remove fails and leaves the items as they were, as a
// keychain the system keeps locked answers; items are still read. Every other file is written
// as usual.
class RefuseWritesScope {
public:
    RefuseWritesScope();
    ~RefuseWritesScope();
    RefuseWritesScope(const RefuseWritesScope&) = delete;
    RefuseWritesScope& operator=(const RefuseWritesScope&) = delete;
};

}  // namespace keychain

#pragma once

#include "Person.h"

#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <mutex>

// The phone's address book, standing in for the platform's: the people come from a vCard
// file, and the user's answer to the access prompt is scripted. Access is answered on
// the address book's own thread, never the main one, as the platform does.
namespace abook {

enum class AuthorizationStatus { NotDetermined, Restricted, Denied, Authorized };

class AddressBook : public std::enable_shared_from_this<AddressBook> {
public:
    // Opens the address book. Main thread: the source's place may follow the data root. The
    // source is read once, when the people are first asked for.
    static std::shared_ptr<AddressBook> create();
    // The same address book opened again, as it is now; from any thread.
    std::shared_ptr<AddressBook> reopen() const;

    // Asks for access. Once the user has decided the answer comes at once, else after the
    // prompt; either way on the address book's thread, with the handle kept alive till then.
    void requestAccess(std::function<void(bool granted)> completion);

    // Every person, in the source's order.
    QList<PersonRef> allPeople() const;
    // The people with a name part (first, middle, last, nickname or their phonetic forms) or
    // the whole name (family name first or last) that begins with the text, case aside.
    QList<PersonRef> peopleWithName(const QString& name) const;

private:
    explicit AddressBook(QString source);

    const QList<PersonRef>& people() const;

    QString source_;
    mutable std::once_flag read_;
    mutable QList<PersonRef> people_;
};

AuthorizationStatus authorizationStatus();

// What the phone's owner has set up: the people and the answers. For tests and the dev run.
//
// The vCard file the address book reads; by default "AddressBook/contacts.vcf" under the
// data root (a missing file is an empty address book).
void setSourceFile(const QString& path);
QString sourceFile();
void setAuthorizationStatus(AuthorizationStatus status);
// What the user answers the first access prompt (granted unless set).
void setPromptAnswer(bool granted);
// How many access prompts were shown.
int promptCount();
// Not determined, the prompt granted, the default source, no prompt shown.
void reset();
// Whether the caller runs on the address book's thread.
bool onAddressBookThread();

}  // namespace abook

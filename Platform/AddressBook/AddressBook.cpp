/*
 * Serves people parsed from a vCard file and answers access requests from a scripted permission
 * state. The source path, status, prompt answer and prompt count sit in one mutex-guarded record
 * that the free functions read and write. A handle takes its path when created and parses the file
 * when people are first asked for; from then on it keeps that list. Access requests are queued to
 * a single worker thread, started on demand, and their completions run there.
 */
#include "AddressBook.h"

#include "VCardReader.h"

#include "Console/Console.h"
#include "Files/Files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMutex>
#include <QMutexLocker>
#include <QThread>

namespace abook {

namespace bookstate {

// The mutex guards the other fields, which the worker thread reads and changes during a request.
// An empty source stands for the default path.
struct Owner {
    QMutex mutex;
    QString source;
    AuthorizationStatus status = AuthorizationStatus::NotDetermined;
    bool promptAnswer = true;
    int prompts = 0;
};

Owner& owner() {
    static Owner o;
    return o;
}

// The address book's own thread, made on first use and stopped with the application.
QThread* bookThread = nullptr;
// Lives on bookThread purely as the target of queued calls; the two pointers are set and cleared
// together.
QObject* bookWorker = nullptr;

// The order matters: quit() ends the event loop, wait() blocks until the thread has finished, and
// only then may the worker and the QThread be deleted.
void stopThread() {
    if (bookThread) {
        bookThread->quit();
        bookThread->wait();
        delete bookWorker;
        delete bookThread;
        bookWorker = nullptr;
        bookThread = nullptr;
    }
}

QObject* ensureWorker() {
    if (!bookWorker) {
        bookThread = new QThread;
        bookThread->setObjectName(QStringLiteral("address-book"));
        bookWorker = new QObject;
        bookWorker->moveToThread(bookThread);
        bookThread->start();
        // Runs as the application object is destroyed, so the thread is not left running past it.
        qAddPostRoutine(stopThread);
    }
    return bookWorker;
}

// A missing file gives an empty list silently; one that exists but cannot be opened is logged as
// well.
QList<PersonRef> readSource(const QString& path) {
    QList<PersonRef> people;
    QFile file(path);
    if (!file.exists()) {
        return people;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        console::log(QStringLiteral("address book: cannot read %1").arg(path));
        return people;
    }
    for (Person& person : VCardReader::read(file.readAll())) {
        people << std::make_shared<const Person>(std::move(person));
    }
    return people;
}

// The non-empty parts joined by blanks.
QString spaced(const QStringList& parts) {
    QStringList kept;
    for (const QString& part : parts) {
        if (!part.isEmpty()) {
            kept << part;
        }
    }
    return kept.join(QLatin1Char(' '));
}

// The first test matters for an empty prefix, which would otherwise match empty fields too.
bool beginsWith(const QString& text, const QString& prefix) {
    return !text.isEmpty() && text.startsWith(prefix, Qt::CaseInsensitive);
}

}  // namespace bookstate

AddressBook::AddressBook(QString source) : source_(std::move(source)) {}

const QList<PersonRef>& AddressBook::people() const {
    // Threads sharing a handle may get here together: one parses while the others wait, and the
    // list does not change afterwards, so the reference needs no lock.
    std::call_once(read_, [this] { people_ = bookstate::readSource(source_); });
    return people_;
}

QList<PersonRef> AddressBook::allPeople() const {
    return people();
}

std::shared_ptr<AddressBook> AddressBook::create() {
    return std::shared_ptr<AddressBook>(new AddressBook(sourceFile()));
}

// Keeps this handle's path, whatever setSourceFile() has been given since, and parses the file
// anew.
std::shared_ptr<AddressBook> AddressBook::reopen() const {
    return std::shared_ptr<AddressBook>(new AddressBook(source_));
}

void AddressBook::requestAccess(std::function<void(bool granted)> completion) {
    // Needs a shared_ptr owner, which create() and reopen() provide; the captured copy keeps the
    // handle alive until the queued call is done.
    std::shared_ptr<AddressBook> self = shared_from_this();
    QMetaObject::invokeMethod(
        bookstate::ensureWorker(),
        [self, completion = std::move(completion)] {
            // Declared outside the locked block so that the completion runs after the mutex is
            // released and may itself call functions such as authorizationStatus(), which take it.
            bool granted = false;
            {
                bookstate::Owner& o = bookstate::owner();
                QMutexLocker lock(&o.mutex);
                // Two requests after reset() leave the count at 1, since the first settles the
                // status.
                if (o.status == AuthorizationStatus::NotDetermined) {
                    ++o.prompts;
                    o.status = o.promptAnswer ? AuthorizationStatus::Authorized
                                              : AuthorizationStatus::Denied;
                }
                granted = o.status == AuthorizationStatus::Authorized;
            }
            if (completion) {
                completion(granted);
            }
        },
        Qt::QueuedConnection);
}

QList<PersonRef> AddressBook::peopleWithName(const QString& name) const {
    QList<PersonRef> found;
    for (const PersonRef& person : people()) {
        // First name Anna and last name Berg give "BergAnna" and "Anna Berg", so "berga" and "anna
        // b" both find her.
        const QString parts[] = {
            person->firstName,
            person->middleName,
            person->lastName,
            person->nickname,
            person->firstNamePhonetic,
            person->middleNamePhonetic,
            person->lastNamePhonetic,
            person->lastName + person->middleName + person->firstName,
            bookstate::spaced({person->firstName, person->middleName, person->lastName}),
        };
        for (const QString& part : parts) {
            if (bookstate::beginsWith(part, name)) {
                found << person;
                // One match is enough; going on would list the person twice.
                break;
            }
        }
    }
    return found;
}

AuthorizationStatus authorizationStatus() {
    bookstate::Owner& o = bookstate::owner();
    QMutexLocker lock(&o.mutex);
    return o.status;
}

void setSourceFile(const QString& path) {
    bookstate::Owner& o = bookstate::owner();
    QMutexLocker lock(&o.mutex);
    o.source = path;
}

QString sourceFile() {
    bookstate::Owner& o = bookstate::owner();
    {
        QMutexLocker lock(&o.mutex);
        if (!o.source.isEmpty()) {
            return o.source;
        }
    }
    // Worked out at each call, so it follows the current data root.
    return QDir(files::dataRoot()).filePath(QStringLiteral("AddressBook/contacts.vcf"));
}

// Counts no prompt; setting NotDetermined makes the next request prompt again.
void setAuthorizationStatus(AuthorizationStatus status) {
    bookstate::Owner& o = bookstate::owner();
    QMutexLocker lock(&o.mutex);
    o.status = status;
}

void setPromptAnswer(bool granted) {
    bookstate::Owner& o = bookstate::owner();
    QMutexLocker lock(&o.mutex);
    o.promptAnswer = granted;
}

int promptCount() {
    bookstate::Owner& o = bookstate::owner();
    QMutexLocker lock(&o.mutex);
    return o.prompts;
}

// Handles already open keep their path and people, and the worker thread keeps running.
void reset() {
    bookstate::Owner& o = bookstate::owner();
    QMutexLocker lock(&o.mutex);
    o.source.clear();
    o.status = AuthorizationStatus::NotDetermined;
    o.promptAnswer = true;
    o.prompts = 0;
}

bool onAddressBookThread() {
    return bookstate::bookThread && QThread::currentThread() == bookstate::bookThread;
}

}  // namespace abook

/*
 * Opens one SQLite file and lends its connection to callers' functions, which run synchronously
 * inside the call. Whether database_ exists records if the open succeeded, and both entry points
 * check it first.
 */
#include "Queue.h"

#include "Console/Console.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QFile>

namespace db {

Queue::Queue(const QString& path) : path_(path) {
    const QByteArray file = QFile::encodeName(path);
    // SQLite would create the file with the process's default mode, readable by others; its
    // journals take the mode of the file. An older file gets the same.
    const int fd = ::open(file.constData(), O_RDWR | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd >= 0) {
        ::fchmod(fd, S_IRUSR | S_IWUSR);
        ::close(fd);
    }
    const int opened = sqlite3_open_v2(file.constData(), &handle_,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (opened != SQLITE_OK) {
        console::log(QStringLiteral("db: cannot open %1: %2")
                         .arg(path, QString::fromUtf8(sqlite3_errstr(opened))));
        // SQLite usually hands out a handle even when opening fails, and it must be closed.
        // Nulling it makes the destructor's close a no-op.
        sqlite3_close(handle_);
        handle_ = nullptr;
        return;
    }
    database_.reset(new Database(handle_));
}

Queue::~Queue() {
    // The Database goes first because it holds the raw handle closed next.
    database_.reset();
    sqlite3_close(handle_);
}

bool Queue::inDatabase(const std::function<void(Database&)>& fn) {
    if (!database_) {
        return false;
    }
    fn(*database_);
    return true;
}

// A failed statement inside fn does not by itself undo the others; fn must set rollback. Nested
// calls return false without running fn, since SQLite refuses a BEGIN within a transaction.
bool Queue::inTransaction(const std::function<void(Database&, bool& rollback)>& fn) {
    if (!database_ || !database_->execute("BEGIN TRANSACTION")) {
        return false;
    }
    bool rollback = false;
    fn(*database_, rollback);
    if (rollback) {
        database_->execute("ROLLBACK TRANSACTION");
        return false;
    }
    return database_->execute("COMMIT TRANSACTION");
}

}  // namespace db

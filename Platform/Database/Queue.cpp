#include "Queue.h"

#include "Console/Console.h"

#include <sqlite3.h>
#include <QFile>

namespace db {

Queue::Queue(const QString& path) : path_(path) {
    const int opened = sqlite3_open_v2(QFile::encodeName(path).constData(), &handle_,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (opened != SQLITE_OK) {
        console::log(QStringLiteral("db: cannot open %1: %2")
                         .arg(path, QString::fromUtf8(sqlite3_errstr(opened))));
        sqlite3_close(handle_);
        handle_ = nullptr;
        return;
    }
    database_.reset(new Database(handle_));
}

Queue::~Queue() {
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

#pragma once

#include "Database.h"

#include <functional>
#include <memory>

namespace db {

// One database file and the only way to reach it: callers hand the queue a function that
// runs at once with the open database, one at a time, on the calling (main) thread.
class Queue {
public:
    // Opens the file, creating it when absent; the file is readable by its owner only.
    explicit Queue(const QString& path);
    ~Queue();
    Queue(const Queue&) = delete;
    Queue& operator=(const Queue&) = delete;

    bool isOpen() const { return database_ != nullptr; }
    const QString& path() const { return path_; }

    // Runs fn with the database; false (fn not run) when the file could not be opened.
    bool inDatabase(const std::function<void(Database&)>& fn);
    // Runs fn inside one transaction, committed unless fn sets rollback. True when committed.
    bool inTransaction(const std::function<void(Database&, bool& rollback)>& fn);

private:
    QString path_;
    sqlite3* handle_ = nullptr;
    std::unique_ptr<Database> database_;
};

}  // namespace db

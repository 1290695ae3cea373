#pragma once

#include "Database/Queue.h"

#include <QString>

// The local courier database: table "courier" with a unique index on "courierId", in
// "vorlishacourier.sqlite3" at the top of the documents folder.
class SqliteUtils {
public:
    static SqliteUtils& sharedInstance();
    static QString dataFilePath();

    // Opens the database at path and creates the table when it is missing.
    explicit SqliteUtils(const QString& path);

    // Creates the table and its index in one transaction; on the first failure nothing of
    // it stays. True when both exist afterwards.
    bool createTable();

    db::Queue& queue() { return queue_; }

private:
    db::Queue queue_;
};

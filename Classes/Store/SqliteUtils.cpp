/*
 * Opens the courier database and runs the table set-up in the constructor, before anyone can reach
 * the queue that other code works through. The shared instance does this on first use, with the
 * file in the documents folder.
 */
#include "SqliteUtils.h"

#include "Console/Console.h"
#include "Files/Files.h"

SqliteUtils& SqliteUtils::sharedInstance() {
    static SqliteUtils shared(dataFilePath());
    return shared;
}

QString SqliteUtils::dataFilePath() {
    return files::documentsDirectory() + QStringLiteral("/vorlishacourier.sqlite3");
}

SqliteUtils::SqliteUtils(const QString& path) : queue_(path) {
    createTable();
}

bool SqliteUtils::createTable() {
    // Copied out of the block, where the database handle is in reach; it stays empty if the
    // transaction fails outside the two statements.
    QString failure;
    const bool committed = queue_.inTransaction([&](db::Database& database, bool& rollback) {
        // && stops at the first failure, so lastError() still describes that statement.
        const bool created =
            database.execute(
                "CREATE TABLE IF NOT EXISTS courier (id INTEGER PRIMARY KEY ASC, courierId text, "
                "courierName text, courierPhone text, courierImage text, courierCompanyId text, "
                "courierCardId text, courierLatitude text, courierLongitude text);\n") &&
            database.execute(
                "CREATE UNIQUE INDEX IF NOT EXISTS courier_courierId ON courier(courierId);\n");
        if (!created) {
            failure = database.lastError();
            rollback = true;
        }
    });
    if (!committed) {
        console::log(QStringLiteral("courier database: cannot create the table: %1").arg(failure));
    }
    return committed;
}

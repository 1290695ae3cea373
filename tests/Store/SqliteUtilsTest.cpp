/*
 * Checks the courier database: where its file lies, which schema it gets, that courier ids are
 * unique and who may read the file. Constructing a SqliteUtils opens the file and creates the
 * table with its index; the tests then send their SQL through inDatabase on a queue. One test uses
 * the shared instance at the default path, the others build their own store in a temporary folder.
 */
#include "Console/Console.h"
#include "Database/Queue.h"
#include "Files/Files.h"
#include "Store/SqliteUtils.h"
#include "TestSupport.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <QFile>

namespace {

// Gives the CREATE statements of the tables and indexes whose names begin with "courier". Sorted
// by type in descending order, "table" comes before "index". A failed select gives an empty list.
QStringList schema(db::Queue& queue) {
    QStringList sql;
    queue.inDatabase([&](db::Database& database) {
        const auto rows = database.select(
            "SELECT sql FROM sqlite_master WHERE name LIKE ? ORDER BY type DESC", {"courier%"});
        for (const QVariantMap& row : rows.value_or(QList<QVariantMap>{})) {
            sql.append(row.value("sql").toString());
        }
    });
    return sql;
}

TEST(SqliteUtils, CreatesTheCourierTableInTheDocumentsFolder) {
    // Has to come before sharedInstance(), whose queue is expected to have its file below this
    // root.
    files::setDataRoot(krtest::tempDir());
    SqliteUtils& store = SqliteUtils::sharedInstance();
    EXPECT_EQ(&store, &SqliteUtils::sharedInstance());
    EXPECT_EQ(SqliteUtils::dataFilePath(),
              files::dataRoot() + "/Documents/vorlishacourier.sqlite3");
    EXPECT_EQ(store.queue().path(), SqliteUtils::dataFilePath());

    // A second queue on the same file shows that the schema was really written there.
    db::Queue reader(SqliteUtils::dataFilePath());
    EXPECT_EQ(
        schema(reader),
        (QStringList{"CREATE TABLE courier (id INTEGER PRIMARY KEY ASC, courierId text, "
                     "courierName text, courierPhone text, courierImage text, courierCompanyId "
                     "text, courierCardId text, courierLatitude text, courierLongitude text)",
                     "CREATE UNIQUE INDEX courier_courierId ON courier(courierId)"}));
    files::setDataRoot(QString());
}

TEST(SqliteUtils, CourierIdIsUniqueAndValuesAreBoundNeverSpliced) {
    SqliteUtils store(krtest::tempDir() + "/couriers.sqlite3");
    EXPECT_TRUE(store.createTable());  // again: nothing changes
    // Pasted into the SQL, this text would end the INSERT and drop the table; bound as a
    // parameter, it is stored and read back unchanged.
    const QString hostile = "C1'); DROP TABLE courier; --";
    store.queue().inDatabase([&](db::Database& database) {
        EXPECT_TRUE(database.execute("INSERT INTO courier (courierId, courierName) VALUES (?, ?)",
                                     {hostile, "张三"}));
        EXPECT_FALSE(database.execute("INSERT INTO courier (courierId, courierName) VALUES (?, ?)",
                                      {hostile, "李四"}));
        EXPECT_TRUE(database.lastError().contains("UNIQUE"));
        // Wrong parameter counts and several statements at once are refused.
        EXPECT_FALSE(database.execute("INSERT INTO courier (courierId) VALUES (?)", {}));
        EXPECT_FALSE(database.execute("DELETE FROM courier; DELETE FROM courier;"));

        const auto rows = database.select("SELECT courierId, courierName FROM courier");
        ASSERT_TRUE(rows.has_value());
        // One row shows that the refused statements had no effect: SQLite treats an unbound
        // parameter as NULL, which would have added a row, and the first DELETE alone would have
        // emptied the table.
        ASSERT_EQ(rows->size(), 1);
        EXPECT_EQ(rows->at(0).value("courierId").toString(), hostile);
        EXPECT_EQ(rows->at(0).value("courierName").toString(), "张三");
    });
}

TEST(SqliteUtils, FailedIndexLeavesNoTableBehind) {
    const QString path = krtest::tempDir() + "/couriers.sqlite3";
    {
        db::Queue queue(path);
        queue.inDatabase([](db::Database& database) {
            // Takes the name the unique index needs. Tables and indexes share their names in
            // SQLite, so creating the courier table works and creating its index then fails; the
            // table has to be undone as well, or it would stay without its uniqueness rule.
            ASSERT_TRUE(database.execute("CREATE TABLE courier_courierId (x)"));
        });
    }
    // Set up before the store, because the failure is logged while the store is being constructed.
    console::Capture log;
    SqliteUtils store(path);
    EXPECT_TRUE(log.contains("cannot create the table"));
    EXPECT_EQ(schema(store.queue()), QStringList{"CREATE TABLE courier_courierId (x)"});
}

// The courier database is as private as the other stores, also when an earlier launch left it
// readable by others.
TEST(SqliteUtils, DatabaseFileIsReadableByTheOwnerOnly) {
    const struct Case {
        const char* name;
        int leftMode;  // 0: no file yet
    } cases[] = {{"created", 0}, {"left open to others", 0644}};
    for (const Case& c : cases) {
        const QString path = krtest::tempDir() + "/couriers.sqlite3";
        const QByteArray file = QFile::encodeName(path);
        if (c.leftMode) {
            QFile(path).open(QIODevice::WriteOnly);
            // chmod sets the exact mode whatever the umask; a file already private would prove
            // nothing here.
            ASSERT_EQ(::chmod(file.constData(), c.leftMode), 0);
        }
        SqliteUtils store(path);
        ASSERT_TRUE(store.queue().isOpen()) << c.name;
        struct stat info {};
        ASSERT_EQ(::stat(file.constData(), &info), 0) << c.name;
        EXPECT_EQ(info.st_mode & 0777, 0600u) << c.name;
    }
}

}  // namespace

/*
 * Runs single SQL statements on an open SQLite connection, turning QVariant values into SQLite
 * ones and back. Both execute() and select() go through prepare(), which compiles the text and
 * binds the parameters; select() then steps the statement to its end and finalizes it. A failure
 * leaves its reason in lastError_, which a later success does not clear.
 */
#include "Database.h"

#include <sqlite3.h>

namespace db {

namespace {

void bind(sqlite3_stmt* statement, int index, const QVariant& value) {
    if (value.isNull()) {
        sqlite3_bind_null(statement, index);
        return;
    }
    switch (value.typeId()) {
        case QMetaType::Bool:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
            sqlite3_bind_int64(statement, index, value.toLongLong());
            return;
        case QMetaType::Float:
        case QMetaType::Double:
            sqlite3_bind_double(statement, index, value.toDouble());
            return;
        case QMetaType::QByteArray: {
            const QByteArray bytes = value.toByteArray();
            // SQLITE_TRANSIENT makes SQLite take its own copy, needed because the local buffer is
            // gone before the statement is stepped; the text below is bound the same way.
            sqlite3_bind_blob64(statement, index, bytes.constData(),
                                static_cast<sqlite3_uint64>(bytes.size()), SQLITE_TRANSIENT);
            return;
        }
        default: {
            const QByteArray text = value.toString().toUtf8();
            sqlite3_bind_text64(statement, index, text.constData(),
                                static_cast<sqlite3_uint64>(text.size()), SQLITE_TRANSIENT,
                                SQLITE_UTF8);
            return;
        }
    }
}

QVariant column(sqlite3_stmt* statement, int index) {
    // The type of the stored value decides, so true, bound as 1 into an INTEGER column, comes back
    // as the qint64 1.
    switch (sqlite3_column_type(statement, index)) {
        case SQLITE_INTEGER:
            return QVariant::fromValue<qint64>(sqlite3_column_int64(statement, index));
        case SQLITE_FLOAT:
            return sqlite3_column_double(statement, index);
        case SQLITE_TEXT:
            return QString::fromUtf8(
                reinterpret_cast<const char*>(sqlite3_column_text(statement, index)),
                sqlite3_column_bytes(statement, index));
        case SQLITE_BLOB:
            return QByteArray(static_cast<const char*>(sqlite3_column_blob(statement, index)),
                              sqlite3_column_bytes(statement, index));
        default:
            return QVariant();
    }
}

}  // namespace

sqlite3_stmt* Database::prepare(Sql sql, const QVariantList& params) {
    sqlite3_stmt* statement = nullptr;
    const char* tail = nullptr;
    if (sqlite3_prepare_v2(handle_, sql.text(), -1, &statement, &tail) != SQLITE_OK) {
        fail();
        return nullptr;
    }
    // SQLite compiles only the first statement and points tail at the rest: "SELECT 1; SELECT 2"
    // leaves " SELECT 2" and is refused, while trailing blanks pass. Blank text compiles to no
    // statement at all, and finalizing null does nothing.
    if (!statement || !QByteArray(tail).trimmed().isEmpty()) {
        sqlite3_finalize(statement);
        lastError_ = QStringLiteral("one statement per call");
        return nullptr;
    }
    // SQLite would run a parameter left unbound as NULL, so a short list is refused here.
    if (sqlite3_bind_parameter_count(statement) != params.size()) {
        sqlite3_finalize(statement);
        lastError_ = QStringLiteral("parameter count does not match the statement");
        return nullptr;
    }
    for (int i = 0; i < params.size(); ++i) {
        // SQLite counts parameters from 1, the list from 0.
        bind(statement, i + 1, params.at(i));
    }
    return statement;
}

void Database::fail() {
    lastError_ = QString::fromUtf8(sqlite3_errmsg(handle_));
}

bool Database::execute(Sql sql, const QVariantList& params) {
    // An empty row list still counts as success.
    return select(sql, params).has_value();
}

std::optional<QList<QVariantMap>> Database::select(Sql sql, const QVariantList& params) {
    sqlite3_stmt* statement = prepare(sql, params);
    if (!statement) {
        return std::nullopt;
    }
    QList<QVariantMap> rows;
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(statement)) == SQLITE_ROW) {
        QVariantMap row;
        for (int i = 0; i < sqlite3_column_count(statement); ++i) {
            // Columns sharing a name share one entry and the last wins, so joined tables need
            // aliases.
            row.insert(QString::fromUtf8(sqlite3_column_name(statement, i)), column(statement, i));
        }
        rows.append(row);
    }
    sqlite3_finalize(statement);
    // Rows read before an error are dropped. The connection still reports the step's error after
    // the finalize, so fail() can fetch it here.
    if (step != SQLITE_DONE) {
        fail();
        return std::nullopt;
    }
    return rows;
}

}  // namespace db

#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <cstddef>
#include <optional>

struct sqlite3;
struct sqlite3_stmt;

namespace db {

// The text of one SQL statement. Only a string literal makes one, so a statement is always
// the app's own text and outside values reach it only as bound parameters ("?").
class Sql {
public:
    template <std::size_t N>
    constexpr Sql(const char (&text)[N]) : text_(text) {}
    const char* text() const { return text_; }

private:
    const char* text_;
};

// An open database as the queue hands it to its callers.
class Database {
public:
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Runs one statement with its parameters bound in order; false on failure.
    bool execute(Sql sql, const QVariantList& params = {});
    // Runs one query; each row maps column names to values. None on failure.
    std::optional<QList<QVariantMap>> select(Sql sql, const QVariantList& params = {});

    // What the last failing statement reported.
    const QString& lastError() const { return lastError_; }

private:
    friend class Queue;
    explicit Database(sqlite3* handle) : handle_(handle) {}

    sqlite3_stmt* prepare(Sql sql, const QVariantList& params);
    // Keeps what the connection reported about the statement that just failed.
    void fail();

    sqlite3* handle_;
    QString lastError_;
};

}  // namespace db

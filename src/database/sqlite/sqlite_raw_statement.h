#pragma once

#include "models/row.h"

#include <QString>

struct sqlite3;
struct sqlite3_stmt;

// A statement prepared for direct use of the SQLite C API: binding and reading SQLite's own
// UTF-8 bytes, without a QString per value. For the few paths that stream a whole shop through
// one statement (the backup's export and restore, the reports' reads of every sale, line and
// ledger line); everything else uses SqliteStatement.
// Finalised when it goes; throws (throwSqliteFailure) when the SQL cannot be prepared.
class SqliteRawStatement {
  public:
    SqliteRawStatement(sqlite3* db, const QString& sql);
    ~SqliteRawStatement();
    SqliteRawStatement(const SqliteRawStatement&) = delete;
    SqliteRawStatement& operator=(const SqliteRawStatement&) = delete;
    SqliteRawStatement(SqliteRawStatement&& other) noexcept;

    // Prepares sql on db; throws what throwSqliteFailure makes of SQLite's failure when it cannot.
    static sqlite3_stmt* prepare(sqlite3* db, const QString& sql);

    sqlite3_stmt* get() const { return _stmt; }

    // Binds params in order (what SqliteStatement binds, with its refusals: a count other than
    // the statement's, a number that is not finite).
    void bind(const SqlParams& params);
    static void bind(sqlite3* db, sqlite3_stmt* stmt, const SqlParams& params, const QString& sql);

    // sqlite3_step; answers true for a row, false when done, and throws what
    // throwSqliteFailure makes of a failure. The statement is reset after done or a failure.
    bool step();

  private:
    sqlite3* _db;
    sqlite3_stmt* _stmt = nullptr;
};

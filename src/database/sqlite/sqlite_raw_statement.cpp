#include "database/sqlite/sqlite_raw_statement.h"

#include "database/sqlite/sqlite_error.h"

#include <sqlite3.h>

sqlite3_stmt* SqliteRawStatement::prepare(sqlite3* db, const QString& sql) {
    const QByteArray utf8 = sql.toUtf8();
    sqlite3_stmt* stmt = nullptr;
    const int rc =
        sqlite3_prepare_v2(db, utf8.constData(), static_cast<int>(utf8.size()), &stmt, nullptr);
    if (rc != SQLITE_OK) {
        const QString message = QString::fromUtf8(sqlite3_errmsg(db));
        sqlite3_finalize(stmt);
        throw SqliteError(message, rc);
    }
    return stmt;
}

SqliteRawStatement::SqliteRawStatement(sqlite3* db, const QString& sql)
    : _db(db), _stmt(prepare(db, sql)) {}

SqliteRawStatement::~SqliteRawStatement() {
    sqlite3_finalize(_stmt);
}

SqliteRawStatement::SqliteRawStatement(SqliteRawStatement&& other) noexcept
    : _db(other._db), _stmt(other._stmt) {
    other._stmt = nullptr;
}

bool SqliteRawStatement::step() {
    const int rc = sqlite3_step(_stmt);
    if (rc == SQLITE_ROW)
        return true;
    const QString message = QString::fromUtf8(sqlite3_errmsg(_db));
    sqlite3_reset(_stmt);
    if (rc == SQLITE_DONE)
        return false;
    throw SqliteError(message, rc);
}

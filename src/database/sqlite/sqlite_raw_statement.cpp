/*
 * Prepares SQL on a connection, binds parameters by position and steps the statement, turning each
 * SQLite failure into a thrown error through throwSqliteFailure. SqliteStatement reuses the static
 * prepare and bind, so both statement classes refuse the same inputs. A statement is finalised
 * when its owner goes, and reset after it finishes or fails.
 */
#include "database/sqlite/sqlite_raw_statement.h"

#include "database/sqlite/sqlite_error.h"

#include <sqlite3.h>

#include <cmath>

sqlite3_stmt* SqliteRawStatement::prepare(sqlite3* db, const QString& sql) {
    const QByteArray utf8 = sql.toUtf8();
    sqlite3_stmt* stmt = nullptr;
    const int rc =
        sqlite3_prepare_v2(db, utf8.constData(), static_cast<int>(utf8.size()), &stmt, nullptr);
    if (rc != SQLITE_OK) {
        // The message is read before the finalise so that it is the prepare's own.
        const QString message = QString::fromUtf8(sqlite3_errmsg(db));
        sqlite3_finalize(stmt);
        throwSqliteFailure(rc, message);
    }
    return stmt;
}

// _db is kept so that step and bind can read SQLite's message for this connection.
SqliteRawStatement::SqliteRawStatement(sqlite3* db, const QString& sql)
    : _db(db), _stmt(prepare(db, sql)) {}

SqliteRawStatement::~SqliteRawStatement() {
    sqlite3_finalize(_stmt);
}

SqliteRawStatement::SqliteRawStatement(SqliteRawStatement&& other) noexcept
    : _db(other._db), _stmt(other._stmt) {
    // The moved-from object keeps a null statement, and finalising null does nothing, so the
    // statement is finalised once.
    other._stmt = nullptr;
}

bool SqliteRawStatement::step() {
    const int rc = sqlite3_step(_stmt);
    if (rc == SQLITE_ROW)
        return true;
    // Taken before the reset so that the message describes this step.
    const QString message = QString::fromUtf8(sqlite3_errmsg(_db));
    sqlite3_reset(_stmt);
    if (rc == SQLITE_DONE)
        return false;
    throwSqliteFailure(rc, message);
}

void SqliteRawStatement::bind(sqlite3* db, sqlite3_stmt* stmt, const SqlParams& params,
                              const QString& sql) {
    const int expected = sqlite3_bind_parameter_count(stmt);
    // For example, SQL with two '?' and three values fails here with SQLITE_RANGE, before anything
    // is bound.
    if (expected != params.size()) {
        throw SqliteError(QStringLiteral("Statement expects %1 values but %2 were given: %3")
                              .arg(expected)
                              .arg(params.size())
                              .arg(sql),
                          SQLITE_RANGE);
    }
    for (int i = 0; i < params.size(); ++i) {
        // SQLite numbers parameters from 1.
        const int position = i + 1;
        int rc = SQLITE_OK;
        const SqlValue& value = params[i];
        if (const auto* integer = std::get_if<qint64>(&value)) {
            rc = sqlite3_bind_int64(stmt, position, *integer);
        } else if (const auto* real = std::get_if<double>(&value)) {
            // SQLite would keep an infinity and turn NaN into NULL; neither is a stored number.
            if (!std::isfinite(*real)) {
                throw SqliteError(
                    QStringLiteral("Value %1 is not a finite number: %2").arg(position).arg(sql),
                    SQLITE_MISMATCH);
            }
            rc = sqlite3_bind_double(stmt, position, *real);
        } else if (const auto* text = std::get_if<QString>(&value)) {
            const QByteArray utf8 = text->toUtf8();
            rc = sqlite3_bind_text(stmt, position, utf8.constData(), static_cast<int>(utf8.size()),
                                   SQLITE_TRANSIENT);
        } else {
            // Every other value, the empty SqlValue among them, binds as NULL.
            rc = sqlite3_bind_null(stmt, position);
        }
        if (rc != SQLITE_OK)
            throwSqliteFailure(rc, QString::fromUtf8(sqlite3_errmsg(db)));
    }
}

void SqliteRawStatement::bind(const SqlParams& params) {
    // The statement's own SQL text is used in the refusal messages.
    bind(_db, _stmt, params, QString::fromUtf8(sqlite3_sql(_stmt)));
}

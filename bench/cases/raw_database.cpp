/*
 * Wraps one SQLite connection so benchmark baselines can run SQL directly. The constructor opens
 * the file. `prepare` compiles a statement once and caches it under its exact SQL text. `readAll`,
 * `execute` and `each` bind parameters, step to the end, then go through `finish`, which resets
 * the statement for reuse. Every failure throws `std::runtime_error` carrying SQLite's message.
 * Statements handed out by `prepare` stay owned by the object and are finalized in the destructor,
 * before the connection closes.
 */
#include "raw_database.h"

#include <stdexcept>

RawDatabase::RawDatabase(const QString& path) {
    // The UTF-8 copy must outlive the open call, because `constData` points into it.
    const QByteArray utf8 = path.toUtf8();
    // Opened as the program opens its own: used by one thread, without SQLite's locking.
    if (sqlite3_open_v2(utf8.constData(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        // A null handle means SQLite could not even allocate the connection. Otherwise the handle
        // carries the error text and must still be closed.
        const std::string message = _db ? sqlite3_errmsg(_db) : "out of memory";
        sqlite3_close(_db);
        throw std::runtime_error("Cannot open " + path.toStdString() + ": " + message);
    }
}

RawDatabase::~RawDatabase() {
    // Every cached statement is finalized first, because `sqlite3_close` refuses a connection that
    // still has unfinalized statements.
    for (auto& [sql, statement] : _statements)
        sqlite3_finalize(statement);
    sqlite3_close(_db);
}

void RawDatabase::fail(const std::string& what) const {
    throw std::runtime_error(what + ": " + sqlite3_errmsg(_db));
}

sqlite3_stmt* RawDatabase::prepare(const std::string& sql) {
    // The search is linear and matches on exact text. Equal SQL gets back the same statement, with
    // its cursor and bindings, so one statement must not be stepped by two callers at once.
    for (const auto& [text, statement] : _statements) {
        if (text == sql)
            return statement;
    }
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(_db, sql.c_str(), static_cast<int>(sql.size()), &statement, nullptr) !=
        SQLITE_OK)
        fail(sql);
    _statements.emplace_back(sql, statement);
    return statement;
}

void RawDatabase::bind(sqlite3_stmt* statement, const RawParams& params) {
    // Positions are 1-based: params[0] fills ?1. `sqlite3_reset` does not clear bindings, so a
    // shorter params list leaves earlier values in the positions after it.
    for (std::size_t i = 0; i < params.size(); ++i) {
        const int position = static_cast<int>(i) + 1;
        const RawValue& value = params[i];
        if (const auto* integer = std::get_if<qint64>(&value))
            sqlite3_bind_int64(statement, position, *integer);
        else if (const auto* real = std::get_if<double>(&value))
            sqlite3_bind_double(statement, position, *real);
        else if (const auto* text = std::get_if<std::string>(&value))
            sqlite3_bind_text(statement, position, text->data(), static_cast<int>(text->size()),
                              SQLITE_TRANSIENT);
        else
            sqlite3_bind_null(statement, position);
    }
}

// Builds a checksum, not a meaningful value. For a row (5, 2.7, NULL, "ab"): 5 + 2 + 0 + (2 bytes
// + 'b'), so the last byte, not the whole text, is what gets added; blobs fall to the default
// branch and are read as text.
qint64 RawDatabase::touchRow(sqlite3_stmt* statement) {
    qint64 sum = 0;
    const int columns = sqlite3_column_count(statement);
    for (int i = 0; i < columns; ++i) {
        switch (sqlite3_column_type(statement, i)) {
            case SQLITE_INTEGER:
                sum += sqlite3_column_int64(statement, i);
                break;
            case SQLITE_FLOAT:
                sum += static_cast<qint64>(sqlite3_column_double(statement, i));
                break;
            case SQLITE_NULL:
                break;
            default: {
                const unsigned char* text = sqlite3_column_text(statement, i);
                const int bytes = sqlite3_column_bytes(statement, i);
                sum += bytes + (bytes > 0 ? text[bytes - 1] : 0);
                break;
            }
        }
    }
    return sum;
}

qint64 RawDatabase::readAll(sqlite3_stmt* statement, const RawParams& params) {
    qint64 sum = 0;
    each(statement, params, [&sum](sqlite3_stmt* row) { sum += touchRow(row); });
    return sum;
}

int RawDatabase::execute(sqlite3_stmt* statement, const RawParams& params) {
    bind(statement, params);
    int rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
    }
    finish(statement, rc);
    // `sqlite3_changes` reports the last INSERT, UPDATE or DELETE on the connection, so a
    // statement of any other kind returns the previous count.
    return sqlite3_changes(_db);
}

void RawDatabase::finish(sqlite3_stmt* statement, int rc) {
    // The reset comes before the check, so a statement that failed can still be reused after the
    // exception.
    sqlite3_reset(statement);
    if (rc != SQLITE_DONE)
        fail(sqlite3_sql(statement));
}

void RawDatabase::script(const std::string& sql) {
    char* error = nullptr;
    // `sqlite3_exec` runs every statement in the text; its error string is allocated by SQLite and
    // must be freed with `sqlite3_free`.
    if (sqlite3_exec(_db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string message = error ? error : "failed";
        sqlite3_free(error);
        throw std::runtime_error(sql + ": " + message);
    }
}

qint64 RawDatabase::lastInsertRowId() const {
    return sqlite3_last_insert_rowid(_db);
}

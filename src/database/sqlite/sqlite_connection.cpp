#include "database/sqlite/sqlite_connection.h"

#include "database/sqlite/sqlite_error.h"
#include "database/store_failure.h"
#include "models/store_messages.h"
#include "utils/app_exception.h"
#include "utils/whole_file.h"

#include <QByteArray>
#include <QString>

#include <sqlite3.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <stdexcept>

namespace {

// holds_text(text, query): 1 when the text holds the query, case aside (as the screens' own
// searches compare: Qt's case folding, character by character), else 0. NULL reads as an empty
// text, a blob as its bytes; an empty query is held by every text.
//
// A search tests every row of a table (every sale code of a shop), so the query is made once per
// statement (kept beside the argument while it stays the same), and an ASCII query is looked for
// among the text's bytes with no text made: Qt folds an ASCII letter to its small form and leaves
// the other ASCII characters as they are, and an ASCII byte of UTF-8 is always a character of its
// own (Qt keeps it so even beside bytes that are not UTF-8). Found there, the text holds it; not
// found, a text of ASCII bytes alone does not, and one with any other byte goes through Qt's
// folding of the whole text (a Kelvin sign folds to 'k').
struct HeldQuery {
    QString text;
    QByteArray small;  // an ASCII query's bytes with A-Z as a-z
    bool ascii = false;
};

char smallAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// The first place in [at, end) whose byte reads as first (a query's first byte, in its small
// form), or nullptr. A letter is tested by one comparison with 0x20 set: a capital ASCII letter
// reads as its small form so, and no other byte reads as a letter.
const char* nextFirst(const char* at, const char* end, char first) {
    if (first < 'a' || first > 'z')
        return static_cast<const char*>(std::memchr(at, first, static_cast<std::size_t>(end - at)));
    for (; at < end; ++at) {
        if (static_cast<char>(*at | 0x20) == first)
            return at;
    }
    return nullptr;
}

// Whether the bytes hold small (ASCII, in its small form), their A-Z read as a-z.
bool holdsSmallAscii(const char* bytes, int size, const QByteArray& small) {
    const auto length = static_cast<int>(small.size());
    if (size < length)
        return false;
    const char* end = bytes + (size - length + 1);  // one past the last place it could start
    for (const char* at = bytes; (at = nextFirst(at, end, small.front())) != nullptr; ++at) {
        int i = 1;
        while (i < length && smallAscii(at[i]) == small[i])
            ++i;
        if (i == length)
            return true;
    }
    return false;
}

// Eight bytes at a time while eight are left.
bool isAscii(const char* bytes, int size) {
    constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;
    int i = 0;
    for (; i + 8 <= size; i += 8) {
        std::uint64_t eight;
        std::memcpy(&eight, bytes + i, sizeof eight);
        if ((eight & kHighBits) != 0)
            return false;
    }
    for (; i < size; ++i) {
        if (static_cast<unsigned char>(bytes[i]) >= 0x80)
            return false;
    }
    return true;
}

const HeldQuery* heldQuery(sqlite3_context* context, sqlite3_value* value, HeldQuery& local) {
    if (const auto* held = static_cast<const HeldQuery*>(sqlite3_get_auxdata(context, 1)))
        return held;
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_value_text(value));
    const int size = bytes ? sqlite3_value_bytes(value) : 0;
    auto made = std::make_unique<HeldQuery>();
    made->text = bytes ? QString::fromUtf8(bytes, size) : QString();
    made->ascii = isAscii(bytes, size);
    if (made->ascii) {
        made->small = QByteArray(bytes, size);
        for (char& c : made->small)
            c = smallAscii(c);
    }
    local = *made;
    // SQLite may discard it at once; then this row uses the local copy.
    sqlite3_set_auxdata(context, 1, made.release(),
                        [](void* held) { delete static_cast<HeldQuery*>(held); });
    if (const auto* held = static_cast<const HeldQuery*>(sqlite3_get_auxdata(context, 1)))
        return held;
    return &local;
}

void holdsText(sqlite3_context* context, int /*count*/, sqlite3_value** values) {
    HeldQuery local;
    const HeldQuery* query = heldQuery(context, values[1], local);
    if (query->text.isEmpty()) {
        sqlite3_result_int(context, 1);
        return;
    }
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_value_text(values[0]));
    const int size = bytes ? sqlite3_value_bytes(values[0]) : 0;
    if (query->ascii) {
        if (holdsSmallAscii(bytes, size, query->small)) {
            sqlite3_result_int(context, 1);
            return;
        }
        if (isAscii(bytes, size)) {
            sqlite3_result_int(context, 0);
            return;
        }
    }
    const QString text = bytes ? QString::fromUtf8(bytes, size) : QString();
    sqlite3_result_int(context, text.contains(query->text, Qt::CaseInsensitive));
}

}  // namespace

SqliteConnection::SqliteConnection(const QString& path) : _path(path) {
    open();
}

void SqliteConnection::open() {
    const QByteArray utf8 = _path.toUtf8();
    // One thread uses a connection (the database worker), so SQLite's own locking of every call
    // on it would only cost time.
    sqlite3* db = nullptr;
    const int rc =
        sqlite3_open_v2(utf8.constData(), &db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        const QString message =
            db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_close(db);
        throwSqliteFailure(rc, message);
    }
    sqlite3_extended_result_codes(db, 0);
    // Another process may hold the file's lock for a moment (a backup copying it, a tool reading
    // it): a statement waits for it up to this long before it fails with "database is locked".
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    sqlite3_create_function_v2(db, "holds_text", 2,
                               SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS, nullptr,
                               holdsText, nullptr, nullptr, nullptr);
    _db = db;
}

sqlite3* SqliteConnection::handle() const {
    if (!_db)
        throw AppException(QStringLiteral("The shop's database file could not be opened again"));
    return _db;
}

void SqliteConnection::replaceFileWith(const QString& built) {
    if (inTransaction())
        throw std::logic_error("A file is replaced only outside a transaction");
    _statements.clear();
    // Fails (and closes nothing) while a statement made elsewhere on the handle still stands.
    if (const int rc = sqlite3_close(handle()); rc != SQLITE_OK)
        throwSqliteFailure(rc, QString::fromUtf8(sqlite3_errmsg(_db)));
    _db = nullptr;
    QString failure;
    try {
        WholeFile::replace(built, _path);
    } catch (const std::exception& error) {
        failure = QString::fromUtf8(error.what());
    }
    open();
    if (!failure.isEmpty())
        throw AppException(failure);
}

SqliteConnection::~SqliteConnection() {
    _statements.clear();  // statements must be finalised before the connection closes
    sqlite3_close(_db);
}

SqliteStatement& SqliteConnection::statement(const QString& sql) {
    auto it = _statements.find(sql);
    if (it == _statements.end()) {
        it = _statements.insert(sql, std::make_shared<SqliteStatement>(handle(), sql));
    }
    return **it;
}

Rows SqliteConnection::query(const QString& sql, const SqlParams& params) {
    return statement(sql).query(params);
}

void SqliteConnection::each(const QString& sql, const SqlParams& params,
                            const std::function<void(const Row&)>& onRow) {
    statement(sql).each(params, onRow);
}

void SqliteConnection::eachInPlace(
    const QString& sql, const SqlParams& params,
    const std::function<void(const RecordFields::FieldSource&)>& onRow) {
    statement(sql).eachInPlace(params, onRow);
}

SqlValue SqliteConnection::queryValue(const QString& sql, const SqlParams& params) {
    const Rows rows = query(sql, params);
    if (rows.isEmpty() || rows.first().isEmpty())
        return SqlValue{};
    return rows.first().at(0);
}

int SqliteConnection::execute(const QString& sql, const SqlParams& params) {
    statement(sql).execute(params);
    return sqlite3_changes(_db);
}

void SqliteConnection::executeScript(const QString& sql) {
    char* error = nullptr;
    const int rc = sqlite3_exec(handle(), sql.toUtf8().constData(), nullptr, nullptr, &error);
    if (rc != SQLITE_OK) {
        const QString message =
            error ? QString::fromUtf8(error) : QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_free(error);
        throwSqliteFailure(rc, message);
    }
}

namespace {

void requireColumns(const Row& values) {
    if (values.isEmpty())
        throw std::invalid_argument("Empty values: nothing to write");
}

// Whether the table's next id would pass 64 bits: its largest id, or its counter, is at the
// maximum. The name is one of the store's own tables.
bool idsExhausted(SqliteConnection& db, const QString& table) {
    constexpr qint64 kMax = std::numeric_limits<qint64>::max();
    try {
        return sqlToInt(db.queryValue(QStringLiteral("SELECT MAX(rowid) FROM %1").arg(table))) ==
                   kMax ||
               sqlToInt(db.queryValue(
                   QStringLiteral("SELECT MAX(seq) FROM sqlite_sequence WHERE name = ?"),
                   {sqlText(table)})) == kMax;
    } catch (const std::exception&) {
        return false;  // no answer: the failure stays SQLite's own
    }
}

}  // namespace

qint64 SqliteConnection::insert(const QString& table, const Row& values) {
    requireColumns(values);
    QString columns;
    QString placeholders;
    SqlParams params;
    for (int i = 0; i < values.size(); ++i) {
        if (i > 0) {
            columns += QLatin1String(", ");
            placeholders += QLatin1String(", ");
        }
        columns += values.key(i);
        if (isNull(values.at(i))) {
            placeholders += QLatin1String("NULL");
        } else {
            placeholders += QLatin1Char('?');
            params.append(values.at(i));
        }
    }
    try {
        statement(
            QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, columns, placeholders))
            .execute(params);
    } catch (const StoreFailure& error) {
        if (error.kind() == StoreFailure::Kind::Full && idsExhausted(*this, table))
            throw AppException(StoreMessages::kNoIdLeft);
        throw;
    }
    return sqlite3_last_insert_rowid(_db);
}

int SqliteConnection::update(const QString& table, const Row& values, const QString& where,
                             const SqlParams& whereArgs) {
    requireColumns(values);
    QString assignments;
    SqlParams params;
    for (int i = 0; i < values.size(); ++i) {
        if (i > 0)
            assignments += QLatin1String(", ");
        if (isNull(values.at(i))) {
            assignments += values.key(i) + QLatin1String(" = NULL");
        } else {
            assignments += values.key(i) + QLatin1String(" = ?");
            params.append(values.at(i));
        }
    }
    params.append(whereArgs);
    return execute(QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(table, assignments, where),
                   params);
}

int SqliteConnection::remove(const QString& table, const QString& where,
                             const SqlParams& whereArgs) {
    return execute(QStringLiteral("DELETE FROM %1 WHERE %2").arg(table, where), whereArgs);
}

qint64 SqliteConnection::lastInsertRowId() const {
    return _db ? sqlite3_last_insert_rowid(_db) : 0;
}

int SqliteConnection::changes() const {
    return _db ? sqlite3_changes(_db) : 0;
}

bool SqliteConnection::inTransaction() const {
    return _db && sqlite3_get_autocommit(_db) == 0;
}

int SqliteConnection::userVersion() {
    return static_cast<int>(sqlToInt(queryValue(QStringLiteral("PRAGMA user_version"))));
}

void SqliteConnection::setUserVersion(int version) {
    // PRAGMA takes no bound parameters; the value is our own integer, never outside text.
    executeScript(QStringLiteral("PRAGMA user_version = %1").arg(version));
}

SqliteStopCheck::SqliteStopCheck(SqliteConnection& connection, std::function<bool()> stop)
    : _db(connection.handle()), _stop(std::move(stop)) {
    sqlite3_progress_handler(_db, kEvery, &SqliteStopCheck::onProgress, this);
}

SqliteStopCheck::~SqliteStopCheck() {
    sqlite3_progress_handler(_db, 0, nullptr, nullptr);
}

int SqliteStopCheck::onProgress(void* self) {
    const auto* check = static_cast<const SqliteStopCheck*>(self);
    if (!check->_stop())
        return 0;
    // Work that writes runs to its end and commits, whoever still waits for it.
    return sqlite3_txn_state(check->_db, nullptr) == SQLITE_TXN_WRITE ? 0 : 1;
}

SqliteTransaction::SqliteTransaction(SqliteConnection& connection, Mode mode)
    : _connection(connection) {
    switch (mode) {
        case Mode::Immediate:
            _connection.executeScript(QStringLiteral("BEGIN IMMEDIATE"));
            break;
        case Mode::Exclusive:
            _connection.executeScript(QStringLiteral("BEGIN EXCLUSIVE"));
            break;
        case Mode::Deferred:
            _connection.executeScript(QStringLiteral("BEGIN"));
            break;
    }
}

SqliteTransaction::~SqliteTransaction() {
    if (_done)
        return;
    try {
        _connection.executeScript(QStringLiteral("ROLLBACK"));
    } catch (...) {
        // A failed rollback leaves SQLite to roll back when the statement ends; nothing to add.
    }
}

void SqliteTransaction::commit() {
    _connection.executeScript(QStringLiteral("COMMIT"));
    _done = true;
}

#include "database/sqlite/sqlite_statement.h"

#include "database/sqlite/sqlite_error.h"
#include "database/sqlite/sqlite_raw_statement.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

// Leaves the statement reset and unbound whatever way the use ends, so a failed step never
// keeps a read transaction open.
class SqliteStatement::ResetGuard {
  public:
    explicit ResetGuard(sqlite3_stmt* stmt) : _stmt(stmt) {}
    ~ResetGuard() {
        sqlite3_reset(_stmt);
        sqlite3_clear_bindings(_stmt);
    }

  private:
    sqlite3_stmt* _stmt;
};

SqliteStatement::SqliteStatement(sqlite3* db, const QString& sql)
    : _db(db), _stmt(SqliteRawStatement::prepare(db, sql)), _sql(sql) {
    const int columns = sqlite3_column_count(_stmt);
    auto names = std::make_shared<QStringList>();
    names->reserve(columns);
    for (int i = 0; i < columns; ++i)
        names->append(QString::fromUtf8(sqlite3_column_name(_stmt, i)));
    _columnNames = std::move(names);
    _scratch = Row(_columnNames, QList<SqlValue>(static_cast<qsizetype>(_columnNames->size())));
}

SqliteStatement::~SqliteStatement() {
    sqlite3_finalize(_stmt);
}

void SqliteStatement::fail(int code) const {
    throwSqliteFailure(code, QString::fromUtf8(sqlite3_errmsg(_db)));
}

void SqliteStatement::bindAll(const SqlParams& params) {
    SqliteRawStatement::bind(_db, _stmt, params, _sql);
}

namespace {

// The texts that repeat down a column of a long read (an expense's kind, a common note, a unit's
// name) are made once and shared by every row that holds them: no new string, no UTF-8
// conversion and nothing for the caller to free for each repeat. A column is watched for its
// first rows and left alone for the rest of the read when its texts do not repeat (names, codes,
// times), so a read of distinct texts pays only that trial. Short reads never use it.
class RepeatedTexts {
  public:
    // The row of a read from which its texts are looked for.
    static constexpr int kFromRow = 16;

    explicit RepeatedTexts(int columns) : _columns(static_cast<std::size_t>(columns)) {}

    // A cheap fingerprint of the bytes: kept texts are compared byte by byte only when theirs
    // is the same, so a miss costs a few integer compares rather than a memcmp per kept text.
    static quint64 fingerprint(const char* text, int bytes) {
        quint64 hash = 0x9E3779B97F4A7C15ULL ^ static_cast<quint64>(bytes);
        int i = 0;
        for (; i + 8 <= bytes; i += 8) {
            quint64 word;
            std::memcpy(&word, text + i, 8);
            hash = (hash ^ word) * 0xFF51AFD7ED558CCDULL;
        }
        if (i < bytes) {
            quint64 word = 0;
            std::memcpy(&word, text + i, static_cast<std::size_t>(bytes - i));
            hash = (hash ^ word) * 0xFF51AFD7ED558CCDULL;
        }
        return hash ^ (hash >> 32);
    }

    bool isOff(int column) const { return _columns[static_cast<std::size_t>(column)].off; }

    // The text already made in this column from the same bytes (whose fingerprint is hash), or
    // nullptr.
    const QString* find(int column, const char* text, int bytes, quint64 hash) {
        Column& at = _columns[static_cast<std::size_t>(column)];
        for (int i = 0; i < at.used; ++i) {
            const Kept& kept = at.kept[static_cast<std::size_t>(i)];
            if (kept.hash == hash && kept.utf8.size() == static_cast<std::size_t>(bytes) &&
                std::memcmp(kept.utf8.data(), text, static_cast<std::size_t>(bytes)) == 0) {
                ++at.hits;
                return &kept.text;
            }
        }
        return nullptr;
    }

    // Keeps made as this column's text for the bytes (which find did not have).
    void remember(int column, const char* text, int bytes, quint64 hash, const QString& made) {
        Column& at = _columns[static_cast<std::size_t>(column)];
        ++at.misses;
        // A column of distinct texts (times, names, codes) is left alone soon: at once when its
        // first texts never repeated, or once most of a longer trial missed.
        if ((at.misses >= kEarlyTrial && at.hits == 0) ||
            (at.misses >= kTrial && at.hits < at.misses)) {
            at = Column{};  // lets go of the texts kept
            at.off = true;
            return;
        }
        Kept& kept = at.kept[static_cast<std::size_t>(at.next)];
        kept.hash = hash;
        kept.utf8.assign(text, static_cast<std::size_t>(bytes));
        kept.text = made;
        at.next = (at.next + 1) % kKept;
        at.used = std::max(at.used, at.next == 0 ? kKept : at.next);
    }

  private:
    static constexpr int kKept = 16;   // distinct texts remembered per column
    static constexpr int kTrial = 64;  // misses after which a column that mostly misses is left
    static constexpr int kEarlyTrial = 16;  // misses after which one that never hit is left
    struct Kept {
        quint64 hash = 0;
        std::string utf8;
        QString text;
    };
    struct Column {
        std::array<Kept, kKept> kept;
        int used = 0;
        int next = 0;
        int hits = 0;
        int misses = 0;
        bool off = false;
    };
    std::vector<Column> _columns;
};

void readRow(sqlite3_stmt* stmt, QList<SqlValue>& values, RepeatedTexts* repeated) {
    const int columns = static_cast<int>(values.size());
    SqlValue* slots = values.data();  // detaches once, not once per column
    for (int i = 0; i < columns; ++i) {
        SqlValue& value = slots[i];
        // One call into the statement per column; the value accessors after it are plain reads.
        // The value is the statement's own ("unprotected"), which is safe here because only one
        // thread ever uses the connection.
        sqlite3_value* column = sqlite3_column_value(stmt, i);
        switch (sqlite3_value_type(column)) {
            case SQLITE_INTEGER:
                value = static_cast<qint64>(sqlite3_value_int64(column));
                break;
            case SQLITE_FLOAT:
                value = sqlite3_value_double(column);
                break;
            case SQLITE_NULL:
                value = SqlValue{};
                break;
            default: {
                const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(column));
                const int bytes = sqlite3_value_bytes(column);
                if (repeated == nullptr || bytes == 0 || repeated->isOff(i)) {
                    value = QString::fromUtf8(text, bytes);
                    break;
                }
                const quint64 hash = RepeatedTexts::fingerprint(text, bytes);
                if (const QString* same = repeated->find(i, text, bytes, hash)) {
                    value = *same;
                } else {
                    value = QString::fromUtf8(text, bytes);
                    repeated->remember(i, text, bytes, hash, std::get<QString>(value));
                }
                break;
            }
        }
    }
}

}  // namespace

void SqliteStatement::readColumns(QList<SqlValue>& values) const {
    readRow(_stmt, values, nullptr);
}

Rows SqliteStatement::query(const SqlParams& params) {
    Rows rows;
    each(params, [&rows](const Row& row) { rows.append(row); });  // each copy detaches
    return rows;
}

template <typename OnStep>
void SqliteStatement::stepAll(const SqlParams& params, OnStep onStep) {
    ResetGuard guard(_stmt);
    bindAll(params);
    for (int read = 0;; ++read) {
        const int rc = sqlite3_step(_stmt);
        if (rc == SQLITE_DONE)
            break;
        if (rc != SQLITE_ROW)
            fail(rc);
        onStep(read);
    }
}

void SqliteStatement::each(const SqlParams& params, const std::function<void(const Row&)>& onRow) {
    Row& row = _scratch;
    std::optional<RepeatedTexts> repeated;  // from the kFromRow-th row on; gone with the call
    stepAll(params, [&](int read) {
        if (read == RepeatedTexts::kFromRow)
            repeated.emplace(row.size());
        // Detaches first if onRow kept a copy of the last row.
        readRow(_stmt, row._values, repeated ? &*repeated : nullptr);
        onRow(row);
    });
}

namespace {

// The row a statement stands on, its columns found by name among the statement's own. A text
// is handed over as SQLite's bytes, made into a QString only when the record keeps it. In a long
// read where a column repeats, each repeated text is made once and shared, as each() does
// (RepeatedTexts).
class StatementFields final : public RecordFields::FieldSource {
  public:
    StatementFields(sqlite3_stmt* stmt, const QStringList& names) : _stmt(stmt), _names(names) {}

    // Before each row's fields are read; read counts the rows before it.
    void startRow(int read) {
        if (read == RepeatedTexts::kFromRow) {
            _repeated.emplace(static_cast<int>(_names.size()));
            _made.resize(static_cast<std::size_t>(_names.size()));
        }
        _asked = 0;
    }

    RecordFields::FieldValue field(QStringView key) const override {
        using RecordFields::FieldValue;
        const int index = columnOf(key);
        if (index < 0)
            return FieldValue();
        // One call into the statement per column, as readRow reads it: a blob reads as text.
        sqlite3_value* column = sqlite3_column_value(_stmt, index);
        switch (sqlite3_value_type(column)) {
            case SQLITE_INTEGER:
                return FieldValue::integer(static_cast<qint64>(sqlite3_value_int64(column)));
            case SQLITE_FLOAT:
                return FieldValue::real(sqlite3_value_double(column));
            case SQLITE_NULL:
                return FieldValue();
            default:
                break;
        }
        const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(column));
        const int bytes = sqlite3_value_bytes(column);
        if (!_repeated || bytes == 0 || _repeated->isOff(index))
            return FieldValue::utf8(text, bytes);
        const quint64 hash = RepeatedTexts::fingerprint(text, bytes);
        if (const QString* same = _repeated->find(index, text, bytes, hash))
            return FieldValue::ofText(*same);
        QString& made = _made[static_cast<std::size_t>(index)];
        made = QString::fromUtf8(text, bytes);
        _repeated->remember(index, text, bytes, hash, made);
        return FieldValue::ofText(made);
    }

  private:
    // A record asks for its columns in the same order on every row, by names that are its own
    // constants: the column found for the n-th name asked on the first row is taken again for
    // the same name (the same characters at the same place) at that turn of every later row.
    // A record asking for more names than kTurns finds the later ones by name on every row.
    int columnOf(QStringView key) const {
        const std::size_t turn = _asked++;
        if (turn < _turns) {
            const Found& found = _found[turn];
            if (found.key == key.data() && found.size == key.size())
                return found.index;
        }
        const int index = Row::indexIn(_names, key, _next);
        if (turn < _found.size()) {
            _found[turn] = Found{key.data(), key.size(), index};
            _turns = std::max(_turns, turn + 1);
        }
        return index;
    }

    struct Found {
        const QChar* key = nullptr;
        qsizetype size = 0;
        int index = -1;
    };
    static constexpr std::size_t kTurns = 32;

    sqlite3_stmt* _stmt;
    const QStringList& _names;
    mutable std::array<Found, kTurns> _found{};  // per turn of a row's asking, the column found
    mutable std::size_t _turns = 0;              // the turns found so far
    mutable std::size_t _asked = 0;              // the names asked for so far on this row
    mutable int _next = 0;  // where the next column is looked for first (Row::indexIn)
    mutable std::optional<RepeatedTexts> _repeated;  // from the kFromRow-th row on
    mutable std::vector<QString> _made;              // per column, the text last made while sharing
};

}  // namespace

void SqliteStatement::eachInPlace(
    const SqlParams& params, const std::function<void(const RecordFields::FieldSource&)>& onRow) {
    StatementFields fields(_stmt, *_columnNames);
    stepAll(params, [&](int read) {
        fields.startRow(read);
        onRow(fields);
    });
}

void SqliteStatement::execute(const SqlParams& params) {
    ResetGuard guard(_stmt);
    bindAll(params);
    for (;;) {
        const int rc = sqlite3_step(_stmt);
        if (rc == SQLITE_DONE)
            return;
        if (rc != SQLITE_ROW)
            fail(rc);
    }
}

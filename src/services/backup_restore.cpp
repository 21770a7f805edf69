#include "services/backup_restore.h"

#include "database/sqlite/sqlite_connection.h"
#include "database/sqlite/sqlite_error.h"
#include "database/sqlite/sqlite_raw_statement.h"
#include "services/backup_content.h"
#include "services/backup_json_writer.h"
#include "utils/app_exception.h"
#include "utils/local_date_time.h"
#include "utils/syllable_wrap.h"

#include <QTextBoundaryFinder>

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

namespace {

// Emptied in this order (lines before their heads), the counters dropped in the file's order.
const char* const kDeleteOrder[] = {
    "customer_debts", "sale_items", "sales", "stock_adjustments", "expenses", "products",
    "customers",      "suppliers",  "units", "categories"};

// The columns whose texts the records read as date-times.
bool isTimeStamp(const std::string& column) {
    return column == "created_at" || column == "updated_at" || column == "sale_date";
}

// The texts of these columns are typed into fields of several lines (an address, a description,
// the note of a debt line or a stock adjustment); every other text column is a one-line field's.
bool isMultiLine(const QString& table, const std::string& column) {
    return column == "address" || column == "description" ||
           (column == "note" && (table == QLatin1String("customer_debts") ||
                                 table == QLatin1String("stock_adjustments")));
}

// UTF-16 units of a UTF-8 text: one per character, two for one beyond the first 65 536.
std::size_t utf16Units(std::string_view utf8) {
    std::size_t units = 0;
    for (const char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        units += (byte & 0xC0) != 0x80 ? 1 : 0;
        units += byte >= 0xF0 ? 1 : 0;
    }
    return units;
}

// Where one table's id counter must stand at least: the highest id among the rows of other
// tables that point at it.
struct Reference {
    const char* table;  // whose counter
    const char* from;   // the table that points at it
    const char* column;
};
const Reference kReferences[] = {
    {"products", "sale_items", "product_id"},  {"products", "stock_adjustments", "product_id"},
    {"sales", "sale_items", "sale_id"},        {"sales", "customer_debts", "sale_id"},
    {"customers", "sales", "customer_id"},     {"customers", "customer_debts", "customer_id"},
    {"categories", "products", "category_id"}, {"units", "products", "unit_id"},
};

struct Column {
    enum class Holds { Integer, Real, Text, Any };
    std::string name;
    Holds holds = Holds::Any;
    bool required = false;  // NOT NULL without a default: the key must be there, and not null
    bool timeStamp = false;
    bool id = false;       // the row's id, or an id that raises another table's counter
    bool oneLine = false;  // a one-line field's text
};

// The highest id a restored row may hold or refer to (2^53). AUTOINCREMENT gives each new row
// the highest id so far plus one and fails once that passes 64 bits, so a restored id near
// 2^63 would leave the shop unable to add a sale or a category. A shop adding a million rows a
// day would take 24 million years to reach 2^53; past it stay 9.2 * 10^18 ids for new rows. It is
// also the largest whole number that every JSON reader holds exactly.
constexpr qint64 kMaxRestoredId = qint64{1} << 53;

// The longest text of a one-line column, in UTF-16 units: the most a one-line field (QLineEdit)
// takes, so every file the program ever wrote restores, while a text that no field could have
// made (megabytes of a name) is refused before a screen has to lay it out.
constexpr std::size_t kMaxOneLineUnits = 32767;

// SQLite's own rule for a declared type's affinity, for the three the schema uses.
Column::Holds holdsOf(const QString& declared) {
    const QString type = declared.toUpper();
    if (type.contains(QLatin1String("INT")))
        return Column::Holds::Integer;
    if (type.contains(QLatin1String("CHAR")) || type.contains(QLatin1String("CLOB")) ||
        type.contains(QLatin1String("TEXT")))
        return Column::Holds::Text;
    if (type.contains(QLatin1String("REAL")) || type.contains(QLatin1String("FLOA")) ||
        type.contains(QLatin1String("DOUB")))
        return Column::Holds::Real;
    return Column::Holds::Any;
}

bool raisesACounter(const QString& table, const std::string& column) {
    if (column == "id")
        return true;
    for (const Reference& reference : kReferences) {
        if (table == QLatin1String(reference.from) && column == reference.column)
            return true;
    }
    return false;
}

std::vector<Column> columnsOf(SqliteConnection& db, const QString& table) {
    std::vector<Column> columns;
    // The name is one of our own ten; PRAGMA takes no bound parameters.
    for (const Row& info : db.query(QStringLiteral("PRAGMA table_info(\"%1\")").arg(table))) {
        Column column;
        column.name = sqlToText(info.value(u"name")).toStdString();
        column.holds = holdsOf(sqlToText(info.value(u"type")));
        column.required = sqlToInt(info.value(u"notnull")) != 0 &&
                          isNull(info.value(u"dflt_value")) && sqlToInt(info.value(u"pk")) == 0;
        column.timeStamp = isTimeStamp(column.name);
        column.id = column.holds == Column::Holds::Integer && raisesACounter(table, column.name);
        column.oneLine = column.holds == Column::Holds::Text && !isMultiLine(table, column.name);
        columns.push_back(std::move(column));
    }
    if (columns.empty())
        throw AppException(QStringLiteral("The database has no table \"%1\"").arg(table));
    return columns;
}

QString quotedColumn(const std::string& name) {
    return QLatin1Char('"') + QString::fromStdString(name) + QLatin1Char('"');
}

// An SQL identifier: in double quotes, a quote inside doubled.
QString identifier(const QString& name) {
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QLatin1String("\"\"")) +
           QLatin1Char('"');
}

// The first 40 UTF-16 units or so of a text, cut where a line may end (between syllables or
// words), or else between characters, with "…"; only the start of a long text is converted.
QString shortText(std::string_view utf8) {
    constexpr qsizetype kShown = 40;
    const std::size_t bytes = std::min<std::size_t>(utf8.size(), 4 * (kShown + 1));
    const QString start = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(bytes));
    if (start.size() <= kShown && bytes == utf8.size())
        return start;
    qsizetype cut = 0;
    for (const int position : SyllableWrap::breakPositions(start)) {
        if (position <= kShown)
            cut = position;
    }
    if (cut < kShown / 2) {
        QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, start);
        characters.setPosition(static_cast<int>(kShown));
        if (!characters.isAtBoundary())
            characters.toPreviousBoundary();
        cut = std::max<qsizetype>(characters.position(), 0);
    }
    return start.left(cut) + QStringLiteral("…");
}

QString shown(const BackupValue& value) {
    switch (value.kind) {
        case BackupValue::Kind::Integer:
            return QString::number(value.integer);
        case BackupValue::Kind::Real:
            return QString::fromStdString(BackupJsonWriter::realText(value.real));
        case BackupValue::Kind::Text:
            return QLatin1Char('"') + shortText(value.textView()) + QLatin1Char('"');
        case BackupValue::Kind::Null:
            break;
    }
    return QStringLiteral("null");
}

bool isWholeInt64(double value) {
    // 2^63 is the first double beyond qint64.
    return std::isfinite(value) && value == std::trunc(value) && value >= -9223372036854775808.0 &&
           value < 9223372036854775808.0;
}

// One table of the file, checked against the table's real columns.
class TablePlan {
  public:
    TablePlan(SqliteConnection& db, const QString& name, const BackupTable& rows)
        : _name(name), _rows(rows), _columns(columnsOf(db, name)) {}

    void check() {
        _keyColumns.assign(_rows.keyLists.size(), {});
        _keyListChecked.assign(_rows.keyLists.size(), false);
        std::unordered_set<qint64> ids;
        ids.reserve(_rows.rows.size());
        qint64 number = 0;
        for (const BackupTable::RowRef& row : _rows.rows) {
            ++number;
            if (!_keyListChecked[row.keyList])
                checkKeys(row.keyList, number);
            const std::vector<int>& columns = _keyColumns[row.keyList];
            for (std::size_t i = 0; i < columns.size(); ++i) {
                const Column& column = _columns[static_cast<std::size_t>(columns[i])];
                const BackupValue& value = _rows.values[row.firstValue + i];
                checkValue(column, value, number);
                if (column.name == "id" && value.kind != BackupValue::Kind::Null) {
                    const qint64 id = value.kind == BackupValue::Kind::Integer
                                          ? value.integer
                                          : static_cast<qint64>(value.real);
                    if (!ids.insert(id).second)
                        throw AppException(
                            QStringLiteral("\"%1\": the id %2 appears twice").arg(_name).arg(id));
                }
            }
        }
    }

    // The rows go in runs that share a key list, each run one INSERT with a VALUES group per
    // row: what a statement costs of its own (its start and end, and the id counter that
    // AUTOINCREMENT reads and writes on each run of it) is paid per run, not per row. OR FAIL
    // stops a run at the row that fails and keeps the rows before it (the caller's rollback
    // undoes them with the rest), so SQLite keeps no statement journal to undo a run alone, and
    // the rows the run inserted tell which row failed.
    void insert(SqliteConnection& db) {
        Statements statements(db, *this);
        const std::size_t count = _rows.rows.size();
        std::size_t first = 0;
        while (first < count) {
            const quint32 keyList = _rows.rows[first].keyList;
            const std::size_t most = rowsPerInsert(db, keyList);
            std::size_t end = first + 1;
            while (end < count && end - first < most && _rows.rows[end].keyList == keyList)
                ++end;
            try {
                step(statements.of(keyList, end - first), first, end);
            } catch (const SqliteError& error) {
                const auto inserted =
                    static_cast<std::size_t>(std::max(0, sqlite3_changes(db.handle())));
                const std::size_t failed = std::min(first + inserted, end - 1);
                throw AppException(place(static_cast<qint64>(failed) + 1) + QStringLiteral(": ") +
                                   QString::fromUtf8(error.what()));
            }
            first = end;
        }
    }

  private:
    QString place(qint64 row) const { return QStringLiteral("\"%1\", row %2").arg(_name).arg(row); }

    void checkKeys(quint32 keyList, qint64 row) {
        const std::vector<std::string>& keys = _rows.keyLists[keyList];
        std::vector<int> columns;
        std::vector<bool> given(_columns.size(), false);
        for (const std::string& key : keys) {
            int found = -1;
            for (std::size_t c = 0; c < _columns.size(); ++c) {
                if (_columns[c].name == key)
                    found = static_cast<int>(c);
            }
            if (found < 0)
                throw AppException(
                    place(row) +
                    QStringLiteral(": %1 is not a column of the table").arg(quotedColumn(key)));
            columns.push_back(found);
            given[static_cast<std::size_t>(found)] = true;
        }
        for (std::size_t c = 0; c < _columns.size(); ++c) {
            if (_columns[c].required && !given[c])
                throw AppException(place(row) + QStringLiteral(": %1 is missing, and it may not be "
                                                               "null")
                                                    .arg(quotedColumn(_columns[c].name)));
        }
        _keyColumns[keyList] = std::move(columns);
        _keyListChecked[keyList] = true;
    }

    void checkValue(const Column& column, const BackupValue& value, qint64 row) const {
        auto refuse = [&](const QString& what) {
            throw AppException(place(row) +
                               QStringLiteral(": %1 holds %2, %3")
                                   .arg(quotedColumn(column.name), shown(value), what));
        };
        using Kind = BackupValue::Kind;
        if (value.kind == Kind::Null) {
            if (column.required)
                throw AppException(
                    place(row) +
                    QStringLiteral(": %1 may not be null").arg(quotedColumn(column.name)));
            return;
        }
        switch (column.holds) {
            case Column::Holds::Integer:
                if (value.kind == Kind::Text ||
                    (value.kind == Kind::Real && value.real != std::trunc(value.real)))
                    refuse(QStringLiteral("but the column holds whole numbers"));
                if (value.kind == Kind::Real && !isWholeInt64(value.real))
                    refuse(QStringLiteral("beyond the whole numbers the column holds (64 bits)"));
                if (column.id && (value.kind == Kind::Integer
                                      ? value.integer
                                      : static_cast<qint64>(value.real)) > kMaxRestoredId)
                    refuse(QStringLiteral("past the highest id a restore takes (%1), which would "
                                          "leave no id for new rows")
                               .arg(kMaxRestoredId));
                break;
            case Column::Holds::Real:
                if (value.kind == Kind::Text)
                    refuse(QStringLiteral("but the column holds numbers"));
                break;
            case Column::Holds::Text:
                if (column.oneLine && value.kind == Kind::Text && value.size > kMaxOneLineUnits) {
                    const std::size_t units = utf16Units(value.textView());
                    if (units > kMaxOneLineUnits)
                        refuse(QStringLiteral("a text of %1 characters, longer than a one-line "
                                              "field takes (%2)")
                                   .arg(units)
                                   .arg(kMaxOneLineUnits));
                }
                if (column.timeStamp &&
                    (value.kind != Kind::Text ||
                     !LocalDateTime::parse(QString::fromUtf8(value.text, value.size))))
                    refuse(QStringLiteral("which is no date and time"));
                break;
            case Column::Holds::Any:
                break;
        }
    }

    // The statements of one table's inserts, each made when first needed: per key list, one
    // for a whole run and one for each shorter run met (the table's last, a run cut short by
    // another key list).
    class Statements {
      public:
        Statements(SqliteConnection& db, const TablePlan& plan) : _db(db), _plan(plan) {}
        SqliteRawStatement& of(quint32 keyList, std::size_t rows) {
            auto& statement = _made[{keyList, rows}];
            if (!statement)
                statement = std::make_unique<SqliteRawStatement>(_db.handle(),
                                                                 _plan.insertSql(keyList, rows));
            return *statement;
        }

      private:
        SqliteConnection& _db;
        const TablePlan& _plan;
        std::map<std::pair<quint32, std::size_t>, std::unique_ptr<SqliteRawStatement>> _made;
    };

    // Rows of a run: a few dozen, and never more values than SQLite binds to one statement.
    std::size_t rowsPerInsert(SqliteConnection& db, quint32 keyList) const {
        constexpr std::size_t kRows = 64;
        const auto variables = static_cast<std::size_t>(
            std::max(1, sqlite3_limit(db.handle(), SQLITE_LIMIT_VARIABLE_NUMBER, -1)));
        const std::size_t keys = _rows.keyLists[keyList].size();
        return std::clamp<std::size_t>(variables / keys, 1, kRows);
    }

    // Binds the rows [first, end) to the statement of their run and runs it.
    void step(SqliteRawStatement& statement, std::size_t first, std::size_t end) const {
        sqlite3_stmt* stmt = statement.get();
        int position = 1;
        for (std::size_t r = first; r < end; ++r) {
            const BackupTable::RowRef& row = _rows.rows[r];
            const std::vector<int>& columns = _keyColumns[row.keyList];
            for (std::size_t i = 0; i < columns.size(); ++i)
                bind(stmt, position++, _columns[static_cast<std::size_t>(columns[i])],
                     _rows.values[row.firstValue + i]);
        }
        statement.step();
    }

    QString insertSql(quint32 keyList, std::size_t rows) const {
        QStringList names;
        QStringList marks;
        for (const std::string& key : _rows.keyLists[keyList]) {
            names.append(identifier(QString::fromStdString(key)));
            marks.append(QStringLiteral("?"));
        }
        const QString group =
            QLatin1Char('(') + marks.join(QStringLiteral(", ")) + QLatin1Char(')');
        QStringList groups;
        for (std::size_t r = 0; r < rows; ++r)
            groups.append(group);
        return QStringLiteral("INSERT OR FAIL INTO %1 (%2) VALUES %3")
            .arg(identifier(_name), names.join(QStringLiteral(", ")),
                 groups.join(QStringLiteral(", ")));
    }

    static void bind(sqlite3_stmt* stmt, int position, const Column& column,
                     const BackupValue& value) {
        switch (value.kind) {
            case BackupValue::Kind::Null:
                sqlite3_bind_null(stmt, position);
                break;
            case BackupValue::Kind::Integer:
                sqlite3_bind_int64(stmt, position, value.integer);
                break;
            case BackupValue::Kind::Real:
                // A whole real in an INTEGER column is stored as the integer it is (SQLite's
                // affinity would do the same).
                if (column.holds == Column::Holds::Integer)
                    sqlite3_bind_int64(stmt, position, static_cast<sqlite3_int64>(value.real));
                else
                    sqlite3_bind_double(stmt, position, value.real);
                break;
            case BackupValue::Kind::Text:
                sqlite3_bind_text(stmt, position, value.text, static_cast<int>(value.size),
                                  SQLITE_STATIC);
                break;
        }
    }

    QString _name;
    const BackupTable& _rows;
    std::vector<Column> _columns;
    std::vector<std::vector<int>> _keyColumns;  // per key list: the column of each key
    std::vector<bool> _keyListChecked;
};

void raiseCounters(SqliteConnection& db) {
    for (const QString& table : BackupContent::tableNames()) {
        qint64 floor = 0;
        for (const Reference& reference : kReferences) {
            if (table != QLatin1String(reference.table))
                continue;
            // Names from the table above, never outside text.
            floor = std::max(floor,
                             sqlToInt(db.queryValue(QStringLiteral("SELECT MAX(\"%1\") FROM \"%2\"")
                                                        .arg(QLatin1String(reference.column),
                                                             QLatin1String(reference.from)))));
        }
        if (floor <= 0)
            continue;
        const SqlValue current = db.queryValue(
            QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name = ?"), {sqlText(table)});
        if (isNull(current)) {
            db.execute(QStringLiteral("INSERT INTO sqlite_sequence (name, seq) VALUES (?, ?)"),
                       {sqlText(table), sqlInt(floor)});
        } else if (sqlToInt(current) < floor) {
            db.execute(QStringLiteral("UPDATE sqlite_sequence SET seq = ? WHERE name = ?"),
                       {sqlInt(floor), sqlText(table)});
        }
    }
}

// A larger page cache for the length of the restore: hundreds of thousands of rows go into the
// tables and their indexes, and with SQLite's default of 2 MB the pages of the indexes keyed in
// random order were written out and read back again and again.
class LargerCache {
  public:
    explicit LargerCache(SqliteConnection& db)
        : _db(db), _before(sqlToInt(db.queryValue(QStringLiteral("PRAGMA cache_size")))) {
        _db.executeScript(QStringLiteral("PRAGMA cache_size = -%1").arg(kKibibytes));
    }
    ~LargerCache() {
        try {
            _db.executeScript(QStringLiteral("PRAGMA cache_size = %1").arg(_before));
        } catch (...) {
            // The larger cache stays; nothing is lost by it.
        }
    }
    LargerCache(const LargerCache&) = delete;
    LargerCache& operator=(const LargerCache&) = delete;

  private:
    static constexpr int kKibibytes = 64 * 1024;
    SqliteConnection& _db;
    qint64 _before;
};

}  // namespace

void BackupRestore::replaceAll(SqliteConnection& db, const BackupContent& content) {
    if (const QString problem = content.restoreProblem(); !problem.isEmpty())
        throw AppException(problem);

    LargerCache cache(db);
    std::vector<TablePlan> plans;
    for (const QString& table : BackupContent::tableNames())
        plans.emplace_back(db, table, content.table(table));
    for (TablePlan& plan : plans)
        plan.check();

    for (const char* table : kDeleteOrder)
        db.execute(QStringLiteral("DELETE FROM \"%1\"").arg(QLatin1String(table)));
    for (const QString& table : BackupContent::tableNames())
        db.execute(QStringLiteral("DELETE FROM sqlite_sequence WHERE name = ?"), {sqlText(table)});
    for (TablePlan& plan : plans)
        plan.insert(db);
    raiseCounters(db);
}

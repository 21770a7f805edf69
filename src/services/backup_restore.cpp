#include "services/backup_restore.h"

#include "database/sqlite/sql_identifier.h"
#include "database/sqlite/sqlite_connection.h"
#include "database/sqlite/sqlite_error.h"
#include "database/sqlite/sqlite_raw_statement.h"
#include "services/backup_content.h"
#include "services/backup_json_writer.h"
#include "utils/app_exception.h"
#include "utils/local_date_time.h"
#include "utils/one_line_text.h"
#include "utils/syllable_wrap.h"

#include <QTextBoundaryFinder>
#include <QThread>

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <exception>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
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
// day would take 24 000 years to reach 2^53; past it stay 9.2 * 10^18 ids for new rows. It is
// also the largest whole number that every JSON reader holds exactly.
constexpr qint64 kMaxRestoredId = qint64{1} << 53;

// The longest text of a one-line column, in UTF-16 units: the most a one-line field (QLineEdit)
// takes, so every file the program ever wrote restores, while a text that no field could have
// made (megabytes of a name) is refused before a screen has to lay it out.
constexpr std::size_t kMaxOneLineUnits = kOneLineFieldLimit;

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

// One table of the file, checked against the table's real columns as its rows are read, and
// its rows inserted in runs. The first check that fails is kept (later rows of the table are
// neither checked nor inserted); the caller decides what the restore answers.
class TablePlan {
  public:
    TablePlan(SqliteConnection& db, const QString& name)
        : _db(db),
          _name(name),
          _columns(columnsOf(db, name)),
          _variables(static_cast<std::size_t>(
              std::max(1, sqlite3_limit(db.handle(), SQLITE_LIMIT_VARIABLE_NUMBER, -1)))) {}

    const QString& name() const { return _name; }
    const std::optional<QString>& refusal() const { return _refusal; }
    void refuse(const QString& why) {
        if (!_refusal)
            _refusal = why;
    }

    // Checks the row's keys (once per key list) and values; an AppException names the row.
    void check(const BackupRow& row) {
        if (row.keyList >= _keyColumns.size())
            _keyColumns.resize(row.keyList + 1);
        std::optional<std::vector<int>>& columns = _keyColumns[row.keyList];
        if (!columns)
            columns = checkKeys(*row.keys, row.number);
        for (std::size_t i = 0; i < columns->size(); ++i)
            checkValue(_columns[static_cast<std::size_t>((*columns)[i])], row.values[i],
                       row.number);
    }

    // The row's id for a refusal of it: the place it would take in the table.
    std::optional<qint64> idOf(const std::vector<std::string>& keys,
                               const BackupValue* values) const {
        for (std::size_t i = 0; i < keys.size(); ++i) {
            if (keys[i] != "id")
                continue;
            if (values[i].kind == BackupValue::Kind::Integer)
                return values[i].integer;
            if (values[i].kind == BackupValue::Kind::Real)
                return static_cast<qint64>(values[i].real);
        }
        return std::nullopt;
    }
    // Whether the table already holds a row of that id (restored before it).
    bool holdsId(qint64 id) const {
        try {
            return !isNull(_db.queryValue(
                QStringLiteral("SELECT 1 FROM %1 WHERE id = ?").arg(sqlIdentifier(_name)),
                {sqlInt(id)}));
        } catch (const SqliteError&) {
            return false;  // no answer: the failure is told as SQLite gave it
        }
    }

    QString place(qint64 row) const { return QStringLiteral("\"%1\", row %2").arg(_name).arg(row); }

    // The columns of the keys of a list the checks passed.
    const std::vector<int>& keyColumns(quint32 keyList) const { return *_keyColumns[keyList]; }
    const Column& column(int index) const { return _columns[static_cast<std::size_t>(index)]; }

    // The statement for a run of that many rows of the key list, made when first needed: one
    // for a whole run and one for each shorter run met (the table's last, a run cut short by
    // another key list).
    SqliteRawStatement& statement(quint32 keyList, const std::vector<std::string>& keys,
                                  std::size_t rows) {
        auto& statement = _statements[{keyList, rows}];
        if (!statement)
            statement = std::make_unique<SqliteRawStatement>(_db.handle(), insertSql(keys, rows));
        return *statement;
    }

    // Rows of a run: a few dozen, and never more values than SQLite binds to one statement.
    std::size_t rowsPerInsert(std::size_t keys) const {
        constexpr std::size_t kRows = 64;
        return std::clamp<std::size_t>(_variables / keys, 1, kRows);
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

  private:
    std::vector<int> checkKeys(const std::vector<std::string>& keys, qint64 row) const {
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
        return columns;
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
                if (column.timeStamp &&
                    (value.kind != Kind::Text || !LocalDateTime::parseUtf8(value.text, value.size)))
                    refuse(QStringLiteral("which is no date and time"));
                if (column.oneLine && value.kind == Kind::Text && value.size > kMaxOneLineUnits) {
                    const std::size_t units = utf16Units(value.textView());
                    if (units > kMaxOneLineUnits)
                        refuse(QStringLiteral("a text of %1 characters, longer than a one-line "
                                              "field takes (%2)")
                                   .arg(units)
                                   .arg(kMaxOneLineUnits));
                }
                break;
            case Column::Holds::Any:
                break;
        }
    }

    QString insertSql(const std::vector<std::string>& keys, std::size_t rows) const {
        QStringList names;
        QStringList marks;
        for (const std::string& key : keys) {
            names.append(sqlIdentifier(QString::fromStdString(key)));
            marks.append(QStringLiteral("?"));
        }
        const QString group =
            QLatin1Char('(') + marks.join(QStringLiteral(", ")) + QLatin1Char(')');
        QStringList groups;
        for (std::size_t r = 0; r < rows; ++r)
            groups.append(group);
        return QStringLiteral("INSERT OR FAIL INTO %1 (%2) VALUES %3")
            .arg(sqlIdentifier(_name), names.join(QStringLiteral(", ")),
                 groups.join(QStringLiteral(", ")));
    }

    SqliteConnection& _db;
    QString _name;
    std::vector<Column> _columns;
    std::size_t _variables;  // the most values SQLite binds to one statement
    // Per key list: the column of each key, once its keys were checked.
    std::vector<std::optional<std::vector<int>>> _keyColumns;
    std::map<std::pair<quint32, std::size_t>, std::unique_ptr<SqliteRawStatement>> _statements;
    std::optional<QString> _refusal;
};

// The rows of the file as it is read: each checked against its table's columns, and the rows
// that pass inserted in runs that share a table and a key list, each run one INSERT with a VALUES
// group per row: what a statement costs of its own (its start and end, and the id counter that
// AUTOINCREMENT reads and writes on each run of it) is paid per run, not per row. OR FAIL stops a
// run at the row that fails and keeps the rows before it (the caller's rollback undoes them with
// the rest), so SQLite keeps no statement journal to undo a run alone, and the rows the run
// inserted tell which row failed. A run holds its rows' values and texts until it is inserted,
// never more than a run's.
//
// Nothing is thrown here: the answer is the one a check of every row before the first insert
// would give (refusal()): the first refused row of the earliest table in the format's order
// (categories first, whatever the file's order; an id used twice included, told by the insert
// it fails), else the first row SQLite refused (a CHECK constraint).
class RestoreRows : public BackupRowSink {
  public:
    RestoreRows(SqliteConnection& db, std::vector<TablePlan>& plans) : _db(db), _plans(plans) {}

    void row(const BackupRow& row) override {
        TablePlan& plan = _plans[static_cast<std::size_t>(row.table)];
        if (plan.refusal())
            return;
        try {
            plan.check(row);
        } catch (const AppException& refusal) {
            insertRun();  // the rows before it first: an id they used twice is refused first
            plan.refuse(refusal.message());
            return;
        }
        const std::size_t keys = row.keys->size();
        if (_run.plan != &plan || _run.keyList != row.keyList ||
            _run.rows == plan.rowsPerInsert(keys))
            insertRun();
        if (_run.rows == 0) {
            _run.plan = &plan;
            _run.keyList = row.keyList;
            _run.keys = row.keys;
            _run.firstRow = row.number;
        }
        for (std::size_t i = 0; i < keys; ++i) {
            BackupValue value = row.values[i];
            if (value.kind == BackupValue::Kind::Text) {
                value.integer = static_cast<qint64>(_run.texts.size());  // resolved when bound
                _run.texts.append(row.values[i].textView());
            }
            _run.values.push_back(value);
        }
        ++_run.rows;
        if (_run.texts.size() >= kRunTextBytes)  // a run of long notes goes in fewer rows
            insertRun();
    }

    // Inserts the rows still held; then refusal() is the restore's answer.
    void finish() { insertRun(); }

    std::optional<QString> refusal() const {
        for (const TablePlan& plan : _plans) {
            if (plan.refusal())
                return plan.refusal();
        }
        return _insertFailure;
    }

  private:
    static constexpr std::size_t kRunTextBytes = std::size_t{4} << 20;

    struct Run {
        TablePlan* plan = nullptr;
        quint32 keyList = 0;
        const std::vector<std::string>* keys = nullptr;
        qint64 firstRow = 0;
        std::size_t rows = 0;
        std::vector<BackupValue> values;  // keys' worth per row; a text's at its place in texts
        std::string texts;
    };

    void insertRun() {
        if (_run.rows == 0)
            return;
        TablePlan& plan = *_run.plan;
        const std::vector<int>& columns = plan.keyColumns(_run.keyList);
        try {
            SqliteRawStatement& statement = plan.statement(_run.keyList, *_run.keys, _run.rows);
            sqlite3_stmt* stmt = statement.get();
            int position = 1;
            for (std::size_t v = 0; v < _run.values.size(); ++v) {
                BackupValue value = _run.values[v];
                if (value.kind == BackupValue::Kind::Text)
                    value.text = _run.texts.data() + _run.values[v].integer;
                TablePlan::bind(stmt, position++, plan.column(columns[v % columns.size()]), value);
            }
            statement.step();
        } catch (const SqliteError& error) {
            const auto inserted =
                static_cast<std::size_t>(std::max(0, sqlite3_changes(_db.handle())));
            const std::size_t failed = std::min(inserted, _run.rows - 1);
            const std::size_t keys = _run.keys->size();
            const std::optional<qint64> id = plan.idOf(*_run.keys, &_run.values[failed * keys]);
            if (id && plan.holdsId(*id))
                plan.refuse(
                    QStringLiteral("\"%1\": the id %2 appears twice").arg(plan.name()).arg(*id));
            else if (!_insertFailure)
                _insertFailure = plan.place(_run.firstRow + static_cast<qint64>(failed)) +
                                 QStringLiteral(": ") + QString::fromUtf8(error.what());
        }
        _run.rows = 0;
        _run.values.clear();
        _run.texts.clear();
    }

    SqliteConnection& _db;
    std::vector<TablePlan>& _plans;
    Run _run;
    std::optional<QString> _insertFailure;
};

// The file read on a thread of its own while the rows it has read are checked and inserted on
// the caller's: the JSON reading and the inserts take about as long as each other, and overlap.
// The reading hands over batches of rows copied whole (keys met for the first time, values,
// texts); while the batches waiting hold more than kWaitingBytes it waits, so what is held
// stays a few megabytes whatever the file's size. The batches come in file order, so the rows
// reach the sink as the reading met them.
class ReadAhead {
  public:
    explicit ReadAhead(const BackupRestore::Reading& read)
        : _thread([this, read] { readAll(read); }) {}
    ~ReadAhead() {
        close();  // the reading stops at its next batch when the rows were not all taken
        if (_thread.joinable())
            _thread.join();
    }
    ReadAhead(const ReadAhead&) = delete;
    ReadAhead& operator=(const ReadAhead&) = delete;

    // Hands every row to sink, in order, and answers the reading once it has ended.
    std::shared_ptr<const BackupContent> deliverTo(BackupRowSink& sink) {
        std::vector<BackupValue> values;
        while (std::optional<Batch> batch = take()) {
            for (auto& [table, keys] : batch->newKeyLists)
                _keyLists[table].push_back(std::move(keys));
            for (const Batch::Row& row : batch->rows) {
                const std::vector<std::string>& keys = _keyLists[row.table][row.keyList];
                values.assign(
                    batch->values.begin() + static_cast<qsizetype>(row.firstValue),
                    batch->values.begin() + static_cast<qsizetype>(row.firstValue + keys.size()));
                for (BackupValue& value : values) {
                    if (value.kind == BackupValue::Kind::Text)
                        value.text = batch->texts.data() + value.integer;
                }
                sink.row({.table = row.table,
                          .number = row.number,
                          .keyList = row.keyList,
                          .keys = &keys,
                          .values = values.data()});
            }
        }
        _thread.join();
        if (_failure)
            std::rethrow_exception(_failure);
        return _content;
    }

  private:
    struct Batch {
        struct Row {
            int table;
            qint64 number;
            quint32 keyList;
            std::size_t firstValue;
        };
        std::vector<Row> rows;
        std::vector<BackupValue> values;  // a text's holds where it starts in texts
        std::string texts;
        std::vector<std::pair<int, std::vector<std::string>>> newKeyLists;  // in the order met

        std::size_t bytes() const {
            return texts.size() + values.size() * sizeof(BackupValue) + rows.size() * sizeof(Row);
        }
    };
    static constexpr std::size_t kBatchRows = 1024;
    static constexpr std::size_t kBatchTextBytes = std::size_t{1} << 20;
    static constexpr std::size_t kWaitingBytes = std::size_t{8} << 20;

    struct Stopped : std::exception {};

    // The reading's side: the rows into batches.
    class Batcher : public BackupRowSink {
      public:
        explicit Batcher(ReadAhead& to) : _to(to) {}
        void row(const BackupRow& row) override {
            if (row.keyList == _listsSent[row.table]) {  // lists are numbered as they are met
                _batch.newKeyLists.emplace_back(row.table, *row.keys);
                ++_listsSent[row.table];
            }
            _batch.rows.push_back({row.table, row.number, row.keyList, _batch.values.size()});
            for (std::size_t i = 0; i < row.keys->size(); ++i) {
                BackupValue value = row.values[i];
                if (value.kind == BackupValue::Kind::Text) {
                    value.integer = static_cast<qint64>(_batch.texts.size());
                    _batch.texts.append(row.values[i].textView());
                }
                _batch.values.push_back(value);
            }
            if (_batch.rows.size() >= kBatchRows || _batch.texts.size() >= kBatchTextBytes)
                send();
        }
        void send() {
            if (!_batch.rows.empty() && !_to.give(std::move(_batch)))
                throw Stopped();
            _batch = Batch();
        }

      private:
        ReadAhead& _to;
        Batch _batch;
        quint32 _listsSent[10] = {};
    };

    void readAll(const BackupRestore::Reading& read) {
        try {
            Batcher batcher(*this);
            _content = read(&batcher);
            batcher.send();
        } catch (...) {
            _failure = std::current_exception();
        }
        std::lock_guard lock(_mutex);
        _ended = true;
        _changed.notify_all();
    }

    bool give(Batch batch) {
        std::unique_lock lock(_mutex);
        _changed.wait(lock,
                      [this] { return _closed || _waiting.empty() || _bytes < kWaitingBytes; });
        if (_closed)
            return false;
        _bytes += batch.bytes();
        _waiting.push_back(std::move(batch));
        _changed.notify_all();
        return true;
    }

    std::optional<Batch> take() {
        std::unique_lock lock(_mutex);
        _changed.wait(lock, [this] { return !_waiting.empty() || _ended; });
        if (_waiting.empty())
            return std::nullopt;
        Batch batch = std::move(_waiting.front());
        _waiting.pop_front();
        _bytes -= batch.bytes();
        _changed.notify_all();
        return batch;
    }

    void close() {
        std::lock_guard lock(_mutex);
        _closed = true;
        _changed.notify_all();
    }

    // Per table: the key lists the rows named, which never move (a run keeps its list).
    std::deque<std::vector<std::string>> _keyLists[10];
    std::mutex _mutex;
    std::condition_variable _changed;
    std::deque<Batch> _waiting;
    std::size_t _bytes = 0;
    bool _closed = false;  // the rows are no longer taken
    bool _ended = false;   // the reading has ended
    std::shared_ptr<const BackupContent> _content;
    std::exception_ptr _failure;
    std::thread _thread;  // last: it starts once everything above is there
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

// The indexes of the ten tables, dropped before their rows are deleted and made again from their
// own SQL once the new rows are in, inside the restore's transaction (its rollback brings them
// back as they were). A million sales with three million lines go in far faster into tables
// alone, each row appended in id order, than into tables whose indexes take every row at a
// random place; one sort per index afterwards costs less than that. Only the indexes SQLite
// keeps as SQL: one it made for a constraint has no SQL and cannot be dropped.
class IndexesSetAside {
  public:
    explicit IndexesSetAside(SqliteConnection& db) : _db(db) {
        QStringList tables;
        for (const QString& table : BackupContent::tableNames())
            tables.append(QLatin1Char('\'') + table + QLatin1Char('\''));
        // The names are our own ten, never outside text.
        for (const Row& index :
             db.query(QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'index' AND "
                                     "sql IS NOT NULL AND tbl_name IN (%1) ORDER BY rowid")
                          .arg(tables.join(QStringLiteral(", "))))) {
            const QString name = sqlToText(index.value(u"name"));
            _definitions.append(sqlToText(index.value(u"sql")));
            db.execute(QStringLiteral("DROP INDEX ") + sqlIdentifier(name));
        }
    }

    // Makes them again over the rows now in the tables.
    void restore() {
        for (const QString& definition : _definitions)
            _db.executeScript(definition);
    }

  private:
    SqliteConnection& _db;
    QStringList _definitions;
};

// A whole-number setting of the connection changed for the restore and put back as it was when
// the restore ends, restored or refused (the setting is the connection's, not the transaction's:
// a rollback would not put it back). The name and value are our own, never outside text.
class ConnectionSetting {
  public:
    ConnectionSetting(SqliteConnection& db, const char* name, const QString& value)
        : _db(db), _name(QLatin1String(name)) {
        _was = QString::number(sqlToInt(db.queryValue(QStringLiteral("PRAGMA ") + _name)));
        db.executeScript(QStringLiteral("PRAGMA %1 = %2").arg(_name, value));
    }
    ~ConnectionSetting() {
        try {
            _db.executeScript(QStringLiteral("PRAGMA %1 = %2").arg(_name, _was));
        } catch (...) {
            // A PRAGMA of a setting fails only when the connection itself does.
        }
    }
    ConnectionSetting(const ConnectionSetting&) = delete;
    ConnectionSetting& operator=(const ConnectionSetting&) = delete;

  private:
    SqliteConnection& _db;
    QString _name;
    QString _was;
};

}  // namespace

void BackupRestore::replaceAll(SqliteConnection& db, const Reading& read,
                               const BackupContent* checked) {
    if (checked) {
        if (const QString problem = checked->restoreProblem(); !problem.isEmpty())
            throw AppException(problem);
    }

    std::vector<TablePlan> plans;
    for (const QString& table : BackupContent::tableNames())
        plans.emplace_back(db, table);

    // The old rows' pages go to the free list as they are, not written over with zeros (a row
    // deleted inside a page that stays in use is still cleared): the new rows are written into
    // those pages at once. With the zeros, the drops and deletes journaled every page of the
    // shop and wrote it out as zeros before the inserts wrote it again.
    const ConnectionSetting deletes(db, "secure_delete", QStringLiteral("FAST"));
    // The index sorts sort and merge their runs on helper threads beside this one.
    const ConnectionSetting sorts(db, "threads", QString::number(QThread::idealThreadCount()));

    IndexesSetAside indexes(db);
    for (const char* table : kDeleteOrder)
        db.execute(QStringLiteral("DELETE FROM \"%1\"").arg(QLatin1String(table)));
    for (const QString& table : BackupContent::tableNames())
        db.execute(QStringLiteral("DELETE FROM sqlite_sequence WHERE name = ?"), {sqlText(table)});

    RestoreRows rows(db, plans);
    ReadAhead reading(read);  // kept to the end: the last run names one of its key lists
    const std::shared_ptr<const BackupContent> content = reading.deliverTo(rows);
    rows.finish();
    if (const QString problem = content->restoreProblem(); !problem.isEmpty())
        throw AppException(problem);
    if (const std::optional<QString> refusal = rows.refusal())
        throw AppException(*refusal);
    if (checked && content->digest() != checked->digest())
        throw AppException(QStringLiteral(
            "The file changed after it was checked: choose it again to restore it as it is now"));
    indexes.restore();
    raiseCounters(db);
}

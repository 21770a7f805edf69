#include "database/expense_database_helper.h"

#include "database/sqlite/sqlite_raw_statement.h"
#include "models/record_fields.h"

#include <QByteArray>
#include <QHash>

#include <sqlite3.h>

#include <limits>

ExpenseDatabaseHelper& ExpenseDatabaseHelper::instance() {
    static ExpenseDatabaseHelper helper;
    return helper;
}

ExpenseDatabaseHelper::ExpenseDatabaseHelper()
    : PlainTable(BaseDatabaseHelper::instance(), QStringLiteral("expenses"),
                 {QStringLiteral("name"), QStringLiteral("description")}) {}

QFuture<int> ExpenseDatabaseHelper::remove(qint64 id) {
    return removeById(id);
}

namespace {

// The statement getAll(-1) runs, its columns read straight from SQLite's own values.
const QString kSelectEvery =
    QStringLiteral("SELECT * FROM expenses ORDER BY id DESC LIMIT -1 OFFSET 0");
// The expenses stored from a day before the first day to the day after the last (as text: a
// time stored in another form than the program's, a blank for the T or a zone, still falls
// inside; one after a blank sorts before any digit), newest first; the day rule then decides on
// the time read.
const QString kSelectStoredBetween = QStringLiteral(
    "SELECT id, name, price, description, created_at FROM expenses WHERE (created_at >= ? AND "
    "created_at < ?) OR created_at < '0' ORDER BY id DESC");

[[noreturn]] void refuse(const char* column, const char* what) {
    throw RecordFormatError(std::string(column) + ": " + what);
}

class ExpenseColumns {
  public:
    explicit ExpenseColumns(sqlite3_stmt* stmt) : _stmt(stmt) {
        const int count = sqlite3_column_count(stmt);
        for (int i = 0; i < count; ++i) {
            const QByteArray name(sqlite3_column_name(stmt, i));
            for (auto& [column, at] :
                 {std::pair{"id", &_id}, std::pair{"name", &_name}, std::pair{"price", &_price},
                  std::pair{"description", &_description}, std::pair{"created_at", &_createdAt}}) {
                if (name == column && *at < 0)
                    *at = i;
            }
        }
    }

    // One row as its entry; its texts through keep (the bytes of a text, which answers its
    // index). The same refusals as Expense::fromMap.
    template <typename Keep>
    ReportExpenses::Entry entry(Keep& keep) const {
        ReportExpenses::Entry entry;
        if (sqlite3_value* id = valueOf(_id)) {
            const int type = sqlite3_value_type(id);
            if (type == SQLITE_INTEGER)
                entry.id = sqlite3_value_int64(id);
            else if (type != SQLITE_NULL)
                refuse("id", "expected an integer");
        }
        const Text name = textOf(_name, "name");
        entry.name = keep(name.bytes, name.size);
        sqlite3_value* price = valueOf(_price);
        switch (price ? sqlite3_value_type(price) : SQLITE_NULL) {
            case SQLITE_FLOAT:
                entry.price = sqlite3_value_double(price);
                break;
            case SQLITE_INTEGER:
                entry.price = static_cast<double>(sqlite3_value_int64(price));
                break;
            case SQLITE_NULL:
                refuse("price", "required number is missing");
            default:
                refuse("price", "expected a number");
        }
        if (const Text description = textOf(_description, "description", true);
            description.size > 0)
            entry.description = keep(description.bytes, description.size);
        const Text created = textOf(_createdAt, "created_at");
        const std::optional<LocalDateTime> time =
            LocalDateTime::parseUtf8(created.bytes, created.size);
        if (!time)
            refuse("created_at", "not an ISO-8601 date-time");
        entry.createdAt = *time;
        return entry;
    }

  private:
    struct Text {
        const char* bytes = "";
        int size = 0;
    };

    // The column's value, read once (see SqliteStatement); nullptr when the read has no such
    // column.
    sqlite3_value* valueOf(int column) const {
        return column < 0 ? nullptr : sqlite3_column_value(_stmt, column);
    }
    // A text column's UTF-8 bytes (a blob's too, as every read takes them). None (NULL or a
    // missing column) is refused unless optional, when it reads as the empty text.
    Text textOf(int column, const char* name, bool optional = false) const {
        sqlite3_value* value = valueOf(column);
        const int type = value ? sqlite3_value_type(value) : SQLITE_NULL;
        if (type == SQLITE_NULL) {
            if (!optional)
                refuse(name, "required text is missing");
            return {};
        }
        if (type != SQLITE_TEXT && type != SQLITE_BLOB)
            refuse(name, "expected text");
        const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
        return {text ? text : "", sqlite3_value_bytes(value)};
    }

    sqlite3_stmt* _stmt;
    int _id = -1;
    int _name = -1;
    int _price = -1;
    int _description = -1;
    int _createdAt = -1;
};

}  // namespace

QFuture<std::shared_ptr<const ReportExpenses>> ExpenseDatabaseHelper::getReportExpenses() {
    return _dbHelper.read([](SqliteConnection& db) {
        auto shared = std::make_shared<ReportExpenses>();
        ReportExpenses& read = *shared;
        // Each distinct text made once, found again by its bytes.
        QHash<QByteArray, qint32> textAt;
        auto keep = [&](const char* utf8, int bytes) {
            const auto found = textAt.constFind(QByteArray::fromRawData(utf8, bytes));
            if (found != textAt.cend())
                return *found;
            const qint32 index = read.addText(QString::fromUtf8(utf8, bytes));
            textAt.insert(QByteArray(utf8, bytes), index);
            return index;
        };
        SqliteRawStatement select(db.handle(), kSelectEvery);
        const ExpenseColumns columns(select.get());
        while (select.step())
            read.add(columns.entry(keep));
        return std::shared_ptr<const ReportExpenses>(std::move(shared));
    });
}

namespace {

// One row per stored name, read from idx_expenses_name alone in its order; the largest finite
// price (a finite REAL's size is at most the largest double, an infinite one's is not; SQLite
// stores no NaN) is worked out once, in the subquery.
// A name's parts are summed before any grouping by case, so they stay within the doubles
// however many prices reach the largest.
const QString kSelectExpenseSums = QStringLiteral(
    "SELECT e.name, TOTAL(e.price), TOTAL(CASE WHEN ABS(e.price) <= ?1 THEN e.price / s.largest "
    "END), MAX(CASE WHEN ABS(e.price) <= ?1 THEN e.id END), s.largest FROM expenses e, (SELECT "
    "MAX(ABS(price)) AS largest FROM expenses WHERE ABS(price) <= ?1) s GROUP BY e.name");

}  // namespace

QFuture<ExpenseSums> ExpenseDatabaseHelper::getExpenseSums() {
    return _dbHelper.run([](SqliteConnection& db) {
        ExpenseSums totals;
        db.each(kSelectExpenseSums, {std::numeric_limits<double>::max()},
                [&totals](const Row& row) {
                    totals.spent += sqlTotalToReal(row.at(1));
                    totals.largest = sqlToReal(row.at(4));
                    totals.names.append(
                        {sqlToText(row.at(0)), sqlToReal(row.at(2)), sqlToInt(row.at(3))});
                });
        return totals;
    });
}

QFuture<ReportExpenseTotals> ExpenseDatabaseHelper::getReportExpenseTotals(
    const std::optional<QDate>& from, const std::optional<QDate>& to) {
    return _dbHelper.read([from, to](SqliteConnection& db) {
        ReportExpenseTotals totals;
        const std::optional<LocalDateTime> after =
            from ? std::optional(LocalDateTime(*from, 0)) : std::nullopt;
        const std::optional<LocalDateTime> before =
            to ? std::optional(LocalDateTime(to->addDays(1), 0)) : std::nullopt;
        const bool everyDay = !from && !to;
        // A day either side for times stored with a zone, which are read as local times.
        SqliteRawStatement select(db.handle(), everyDay ? kSelectEvery : kSelectStoredBetween);
        if (!everyDay) {
            select.bind({from ? from->addDays(-1).toString(Qt::ISODate) : QStringLiteral("0"),
                         to ? to->addDays(2).toString(Qt::ISODate) : QStringLiteral("A")});
        }
        const ExpenseColumns columns(select.get());
        auto keep = [](const char*, int) { return 0; };
        while (select.step()) {
            const ReportExpenses::Entry entry = columns.entry(keep);
            if ((after && !(entry.createdAt > *after)) || (before && !(entry.createdAt < *before)))
                continue;
            ++totals.count;
            totals.total += entry.price;
            if (entry.price < totals.smallest)
                totals.smallest = entry.price;
            if (entry.price > totals.largest)
                totals.largest = entry.price;
        }
        return totals;
    });
}

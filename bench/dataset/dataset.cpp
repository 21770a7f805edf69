/*
 * Builds a benchmark SQLite file from a seeded, in-memory model of a shop and reports what was
 * written. DatasetSize chooses row counts, either the full set or a scaled copy.
 * DatasetModel::build turns those counts, a seed and a last day into a Shop. generate then creates
 * the schema and writes every table through a write-only Writer, binding each row with a Binder,
 * all inside one transaction. Afterwards it derives a summary from the Shop, not from the file:
 * the counts written, the debt totals, the customer with the most unpaid sales, and the elapsed
 * seconds. A failed write removes the file and rethrows.
 */
#include "dataset.h"

#include "dataset_model.h"

#include "database/schema.h"

#include <QElapsedTimer>
#include <QFile>

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>

DatasetSize DatasetSize::full() {
    return {.categories = 60,
            .units = 12,
            .products = 5000,
            .customers = 2000,
            .sales = 100000,
            .saleItems = 300000,
            .debtLines = 30000,
            .expenses = 20000,
            .stockAdjustments = 10000};
}

DatasetSize DatasetSize::quick() {
    // One twentieth of the full counts: 250 products, 100 customers, 5000 sales and 15000 sale
    // items. Categories stay at 10 and units at 12 because of the floors in scaled.
    return full().scaled(1.0 / 20.0);
}

DatasetSize DatasetSize::scaled(double factor) const {
    // Rounds count × factor to the nearest whole number, and never returns less than least.
    auto scale = [factor](int count, int least) {
        return std::max(least, static_cast<int>(std::lround(count * factor)));
    };
    // Units never exceed the unscaled count and never fall below min(units, 12). At factor 0.05,
    // 12 units scale to 1, are lifted to 12 and capped at 12. With 100 units they would become 12.
    DatasetSize size{.categories = scale(categories, 10),
                     .units = std::max(1, std::min(units, scale(units, 12))),
                     .products = scale(products, 5),
                     .customers = scale(customers, 1),
                     .sales = scale(sales, 0),
                     .saleItems = 0,
                     .debtLines = scale(debtLines, 0),
                     .expenses = scale(expenses, 0),
                     .stockAdjustments = scale(stockAdjustments, 0)};
    // Keeps between one and five sale items per sale on average. Quick gives clamp(15000, 5000,
    // 25000) = 15000; when sales scale to 0, items become 0 too.
    size.saleItems = std::clamp(scale(saleItems, 0), size.sales, 5 * size.sales);
    return size;
}

namespace {

using namespace DatasetModel;

// A connection used for writing the file and nothing else.
class Writer {
  public:
    // Opens the file for reading and writing, creating it if missing. On failure, SQLite may still
    // have allocated a handle, so it is closed. A null handle means the allocation itself failed.
    explicit Writer(const QString& path) {
        const QByteArray utf8 = path.toUtf8();
        if (sqlite3_open_v2(utf8.constData(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                            nullptr) != SQLITE_OK) {
            const std::string message = _db ? sqlite3_errmsg(_db) : "out of memory";
            sqlite3_close(_db);
            _db = nullptr;
            throw std::runtime_error("Cannot create " + path.toStdString() + ": " + message);
        }
    }
    // Every prepared statement is finalized before closing, because sqlite3_close refuses a
    // connection that still has unfinalized statements.
    ~Writer() {
        for (sqlite3_stmt* statement : _statements)
            sqlite3_finalize(statement);
        sqlite3_close(_db);
    }
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    void exec(const std::string& sql) {
        char* error = nullptr;
        if (sqlite3_exec(_db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
            // Prefers the message sqlite3_exec allocated and frees it; only the first 60
            // characters of the SQL go into the exception.
            const std::string message = error ? error : sqlite3_errmsg(_db);
            sqlite3_free(error);
            throw std::runtime_error(message + " (" + sql.substr(0, 60) + ")");
        }
    }

    // An INSERT of every column of the table, in the table's order, values bound by position.
    sqlite3_stmt* prepareInsert(const char* table, int columns) {
        // No column list is given, so values bind in the table's declared column order, and the
        // count must match the schema. Four columns give "INSERT INTO categories VALUES (?, ?, ?,
        // ?)". The statement is kept so the destructor can finalize it.
        std::string sql = std::string("INSERT INTO ") + table + " VALUES (?";
        for (int i = 1; i < columns; ++i)
            sql += ", ?";
        sql += ')';
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(_db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(_db));
        _statements.push_back(statement);
        return statement;
    }

    void step(sqlite3_stmt* statement) {
        // Each insert must finish in one step; the reset lets the same statement take the next
        // row.
        if (sqlite3_step(statement) != SQLITE_DONE)
            throw std::runtime_error(sqlite3_errmsg(_db));
        sqlite3_reset(statement);
    }

  private:
    sqlite3* _db = nullptr;
    std::vector<sqlite3_stmt*> _statements;
};

// Binds one row's values in column order; texts stay owned by the caller until the step.
class Binder {
  public:
    // Made once per row. _column starts at 0 and is incremented before each bind, because SQLite
    // numbers parameters from 1.
    Binder(Writer& writer, sqlite3_stmt* statement) : _writer(writer), _statement(statement) {}
    // Runs the statement with the values bound so far.
    void insert() { _writer.step(_statement); }
    Binder& id(qint64 value) { return integer(value); }
    Binder& integer(qint64 value) {
        sqlite3_bind_int64(_statement, ++_column, value);
        return *this;
    }
    Binder& real(double value) {
        sqlite3_bind_double(_statement, ++_column, value);
        return *this;
    }
    // SQLITE_STATIC means SQLite does not copy the bytes. A temporary string, such as the one
    // textOrNull makes from "Delivered", lives until the end of the chained expression, which
    // includes insert().
    Binder& text(const std::string& value) {
        sqlite3_bind_text(_statement, ++_column, value.data(), static_cast<int>(value.size()),
                          SQLITE_STATIC);
        return *this;
    }
    Binder& text(const char* value) {
        sqlite3_bind_text(_statement, ++_column, value, -1, SQLITE_STATIC);
        return *this;
    }
    Binder& textOrNull(const std::string& value, bool present) {
        if (!present) {
            sqlite3_bind_null(_statement, ++_column);
            return *this;
        }
        return text(value);
    }
    Binder& integerOrNull(qint64 value) {
        // Zero counts as absent and is stored as NULL; customer debts use this for lines with no
        // sale.
        if (value == 0) {
            sqlite3_bind_null(_statement, ++_column);
            return *this;
        }
        return integer(value);
    }
    // A time in its stored text form; each call has its own buffer, so a row can bind several.
    Binder& time(qint64 localMicros) {
        // Rotates through three buffers, so up to three times per row stay intact until the step.
        // A sales row binds three, and every other row binds two. The value formatTime returns is
        // taken as the text length.
        char* buffer = _times[_timeCount++ % kTimes];
        return text(std::string_view(buffer, formatTime(localMicros, buffer)));
    }

  private:
    Binder& text(std::string_view value) {
        sqlite3_bind_text(_statement, ++_column, value.data(), static_cast<int>(value.size()),
                          SQLITE_STATIC);
        return *this;
    }

    static constexpr int kTimes = 3;
    Writer& _writer;
    sqlite3_stmt* _statement;
    int _column = 0;
    int _timeCount = 0;
    // Three buffers of 32 bytes each, one per time in a row.
    char _times[kTimes][32] = {};
};

void writeShop(Writer& writer, const Shop& shop) {
    // Ids are positions plus one, so each table gets dense ids starting at 1. Lookup tables and
    // customers come before the rows that refer to them.
    sqlite3_stmt* categories = writer.prepareInsert("categories", 4);
    for (std::size_t i = 0; i < shop.categories.size(); ++i) {
        const CategoryRow& row = shop.categories[i];
        Binder(writer, categories)
            .id(i + 1)
            .text(row.name)
            .time(row.created)
            .time(row.created)
            .insert();
    }
    sqlite3_stmt* units = writer.prepareInsert("units", 4);
    for (std::size_t i = 0; i < shop.units.size(); ++i) {
        const CategoryRow& row = shop.units[i];
        Binder(writer, units).id(i + 1).text(row.name).time(row.created).time(row.created).insert();
    }
    sqlite3_stmt* customers = writer.prepareInsert("customers", 7);
    for (std::size_t i = 0; i < shop.customers.size(); ++i) {
        const CustomerRow& row = shop.customers[i];
        Binder(writer, customers)
            .id(i + 1)
            .text(row.name)
            .text(row.phone)
            .text(row.address)
            .real(row.balance)
            .time(row.created)
            .time(row.updated)
            .insert();
    }
    sqlite3_stmt* products = writer.prepareInsert("products", 12);
    for (std::size_t i = 0; i < shop.products.size(); ++i) {
        const ProductRow& row = shop.products[i];
        Binder(writer, products)
            .id(i + 1)
            .integer(row.categoryId)
            .integer(row.unitId)
            .text(row.name)
            .text(row.barcode)
            .integer(row.qty)
            .integer(row.alertQty)
            .real(row.retailPrice)
            .real(row.wholeSalePrice)
            .real(row.purchasePrice)
            .time(row.created)
            .time(row.updated)
            .insert();
    }
    sqlite3_stmt* sales = writer.prepareInsert("sales", 14);
    for (std::size_t i = 0; i < shop.sales.size(); ++i) {
        const SaleRow& row = shop.sales[i];
        // The sale type is stored as text chosen from the wholesale flag, and the note is either
        // "Delivered" or NULL.
        Binder(writer, sales)
            .id(i + 1)
            .integer(row.customerId)
            .text(row.code)
            .time(row.saleDate)
            .text(row.wholesale ? "wholesale" : "retail")
            .real(row.totalAmount)
            .real(row.discount)
            .real(row.otherCost)
            .real(row.paidAmount)
            .real(row.returnAmount)
            .real(row.balance)
            .textOrNull("Delivered", row.hasNote)
            .time(row.created)
            .time(row.updated)
            .insert();
    }
    sqlite3_stmt* items = writer.prepareInsert("sale_items", 9);
    for (std::size_t i = 0; i < shop.saleItems.size(); ++i) {
        const SaleItemRow& row = shop.saleItems[i];
        Binder(writer, items)
            .id(i + 1)
            .integer(row.saleId)
            .integer(row.productId)
            .integer(row.quantity)
            .real(row.price)
            .real(row.purchasePrice)
            .real(row.total)
            .time(row.created)
            .time(row.created)
            .insert();
    }
    sqlite3_stmt* debts = writer.prepareInsert("customer_debts", 8);
    for (std::size_t i = 0; i < shop.debts.size(); ++i) {
        const DebtRow& row = shop.debts[i];
        Binder(writer, debts)
            .id(i + 1)
            .integer(row.customerId)
            .text(row.payment ? "payment" : "opening")
            .real(row.amount)
            .textOrNull(row.note, row.hasNote)
            .integerOrNull(row.saleId)
            .time(row.created)
            .time(row.created)
            .insert();
    }
    sqlite3_stmt* expenses = writer.prepareInsert("expenses", 6);
    for (std::size_t i = 0; i < shop.expenses.size(); ++i) {
        const ExpenseRow& row = shop.expenses[i];
        Binder(writer, expenses)
            .id(i + 1)
            .text(row.name)
            .real(row.price)
            .text(row.description)
            .time(row.created)
            .time(row.created)
            .insert();
    }
    sqlite3_stmt* adjustments = writer.prepareInsert("stock_adjustments", 7);
    for (std::size_t i = 0; i < shop.adjustments.size(); ++i) {
        const AdjustmentRow& row = shop.adjustments[i];
        Binder(writer, adjustments)
            .id(i + 1)
            .integer(row.productId)
            .text(row.increase ? "increase" : "decrease")
            .integer(row.quantity)
            .textOrNull(row.note, row.hasNote)
            .time(row.created)
            .time(row.created)
            .insert();
    }
}

}  // namespace

namespace Dataset {

DatasetSummary generate(const QString& path, const DatasetSize& size, quint64 seed, QDate lastDay) {
    QElapsedTimer timer;
    timer.start();
    // The whole shop is built in memory first; the timer covers both building and writing.
    const Shop shop = DatasetModel::build(size, seed, lastDay);

    // Removes any earlier file and its rollback journal, so nothing from a previous run carries
    // into the new file.
    QFile::remove(path);
    QFile::remove(path + QStringLiteral("-journal"));
    try {
        Writer writer(path);
        // A new file that nobody else reads until it is complete: no journal, no syncing
        // while it is written. A failure removes the file below.
        writer.exec("PRAGMA journal_mode = OFF");
        writer.exec("PRAGMA synchronous = OFF");
        // One transaction holds the schema, the version stamp and every row.
        writer.exec("BEGIN");
        for (const QString& table : Schema::tableNames())
            writer.exec(Schema::createTableSql(table).toStdString());
        // Stamps the schema version into SQLite's user_version header field.
        writer.exec("PRAGMA user_version = " + std::to_string(Schema::kVersion));
        writeShop(writer, shop);
        writer.exec("COMMIT");
    } catch (...) {
        QFile::remove(path);
        throw;
    }

    DatasetSummary summary;
    summary.written = {.categories = static_cast<int>(shop.categories.size()),
                       .units = static_cast<int>(shop.units.size()),
                       .products = static_cast<int>(shop.products.size()),
                       .customers = static_cast<int>(shop.customers.size()),
                       .sales = static_cast<int>(shop.sales.size()),
                       .saleItems = static_cast<int>(shop.saleItems.size()),
                       .debtLines = static_cast<int>(shop.debts.size()),
                       .expenses = static_cast<int>(shop.expenses.size()),
                       .stockAdjustments = static_cast<int>(shop.adjustments.size())};
    summary.creditSales = shop.creditSales;
    summary.openingDebts = shop.openingDebts;
    summary.payments = shop.payments;
    // Counts unpaid sales per customer in the model. The map is ordered by id and the comparison
    // is strict, so on a tie the lowest id wins: customers 3 and 7 with four unpaid sales each
    // give customer 3.
    std::map<qint64, int> unpaid;
    for (const SaleRow& sale : shop.sales) {
        if (sale.balance > 0)
            ++unpaid[sale.customerId];
    }
    for (const auto& [customer, count] : unpaid) {
        if (count > summary.mostUnpaidSales) {
            summary.mostUnpaidSales = count;
            summary.mostUnpaidCustomerId = customer;
        }
    }
    // Nanoseconds are converted to seconds.
    summary.seconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;
    return summary;
}

}  // namespace Dataset

// Hostile backup files into the restore: any bytes as a file's text, checked by BackupContent and
// restored (read again as it is inserted) into a database of the shop's schema that holds a row in
// every table. Reading never throws, and a small limit for the longest token changes nothing where
// it cuts nothing off. A restore either is refused with an AppException, and the rollback leaves
// every table as it was, or it succeeds, and then each table holds exactly as many rows as the
// check counted and every one of them reads back through its record's fromMap: a restore never
// leaves a row that a screen cannot read. Any other exception escapes and is a finding.
#include "database/schema.h"
#include "database/sqlite/sqlite_connection.h"
#include "models/category.h"
#include "models/customer.h"
#include "models/customer_debt.h"
#include "models/expense.h"
#include "models/product.h"
#include "models/sale.h"
#include "models/sale_item.h"
#include "models/stock_adjustment.h"
#include "models/unit.h"
#include "services/backup_content.h"
#include "services/backup_restore.h"
#include "utils/app_exception.h"

#include <cstdlib>
#include <functional>
#include <map>
#include <string_view>

namespace {

const char* const kShop = R"(
    INSERT INTO categories VALUES (1, 'Old', '2026-01-02T03:04:05.006', '2026-01-02T03:04:05.006');
    INSERT INTO units VALUES (1, 'pcs', '2026-01-02T03:04:05.006', '2026-01-02T03:04:05.006');
    INSERT INTO customers VALUES (1, 'Daw Mya', '09', 'Yangon', 300.0, '2026-01-02T03:04:05.006',
                                  '2026-01-02T03:04:05.006');
    INSERT INTO suppliers VALUES (1, 'S', '09', 'Mandalay', '2026-01-02T03:04:05.006',
                                  '2026-01-02T03:04:05.006');
    INSERT INTO products VALUES (1, 1, 1, 'Soap', '1', 5, 0, 1500.0, 1400.0, 1000.0,
                                 '2026-01-02T03:04:05.006', '2026-01-02T03:04:05.006');
    INSERT INTO sales VALUES (1, 1, 'SL-0', '2026-01-02T03:04:05.006', 'retail', 1500, 0, 0, 1200,
                              0, 300, NULL, '2026-01-02T03:04:05.006', '2026-01-02T03:04:05.006');
    INSERT INTO sale_items VALUES (1, 1, 1, 1, 1500, 1000, 1500, '2026-01-02T03:04:05.006',
                                   '2026-01-02T03:04:05.006');
    INSERT INTO expenses VALUES (1, 'Tea', 500, '', '2026-01-02T03:04:05.006',
                                 '2026-01-02T03:04:05.006');
    INSERT INTO stock_adjustments VALUES (1, 1, 'increase', 2, NULL, '2026-01-02T03:04:05.006',
                                          '2026-01-02T03:04:05.006');
    INSERT INTO customer_debts VALUES (1, 1, 'opening', 300, 'n', 1, '2026-01-02T03:04:05.006',
                                       '2026-01-02T03:04:05.006');
    INSERT INTO purchases VALUES (1, 1, 'P-1', '2026-01-02T03:04:05.006', 0, 0, 0, 0, 0, 0, NULL,
                                  '2026-01-02T03:04:05.006', '2026-01-02T03:04:05.006');
)";

SqliteConnection& shop() {
    static SqliteConnection* db = [] {
        auto* connection = new SqliteConnection(QStringLiteral(":memory:"));
        for (const QString& table : Schema::tableNames())
            connection->executeScript(Schema::createTableSql(table));
        connection->executeScript(QString::fromUtf8(kShop));
        return connection;
    }();
    return *db;
}

// Every table's rows and the id counters.
std::map<QString, Rows> snapshot(SqliteConnection& db) {
    std::map<QString, Rows> tables;
    for (const QString& table : Schema::tableNames())
        tables[table] = db.query(QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(table));
    tables[QStringLiteral("sqlite_sequence")] =
        db.query(QStringLiteral("SELECT * FROM sqlite_sequence ORDER BY name"));
    return tables;
}

template <typename Record>
void readsBack(const Rows& rows) {
    for (const Row& row : rows)
        static_cast<void>(Record::fromMap(row));  // a RecordFormatError escapes: a finding
}

void checkRestored(SqliteConnection& db, const BackupContent& content) {
    const std::map<QString, std::function<void(const Rows&)>> records = {
        {QStringLiteral("categories"), readsBack<Category>},
        {QStringLiteral("units"), readsBack<Unit>},
        {QStringLiteral("customers"), readsBack<Customer>},
        {QStringLiteral("suppliers"), [](const Rows&) {}},  // no screen reads them
        {QStringLiteral("products"), readsBack<Product>},
        {QStringLiteral("sales"), readsBack<Sale>},
        {QStringLiteral("sale_items"), readsBack<SaleItem>},
        {QStringLiteral("expenses"), readsBack<Expense>},
        {QStringLiteral("stock_adjustments"), readsBack<StockAdjustment>},
        {QStringLiteral("customer_debts"), readsBack<CustomerDebt>},
    };
    for (const QString& table : BackupContent::tableNames()) {
        const Rows rows = db.query(QStringLiteral("SELECT * FROM \"%1\"").arg(table));
        if (rows.size() != content.table(table).rows)
            std::abort();
        records.at(table)(rows);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(bytes), size);
    const std::shared_ptr<const BackupContent> content = BackupContent::parse(text);
    // The same text under a small limit for the longest token: where nothing is cut off, the
    // limit changes nothing of the reading.
    const std::size_t limit = 8 + (size > 0 ? bytes[0] % 64 : 0);
    const std::shared_ptr<const BackupContent> limited = BackupContent::parse(text, {}, limit);
    if (!limited->restoreProblem().contains(QStringLiteral("longer than")) &&
        (limited->isValidBackup() != content->isValidBackup() ||
         limited->restoreProblem() != content->restoreProblem()))
        std::abort();

    SqliteConnection& db = shop();
    static const std::map<QString, Rows> before = snapshot(db);
    {
        SqliteTransaction transaction(db);
        try {
            BackupRestore::replaceAll(
                db,
                [text](BackupRowSink* rows) {
                    return BackupContent::parse(text, {}, BackupContent::kMaxTextBytes, rows);
                },
                content.get());
            checkRestored(db, *content);
        } catch (const AppException&) {
            // refused, as it may be; the rollback below must undo whatever was done
        }
    }  // never committed: rolled back
    if (snapshot(db) != before)
        std::abort();
    return 0;
}

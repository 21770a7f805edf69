#include "database/base_database_helper.h"

#include "database/schema.h"
#include "database/store_failure.h"
#include "database/store_status.h"
#include "models/store_messages.h"
#include "utils/console.h"
#include "utils/platform_folders.h"

#include <QDir>

#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <stdexcept>

BaseDatabaseHelper& BaseDatabaseHelper::instance() {
    static BaseDatabaseHelper helper;
    return helper;
}

void BaseDatabaseHelper::initializeDatabaseFactory() {
    static std::once_flag once;
    std::call_once(once, [] {
        // SQLite is linked in; prove the library works before anything relies on it.
        sqlite3* probe = nullptr;
        if (sqlite3_open(":memory:", &probe) != SQLITE_OK) {
            sqlite3_close(probe);
            throw std::runtime_error("SQLite could not open an in-memory database");
        }
        sqlite3_close(probe);
        consoleLine(QStringLiteral("✅ FFI Database factory initialized for desktop"));
    });
}

QString BaseDatabaseHelper::databasePath() {
    return QDir(PlatformFolders::documents()).filePath(QStringLiteral("tillbase.db"));
}

QFuture<void> BaseDatabaseHelper::database() {
    return run([](SqliteConnection&) {});
}

void BaseDatabaseHelper::closeConnection() {
    // An answer's continuation may ask for a further read while the queue runs (an undo asks for
    // the product once its adjustment is read): close only once the queue is at rest, or that read
    // would open the file again after the close.
    _worker.settle();
    _worker.post([this] { _connection.reset(); });
    _worker.drain();
}

void BaseDatabaseHelper::shutdown() {
    _worker.post([this] { _connection.reset(); });
    _worker.stop();
}

std::exception_ptr BaseDatabaseHelper::closedError() {
    return std::make_exception_ptr(std::runtime_error("The shop's database is closed"));
}

SqliteConnection& BaseDatabaseHelper::_database() {
    initializeDatabaseFactory();
    // A connection that could not open its file again after a restore put a new one in its
    // place is dropped: the next task opens the file anew.
    if (!_connection || !_connection->isOpen())
        _connection = _initDatabase();
    return *_connection;
}

std::unique_ptr<SqliteConnection> BaseDatabaseHelper::_initDatabase() {
    const QString path = databasePath();
    consoleLine(QStringLiteral("📁 Database path: ") + path);
    try {
        // The documents folder may not exist yet on a fresh machine.
        QDir().mkpath(QFileInfo(path).absolutePath());
        auto db = std::make_unique<SqliteConnection>(path);
        openSchema(*db);
        createIndexes(*db);
        return db;
    } catch (const std::exception& error) {
        // The connection (if any) closed as it went out of scope above; nothing is cached.
        consoleLine(QStringLiteral("error ") + StoreFailure::consoleText(error) +
                    QStringLiteral(" during open, closing..."));
        throw;
    }
}

void BaseDatabaseHelper::reportFailure(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const StoreFailure& error) {
        consoleLine(QStringLiteral("⚠️ Database operation failed: ") + error.detail());
    } catch (...) {
        // Other failures reach the screen in their own words.
    }
}

// Nothing of a file this version does not understand is changed: a newer version's file, another
// program's, or one that lacks a column is refused before anything is written to it (or, after
// an upgrade, with the upgrade rolled back).
void BaseDatabaseHelper::openSchema(SqliteConnection& db) {
    const int version = db.userVersion();
    if (version == Schema::kVersion) {
        requireColumns(db);
        return;
    }
    refuseUnknownFile(db, version);  // before the lock, so that nothing at all is written

    SqliteTransaction txn(db, SqliteTransaction::Mode::Exclusive);
    const int stored = db.userVersion();  // read again: another opener may have won the race
    refuseUnknownFile(db, stored);
    if (stored == 0) {
        _onCreate(db, Schema::kVersion);
    } else if (stored < Schema::kVersion) {
        _onUpgrade(db, stored, Schema::kVersion);
    }
    requireColumns(db);
    if (stored != Schema::kVersion)
        db.setUserVersion(Schema::kVersion);
    txn.commit();
}

void BaseDatabaseHelper::refuseUnknownFile(SqliteConnection& db, int version) {
    using Kind = StoreFailure::Kind;
    if (version > Schema::kVersion) {
        throw StoreFailure(Kind::NewerVersion, StoreMessages::kFileFromNewerVersion,
                           QStringLiteral("The file's schema version %1 is above this program's "
                                          "%2: a newer version of the program made it")
                               .arg(version)
                               .arg(Schema::kVersion));
    }
    if (version < 0) {
        throw StoreFailure(
            Kind::ForeignFile, StoreMessages::kForeignFile,
            QStringLiteral("The file's schema version %1 is none of this program's").arg(version));
    }
    if (version > 0)
        return;
    // Version 0 is a new shop only in an empty file: a file that holds anything is another
    // program's.
    const QString held = sqlToText(db.queryValue(
        QStringLiteral("SELECT group_concat(name, ', ') FROM (SELECT name FROM sqlite_master "
                       "ORDER BY rowid LIMIT 5)")));
    if (!held.isEmpty()) {
        throw StoreFailure(Kind::ForeignFile, StoreMessages::kForeignFile,
                           QStringLiteral("The file has schema version 0 but already holds %1: "
                                          "another program's file")
                               .arg(held));
    }
}

// Reads only the schema (one table_info per table), whatever the number of rows.
void BaseDatabaseHelper::requireColumns(SqliteConnection& db) {
    using Kind = StoreFailure::Kind;
    for (const QString& table : Schema::tableNames()) {
        QStringList stored;
        for (const Row& row :
             db.query(QStringLiteral("SELECT name FROM pragma_table_info(?)"), {sqlText(table)}))
            stored.append(sqlToText(row.at(0)));
        if (stored.isEmpty()) {
            throw StoreFailure(Kind::MissingColumn, StoreMessages::tableMissing(table),
                               QStringLiteral("The file has no table %1").arg(table));
        }
        for (const QString& column : Schema::columnNames(table)) {
            if (!stored.contains(column, Qt::CaseInsensitive)) {
                throw StoreFailure(
                    Kind::MissingColumn, StoreMessages::columnMissing(table, column),
                    QStringLiteral("The file's table %1 has no column %2").arg(table, column));
            }
        }
    }
}

namespace {
const QString kIndexIsMissing = QStringLiteral(
    "SELECT EXISTS (SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?) AND "
    "NOT EXISTS (SELECT 1 FROM sqlite_master WHERE type = 'index' AND name = ?)");
const QString kIndexStands =
    QStringLiteral("SELECT EXISTS (SELECT 1 FROM sqlite_master WHERE type = 'index' AND name = ?)");

bool indexStands(SqliteConnection& db, const QString& name) {
    return sqlToInt(db.queryValue(kIndexStands, {name})) != 0;
}
// What each customer owes by the ledger: opening lines (credit sales and opening debts) less
// payments.
const QString kBalanceFromLedger = QStringLiteral(
    "UPDATE customers SET balance = COALESCE((SELECT SUM(CASE WHEN type = 'opening' THEN amount "
    "ELSE -amount END) FROM customer_debts WHERE customer_debts.customer_id = customers.id), 0)");
}  // namespace

// The indexes that the shop's own queries need once it has years of data: a sale's lines with
// their figures (the detail dialog, deleting a sale, the sale report, which reads every sale's
// lines one sale at a time, and the sale and profit reports' totals, read from that index alone),
// a product's lines with their sales and quantities (a product's sales, and the stock
// movement report's search, summed from that index alone), a customer's sales and a customer's
// ledger (the debt screen, payments), and the sale codes with their amounts (a new sale's code is
// checked against those stored as it is saved; the sale report's search counts and sums its
// sales from that index alone), the sales of some days with their totals (the dashboard's day
// count, the year's months and the total of every sale are read from it alone), the expenses of
// some days, and the expenses by name with their prices (the dashboard's donut, grouped in the
// index's order without a sort). They are no part of the schema version: every open creates
// those that are missing, so files made before them gain them too. A table that the file lacks
// is left alone, and an index that cannot be created is said on the console and left out.
//
// The missing ones are built in one transaction: one commit, so the file is synced once. On a
// large file that takes seconds (the first start after an update), which StoreStatus tells the
// screens while it lasts. An index that took an earlier one's place (the same first columns and
// more) is built there too, in a savepoint that drops the earlier one first: the file grows by
// the added columns alone, and where the successor cannot be made the earlier one stays. An older
// release that opens the file makes its own one again; the next opening here drops it again.
QString BaseDatabaseHelper::usualTime(const QString& column) {
    // The date and time checked through julianday, which carries a day past its month's end or
    // an hour of 24 into the next one; the CASE keeps strftime from texts such as 'now'.
    return QStringLiteral(
               "coalesce(CASE WHEN %1 GLOB "
               "'[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]T[0-9][0-9]:[0-9][0-9]:[0-9][0-9].[0-9]["
               "0-9][0-9]' OR (%1 GLOB "
               "'[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]T[0-9][0-9]:[0-9][0-9]:[0-9][0-9].[0-9]["
               "0-9][0-9][0-9][0-9][0-9]' AND %1 NOT GLOB '*000') THEN %1 >= '0001' AND "
               "strftime('%Y-%m-%dT%H:%M:%S', julianday(substr(%1, 1, 19))) = substr(%1, 1, 19) "
               "END, 0)")
        .arg(column);
}

void BaseDatabaseHelper::createIndexes(SqliteConnection& db) {
    struct Index {
        const char* name;
        const char* table;
        const char* columns;
        bool unusualTimes = false;  // only the rows whose time is not in the usual form
        // An index of an earlier release whose columns are this one's first: every statement it
        // served finds them here, so it is dropped once this one stands.
        const char* replaces = nullptr;
    };
    static constexpr Index kIndexes[] = {
        {"idx_sale_items_sale_figures", "sale_items", "sale_id, quantity, price, purchase_price",
         false, "idx_sale_items_sale_id"},
        {"idx_sales_customer_id", "sales", "customer_id"},
        {"idx_customer_debts_customer_id", "customer_debts", "customer_id"},
        {"idx_sales_sale_code_amount", "sales", "sale_code, total_amount", false,
         "idx_sales_sale_code"},
        {"idx_sales_sale_date", "sales", "sale_date, total_amount"},
        {"idx_expenses_created_at", "expenses", "created_at"},
        {"idx_expenses_name", "expenses", "name, price"},
        {"idx_sale_items_product_quantities", "sale_items", "product_id, sale_id, quantity", false,
         "idx_sale_items_product_id"},
        {"idx_stock_adjustments_created_at", "stock_adjustments", "created_at"},
        {"idx_customer_debts_created_at", "customer_debts", "created_at"},
        // Nearly empty: the few times that the stock movement report cannot compare as text.
        {"idx_sales_unusual_date", "sales", "sale_date", true},
        {"idx_stock_adjustments_unusual_time", "stock_adjustments", "created_at", true},
    };
    QList<const Index*> missing;
    QList<const Index*> leftOver;  // standing, beside the earlier index it replaced
    qint64 rows = 0;               // about how many rows the missing ones index
    for (const Index& index : kIndexes) {
        const QString name = QString::fromLatin1(index.name);
        const QString table = QString::fromLatin1(index.table);
        // Only a missing index on a table the file has: a file that already has them is never
        // asked to write.
        if (sqlToInt(db.queryValue(kIndexIsMissing, {table, name})) == 0) {
            // An older release that opened the file made its own index again.
            if (index.replaces && indexStands(db, name) &&
                indexStands(db, QLatin1String(index.replaces)))
                leftOver.append(&index);
            continue;
        }
        missing.append(&index);
        // The highest id, found without reading the table, stands for its rows.
        rows += sqlToInt(db.queryValue(QStringLiteral("SELECT MAX(id) FROM %1").arg(table)));
    }
    if (missing.isEmpty() && leftOver.isEmpty())
        return;

    auto warn = [](const Index& index, const std::exception& error) {
        // Without it the shop's data still reads, only slower on a large shop; a file that
        // cannot be written (a read-only copy, a full disk, a lock held elsewhere) must still
        // open.
        consoleLine(QStringLiteral("⚠️ Index %1 could not be created: %2")
                        .arg(QLatin1String(index.name), StoreFailure::consoleText(error)));
    };
    auto drop = [&db](const char* name) {
        db.executeScript(QStringLiteral("DROP INDEX IF EXISTS %1").arg(QLatin1String(name)));
    };
    const bool announced = rows >= kAnnouncedIndexRows;
    if (announced) {
        consoleLine(QStringLiteral("🔄 Building %1 indexes over about %2 rows...")
                        .arg(missing.size())
                        .arg(rows));
        StoreStatus::instance().setPreparing(true);
    }
    const auto preparedAt = std::chrono::steady_clock::now();
    try {
        SqliteTransaction txn(db);
        // An earlier index beside its successor goes first: the indexes built below take its
        // pages.
        for (const Index* index : leftOver) {
            try {
                drop(index->replaces);
            } catch (const std::exception& error) {
                consoleLine(
                    QStringLiteral("⚠️ Index %1 could not be dropped: %2")
                        .arg(QLatin1String(index->replaces), StoreFailure::consoleText(error)));
            }
        }
        for (const Index* index : missing) {
            // The earlier index is dropped first, so its successor is written into the pages it
            // leaves free and the file grows by the added columns alone; should the successor
            // fail, the savepoint gives the earlier one back.
            const bool replacing =
                index->replaces && indexStands(db, QLatin1String(index->replaces));
            try {
                if (replacing) {
                    db.executeScript(QStringLiteral("SAVEPOINT replacing"));
                    drop(index->replaces);
                }
                const QString column = QLatin1String(index->columns);
                db.executeScript(
                    QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (%3)%4")
                        .arg(QLatin1String(index->name), QLatin1String(index->table), column,
                             index->unusualTimes ? QStringLiteral(" WHERE ") + unusualTime(column)
                                                 : QString()));
                if (replacing)
                    db.executeScript(QStringLiteral("RELEASE replacing"));
            } catch (const std::exception& error) {
                warn(*index, error);
                if (replacing) {
                    // Where the failure ended the whole transaction there is no savepoint left
                    // to go back to.
                    try {
                        db.executeScript(
                            QStringLiteral("ROLLBACK TO replacing; RELEASE replacing"));
                    } catch (const std::exception&) {
                    }
                }
            }
        }
        txn.commit();
    } catch (const std::exception& error) {
        // The transaction could not begin or end (a file that cannot be written): none of them
        // stands.
        for (const Index* index : missing)
            warn(*index, error);
    }
    if (announced) {
        const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::steady_clock::now() - preparedAt);
        consoleLine(QStringLiteral("✅ Indexes built in %1 ms").arg(took.count()));
        StoreStatus::instance().setPreparing(false);
    }
}

void BaseDatabaseHelper::_onCreate(SqliteConnection& db, int /*version*/) {
    consoleLine(QStringLiteral("🔄 Creating database tables..."));
    createAllTables(db);
    consoleLine(QStringLiteral("✅ Database tables created successfully!"));
}

void BaseDatabaseHelper::createAllTables(SqliteConnection& db) {
    for (const QString& table : Schema::tableNames())
        db.executeScript(Schema::createTableSql(table));
}

void BaseDatabaseHelper::_onUpgrade(SqliteConnection& db, int oldVersion, int newVersion) {
    consoleLine(
        QStringLiteral("🔄 Upgrading database from %1 to %2").arg(oldVersion).arg(newVersion));

    auto createIfMissing = [&db](const QString& table) {
        db.executeScript(Schema::createTableSql(table, /*ifNotExists=*/true));
    };
    // Adding a column that an earlier, interrupted upgrade already added is not an error.
    // Answers whether the column was added.
    auto addColumn = [&db](const QString& statement, const QString& warning) {
        try {
            db.executeScript(statement);
            return true;
        } catch (const std::exception& error) {
            consoleLine(warning + StoreFailure::consoleText(error));
            return false;
        }
    };

    if (oldVersion < 2) {
        consoleLine(QStringLiteral("📊 Creating expenses table..."));
        createIfMissing(QStringLiteral("expenses"));
    }
    if (oldVersion < 3) {
        consoleLine(QStringLiteral("📊 Creating customer_debts table..."));
        createIfMissing(QStringLiteral("customer_debts"));
    }
    if (oldVersion < 4) {
        consoleLine(QStringLiteral("📊 Creating stock_adjustments table..."));
        createIfMissing(QStringLiteral("stock_adjustments"));
    }
    if (oldVersion < 5) {
        consoleLine(QStringLiteral("📊 Adding purchase_price to sale_items..."));
        addColumn(QStringLiteral("ALTER TABLE sale_items ADD COLUMN purchase_price REAL DEFAULT 0"),
                  QStringLiteral("⚠️ Column purchase_price might already exist: "));
    }
    if (oldVersion < 6) {
        consoleLine(QStringLiteral("📊 Creating missing tables..."));
        createIfMissing(QStringLiteral("purchases"));
        createIfMissing(QStringLiteral("purchase_items"));
    }
    if (oldVersion < 7) {
        consoleLine(QStringLiteral("📊 Adding balance to customers..."));
        // A new column would say every customer owes 0 (and refuse every payment); the ledger,
        // there since version 3, says what each owes. A column that stood already is left as
        // it is.
        if (addColumn(QStringLiteral("ALTER TABLE customers ADD COLUMN balance REAL DEFAULT 0"),
                      QStringLiteral("⚠️ Column balance might already exist: ")))
            db.execute(kBalanceFromLedger);
    }
    consoleLine(QStringLiteral("✅ Database upgrade completed!"));
}

// Opening the shop's database file: creation at version 7, upgrades from older versions, and
// what a failed open leaves behind.
#include "database/base_database_helper.h"
#include "database/schema.h"
#include "database/store_failure.h"
#include "models/store_messages.h"
#include "support/await.h"
#include "support/test_folders.h"
#include "utils/app_exception.h"

#include <QDir>
#include <QFile>
#include <QFutureSynchronizer>

#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

// Shorthand for BaseDatabaseHelper::instance(), the object through which every test here opens,
// queries and closes the store.
BaseDatabaseHelper& helper() {
    return BaseDatabaseHelper::instance();
}

// Table names in the order they were created.
QStringList tablesInOrder(SqliteConnection& db) {
    // Ordering sqlite_master by rowid gives creation order, since each CREATE TABLE appends a row.
    // sqlite_sequence is left out because SQLite makes it itself with the first AUTOINCREMENT
    // table, so no schema list names it.
    QStringList names;
    for (const Row& row : db.query(QStringLiteral(
             "SELECT name FROM sqlite_master WHERE type = 'table' AND name <> 'sqlite_sequence' "
             "ORDER BY rowid")))
        names.append(sqlToText(row.value(u"name")));
    return names;
}

QStringList columnsOf(SqliteConnection& db, const QString& table) {
    QStringList names;
    for (const Row& row :
         db.query(QStringLiteral("SELECT name FROM pragma_table_info(?)"), {sqlText(table)}))
        names.append(sqlToText(row.value(u"name")));
    return names;
}

QStringList lines(const std::string& captured) {
    // SkipEmptyParts drops the empty piece after the final newline, so the list holds exactly the
    // printed lines and can be compared element by element.
    return QString::fromStdString(captured).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// Writes a file as an older release of the program left it: the tables and columns that existed
// then (customers without balance; sale_items without purchase_price before version 5) and the
// given user_version.
void writeOldDatabase(const QString& path, int version, bool customersHaveBalance = false) {
    // Makes the folder first, since SQLite creates no folders and other tests here also have to
    // make the documents folder before writing into it.
    QDir().mkpath(QFileInfo(path).absolutePath());
    // Tables whose shape has not changed come from the current Schema. customers and sale_items
    // are written out by hand because their current form carries columns that later versions
    // added.
    SqliteConnection db(path);
    for (const QString& table :
         {QStringLiteral("categories"), QStringLiteral("suppliers"), QStringLiteral("units"),
          QStringLiteral("products"), QStringLiteral("sales")})
        db.executeScript(Schema::createTableSql(table));
    db.executeScript(
        QStringLiteral(
            "CREATE TABLE customers (id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT NOT NULL, "
            "phone TEXT NOT NULL, address TEXT NOT NULL, created_at TEXT NOT NULL, "
            "updated_at TEXT NOT NULL%1)")
            .arg(customersHaveBalance ? QStringLiteral(", balance REAL DEFAULT 0") : QString()));
    // purchase_price is appended last and only from version 5, so a version-3 file lacks it and a
    // version-6 file already has it.
    db.executeScript(
        QStringLiteral(
            "CREATE TABLE sale_items (id INTEGER PRIMARY KEY AUTOINCREMENT, sale_id INTEGER NOT "
            "NULL, product_id INTEGER NOT NULL, quantity INTEGER NOT NULL DEFAULT 0, "
            "price REAL NOT NULL DEFAULT 0, total REAL NOT NULL DEFAULT 0, "
            "created_at TEXT NOT NULL, updated_at TEXT NOT NULL%1)")
            .arg(version >= 5 ? QStringLiteral(", purchase_price REAL DEFAULT 0") : QString()));
    // Each later table appears only from the version that added it: at version 3 the file gets
    // expenses and customer_debts but not stock_adjustments, purchases or purchase_items.
    if (version >= 2)
        db.executeScript(Schema::createTableSql(QStringLiteral("expenses")));
    if (version >= 3)
        db.executeScript(Schema::createTableSql(QStringLiteral("customer_debts")));
    if (version >= 4)
        db.executeScript(Schema::createTableSql(QStringLiteral("stock_adjustments")));
    if (version >= 6) {
        db.executeScript(Schema::createTableSql(QStringLiteral("purchases")));
        db.executeScript(Schema::createTableSql(QStringLiteral("purchase_items")));
    }
    // This customer takes id 1. The upgrade tests check that the row survives, and the ledger test
    // books its debts against that id.
    db.executeScript(
        QStringLiteral("INSERT INTO customers (name, phone, address, created_at, "
                       "updated_at) VALUES ('Ko Aung', '09', 'Yangon', 'a', 'b')"));
    // Set last, once every table exists; it is the number the upgrade reports as its starting
    // version.
    db.setUserVersion(version);
}

// Runs work on the helper's connection and blocks until it ends, returning whatever work returns,
// such as the Row the read-only test reads.
template <typename Work>
auto onOpenedHelper(Work work) {
    return await(helper().run(std::move(work)));
}

class DatabaseOpenTest : public ::testing::Test {
  protected:
    // One TestFolders per test gives each test its own database path, which starts out absent, as
    // the first test asserts.
    TestFolders folders;
};

TEST_F(DatabaseOpenTest, MissingFileIsCreatedWithTwelveTablesAtVersionSeven) {
    ASSERT_FALSE(QFile::exists(folders.databasePath()));
    ::testing::internal::CaptureStdout();
    await(helper().database());
    const QStringList console = lines(::testing::internal::GetCapturedStdout());

    EXPECT_TRUE(QFile::exists(folders.databasePath()));
    // mid(path) takes the path line and everything after it, so the equality demands exactly these
    // three lines, in this order, with nothing printed after the creation message.
    EXPECT_THAT(console,
                ::testing::Contains(QStringLiteral("📁 Database path: ") + folders.databasePath()));
    const int path = console.indexOf(QStringLiteral("📁 Database path: ") + folders.databasePath());
    ASSERT_GE(path, 0);
    EXPECT_EQ(console.mid(path),
              (QStringList{QStringLiteral("📁 Database path: ") + folders.databasePath(),
                           QStringLiteral("🔄 Creating database tables..."),
                           QStringLiteral("✅ Database tables created successfully!")}));

    onOpenedHelper([](SqliteConnection& db) {
        EXPECT_EQ(tablesInOrder(db),
                  (QStringList{"categories", "customers", "suppliers", "units", "expenses",
                               "products", "purchases", "purchase_items", "sales", "sale_items",
                               "customer_debts", "stock_adjustments"}));
        EXPECT_EQ(db.userVersion(), 7);
        // Made fresh, sale_items has purchase_price after price, where its schema puts it; an
        // upgraded file has it last instead.
        EXPECT_EQ(columnsOf(db, "sale_items"),
                  (QStringList{"id", "sale_id", "product_id", "quantity", "price", "purchase_price",
                               "total", "created_at", "updated_at"}));
        // The columns an opening requires are those the tables are made with.
        for (const QString& table : Schema::tableNames())
            EXPECT_EQ(columnsOf(db, table), Schema::columnNames(table)) << table.toStdString();
    });
}

TEST_F(DatabaseOpenTest, VersionSevenFileRunsNoSchemaStatement) {
    // A version-7 file as the program leaves it: opening it again writes nothing at all.
    await(helper().database());
    // Closing releases the file so its bytes can be read whole, and it makes the next call open
    // the file anew.
    helper().closeConnection();
    QFile file(folders.databasePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();

    onOpenedHelper([](SqliteConnection& db) {
        EXPECT_EQ(tablesInOrder(db), Schema::tableNames());
        EXPECT_EQ(db.userVersion(), 7);
    });
    helper().closeConnection();
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Byte-for-byte equality shows that the second opening wrote nothing, not even statements that
    // would leave the same tables behind.
    EXPECT_TRUE(file.readAll() == before);
}

TEST_F(DatabaseOpenTest, VersionThreeRunsTheLaterStepsInOrder) {
    // A version-3 file lacks what versions 4 to 7 add. The expected lines name those additions in
    // that order: stock_adjustments (4), purchase_price (5), the purchase tables (6) and balance
    // (7).
    writeOldDatabase(folders.databasePath(), 3);
    ::testing::internal::CaptureStdout();
    await(helper().database());
    const QStringList console = lines(::testing::internal::GetCapturedStdout());

    const int start = console.indexOf(QStringLiteral("🔄 Upgrading database from 3 to 7"));
    ASSERT_GE(start, 0) << console.join('\n').toStdString();
    // Comparing from the upgrade line onward also requires that no line follows the completion
    // message.
    EXPECT_EQ(
        console.mid(start),
        (QStringList{"🔄 Upgrading database from 3 to 7", "📊 Creating stock_adjustments table...",
                     "📊 Adding purchase_price to sale_items...", "📊 Creating missing tables...",
                     "📊 Adding balance to customers...", "✅ Database upgrade completed!"}));
    onOpenedHelper([](SqliteConnection& db) {
        EXPECT_EQ(db.userVersion(), 7);
        // Only membership is checked: tables added by the upgrade are created after the old ones,
        // so the creation order differs from a fresh file.
        const QStringList tables = tablesInOrder(db);
        for (const QString& table : Schema::tableNames())
            EXPECT_TRUE(tables.contains(table)) << table.toStdString();
        // Upgraded columns stand last.
        EXPECT_EQ(columnsOf(db, "sale_items").last(), "purchase_price");
        EXPECT_EQ(columnsOf(db, "customers").last(), "balance");
        // Existing rows survive and read the new column's default.
        EXPECT_EQ(sqlToReal(db.queryValue("SELECT balance FROM customers")), 0.0);
        EXPECT_EQ(sqlToText(db.queryValue("SELECT name FROM customers")), "Ko Aung");
    });
}

TEST_F(DatabaseOpenTest, VersionSixWithBalanceAlreadyWarnsAndStillReachesSeven) {
    // Only the last step runs for version 6, and its column is already there.
    writeOldDatabase(folders.databasePath(), 6, /*customersHaveBalance=*/true);
    ::testing::internal::CaptureStdout();
    await(helper().database());
    const std::string console = ::testing::internal::GetCapturedStdout();

    // The duplicate-column error from the last step becomes a warning, and the opening goes on to
    // version 7 anyway.
    EXPECT_THAT(
        console,
        HasSubstr("⚠️ Column balance might already exist: duplicate column name: balance"));
    // No purchase_price line appears, because a version-6 file already has that column and its
    // step does not run.
    EXPECT_THAT(console, Not(HasSubstr("purchase_price")));
    EXPECT_THAT(console, HasSubstr("✅ Database upgrade completed!"));
    onOpenedHelper([](SqliteConnection& db) { EXPECT_EQ(db.userVersion(), 7); });
}

TEST_F(DatabaseOpenTest, NewerVersionIsRefusedAndKeepsItsVersion) {
    // Marked 7, the newer program would take its own file for an old one and upgrade it again.
    writeOldDatabase(folders.databasePath(), 3);
    {
        // Each connection sits in its own block so that it is closed before the helper opens the
        // file.
        SqliteConnection db(folders.databasePath());
        db.setUserVersion(9);
    }
    QStringList before;
    {
        SqliteConnection db(folders.databasePath());
        before = tablesInOrder(db);
    }
    try {
        await(helper().database());
        ADD_FAILURE() << "a newer version's file opened";
    } catch (const StoreFailure& refused) {
        EXPECT_EQ(refused.kind(), StoreFailure::Kind::NewerVersion);
        EXPECT_EQ(refused.message(), StoreMessages::kFileFromNewerVersion);
    }
    SqliteConnection db(folders.databasePath());
    // Same tables and still version 9 afterwards: the refusal wrote neither a table nor a
    // user_version.
    EXPECT_EQ(tablesInOrder(db), before);
    EXPECT_EQ(db.userVersion(), 9);
}

TEST_F(DatabaseOpenTest, AVersionZeroFileThatHoldsATableGetsNoTableOfOurs) {
    // A version-0 file that already holds "units" is another program's: nothing is created in
    // it, and its version stays 0.
    QDir().mkpath(folders.documents());
    {
        SqliteConnection db(folders.databasePath());
        db.executeScript("CREATE TABLE units (id INTEGER PRIMARY KEY)");
    }
    EXPECT_THROW(await(helper().database()), StoreFailure);
    SqliteConnection db(folders.databasePath());
    // The foreign table is left alone, and user_version 0 is not overwritten.
    EXPECT_EQ(tablesInOrder(db), QStringList{"units"});
    EXPECT_EQ(db.userVersion(), 0);
}

TEST_F(DatabaseOpenTest, FileThatIsNotADatabaseFailsWithoutDamageAndLaterCallsRetry) {
    QDir().mkpath(folders.documents());
    // 4096 bytes of 'x' lack SQLite's file header, so SQLite reports "file is not a database" when
    // it first reads the file.
    const QByteArray garbage(4096, 'x');
    {
        QFile file(folders.databasePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(garbage);
    }
    ::testing::internal::CaptureStdout();
    try {
        await(helper().database());
        ADD_FAILURE() << "opening a file that is not a database succeeded";
    } catch (const StoreFailure& error) {
        EXPECT_EQ(error.message(), StoreMessages::kFileNotADatabase);
        // The user-facing text comes from StoreMessages, while the detail carries SQLite's own
        // error text.
        EXPECT_THAT(error.detail().toStdString(), HasSubstr("not a database"));
    }
    const std::string console = ::testing::internal::GetCapturedStdout();
    EXPECT_THAT(console, HasSubstr("error file is not a database during open, closing..."));
    {
        QFile file(folders.databasePath());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // The failed open leaves the file's bytes exactly as written.
        EXPECT_EQ(file.readAll(), garbage);
    }

    // The cause goes away: the next call opens a fresh database.
    ASSERT_TRUE(QFile::remove(folders.databasePath()));
    // Success here shows the failure was not remembered: the next call tries again and creates a
    // version-7 file.
    onOpenedHelper([](SqliteConnection& db) { EXPECT_EQ(db.userVersion(), 7); });
}

TEST_F(DatabaseOpenTest, UnwritableFolderFailsAndTheNextCallSucceedsOnceItIsBack) {
    folders.makeDocumentsUnwritable();
    // The open fails while the folder cannot be written; once it is restored, the next call
    // creates the file.
    EXPECT_THROW(await(helper().database()), StoreFailure);
    folders.restoreDocuments();
    onOpenedHelper([](SqliteConnection& db) { EXPECT_EQ(db.userVersion(), 7); });
    EXPECT_TRUE(QFile::exists(folders.databasePath()));
}

TEST_F(DatabaseOpenTest, TwoFirstCallsAtOnceOpenTheFileOnce) {
    ::testing::internal::CaptureStdout();
    // Both calls are made before either finishes, so run must use the opening that database()
    // began rather than start a second one.
    QFuture<void> first = helper().database();
    QFuture<qint64> second = helper().run([](SqliteConnection& db) {
        return sqlToInt(db.queryValue("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table'"));
    });
    first.waitForFinished();
    // Uses at least, not equal, because this count also includes SQLite's own sqlite_sequence next
    // to the twelve schema tables.
    EXPECT_GE(second.result(), 12);
    const std::string console = ::testing::internal::GetCapturedStdout();
    // Exactly one path line and one creation line prove that the file was opened and built once.
    EXPECT_EQ(QString::fromStdString(console).count(QStringLiteral("📁 Database path: ")), 1);
    EXPECT_EQ(
        QString::fromStdString(console).count(QStringLiteral("🔄 Creating database tables...")), 1);
}

TEST_F(DatabaseOpenTest, ForeignKeysAreNotEnforced) {
    onOpenedHelper([](SqliteConnection& db) {
        db.execute(
            "INSERT INTO categories (name, created_at, updated_at) VALUES ('Drinks', 'a', 'b')");
        // Unit 99 does not exist, and the next statement deletes the product's category. Both
        // succeed and the product stays, so no foreign-key check runs on this connection.
        db.execute(
            "INSERT INTO products (category_id, unit_id, name, barcode, created_at, updated_at) "
            "VALUES (1, 99, 'Tea', '', 'a', 'b')");
        db.execute("DELETE FROM categories WHERE id = 1");
        EXPECT_EQ(sqlToInt(db.queryValue("SELECT COUNT(*) FROM products")), 1);
    });
}

TEST_F(DatabaseOpenTest, TransactionThatThrowsLeavesNothingAndKeepsTheMessage) {
    await(helper().database());
    QFuture<void> failing = helper().transaction([](SqliteConnection& db) {
        db.execute("INSERT INTO units (name, created_at, updated_at) VALUES ('box', 'a', 'b')");
        // Thrown after the insert has run, so the count below shows the insert was rolled back,
        // not skipped.
        throw AppException(QStringLiteral("ယူနစ်"));
    });
    try {
        // waitForFinished rethrows the exception the transaction stored, with its type and message
        // kept.
        failing.waitForFinished();
        ADD_FAILURE() << "the transaction did not fail";
    } catch (const AppException& error) {
        EXPECT_EQ(error.message(), QStringLiteral("ယူနစ်"));
        // what() is the message in UTF-8 behind an "Exception: " prefix.
        EXPECT_STREQ(error.what(), "Exception: ယူနစ်");
    }
    onOpenedHelper([](SqliteConnection& db) {
        EXPECT_EQ(sqlToInt(db.queryValue("SELECT COUNT(*) FROM units")), 0);
        // No transaction is left open, so later work on the shared connection does not run inside
        // the failed one.
        EXPECT_FALSE(db.inTransaction());
    });
}

TEST_F(DatabaseOpenTest, UpgradingFillsTheNewBalanceFromTheLedgerAndKeepsOneThatStood) {
    struct Case {
        const char* name;
        int version;
        bool balanceStood;  // the file's customers already had the column, holding 777
        std::vector<double> expected;
    };
    // Ledger worked out: Ko Aung (id 1) 5000 + 1000 − 2000 − 1000 = 3000; Ma Hla (id 2) has no
    // entries, so 0; Ko Zaw (id 3) paid 500, so −500. Where balance already stood, all three keep
    // 777.
    const Case cases[] = {
        {"version 3", 3, false, {3000.0, 0.0, -500.0}},
        {"version 6", 6, false, {3000.0, 0.0, -500.0}},
        {"version 6 whose column stood", 6, true, {777.0, 777.0, 777.0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own folders, so its file is written and upgraded apart from the other
        // cases.
        TestFolders caseFolders;
        writeOldDatabase(caseFolders.databasePath(), c.version, c.balanceStood);
        {
            SqliteConnection db(caseFolders.databasePath());
            db.executeScript(QStringLiteral(
                "INSERT INTO customers (name, phone, address, created_at, updated_at) VALUES "
                "('Ma Hla', '', '', 'a', 'b'), ('Ko Zaw', '', '', 'a', 'b')"));
            if (c.balanceStood)
                db.executeScript(QStringLiteral("UPDATE customers SET balance = 777"));
            // Ko Aung: a credit sale's 5000 and an opening 1000, less payments of 2000 and
            // 1000. Ma Hla: nothing. Ko Zaw: paid 500 more than he owed.
            db.executeScript(QStringLiteral(
                "INSERT INTO customer_debts (customer_id, type, amount, sale_id, created_at, "
                "updated_at) VALUES (1, 'opening', 5000, 1, 'a', 'b'), "
                "(1, 'opening', 1000, NULL, 'a', 'b'), (1, 'payment', 2000, NULL, 'a', 'b'), "
                "(1, 'payment', 1000, NULL, 'a', 'b'), (3, 'payment', 500, NULL, 'a', 'b')"));
        }
        // c is captured by reference safely, because onOpenedHelper waits for the work to end
        // before the loop moves on.
        onOpenedHelper([&c](SqliteConnection& db) {
            std::vector<double> balances;
            for (const Row& row : db.query("SELECT balance FROM customers ORDER BY id"))
                balances.push_back(sqlToReal(row.at(0)));
            EXPECT_EQ(balances, c.expected);
            EXPECT_EQ(db.userVersion(), 7);
        });
    }
}

TEST_F(DatabaseOpenTest, AVersionSevenFileThatCannotBeWrittenOpensAndShowsItsData) {
    // A version-7 file of an older release, without the indexes that opening now adds.
    QDir().mkpath(folders.documents());
    {
        SqliteConnection db(folders.databasePath());
        for (const QString& table : Schema::tableNames())
            db.executeScript(Schema::createTableSql(table));
        db.executeScript(
            QStringLiteral("INSERT INTO customers (name, phone, address, balance, created_at, "
                           "updated_at) VALUES ('Ko Aung', '09', 'Yangon', 2500, 'a', 'b')"));
        db.setUserVersion(7);
    }
    // The file is made read-only for everyone. The folders stay writable only by their owner and
    // searchable by all, so the unprivileged user below can reach the file but not write.
    const QFile::Permissions readable = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
    const QFile::Permissions folder =
        readable | QFile::WriteOwner | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;
    ASSERT_TRUE(QFile::setPermissions(folders.databasePath(), readable));
    ASSERT_TRUE(QFile::setPermissions(folders.root(), folder));
    ASSERT_TRUE(QFile::setPermissions(folders.documents(), folder));
    // Read before the opening, so the comparison at the end can show the file was not changed; an
    // empty array if it cannot be read.
    const QByteArray before = [&] {
        QFile file(folders.databasePath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();

    // Tests run as root, whom no permission stops: the opening runs in a process of its own
    // that has given root up.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Exit codes: 4 if root could not be given up, 3 if the opening or the read threw, 0 if the
    // data was shown. The pattern needs the index warning, then any text, then the shown row.
    EXPECT_EXIT(
        {
            dup2(STDERR_FILENO, STDOUT_FILENO);  // the console lines, for the check below
            if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
                std::_Exit(4);
            try {
                // Opens the read-only file and reads its one customer row; the failed index
                // creation must not stop the opening.
                const Row customer = onOpenedHelper([](SqliteConnection& db) {
                    return db.query("SELECT name, balance FROM customers").first();
                });
                std::fprintf(stderr, "shown: %s %g\n",
                             sqlToText(customer.value(u"name")).toUtf8().constData(),
                             sqlToReal(customer.value(u"balance")));
                std::_Exit(0);
            } catch (const std::exception& error) {
                std::fprintf(stderr, "failed: %s\n", error.what());
                std::_Exit(3);
            }
        },
        ::testing::ExitedWithCode(0),
        "⚠️ Index idx_sale_items_sale_figures could not be created: attempt to write a "
        "readonly "
        "database(.|\n)*shown: Ko Aung 2500");

    QFile file(folders.databasePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The file's bytes are unchanged: the opening wrote nothing to the file it could not write.
    EXPECT_EQ(file.readAll(), before);
}

// SQLite's default file system with its sleep watched, the default while one lives: a connection
// opened meanwhile sleeps only to wait out another connection's lock, so its first sleep is the
// moment a write has met the lock and waits.
class LockWaitWatch {
  public:
    // xSleep must be a plain function pointer, so the lambda captures nothing and keeps its state
    // in statics. The copy of the default file system is made once, and every construction
    // registers it again as the default and clears slept.
    LockWaitWatch() {
        static sqlite3_vfs watched;
        if (!base) {
            base = sqlite3_vfs_find(nullptr);
            watched = *base;
            watched.zName = "lock-wait-watch";
            watched.xSleep = [](sqlite3_vfs*, int microseconds) {
                {
                    const std::lock_guard lock(mutex);
                    slept = true;
                }
                sleeping.notify_all();
                // Forwards to the real sleep, so the waiting connection still spends the time it
                // asked for before retrying its lock.
                return base->xSleep(base, microseconds);
            };
        }
        slept = false;
        sqlite3_vfs_register(&watched, 1);
        _watched = &watched;
    }
    // Unregistering takes the watched file system out of use for connections opened afterwards.
    ~LockWaitWatch() { sqlite3_vfs_unregister(_watched); }
    LockWaitWatch(const LockWaitWatch&) = delete;
    LockWaitWatch& operator=(const LockWaitWatch&) = delete;

    // Blocks until a connection has slept in its wait for a lock; false when none has within the
    // cap.
    static bool untilWaiting() {
        std::unique_lock lock(mutex);
        return sleeping.wait_for(lock, std::chrono::seconds(20), [] { return slept; });
    }

  private:
    static inline sqlite3_vfs* base = nullptr;
    static inline std::mutex mutex;
    static inline std::condition_variable sleeping;
    static inline bool slept = false;
    // Static so the captureless xSleep can reach it; guarded by mutex, because the sleep runs on
    // the connection's thread while untilWaiting runs on the test's.
    sqlite3_vfs* _watched = nullptr;
};

TEST_F(DatabaseOpenTest, ABriefLockHeldByAnotherConnectionIsWaitedFor) {
    // Built before database(), so the connection opened after it uses the watched file system.
    const LockWaitWatch watch;
    await(helper().database());
    SqliteConnection other(folders.databasePath());
    // BEGIN IMMEDIATE takes the write lock at once and holds it, so the helper's insert meets a
    // busy file and sleeps while waiting for it.
    other.executeScript("BEGIN IMMEDIATE");
    other.execute("INSERT INTO units (name, created_at, updated_at) VALUES ('box', 'a', 'b')");

    QFuture<void> write = helper().transaction([](SqliteConnection& db) {
        db.execute("INSERT INTO units (name, created_at, updated_at) VALUES ('bag', 'a', 'b')");
    });
    // The other holds its lock a moment, as a backup tool copying the file would: the write waits
    // for it, and goes on once it is let go.
    ASSERT_TRUE(LockWaitWatch::untilWaiting());
    // Still unfinished while it sleeps: the write waits for the lock rather than failing at once.
    EXPECT_FALSE(write.isFinished());
    other.executeScript("COMMIT");

    EXPECT_NO_THROW(await(write));
    onOpenedHelper([](SqliteConnection& db) {
        // Two rows, box from the other connection and bag from the helper, so neither write was
        // lost.
        EXPECT_EQ(sqlToInt(db.queryValue("SELECT COUNT(*) FROM units")), 2);
    });
}

}  // namespace

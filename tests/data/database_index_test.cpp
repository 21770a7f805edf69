// The indexes that keep a large shop's reads fast: present after every open, whatever version
// the file had, and used by the queries they are for.
#include "database/base_database_helper.h"
#include "database/schema.h"
#include "database/store_failure.h"
#include "support/await.h"
#include "support/test_folders.h"

#include <QDir>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::HasSubstr;
using ::testing::IsEmpty;

namespace {

const QStringList kIndexes = {"idx_customer_debts_created_at",
                              "idx_customer_debts_customer_id",
                              "idx_expenses_created_at",
                              "idx_expenses_name",
                              "idx_sale_items_product_quantities",
                              "idx_sale_items_sale_figures",
                              "idx_sales_customer_id",
                              "idx_sales_sale_code_amount",
                              "idx_sales_sale_date",
                              "idx_sales_unusual_date",
                              "idx_stock_adjustments_created_at",
                              "idx_stock_adjustments_unusual_time"};

template <typename Work>
auto onDatabase(Work work) {
    return await(BaseDatabaseHelper::instance().run(std::move(work)));
}

QStringList indexesOf(SqliteConnection& db) {
    QStringList names;
    for (const Row& row : db.query(QStringLiteral(
             "SELECT name FROM sqlite_master WHERE type = 'index' AND name LIKE 'idx_%'")))
        names.append(sqlToText(row.at(0)));
    names.sort();
    return names;
}

// The plan SQLite picks for a statement, as one line of text.
QString planOf(SqliteConnection& db, const QString& sql, const SqlParams& params) {
    QString plan;
    for (const Row& row : db.query(QStringLiteral("EXPLAIN QUERY PLAN ") + sql, params))
        plan += sqlToText(row.value(u"detail")) + QLatin1Char('\n');
    return plan;
}

// A file as an older release left it: every table there, at the given version.
void writeFileAtVersion(const QString& path, int version, const QStringList& tables) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    SqliteConnection db(path);
    for (const QString& table : tables)
        db.executeScript(Schema::createTableSql(table));
    db.setUserVersion(version);
}

class DatabaseIndexTest : public ::testing::Test {
  protected:
    TestFolders folders;
};

TEST(DatabaseIndexes, NewAndUpgradedFilesGetTheIndexesAndKeepVersionSeven) {
    struct Case {
        const char* name;
        int version;  // 0: no file
    };
    for (const Case& c : {Case{"new file", 0}, Case{"version 6", 6}, Case{"version 7", 7}}) {
        SCOPED_TRACE(c.name);
        TestFolders folders;  // a fresh folder per case
        if (c.version > 0)
            writeFileAtVersion(folders.databasePath(), c.version, Schema::tableNames());
        onDatabase([](SqliteConnection& db) {
            EXPECT_EQ(indexesOf(db), kIndexes);
            EXPECT_EQ(db.userVersion(), 7);
        });
    }
}

// An index that took an earlier one's place: the earlier one goes in the opening's transaction
// once its successor stands (also when an older release made it again beside it), and stays
// where the successor could not be made.
TEST(DatabaseIndexes, AnEarlierIndexGoesOnlyWhereItsSuccessorStands) {
    struct Case {
        const char* name;
        const char* before;  // made in the file beside the earlier indexes
        bool replaced;
        bool pagesTaken;  // the indexes built here take every page the earlier ones left
    };
    const Case cases[] = {
        {"as the earlier release left it", "", true, true},
        {"the successor already there",
         "CREATE INDEX idx_sale_items_product_quantities ON sale_items (product_id, sale_id, "
         "quantity)",
         true, true},
        {"the successor's name taken", "CREATE TABLE idx_sale_items_product_quantities (x)", false,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestFolders folders;
        writeFileAtVersion(folders.databasePath(), 7, Schema::tableNames());
        {
            SqliteConnection db(folders.databasePath());
            // Lines enough for the earlier index to fill pages of its own.
            db.executeScript(QStringLiteral(
                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
                "INSERT INTO sale_items (sale_id, product_id, quantity, created_at, updated_at) "
                "SELECT i, i % 97, 1, '', '' FROM n; CREATE INDEX idx_sale_items_product_id ON "
                "sale_items (product_id); CREATE INDEX idx_sales_sale_code ON sales (sale_code)"));
            db.executeScript(QString::fromLatin1(c.before));
        }
        onDatabase([&c](SqliteConnection& db) {
            const QStringList names = indexesOf(db);
            EXPECT_EQ(names.contains(QStringLiteral("idx_sale_items_product_quantities")),
                      c.replaced);
            EXPECT_EQ(names.contains(QStringLiteral("idx_sale_items_product_id")), !c.replaced);
            // The other successor stands whatever befell this one: its earlier index is gone.
            EXPECT_TRUE(names.contains(QStringLiteral("idx_sales_sale_code_amount")));
            EXPECT_FALSE(names.contains(QStringLiteral("idx_sales_sale_code")));
            // The file grew by the added columns alone: no page an earlier index held is left
            // free.
            if (c.pagesTaken) {
                EXPECT_EQ(sqlToInt(db.queryValue(QStringLiteral("PRAGMA freelist_count"))), 0);
            }
        });
    }
}

TEST_F(DatabaseIndexTest, AFileWithoutTheIndexedTablesGetsNoIndex) {
    // Such a file is refused at opening, before any index is made.
    writeFileAtVersion(folders.databasePath(), 7, {QStringLiteral("units")});
    EXPECT_THROW(await(BaseDatabaseHelper::instance().database()), StoreFailure);
    SqliteConnection db(folders.databasePath());
    EXPECT_THAT(indexesOf(db), IsEmpty());
}

TEST_F(DatabaseIndexTest, OpeningTwiceLeavesOneOfEach) {
    await(BaseDatabaseHelper::instance().database());
    BaseDatabaseHelper::instance().closeConnection();
    onDatabase([](SqliteConnection& db) { EXPECT_EQ(indexesOf(db), kIndexes); });
}

// Each index must serve the statement it exists for, or a year of data makes the screen crawl.
TEST_F(DatabaseIndexTest, TheQueriesThatNeedThemUseThem) {
    struct Case {
        const char* sql;
        const char* index;
    };
    const Case cases[] = {
        // The reports': a product's sales, and the ledger's newest lines walked in their order.
        {"SELECT id FROM sales WHERE id IN (SELECT sale_id FROM sale_items WHERE product_id = ?)",
         "COVERING INDEX idx_sale_items_product_quantities"},
        {"SELECT sale_id FROM sale_items WHERE product_id = ? ORDER BY sale_id DESC LIMIT -1 "
         "OFFSET 0",
         "SEARCH sale_items USING COVERING INDEX idx_sale_items_product_quantities (product_id=?)"
         "\n"},
        // The stock movement report's search: its products' lines of a span of sales, each
        // product's one range of the index.
        {"SELECT SUM(si.quantity) FROM sale_items si WHERE si.sale_id >= ? AND si.sale_id <= ? "
         "AND si.product_id IN (SELECT value FROM json_each(?))",
         "COVERING INDEX idx_sale_items_product_quantities (product_id=? AND sale_id>? AND "
         "sale_id<?)"},
        // The sale report's search totals: each code tested once from the index alone, then the
        // found sale's lines from theirs, the sales the outer side.
        {"SELECT s.id, s.total_amount, si.sale_id IS NOT NULL, (si.price - "
         "COALESCE(si.purchase_price, 0)) * si.quantity, COALESCE(si.purchase_price, 0) * "
         "si.quantity FROM (SELECT id, total_amount FROM sales WHERE holds_text(sale_code, ?)) AS "
         "s LEFT JOIN sale_items AS si ON si.sale_id = s.id",
         "SCAN sales USING COVERING INDEX idx_sales_sale_code_amount\n"
         "SEARCH si USING COVERING INDEX idx_sale_items_sale_figures (sale_id=?)"},
        {"SELECT d.* FROM customer_debts d WHERE +d.customer_id IN (SELECT id FROM customers) AND "
         "+d.type = 'payment' ORDER BY d.created_at DESC, d.customer_id DESC, d.id DESC LIMIT ? "
         "OFFSET ?",
         "idx_customer_debts_created_at"},
        // The stock movement report's days: their sales and adjustments by their times' index,
        // not the whole table walked in id order.
        {"SELECT id, sale_code, sale_date FROM sales WHERE (sale_date >= ? AND sale_date < ?) OR "
         "sale_date < '0' ORDER BY +id DESC",
         "SEARCH sales USING INDEX idx_sales_sale_date (sale_date>? AND sale_date<?)"},
        {"SELECT status, quantity, note, created_at, product_id FROM stock_adjustments WHERE "
         "(created_at >= ? AND created_at < ?) OR created_at < '0' ORDER BY +id DESC",
         "SEARCH stock_adjustments USING INDEX idx_stock_adjustments_created_at (created_at>? AND "
         "created_at<?)"},
        // A sale's lines, and deleting them, by the figures index's first column.
        {"SELECT * FROM sale_items WHERE sale_id = ? ORDER BY id ASC",
         "idx_sale_items_sale_figures (sale_id=?)"},
        {"DELETE FROM sale_items WHERE sale_id = ?", "idx_sale_items_sale_figures (sale_id=?)"},
        // The sale and profit reports' totals of the lines of a range of sales, from the index
        // alone.
        {"SELECT COUNT(*), TOTAL((price - COALESCE(purchase_price, 0)) * quantity), "
         "TOTAL(COALESCE(purchase_price, 0) * quantity) FROM sale_items WHERE sale_id >= ? AND "
         "sale_id <= ?",
         "SEARCH sale_items USING COVERING INDEX idx_sale_items_sale_figures"},
        // The same of a range that holds every line, and the stock movements' sum of every line:
        // the whole of an index, never the table.
        {"SELECT COUNT(*), TOTAL((price - COALESCE(purchase_price, 0)) * quantity), "
         "TOTAL(COALESCE(purchase_price, 0) * quantity) FROM sale_items",
         "SCAN sale_items USING COVERING INDEX idx_sale_items_sale_figures"},
        {"SELECT SUM(quantity) FROM sale_items",
         "SCAN sale_items USING COVERING INDEX idx_sale_items_product_quantities"},
        {"SELECT id, balance, sale_code FROM sales WHERE customer_id = ? AND balance > 0 ORDER BY "
         "id ASC",
         "idx_sales_customer_id"},
        {"SELECT * FROM customer_debts WHERE customer_id = ? ORDER BY id DESC LIMIT ? OFFSET 0",
         "idx_customer_debts_customer_id"},
        {"SELECT EXISTS (SELECT 1 FROM sales WHERE sale_code = ?)",
         "idx_sales_sale_code_amount (sale_code=?)"},
        // The dashboard's sums read the index alone, never the table's rows.
        {"SELECT COUNT(*), TOTAL(total_amount) FROM sales",
         "SCAN sales USING COVERING INDEX idx_sales_sale_date"},
        {"SELECT COUNT(*), TOTAL(total_amount) FROM sales WHERE sale_date >= ? AND sale_date <= ?",
         "SEARCH sales USING COVERING INDEX idx_sales_sale_date"},
        {"SELECT e.name, TOTAL(e.price), TOTAL(CASE WHEN ABS(e.price) <= ? THEN e.price / "
         "s.largest END), MAX(CASE WHEN ABS(e.price) <= ? THEN e.id END), s.largest FROM "
         "expenses e, (SELECT MAX(ABS(price)) AS largest FROM expenses WHERE ABS(price) <= ?) s "
         "GROUP BY e.name",
         "SCAN e USING COVERING INDEX idx_expenses_name"},
    };
    for (const Case& c : cases) {
        const QString sql = QString::fromLatin1(c.sql);
        const QString plan = onDatabase([sql](SqliteConnection& db) {
            SqlParams params(sql.count(QLatin1Char('?')), SqlValue{qint64{1}});
            return planOf(db, sql, params);
        });
        EXPECT_THAT(plan.toStdString(), HasSubstr(c.index)) << c.sql;
    }
    // The stock movements whose times are stored in another form, found without a scan.
    struct Unusual {
        const char* table;
        const char* column;
        const char* index;
    };
    for (const Unusual& u :
         {Unusual{"sales", "sale_date", "idx_sales_unusual_date"},
          Unusual{"stock_adjustments", "created_at", "idx_stock_adjustments_unusual_time"}}) {
        const QString sql =
            QStringLiteral("SELECT t.id FROM %1 t WHERE %2")
                .arg(QLatin1String(u.table), BaseDatabaseHelper::unusualTime(
                                                 QStringLiteral("t.") + QLatin1String(u.column)));
        const QString plan =
            onDatabase([sql](SqliteConnection& db) { return planOf(db, sql, {}); });
        EXPECT_THAT(plan.toStdString(), HasSubstr(u.index)) << u.table;
    }
}

// Which stored times are read apart from the others: every form but the program's own, and
// the program's own where it names no real date or time.
TEST_F(DatabaseIndexTest, OnlyTheProgramsOwnFormOfARealTimeIsUsual) {
    struct Case {
        const char* text;
        bool usual;
    };
    const Case cases[] = {
        {"2024-03-18T09:00:00.000", true},
        {"2024-03-18T09:00:00.123456", true},
        {"2024-02-29T23:59:59.999999", true},
        {"2024-03-18T09:00:00.123000", false},
        {" 2024-03-18T09:00:00.000", false},
        {"2024-03-18 09:00:00.000", false},
        {"2024-03-18T09:00", false},
        {"2024-03-18T09:00:00.000Z", false},
        {"2023-02-29T00:00:00.000", false},
        {"2024-03-18T24:00:00.000", false},
        {"2024-03-18T23:59:60.000", false},
        {"0000-01-01T00:00:00.000", false},
        {"now", false},
        {"", false},
    };
    onDatabase([&cases](SqliteConnection& db) {
        const QString usual = QStringLiteral("SELECT ") +
                              BaseDatabaseHelper::usualTime(QStringLiteral("t.v")) +
                              QStringLiteral(" FROM (SELECT ? AS v) t");
        for (const Case& c : cases) {
            SCOPED_TRACE(c.text);
            EXPECT_EQ(sqlToInt(db.queryValue(usual, {QString::fromLatin1(c.text)})),
                      c.usual ? 1 : 0);
        }
        EXPECT_EQ(sqlToInt(db.queryValue(usual, {SqlValue{}})), 0);                 // NULL
        EXPECT_EQ(sqlToInt(db.queryValue(usual, {SqlValue{qint64{2460000}}})), 0);  // a number
    });
}

}  // namespace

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
                              "idx_sale_items_product_id",
                              "idx_sale_items_sale_figures",
                              "idx_sale_items_sale_id",
                              "idx_sales_customer_id",
                              "idx_sales_sale_code",
                              "idx_sales_sale_date",
                              "idx_stock_adjustments_created_at"};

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
         "idx_sale_items_product_id"},
        {"SELECT d.* FROM customer_debts d WHERE +d.customer_id IN (SELECT id FROM customers) AND "
         "+d.type = 'payment' ORDER BY d.created_at DESC, d.customer_id DESC, d.id DESC LIMIT ? "
         "OFFSET ?",
         "idx_customer_debts_created_at"},
        {"SELECT * FROM sale_items WHERE sale_id = ? ORDER BY id ASC", "idx_sale_items_sale_id"},
        // The sale and profit reports' totals of the lines of a range of sales, from the index
        // alone.
        {"SELECT COUNT(*), TOTAL((price - COALESCE(purchase_price, 0)) * quantity), "
         "TOTAL(COALESCE(purchase_price, 0) * quantity) FROM sale_items WHERE sale_id >= ? AND "
         "sale_id <= ?",
         "SEARCH sale_items USING COVERING INDEX idx_sale_items_sale_figures"},
        {"SELECT id, balance, sale_code FROM sales WHERE customer_id = ? AND balance > 0 ORDER BY "
         "id ASC",
         "idx_sales_customer_id"},
        {"SELECT * FROM customer_debts WHERE customer_id = ? ORDER BY id DESC LIMIT ? OFFSET 0",
         "idx_customer_debts_customer_id"},
        {"SELECT EXISTS (SELECT 1 FROM sales WHERE sale_code = ?)", "idx_sales_sale_code"},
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
}

}  // namespace

// The large-shop generator: the same seed gives the same rows, the rows are as many as asked
// under the program's own schema, they hang together the way the program keeps them, and the
// program reads and changes them like its own.
#include "dataset/dataset.h"

#include "database/schema.h"
#include "database/sqlite/sqlite_connection.h"
#include "models/store_messages.h"
#include "repositories/category_repository.h"
#include "repositories/customer_repository.h"
#include "repositories/expense_repository.h"
#include "repositories/product_repository.h"
#include "repositories/sale_repository.h"
#include "repositories/stock_adjustment_repository.h"
#include "repositories/unit_repository.h"
#include "support/await.h"
#include "support/test_folders.h"

#include <QTemporaryDir>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// The generator's last day, passed to every fixture test so that the stored times, and with them
// the rows, do not depend on the day the tests run.
const QDate kLastDay(2026, 6, 30);

// Every row of every table (and the id counters), one line each, kinds of value included.
std::vector<std::string> contents(const QString& path) {
    SqliteConnection db(path);
    std::vector<std::string> lines;
    QStringList tables = Schema::tableNames();
    tables.append(QStringLiteral("sqlite_sequence"));
    for (const QString& table : tables) {
        for (const Row& row :
             db.query(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(table))) {
            std::string line = table.toStdString();
            for (const SqlValue& value : row.values()) {
                line += '|';
                line += std::to_string(value.index());
                line += ':';
                line += sqlToText(value).toStdString();
            }
            lines.push_back(std::move(line));
        }
    }
    return lines;
}

// Reads the first value of the query's result as an integer, as the COUNT(*) queries below need.
qint64 count(SqliteConnection& db, const QString& sql) {
    return sqlToInt(db.queryValue(sql));
}

// Each test generates into its own QTemporaryDir, so no file is shared between tests, and all use
// the quick size.
class DatasetTest : public ::testing::Test {
  protected:
    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }

    QTemporaryDir dir;
    const DatasetSize size = DatasetSize::quick();
};

// Two files from seed 7 must match row for row, counters included; seed 8 on the same day must
// differ somewhere.
TEST_F(DatasetTest, TheSameSeedAndDayWriteTheSameRowsAndAnotherSeedOthers) {
    Dataset::generate(path("a.db"), size, 7, kLastDay);
    Dataset::generate(path("b.db"), size, 7, kLastDay);
    Dataset::generate(path("c.db"), size, 8, kLastDay);
    const auto first = contents(path("a.db"));
    EXPECT_EQ(first, contents(path("b.db")));
    EXPECT_NE(first, contents(path("c.db")));
}

// The file must carry the schema's version and, for each table, exactly the CREATE text the schema
// gives, so the program opens it as one of its own.
TEST_F(DatasetTest, WritesTheRowsAskedForUnderTheProgramsSchema) {
    const DatasetSummary summary = Dataset::generate(path("shop.db"), size, 1, kLastDay);
    SqliteConnection db(path("shop.db"));
    EXPECT_EQ(db.userVersion(), Schema::kVersion);
    for (const QString& table : Schema::tableNames()) {
        EXPECT_EQ(sqlToText(db.queryValue(
                      QStringLiteral("SELECT sql FROM sqlite_master WHERE name = ?"), {table})),
                  Schema::createTableSql(table));
    }
    const std::map<QString, int> expected = {{"categories", size.categories},
                                             {"units", size.units},
                                             {"products", size.products},
                                             {"customers", size.customers},
                                             {"sales", size.sales},
                                             {"sale_items", size.saleItems},
                                             {"customer_debts", size.debtLines},
                                             {"expenses", size.expenses},
                                             {"stock_adjustments", size.stockAdjustments}};
    for (const auto& [table, rows] : expected) {
        EXPECT_EQ(count(db, QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)), rows)
            << table.toStdString();
    }
    EXPECT_EQ(summary.written.sales, size.sales);
    EXPECT_EQ(summary.written.saleItems, size.saleItems);
    // Each ledger line is counted as a credit sale, an opening debt or a payment, so the three
    // counts add up to the ledger's rows.
    EXPECT_EQ(summary.creditSales + summary.openingDebts + summary.payments, size.debtLines);
    EXPECT_GE(summary.mostUnpaidSales, 20);  // the payment benchmark spreads over twenty
}

// What the program's own operations would have left: each customer's balance is its opening
// lines less its payments, each sale's balance is what it still owes by its amounts, payments
// went to the oldest sales first, and every row points at rows that exist.
TEST_F(DatasetTest, BalancesStockAndReferencesHangTogether) {
    Dataset::generate(path("shop.db"), size, 3, kLastDay);
    SqliteConnection db(path("shop.db"));
    // Only to make the checks below quick.
    db.executeScript(QStringLiteral(
        "CREATE INDEX check_items ON sale_items (sale_id); CREATE INDEX check_lines ON "
        "customer_debts (sale_id); CREATE INDEX check_ledger ON customer_debts (customer_id); "
        "CREATE INDEX check_sales ON sales (customer_id)"));
    // Each rule is a query counting the rows that break it, so every one must give 0; sums are
    // compared within 1e-6 since amounts are reals.
    const std::pair<const char*, const char*> rules[] = {
        {"customer balance is opening lines less payments",
         "SELECT COUNT(*) FROM customers c WHERE abs(c.balance - (SELECT COALESCE(SUM(CASE type "
         "WHEN 'opening' THEN amount ELSE -amount END), 0) FROM customer_debts d WHERE "
         "d.customer_id = c.id)) > 1e-6"},
        {"customer balance covers what its sales owe",
         "SELECT COUNT(*) FROM customers c WHERE c.balance + 1e-6 < (SELECT COALESCE(SUM(balance), "
         "0) FROM sales s WHERE s.customer_id = c.id)"},
        {"sale balance is its debt by its amounts, never negative",
         "SELECT COUNT(*) FROM sales WHERE balance < 0 OR abs(balance - max(0, total_amount - "
         "discount + other_cost - paid_amount)) > 1e-6"},
        {"sale total is the sum of its lines",
         "SELECT COUNT(*) FROM sales s WHERE abs(total_amount - (SELECT SUM(total) FROM sale_items "
         "i WHERE i.sale_id = s.id)) > 1e-6"},
        {"every sale has one to five lines",
         "SELECT COUNT(*) FROM sales s WHERE (SELECT COUNT(*) FROM sale_items i WHERE i.sale_id = "
         "s.id) NOT BETWEEN 1 AND 5"},
        {"a sale that owes has its credit line",
         "SELECT COUNT(*) FROM sales s WHERE balance > 0 AND (SELECT COUNT(*) FROM customer_debts "
         "d WHERE d.sale_id = s.id AND d.type = 'opening' AND d.customer_id = s.customer_id AND "
         "d.note = ? || s.sale_code AND d.amount + 1e-6 >= s.balance) <> 1"},
        {"lines point at sales and products",
         "SELECT COUNT(*) FROM sale_items i WHERE i.sale_id NOT IN (SELECT id FROM sales) OR "
         "i.product_id NOT IN (SELECT id FROM products)"},
        {"sales and ledger lines point at customers",
         "SELECT (SELECT COUNT(*) FROM sales WHERE customer_id NOT IN (SELECT id FROM customers)) "
         "+ "
         "(SELECT COUNT(*) FROM customer_debts WHERE customer_id NOT IN (SELECT id FROM "
         "customers))"},
        {"products point at categories and units, and hold stock",
         "SELECT COUNT(*) FROM products WHERE category_id NOT IN (SELECT id FROM categories) OR "
         "unit_id NOT IN (SELECT id FROM units) OR product_qty < 0"},
        {"sale codes are unique", "SELECT COUNT(*) - COUNT(DISTINCT sale_code) FROM sales"},
        {"a sale is dated before it is stored",
         "SELECT COUNT(*) FROM sales WHERE sale_date > created_at"},
    };
    for (const auto& [rule, sql] : rules) {
        const QString query = QString::fromLatin1(sql);
        SqlParams params;
        // Only the credit-line rule has a parameter: the note prefix, so a sale's line must read
        // that prefix followed by its sale code.
        if (query.contains(QLatin1Char('?')))
            params.append(sqlText(StoreMessages::kSaleDebtNotePrefix));
        EXPECT_EQ(sqlToInt(db.queryValue(query, params)), 0) << rule;
    }

    // Oldest first: along a customer's credit sales, fully paid ones come first, then at most
    // one partly paid back, then those that payments have not reached.
    std::map<qint64, int> stage;  // per customer: 0 paid, 1 partly, 2 untouched
    int violations = 0;
    for (const Row& row : db.query(QStringLiteral(
             "SELECT s.customer_id, s.balance, d.amount FROM sales s JOIN customer_debts d ON "
             "d.sale_id = s.id ORDER BY s.id"))) {
        const qint64 customer = sqlToInt(row.at(0));
        const double balance = sqlToReal(row.at(1));
        const double credit = sqlToReal(row.at(2));
        // A sale is paid at balance 0 or below, partly paid while its balance is under its credit
        // line, untouched otherwise. For example stages 0,0,1,2,2 pass; 0,2,0 fails at the third
        // sale, because stage 0 is lower than the 2 already seen; 1,1 fails as a second partly
        // paid sale.
        const int now = balance <= 0 ? 0 : balance < credit ? 1 : 2;
        int& seen = stage[customer];
        if (now < seen || (now == 1 && seen == 1))
            ++violations;
        // Keeping the highest stage seen makes any later, lower stage count as a violation.
        seen = std::max(seen, now);
    }
    EXPECT_EQ(violations, 0);
}

// Every created_at and updated_at outside the supplier and purchase tables must parse, print back
// as the same ISO text, and fall from three years before kLastDay up to, but not including, the
// day after it.
TEST_F(DatasetTest, TimesAreStoredTextsOfTheThreeYearsEndingOnTheLastDay) {
    Dataset::generate(path("shop.db"), size, 5, kLastDay);
    SqliteConnection db(path("shop.db"));
    const LocalDateTime first(kLastDay.addYears(-3), 0);
    const LocalDateTime end(kLastDay.addDays(1), 0);
    int checked = 0;
    for (const QString& table : Schema::tableNames()) {
        // These tables are skipped by name, so their rows are not checked here.
        if (table == QLatin1String("suppliers") || table.startsWith(QLatin1String("purchase")))
            continue;
        for (const Row& row :
             db.query(QStringLiteral("SELECT created_at, updated_at FROM %1").arg(table))) {
            for (const SqlValue& value : row.values()) {
                const QString text = sqlToText(value);
                const auto parsed = LocalDateTime::parse(text);
                ASSERT_TRUE(parsed) << table.toStdString() << ": " << text.toStdString();
                ASSERT_EQ(parsed->toIsoString(), text);
                ASSERT_TRUE(*parsed >= first && *parsed < end) << text.toStdString();
                ++checked;
            }
        }
    }
    // Sales alone hold two times each, so a total above the sale count shows the loop reached the
    // sales rows and did not pass over empty tables.
    EXPECT_GT(checked, size.sales);
}

TEST_F(DatasetTest, NamesMixBurmeseAndLatin) {
    Dataset::generate(path("shop.db"), size, 1, kLastDay);
    SqliteConnection db(path("shop.db"));
    for (const char* table : {"products", "customers", "categories", "units", "expenses"}) {
        // A name counts as Burmese when any of its units lies in U+1000 to U+109F and as Latin
        // otherwise, so each table needs at least one of each.
        int burmese = 0, latin = 0;
        for (const Row& row : db.query(QStringLiteral("SELECT name FROM %1").arg(table))) {
            const QString name = sqlToText(row.at(0));
            const bool myanmar = std::any_of(name.begin(), name.end(), [](QChar c) {
                return c.unicode() >= 0x1000 && c.unicode() <= 0x109F;
            });
            ++(myanmar ? burmese : latin);
        }
        EXPECT_GT(burmese, 0) << table;
        EXPECT_GT(latin, 0) << table;
    }
}

// Opened as the shop's own file: every row reads as a record, and a payment of the oldest
// unpaid sale settles exactly that sale, as the ledger operations expect.
TEST(DatasetInTheProgram, EveryRowReadsAndAPaymentSettlesTheOldestUnpaidSale) {
    // Written at the path the repositories open, so the program's own reads and writes run on the
    // generated rows; no last day is passed here.
    TestFolders folders;
    QDir().mkpath(folders.documents());
    const DatasetSize size = DatasetSize::quick();
    const DatasetSummary summary = Dataset::generate(folders.databasePath(), size, 2);

    EXPECT_EQ(await(SaleRepository().getAllSales(-1)).size(), size.sales);
    EXPECT_EQ(await(ProductRepository().getAll(-1)).size(), size.products);
    EXPECT_EQ(await(CustomerRepository().getAll(-1)).size(), size.customers);
    EXPECT_EQ(await(ExpenseRepository().getAll(-1)).size(), size.expenses);
    EXPECT_EQ(await(StockAdjustmentRepository().getAll(-1)).size(), size.stockAdjustments);
    // The product list's one read at its opening is its four reads, a page of them and all.
    for (const int limit : {10, -1}) {
        SCOPED_TRACE(limit);
        const ProductListOpening opening = await(ProductRepository().getListOpening(limit));
        EXPECT_EQ(opening.categories, await(CategoryRepository().getAll(-1)));
        EXPECT_EQ(opening.units, await(UnitRepository().getAll(-1)));
        EXPECT_EQ(opening.count, size.products);
        EXPECT_EQ(opening.rows, await(ProductRepository().getAll(limit)));
        EXPECT_TRUE(opening.errors.isEmpty());
    }
    // The three years end today: the last week has sales.
    const QDate today = QDate::currentDate();
    EXPECT_FALSE(
        await(SaleRepository().getSalesByDateRange(today.addDays(-6), today, -1)).isEmpty());

    // The customer with the most unpaid sales, as the summary reports it. Paying exactly the first
    // unpaid sale's balance, with std::nullopt rather than a sale, must leave one sale fewer and
    // the former second sale first, so the whole payment went to the oldest sale and none of it to
    // a later one.
    const qint64 customer = summary.mostUnpaidCustomerId;
    const QList<UnpaidSale> unpaid = await(CustomerRepository().getUnpaidSales(customer));
    ASSERT_EQ(unpaid.size(), summary.mostUnpaidSales);
    const double owed = unpaid.first().balance;
    await(CustomerRepository().makePayment(customer, std::nullopt, owed));
    const QList<UnpaidSale> after = await(CustomerRepository().getUnpaidSales(customer));
    ASSERT_EQ(after.size(), unpaid.size() - 1);
    EXPECT_EQ(after.first().id, unpaid[1].id);
}

}  // namespace

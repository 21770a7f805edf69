// The profit report: sales of the days as the store bounds them, expenses by the in-memory day
// rule, the six figures and each sale's own, worked out by hand.
#include "report_fixture.h"

#include "services/reports/profit_report.h"

namespace {

class ProfitReportTest : public ReportTest {
  protected:
    // The store's totals of the days, and every sale of them.
    static ProfitReportData load(const DayRange& days = {}) {
        return await(ProfitReport::load(days, -1));
    }
    // The same as the screen reads it: the first page, then page after page.
    static ProfitReportData paged(const DayRange& days, int pageSize) {
        ProfitReportData data = await(ProfitReport::load(days, pageSize));
        for (int pages = 0; data.more && pages < 100; ++pages)
            data.append(await(ProfitReport::loadMore(days, data, pageSize)), pageSize);
        EXPECT_FALSE(data.more);
        return data;
    }

    static QList<qint64> saleIds(const ProfitReportData& data) {
        QList<qint64> ids;
        for (qsizetype i = 0; i < data.saleCount(); ++i)
            ids.append(data.saleAt(i).id);
        return ids;
    }
};

TEST_F(ProfitReportTest, NothingStoredGivesSixZeros) {
    const ProfitReportData data = load();
    EXPECT_EQ(data.saleCount(), 0);
    const ProfitSummary& s = data.summary;
    for (double figure :
         {s.totalSales, s.totalCost, s.grossProfit, s.totalExpenses, s.netProfit, s.profitMargin})
        EXPECT_EQ(figure, 0.0);
}

TEST_F(ProfitReportTest, OneDayCountsSalesFromItsFirstInstantAndExpensesAfterIt) {
    const qint64 p = product(QStringLiteral("Tea"));
    // 10 March 2024. A sale at the first instant counts; an expense at it does not.
    const qint64 first = sale(QStringLiteral("SL-1"), "2024-03-10T00:00:00.000", 10000);
    line(first, p, 4, 2500, 3000);  // cost 12000: profit -2000, margin -20 %
    const qint64 last = sale(QStringLiteral("SL-2"), "2024-03-10T23:59:59.999", 3000);
    line(last, p, 1, 3000, 1000);                                  // cost 1000: profit 2000
    sale(QStringLiteral("SL-3"), "2024-03-11T00:00:00.000", 700);  // the next day
    expense(QStringLiteral("at midnight"), 100, "2024-03-10T00:00:00.000");
    expense(QStringLiteral("just after"), 200, "2024-03-10T00:00:00.001");
    expense(QStringLiteral("last instant"), 400, "2024-03-10T23:59:59.999");
    expense(QStringLiteral("next midnight"), 800, "2024-03-11T00:00:00.000");

    const ProfitReportData day = load({QDate(2024, 3, 10), QDate(2024, 3, 10)});
    EXPECT_EQ(saleIds(day), (QList<qint64>{last, first}));
    EXPECT_EQ(day.totals.expenses.count, 2);
    const ProfitSummary& s = day.summary;
    EXPECT_DOUBLE_EQ(s.totalSales, 13000);
    EXPECT_DOUBLE_EQ(s.totalCost, 13000);
    EXPECT_DOUBLE_EQ(s.grossProfit, 0);
    EXPECT_DOUBLE_EQ(s.totalExpenses, 600);  // 200 + 400
    EXPECT_DOUBLE_EQ(s.netProfit, -600);
    EXPECT_DOUBLE_EQ(s.profitMargin, 0);

    const ProfitSaleFigures loss = day.figuresOf(day.saleAt(1));
    EXPECT_DOUBLE_EQ(loss.cost, 12000);
    EXPECT_DOUBLE_EQ(loss.profit, -2000);
    EXPECT_DOUBLE_EQ(loss.margin, -20);
    EXPECT_DOUBLE_EQ(day.figuresOf(day.saleAt(0)).margin, 2000.0 / 3000 * 100);

    // Only a to-day: every sale up to its end, every expense before the next midnight.
    DayRange upTo;
    upTo.to = QDate(2024, 3, 10);
    const ProfitReportData before = load(upTo);
    EXPECT_EQ(before.saleCount(), 2);
    EXPECT_DOUBLE_EQ(before.summary.totalExpenses, 700);  // 100 + 200 + 400
    // No day: everything.
    const ProfitReportData all = load();
    EXPECT_DOUBLE_EQ(all.summary.totalSales, 13700);
    EXPECT_DOUBLE_EQ(all.summary.totalExpenses, 1500);
    EXPECT_DOUBLE_EQ(all.summary.profitMargin, 700.0 / 13700 * 100);

    // The screen's pages of one sale each give the same sales and figures.
    for (const DayRange& days : {DayRange{QDate(2024, 3, 10), QDate(2024, 3, 10)}, upTo,
                                 DayRange{QDate(2024, 3, 11), std::nullopt}, DayRange{}}) {
        const ProfitReportData read = load(days);
        const ProfitReportData held = paged(days, 1);
        ASSERT_EQ(saleIds(held), saleIds(read));
        EXPECT_EQ(held.totals.expenses, read.totals.expenses);
        EXPECT_DOUBLE_EQ(held.summary.totalCost, read.summary.totalCost);
        EXPECT_DOUBLE_EQ(held.summary.totalExpenses, read.summary.totalExpenses);
        EXPECT_DOUBLE_EQ(held.summary.netProfit, read.summary.netProfit);
        for (qsizetype i = 0; i < read.saleCount(); ++i) {
            ReportSale heldSale = held.saleAt(i);  // wherever its lines stand in each read
            heldSale.firstLine = read.saleAt(i).firstLine;
            EXPECT_EQ(heldSale, read.saleAt(i));
            EXPECT_DOUBLE_EQ(held.figuresOf(held.saleAt(i)).cost,
                             read.figuresOf(read.saleAt(i)).cost);
        }
    }
}

TEST_F(ProfitReportTest, ExpensesWithoutSalesAndSalesAddingUpToZeroDivideByNothing) {
    expense(QStringLiteral("rent"), 5000, "2024-05-02T09:00:00.000");
    const ProfitReportData onlyExpenses = load();
    EXPECT_EQ(onlyExpenses.saleCount(), 0);
    EXPECT_DOUBLE_EQ(onlyExpenses.summary.netProfit, -5000);
    EXPECT_DOUBLE_EQ(onlyExpenses.summary.profitMargin, 0);

    const qint64 free = sale(QStringLiteral("SL-0"), "2024-05-02T10:00:00.000", 0);
    line(free, product(QStringLiteral("Gift")), 1, 0, 300);
    const ProfitReportData zero = load();
    EXPECT_DOUBLE_EQ(zero.summary.grossProfit, -300);
    EXPECT_DOUBLE_EQ(zero.summary.profitMargin, 0);
    EXPECT_DOUBLE_EQ(zero.figuresOf(zero.saleAt(0)).margin, 0);
}

// A file from before the lines kept their cost: the upgrade added purchase_price with a default
// of 0, and a restored line may hold none at all. Such lines cost nothing: their whole takings
// count as profit, and the load does not fail.
TEST_F(ProfitReportTest, UpgradedLinesWithoutAPurchasePriceCostNothing) {
    executeScript(QStringLiteral(
        "DROP TABLE sale_items; CREATE TABLE sale_items (id INTEGER PRIMARY KEY AUTOINCREMENT, "
        "sale_id INTEGER NOT NULL, product_id INTEGER NOT NULL, quantity INTEGER NOT NULL "
        "DEFAULT 0, price REAL NOT NULL DEFAULT 0, total REAL NOT NULL DEFAULT 0, created_at TEXT "
        "NOT NULL, updated_at TEXT NOT NULL, purchase_price REAL DEFAULT 0);"));
    const qint64 old = sale(QStringLiteral("SL-OLD"), "2019-12-31T12:00:00.000", 5000);
    query(QStringLiteral("INSERT INTO sale_items (sale_id, product_id, quantity, price, total, "
                         "created_at, updated_at) VALUES (?, 1, 2, 1000, 2000, ?, ?)"),
          {old, QStringLiteral("2019-12-31T12:00:00"), QStringLiteral("2019-12-31T12:00:00")});
    query(QStringLiteral("INSERT INTO sale_items (sale_id, product_id, quantity, price, total, "
                         "created_at, updated_at, purchase_price) VALUES (?, 1, 3, 1000, 3000, ?, "
                         "?, NULL)"),
          {old, QStringLiteral("2019-12-31T12:00:00"), QStringLiteral("2019-12-31T12:00:00")});
    const qint64 costed = sale(QStringLiteral("SL-NEW"), "2020-01-01T12:00:00.000", 1000);
    line(costed, 1, 1, 1000, 600);

    const ProfitReportData data = load();
    EXPECT_EQ(data.read.lines.size(), 3);
    EXPECT_DOUBLE_EQ(data.summary.totalCost, 600);
    EXPECT_DOUBLE_EQ(data.figuresOf(data.saleAt(1)).profit, 5000);
    EXPECT_DOUBLE_EQ(data.summary.grossProfit, 5400);
}

TEST_F(ProfitReportTest, DiscountsAndOtherCostsChangeNoFigure) {
    const qint64 p = product(QStringLiteral("Tea"));
    const qint64 plain = sale(QStringLiteral("SL-1"), "2024-03-10T10:00:00.000", 1000);
    line(plain, p, 1, 1000, 400);
    const ProfitSummary before = load().summary;
    query(QStringLiteral("UPDATE sales SET discount = 300, other_cost = 50, paid_amount = 10"));
    const ProfitSummary after = load().summary;
    EXPECT_DOUBLE_EQ(after.totalSales, before.totalSales);
    EXPECT_DOUBLE_EQ(after.grossProfit, 600);
    EXPECT_DOUBLE_EQ(after.profitMargin, 60);
}

}  // namespace

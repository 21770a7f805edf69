// On a generated shop, the reports' summary figures, counted by the data store, are the totals
// of every record the figures cover, read record by record and added up here.
#include "dataset/dataset.h"

#include "repositories/customer_repository.h"
#include "repositories/expense_repository.h"
#include "repositories/sale_repository.h"
#include "services/reports/debt_report.h"
#include "services/reports/profit_report.h"
#include "services/reports/report_days.h"
#include "services/reports/sale_report.h"
#include "support/await.h"
#include "support/test_folders.h"

#include <QDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Generates a store at 0.4 of the quick size and caches every sale and its lines once, for both
// tests to total against.
class ReportTotalsTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        folders = new TestFolders;
        QDir().mkpath(folders->documents());
        Dataset::generate(folders->databasePath(), DatasetSize::quick().scaled(0.4), 5);
        // Sales are kept in getAllSales order, and each sale's lines are keyed by its id.
        sales = new QList<Sale>(await(SaleRepository().getAllSales(-1)));
        lines = new QHash<qint64, QList<SaleItem>>;
        for (const Sale& sale : *sales)
            lines->insert(*sale.id, await(SaleRepository().getSaleItems(*sale.id)));
    }
    // Deleted in reverse order of creation, then nulled.
    static void TearDownTestSuite() {
        delete lines;
        delete sales;
        delete folders;
        lines = nullptr;
        sales = nullptr;
        folders = nullptr;
    }

    // The totals of the sales that chosen keeps, from the records.
    static ReportSaleTotals totalsOfRecords(const std::function<bool(const Sale&)>& chosen) {
        // For each chosen sale, counts the sale, adds its totalAmount, then counts each line and
        // adds its profit and cost. For example, price 1500, purchase price 1000 and quantity 2
        // add 1000 profit and 2000 cost.
        ReportSaleTotals totals;
        for (const Sale& sale : *sales) {
            if (!chosen(sale))
                continue;
            ++totals.sales;
            totals.totalAmount += sale.totalAmount;
            // value() gives an empty list for an id with no entry, so such a sale adds no lines.
            for (const SaleItem& line : lines->value(*sale.id)) {
                const auto quantity = static_cast<double>(line.quantity);
                ++totals.lines;
                totals.profit += (line.price - line.purchasePrice) * quantity;
                totals.cost += line.purchasePrice * quantity;
            }
        }
        return totals;
    }
    static bool holdsProduct(const Sale& sale, qint64 productId) {
        for (const SaleItem& line : lines->value(*sale.id)) {
            if (line.productId == productId)
                return true;
        }
        return false;
    }
    // A month around the middle of the shop's history.
    static DayRange middleMonth() {
        // The date of the middle sale in getAllSales order; the month runs 15 days either side of
        // it.
        const QDate middle = (*sales)[sales->size() / 2].saleDate.date();
        return {middle.addDays(-15), middle.addDays(15)};
    }

    static TestFolders* folders;
    static QList<Sale>* sales;
    static QHash<qint64, QList<SaleItem>>* lines;
};

TestFolders* ReportTotalsTest::folders = nullptr;
QList<Sale>* ReportTotalsTest::sales = nullptr;
QHash<qint64, QList<SaleItem>>* ReportTotalsTest::lines = nullptr;

TEST_F(ReportTotalsTest, TheSaleAndProfitTotalsAreThoseOfEverySaleAndLineTheyCover) {
    // The sale a third of the way down the list. first() needs that sale to have at least one
    // line.
    const Sale& some = (*sales)[sales->size() / 3];
    const qint64 productId = lines->value(*some.id).first().productId;
    const DayRange month = middleMonth();
    SaleReportFilters customer;
    customer.pickCustomer(some.customerId);
    SaleReportFilters product;
    product.pickProduct(productId);
    SaleReportFilters ofMonth;
    ofMonth.days = month;
    SaleReportFilters fromMonth;
    fromMonth.days.from = month.from;  // most of the history: the lines counted in one pass
    SaleReportFilters code;
    // Sales whose code contains "sl-" followed by six characters of this sale's code, starting at
    // index 3. The lowercase prefix checks the search ignores case.
    code.searchQuery = QStringLiteral("sl-") + some.saleCode.mid(3, 6);

    // Pairs a filter with the predicate that picks the same sales from the cached records.
    struct Case {
        const char* what;
        SaleReportFilters filters;
        std::function<bool(const Sale&)> chosen;
    };
    const Case cases[] = {
        {"every sale", {}, [](const Sale&) { return true; }},
        {"a month", ofMonth,
         [&](const Sale& sale) { return ReportDays::holdsSale(month, sale.saleDate); }},
        {"from a month on", fromMonth,
         [&](const Sale& sale) { return ReportDays::holdsSale(fromMonth.days, sale.saleDate); }},
        {"one customer", customer,
         [&](const Sale& sale) { return sale.customerId == some.customerId; }},
        {"one product", product, [&](const Sale& sale) { return holdsProduct(sale, productId); }},
        {"a code, case aside", code,
         [&](const Sale& sale) {
             return sale.saleCode.contains(code.searchQuery, Qt::CaseInsensitive);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ReportSaleTotals expected = totalsOfRecords(c.chosen);
        // Every case must select some sales, so the counts are not trivially equal.
        EXPECT_GT(expected.sales, 0);
        // Loads with the default page, while the counts and totals cover every selected sale.
        const SaleReportRows rows = await(SaleReport::loadRows(c.filters));
        EXPECT_EQ(rows.saleCount, expected.sales);
        EXPECT_EQ(rows.lineCount, expected.lines);
        EXPECT_EQ(rows.totalSales, expected.totalAmount);  // whole kyat: exact in any order
        EXPECT_EQ(rows.totalProfit, expected.profit);
        // The first page holds the newest of those sales.
        ASSERT_GT(rows.shown(), 0);
        // more is true only when the selected sales exceed one page, and the shown rows are capped
        // at a page.
        EXPECT_EQ(rows.more, expected.sales > SaleReport::kPageSize);
        EXPECT_EQ(rows.shown(), std::min<qint64>(expected.sales, SaleReport::kPageSize));
    }

    const QList<Expense> expenses = await(ExpenseRepository().getAll(-1));
    // The profit report over three ranges: every day, the middle month, and from the month's start
    // with no end.
    for (const DayRange& days : {DayRange{}, month, DayRange{month.from, std::nullopt}}) {
        SCOPED_TRACE(days.from ? days.from->toString(Qt::ISODate).toStdString() : "every day");
        const ReportSaleTotals sold = totalsOfRecords(
            [&](const Sale& sale) { return ReportDays::holdsSale(days, sale.saleDate); });
        double spent = 0;
        qint64 count = 0;
        for (const Expense& expense : expenses) {
            // Expenses are judged by the record day rule, sales by the sale day rule.
            if (ReportDays::holdsRecord(days, expense.createdAt)) {
                spent += expense.price;
                ++count;
            }
        }
        EXPECT_GT(count, 0);
        const ProfitReportData data = await(ProfitReport::load(days));
        EXPECT_EQ(data.summary.totalSales, sold.totalAmount);
        EXPECT_EQ(data.summary.totalCost, sold.cost);
        EXPECT_EQ(data.summary.totalExpenses, spent);
        EXPECT_EQ(data.totals.expenses.count, count);
        // For example, sales of 10000, a cost of 6000 and expenses of 1500 give a net profit of
        // 2500.
        EXPECT_EQ(data.summary.netProfit, sold.totalAmount - sold.cost - spent);
    }
}

TEST_F(ReportTotalsTest, TheDebtTotalsAreThoseOfEveryLedgerLineTheyCover) {
    // This local list hides the fixture's static sale-line hash within this test.
    QList<CustomerDebt> lines;
    for (const Customer& customer : await(CustomerRepository().getAll(-1)))
        lines.append(await(CustomerRepository().getCustomerDebts(*customer.id, -1)));
    ASSERT_FALSE(lines.isEmpty());
    const DayRange month = middleMonth();
    DebtReport all;
    DebtReport payments;
    payments.type = DebtReport::TypeFilter::Payment;
    DebtReport saleDebts;
    saleDebts.type = DebtReport::TypeFilter::Sale;
    saleDebts.days.from = month.from;
    DebtReport ofMonth;
    ofMonth.days = month;
    DebtReport ofCustomer;
    // The customer of the ledger line halfway down the list.
    ofCustomer.customerId = lines[lines.size() / 2].customerId;
    for (const DebtReport* report : {&all, &payments, &saleDebts, &ofMonth, &ofCustomer}) {
        qint64 count = 0;
        DebtSummary expected;
        for (const CustomerDebt& line : lines) {
            // A payment is judged by its type alone. A non-payment line counts as a sale debt only
            // when its sale id is above 0, and every other line counts as an opening debt.
            const bool payment = line.type == QStringLiteral("payment");
            const bool sale = !payment && line.saleId.value_or(0) > 0;
            // A line is kept when it matches the customer (if one is set), lies in the days and
            // fits the type chip.
            const bool kept =
                (!report->customerId || line.customerId == *report->customerId) &&
                ReportDays::holdsRecord(report->days, line.createdAt) &&
                (report->type == DebtReport::TypeFilter::All ||
                 (report->type == DebtReport::TypeFilter::Payment && payment) ||
                 (report->type == DebtReport::TypeFilter::Sale && sale) ||
                 (report->type == DebtReport::TypeFilter::Opening && !payment && !sale));
            if (!kept)
                continue;
            ++count;
            (payment ? expected.paid : sale ? expected.saleDebt : expected.opening) += line.amount;
        }
        EXPECT_GT(count, 0);
        // Reads one page, while the line count and figures must still cover every kept line.
        const DebtReportRows rows = await(report->loadDebts(DebtReport::kPageSize));
        EXPECT_EQ(rows.lineCount, count);
        EXPECT_EQ(rows.summary.opening, expected.opening);
        EXPECT_EQ(rows.summary.saleDebt, expected.saleDebt);
        EXPECT_EQ(rows.summary.paid, expected.paid);
        // The page holds the kept lines up to the page size.
        EXPECT_EQ(rows.debts.size(), std::min<qint64>(count, DebtReport::kPageSize));
    }
}

}  // namespace

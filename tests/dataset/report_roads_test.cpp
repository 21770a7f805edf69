// On a shop with volume, the reports' reads (one statement each) give exactly the rows, in the
// order, that reading record by record gives: every sale's lines one sale after the other, a
// product read per line, a ledger read per customer.
#include "dataset/dataset.h"

#include "repositories/customer_repository.h"
#include "repositories/expense_repository.h"
#include "repositories/product_repository.h"
#include "repositories/sale_repository.h"
#include "repositories/stock_adjustment_repository.h"
#include "services/reports/debt_report.h"
#include "services/reports/expense_report.h"
#include "services/reports/report_days.h"
#include "services/reports/sale_report.h"
#include "services/reports/stock_movement_report.h"
#include "support/await.h"
#include "support/test_folders.h"

#include <QDir>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class ReportRoadsTest : public ::testing::Test {
  protected:
    // Runs once before the suite's first test, so every test reads one shared generated store. The
    // documents folder is made before the dataset is written to the database path. The quick size
    // used here is the count the sale and expense tests check against.
    static void SetUpTestSuite() {
        folders = new TestFolders;
        QDir().mkpath(folders->documents());
        Dataset::generate(folders->databasePath(), DatasetSize::quick(), 3);
    }
    // Runs once after the suite's last test; the pointer is nulled so nothing can reach the
    // deleted folders.
    static void TearDownTestSuite() {
        delete folders;
        folders = nullptr;
    }

    // Every sale's lines, one read per sale in the sales' order.
    static QList<SaleItem> linesOneByOne(const QList<Sale>& sales) {
        QList<SaleItem> lines;
        for (const Sale& sale : sales)
            lines.append(await(SaleRepository().getSaleItems(*sale.id)));
        return lines;
    }

    // What the reports keep of records read one by one: the sales, and their lines sale after
    // sale, each sale's lines placed after those of the sales before it.
    static ReportSales asReportSales(const QList<Sale>& sales) {
        // Rebuilds in memory what the sale report keeps, with one item read per sale. Each sale's
        // firstLine is the number of lines kept before it. For example, a first sale with 3 lines
        // gets firstLine 0 and lineCount 3, and the next sale gets firstLine 3.
        ReportSales kept;
        for (const Sale& sale : sales) {
            // The lines are read before the sale entry is built, because lineCount needs their
            // number.
            const QList<SaleItem> lines = await(SaleRepository().getSaleItems(*sale.id));
            kept.sales.append(ReportSale{.id = *sale.id,
                                         .customerId = sale.customerId,
                                         .saleCode = sale.saleCode,
                                         .saleDate = sale.saleDate,
                                         .totalAmount = sale.totalAmount,
                                         .balance = sale.balance,
                                         .firstLine = kept.lines.size(),
                                         .lineCount = static_cast<int>(lines.size()),
                                         .retail = sale.isRetail()});
            // Appended only after the sale entry, so that entry's firstLine indexes the first of
            // these lines.
            for (const SaleItem& line : lines) {
                kept.lines.append(ReportSaleLine{.productId = line.productId,
                                                 .quantity = line.quantity,
                                                 .price = line.price,
                                                 .purchasePrice = line.purchasePrice,
                                                 .total = line.total});
            }
        }
        return kept;
    }

    // Owned by the suite: made in SetUpTestSuite, deleted in TearDownTestSuite.
    static TestFolders* folders;
};

TestFolders* ReportRoadsTest::folders = nullptr;

TEST_F(ReportRoadsTest, TheSaleReportsSalesAndLinesAreThoseOfOneReadPerSale) {
    const QList<Sale> all = await(SaleRepository().getAllSales(-1));
    // Stops here if the store does not hold exactly the generated number of sales, since every
    // comparison below rests on the full set.
    ASSERT_EQ(all.size(), DatasetSize::quick().sales);
    // Empty filters select every sale, so this single read must equal the per-sale reads of all
    // sales.
    const ReportSales read = await(SaleReport::loadRows({}, -1)).read;
    const ReportSales oneByOne = asReportSales(all);
    // Sales and lines are compared separately. Because each sale carries its firstLine and
    // lineCount, equal sales and equal lines also mean the same lines sit under the same sale.
    EXPECT_EQ(read.sales, oneByOne.sales);
    EXPECT_EQ(read.lines, oneByOne.lines);
    // Requires at least one sale with retail false, so the retail flag is compared in both states.
    EXPECT_TRUE(std::any_of(read.sales.cbegin(), read.sales.cend(),
                            [](const ReportSale& sale) { return !sale.retail; }));

    // The product mode: the product of a line half-way through.
    const ReportSaleLine& some = read.lines[read.lines.size() / 2];
    // Product mode keeps only the sales holding the chosen product.
    SaleReportFilters product;
    product.pickProduct(some.productId);
    const SaleReportRows rows = await(SaleReport::loadRows(product, -1));
    const ReportSales& ofProduct = rows.read;
    // Expected sales come from the repository's own product lookup: the ids of the sales holding
    // the product, then those sales.
    const QList<Sale> selected = await(SaleRepository().getSalesByIds(
        await(SaleRepository().getSaleIdsByProduct(some.productId))));
    const ReportSales selectedOneByOne = asReportSales(selected);
    EXPECT_EQ(ofProduct.sales, selectedOneByOne.sales);
    EXPECT_EQ(ofProduct.lines, selectedOneByOne.lines);
    // Profit is summed line by line in the report's line order, so the floating-point total can be
    // compared with exact equality. For example, price 1200, purchase price 1000 and quantity 3
    // add 600.
    double profit = 0;
    for (const ReportSaleLine& line : selectedOneByOne.lines)
        profit += (line.price - line.purchasePrice) * static_cast<double>(line.quantity);
    EXPECT_EQ(rows.saleCount, selected.size());
    EXPECT_EQ(rows.totalProfit, profit);  // the same lines added in the same order

    // A month: the store's day bounds.
    SaleReportFilters month;
    // A 31-day range, from 15 days before to 15 days after the date of the middle sale in the
    // all-sales list.
    month.days = {all[all.size() / 2].saleDate.date().addDays(-15),
                  all[all.size() / 2].saleDate.date().addDays(15)};
    const ReportSales ofMonth = await(SaleReport::loadRows(month, -1)).read;
    // Expected sales are read by date range with the same two bounds.
    const ReportSales monthOneByOne = asReportSales(
        await(SaleRepository().getSalesByDateRange(*month.days.from, *month.days.to, -1)));
    // A non-empty month keeps the comparison below from passing on two empty lists.
    EXPECT_FALSE(ofMonth.sales.isEmpty());
    EXPECT_EQ(ofMonth.sales, monthOneByOne.sales);
    EXPECT_EQ(ofMonth.lines, monthOneByOne.lines);
}

TEST_F(ReportRoadsTest, TheDebtReportsLinesAreThoseOfOneReadPerCustomer) {
    // Ledger lines read one customer at a time, appended in the order getAll returns the
    // customers.
    QList<CustomerDebt> oneByOne;
    for (const Customer& customer : await(CustomerRepository().getAll(-1)))
        oneByOne.append(await(CustomerRepository().getCustomerDebts(*customer.id, -1)));
    ASSERT_FALSE(oneByOne.isEmpty());
    // The all-customers read must give the same lines in exactly the per-customer order.
    EXPECT_EQ(await(CustomerRepository().getDebtsOfAllCustomers()), oneByOne);
    // The in-memory selection with every type and no day bounds gives the expected rows and
    // figures.
    const DebtReportRows expected = DebtReport::select(oneByOne, DebtReport::TypeFilter::All, {});
    const DebtReportRows read = await(DebtReport().loadDebts());
    EXPECT_EQ(read.debts, expected.debts);
    // The default load must count every selected line.
    EXPECT_EQ(read.lineCount, expected.debts.size());
    EXPECT_EQ(read.summary.opening, expected.summary.opening);
    EXPECT_EQ(read.summary.saleDebt, expected.summary.saleDebt);
    EXPECT_EQ(read.summary.paid, expected.summary.paid);
}

// Movements as the report's steps build them: every sale, its lines, the product of each line
// read by id, then the whole adjustment history.
QList<StockMovement> movementsRecordByRecord() {
    // Sale movements come first, in sale order and then line order, each recorded as a decrease at
    // the sale's date. The adjustment history follows.
    QList<StockMovement> movements;
    for (const Sale& sale : await(SaleRepository().getAllSales(-1))) {
        for (const SaleItem& line : await(SaleRepository().getSaleItems(*sale.id))) {
            // One product read per line. A missing product gives the name "Unknown" and a current
            // quantity of 0.
            const std::optional<Product> product =
                await(ProductRepository().getById(line.productId));
            movements.append(
                StockMovement{.productName = product ? product->name : QStringLiteral("Unknown"),
                              .direction = StockDirection::Decrease,
                              .quantity = line.quantity,
                              .source = StockMovement::Source::Sale,
                              .note = StockMovement::kSaleNotePrefix + sale.saleCode,
                              .createdAt = sale.saleDate,
                              .currentQty = product ? product->productQty : 0});
        }
    }
    // Adjustments are built from raw rows rather than typed records.
    for (const Row& row : await(StockAdjustmentRepository().getHistory(-1))) {
        // Maps an SQL null to an empty optional, so a missing name or note stays absent instead of
        // becoming text.
        auto optionalText = [&row](const char16_t* key) -> std::optional<QString> {
            const SqlValue value = row.value(key);
            return isNull(value) ? std::nullopt : std::optional<QString>(sqlToText(value));
        };
        // Unlike a sale line, a null current_qty here stays absent rather than becoming 0.
        const SqlValue stock = row.value(u"current_qty");
        movements.append(StockMovement{
            .productName = optionalText(u"product_name"),
            .direction = directionOf(sqlToText(row.value(u"status"))),
            .quantity = sqlToInt(row.value(u"quantity")),
            .source = StockMovement::Source::Adjustment,
            .note = optionalText(u"note"),
            .createdAt = LocalDateTime::parse(sqlToText(row.value(u"created_at"))),
            .currentQty = isNull(stock) ? std::nullopt : std::optional<qint64>(sqlToInt(stock))});
    }
    return movements;
}

TEST_F(ReportRoadsTest, TheStockReportsMovementsAreThoseBuiltRecordByRecord) {
    // A product that was sold and adjusted is deleted, so "Unknown" rows are compared too.
    const SaleItem line = await(SaleRepository().getSaleItems(
                                    await(SaleRepository().getAllSales(1)).first().id.value()))
                              .first();
    await(ProductRepository().remove(line.productId));

    // Built once from the record-by-record movements and shared read-only as the reference for
    // every report below.
    const auto everything = std::make_shared<const StockMovementTable>(
        StockMovementTable::of(movementsRecordByRecord()));
    StockMovementReport week;  // the last 7 days up to now
    StockMovementReport years;
    // A range from 2020-01-01 up to today.
    years.pickRange(QDate(2020, 1, 1), QDate::currentDate());
    // A copy of the long range narrowed to sale movements matching "unknown". Finding any rows
    // needs the lowercase query to match the "Unknown" name.
    StockMovementReport soldOnly = years;
    soldOnly.source = StockMovementReport::SourceFilter::Sale;
    soldOnly.searchQuery = QStringLiteral("unknown");
    // For each report, the store's load and the in-memory selection from the full table must agree
    // on the rows and on both totals.
    for (const StockMovementReport* report : {&week, &years, &soldOnly}) {
        const StockReportRows fast = await(report->load());
        const StockReportRows slow = report->select(everything);
        // At least one row, so agreement is not between two empty results.
        EXPECT_GT(fast.size(), 0);
        EXPECT_EQ(fast.movements(), slow.movements());
        EXPECT_EQ(fast.totalIn, slow.totalIn);
        EXPECT_EQ(fast.totalOut, slow.totalOut);
    }

    // Read a page at a time, as a long range is: the first rows and a deep page in the same
    // order, and the totals of every movement kept.
    StockMovementReport decreases = years;
    // Keeps only decreases over the long range.
    decreases.status = StockMovementReport::StatusFilter::Out;
    StockMovementReport adjusted = years;
    adjusted.source = StockMovementReport::SourceFilter::Adjustment;
    // Adjustment movements whose text contains "a".
    adjusted.searchQuery = QStringLiteral("a");
    // A search of most products' sale lines, and of one product's few.
    StockMovementReport common = years;
    common.searchQuery = QStringLiteral("e");
    StockMovementReport named = years;
    // The name of the movement halfway down the full table, or "Unknown" when that movement has no
    // name.
    named.searchQuery = everything->productNameOf(everything->entry(everything->size() / 2))
                            .value_or(QStringLiteral("Unknown"));
    for (const StockMovementReport* report :
         {&years, &soldOnly, &decreases, &adjusted, &common, &named}) {
        // Each of these reports must read a page at a time; the week report is not in this list.
        ASSERT_TRUE(report->readsPages());
        const StockReportRows slow = report->select(everything);
        const QList<StockMovement> expected = slow.movements();
        EXPECT_GT(expected.size(), 0);
        // A shallow page and a deep page. Each must equal the head of the full list, and more is
        // true only when rows remain. For example, 500 expected rows read with 700 give all 500
        // and more false.
        for (const int rows : {20, 700}) {
            const auto [page, more] = await(report->loadPage(rows));
            EXPECT_EQ(page.movements(), expected.mid(0, rows));
            EXPECT_EQ(more, expected.size() > rows);
        }
        // The totals cover every selected movement, not only the rows of a page.
        EXPECT_EQ(await(report->loadTotals()), (StockMovementTotals{slow.totalIn, slow.totalOut}));
    }
}

TEST_F(ReportRoadsTest, TheExpenseReportsRowsAreThoseOfTheExpenseRecords) {
    const QList<Expense> records = await(ExpenseRepository().getAll(-1));
    // Stops unless the store holds exactly the generated number of expenses.
    ASSERT_EQ(records.size(), DatasetSize::quick().expenses);
    QList<ReportExpense> expected;
    for (const Expense& expense : records) {
        // An expense without an id is expected with id -1.
        expected.append({.id = expense.id.value_or(-1),
                         .name = expense.name,
                         .price = expense.price,
                         .description = expense.description,
                         .createdAt = expense.createdAt});
    }
    const auto read = await(ExpenseRepository().getReportExpenses());
    ASSERT_EQ(read->size(), expected.size());
    // Compared index by index, with the index traced so a failure names the row.
    for (qsizetype i = 0; i < read->size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(read->expense(i), expected[i]);
    }
    // The kinds repeat down the table: each is kept once.
    EXPECT_LT(read->texts().size(), records.size() / 4);

    // Every filter of the screen selects from it what it would select from the records.
    ExpenseReport all;
    ExpenseReport month;
    // Thirty days ending today: from 29 days back through today.
    month.days = {QDate::currentDate().addDays(-29), QDate::currentDate()};
    ExpenseReport shop;
    shop.searchQuery = QStringLiteral("SHOP");
    ExpenseReport burmese;
    burmese.searchQuery = QStringLiteral("စရိတ်");
    // A Burmese search limited to the past year, with no upper day bound.
    burmese.days.from = QDate::currentDate().addYears(-1);
    for (const ExpenseReport* report : {&all, &month, &shop, &burmese}) {
        QList<ReportExpense> kept;
        for (const ReportExpense& expense : expected) {
            // The expected selection uses the day rule plus a case-insensitive match in the name
            // or the description. An empty query matches every expense, so the filters without a
            // search keep everything in their days.
            if (ReportDays::holdsRecord(report->days, expense.createdAt) &&
                (expense.name.contains(report->searchQuery, Qt::CaseInsensitive) ||
                 expense.description.contains(report->searchQuery, Qt::CaseInsensitive)))
                kept.append(expense);
        }
        // Newest first. A stable sort keeps equal times in record order, so the report must break
        // ties the same way.
        std::stable_sort(kept.begin(), kept.end(),
                         [](const ReportExpense& a, const ReportExpense& b) {
                             return a.createdAt > b.createdAt;
                         });
        // Summed in the kept order, the same order as the shown rows.
        double total = 0;
        for (const ReportExpense& expense : kept)
            total += expense.price;
        const ExpenseReportRows rows = await(report->loadExpenses());
        EXPECT_GT(rows.size(), 0);
        QList<ReportExpense> shown;
        for (qsizetype i = 0; i < rows.size(); ++i)
            shown.append(rows.at(i));
        EXPECT_EQ(shown, kept);
        EXPECT_EQ(rows.summary.total, total);
        EXPECT_EQ(rows.summary.count, kept.size());
    }
}

}  // namespace

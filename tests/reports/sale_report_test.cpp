// The sale report: what each mode selects, the search on the code, the totals and the row
// figures, on a shop whose expected figures are worked out by hand below.
#include "report_fixture.h"

#include "services/reports/sale_report.h"

namespace {

using Mode = SaleReportFilters::Mode;

class SaleReportTest : public ReportTest {
  protected:
    void SetUp() override {
        alice = customer(QStringLiteral("Alice"), QStringLiteral("09 111"));
        bob = customer(QStringLiteral("Bob"));
        soap = product(QStringLiteral("Soap"));
        rice = product(QStringLiteral("Rice"));
        oil = product(QStringLiteral("Oil"));  // never sold
        const qint64 gone = product(QStringLiteral("Gone"));

        // The first sale of the day, at its first instant: 2 soaps at 5000 bought at 3500.
        march1 = sale(QStringLiteral("SL-1001"), "2024-03-01T00:00:00.000", 10000, alice);
        line(march1, soap, 2, 5000, 3500);  // profit 3000
        // The last instant of March: rice on two lines, one sold below its cost.
        march31 = sale(QStringLiteral("SL-1002"), "2024-03-31T23:59:59.999", 460, bob, 460);
        line(march31, rice, 3, 120, 100);  // profit 60
        line(march31, rice, 1, 100, 150);  // profit -50
        // April, a customer who is gone, no lines.
        april1 = sale(QStringLiteral("SL-2001"), "2024-04-01T00:00:00.000", 500, 77);
        // The last instant of February; its product was deleted since.
        feb29 = sale(QStringLiteral("SL-2002"), "2024-02-29T23:59:59.999", 2000, alice);
        line(feb29, gone, 1, 2000, 1500);  // profit 500
        removeRow("products", gone);
        goneProduct = gone;
    }

    // The store's totals of the filters, and every row of them.
    static SaleReportRows load(const SaleReportFilters& filters) {
        return await(SaleReport::loadRows(filters, -1));
    }
    // The same rows as the screen reads them: the first page, then page after page until a
    // page says it was the last.
    static SaleReportRows paged(const SaleReportFilters& filters, int pageSize) {
        SaleReportRows rows = await(SaleReport::loadRows(filters, pageSize));
        for (int pages = 0; rows.more && pages < 100; ++pages)
            rows.append(await(SaleReport::loadMore(filters, rows, pageSize)), pageSize);
        EXPECT_FALSE(rows.more);
        return rows;
    }

    static QList<qint64> saleIds(const SaleReportRows& rows) {
        QList<qint64> ids;
        for (qsizetype i = 0; i < rows.shown(); ++i)
            ids.append(rows.saleAt(i).id);
        return ids;
    }

    // The lines of the rows, sale after sale.
    static QList<ReportSaleLine> linesOf(const SaleReportRows& rows) {
        QList<ReportSaleLine> lines;
        for (qsizetype i = 0; i < rows.shown(); ++i) {
            for (const ReportSaleLine& line : rows.read.linesOf(rows.saleAt(i)))
                lines.append(line);
        }
        return lines;
    }

    qint64 alice = 0, bob = 0, soap = 0, rice = 0, oil = 0, goneProduct = 0;
    qint64 march1 = 0, march31 = 0, april1 = 0, feb29 = 0;
};

TEST_F(SaleReportTest, EveryModeSelectsItsSalesNewestFirstWithTheirTotals) {
    SaleReportFilters march;
    march.days = {QDate(2024, 3, 1), QDate(2024, 3, 31)};
    SaleReportFilters toMarch31;
    toMarch31.days.to = QDate(2024, 3, 31);
    SaleReportFilters fromApril;
    fromApril.days.from = QDate(2024, 4, 1);
    SaleReportFilters aliceInMarch = march;  // a picked customer ignores the days
    aliceInMarch.pickCustomer(alice);
    SaleReportFilters rice;
    rice.pickProduct(this->rice);
    SaleReportFilters oil;
    oil.pickProduct(this->oil);
    SaleReportFilters customerModeWithoutPick = march;
    customerModeWithoutPick.chooseMode(Mode::Customer);
    SaleReportFilters code;
    code.searchQuery = QStringLiteral("-100");
    SaleReportFilters lowerCase;
    lowerCase.searchQuery = QStringLiteral("sl");
    SaleReportFilters codeOfAlice = aliceInMarch;
    codeOfAlice.searchQuery = QStringLiteral("2002");

    struct Case {
        const char* what;
        SaleReportFilters filters;
        QList<qint64> sales;
        double totalSales;
        double totalProfit;
        qsizetype lines;
    };
    const Case cases[] = {
        // 10000 + 460 + 500 + 2000; 3000 + 60 - 50 + 500
        {"no filter", {}, {feb29, april1, march31, march1}, 12960, 3510, 4},
        {"March whole", march, {march31, march1}, 10460, 3010, 3},
        {"up to 31 March", toMarch31, {feb29, march31, march1}, 12460, 3510, 4},
        {"from 1 April", fromApril, {april1}, 500, 0, 0},
        {"Alice, days ignored", aliceInMarch, {feb29, march1}, 12000, 3500, 2},
        // two lines of rice in one sale: the sale once, both lines counted
        {"rice", rice, {march31}, 460, 10, 2},
        {"a product never sold", oil, {}, 0, 0, 0},
        {"customer mode without a pick: by the days",
         customerModeWithoutPick,
         {march31, march1},
         10460,
         3010,
         3},
        {"code search", code, {march31, march1}, 10460, 3010, 3},
        {"lower-case sl matches SL-", lowerCase, {feb29, april1, march31, march1}, 12960, 3510, 4},
        {"search within a customer", codeOfAlice, {feb29}, 2000, 500, 1},
    };
    // Both roads: every row at once, and the screen's pages of one sale each (the totals
    // counted by the store in both).
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const SaleReportRows read = load(c.filters);
        const SaleReportRows held = paged(c.filters, 1);
        for (const SaleReportRows* rows : {&read, &held}) {
            SCOPED_TRACE(rows == &read ? "read" : "held");
            EXPECT_EQ(saleIds(*rows), c.sales);
            EXPECT_DOUBLE_EQ(rows->totalSales, c.totalSales);
            EXPECT_DOUBLE_EQ(rows->totalProfit, c.totalProfit);
            EXPECT_EQ(rows->saleCount, c.sales.size());
            EXPECT_EQ(rows->lineCount, c.lines);
            EXPECT_EQ(linesOf(*rows).size(), c.lines);
        }
        EXPECT_EQ(linesOf(held), linesOf(read));
        for (qsizetype i = 0; i < read.shown(); ++i) {
            // The same sale, wherever its lines stand in each read.
            ReportSale heldSale = held.saleAt(i);
            heldSale.firstLine = read.saleAt(i).firstLine;
            EXPECT_EQ(heldSale, read.saleAt(i));
            EXPECT_DOUBLE_EQ(held.profitOf(held.saleAt(i)), read.profitOf(read.saleAt(i)));
        }
    }
}

TEST_F(SaleReportTest, RowFiguresLinesAndNamesAreTheSalesOwn) {
    const SaleReportRows rows = load({});
    // Lines sale by sale in the order of the sales, each sale's in id order.
    QList<qint64> lineSales;
    for (qsizetype i = 0; i < rows.shown(); ++i) {
        for (qsizetype k = 0; k < rows.saleAt(i).lineCount; ++k)
            lineSales.append(rows.saleAt(i).id);
    }
    EXPECT_EQ(lineSales, (QList<qint64>{feb29, march31, march31, march1}));

    const ReportSale& rice = rows.saleAt(2);
    ASSERT_EQ(rice.id, march31);
    EXPECT_EQ(rice.lineCount, 2);
    EXPECT_DOUBLE_EQ(rows.profitOf(rice), 10);
    const QList<SaleItem> riceLines = rows.lineRecordsOf(rice);
    ASSERT_EQ(riceLines.size(), 2);
    EXPECT_EQ(riceLines[0].quantity, 3);
    EXPECT_EQ(riceLines[1].quantity, 1);
    EXPECT_EQ(riceLines[1].purchasePrice, 150);
    EXPECT_EQ(riceLines[1].saleId, march31);
    // What the detail shows of the sale: its code, day, customer and amounts.
    const Sale record = rows.recordOf(rice);
    EXPECT_EQ(record.saleCode, QStringLiteral("SL-1002"));
    EXPECT_EQ(record.saleDate, at("2024-03-31T23:59:59.999"));
    EXPECT_EQ(record.customerId, bob);
    EXPECT_DOUBLE_EQ(record.totalAmount, 460);
    EXPECT_DOUBLE_EQ(record.balance, 460);
    EXPECT_TRUE(record.isRetail());
    // A sale without lines: 0 lines, profit 0, nothing to list.
    EXPECT_EQ(rows.saleAt(1).lineCount, 0);
    EXPECT_DOUBLE_EQ(rows.profitOf(rows.saleAt(1)), 0);
    EXPECT_TRUE(rows.lineRecordsOf(rows.saleAt(1)).isEmpty());

    SaleReport report;
    report.setNames(await(SaleReport::loadNames()));
    EXPECT_EQ(report.customers().size(), 2);
    EXPECT_EQ(report.customers().first().name, QStringLiteral("Bob"));  // newest first
    EXPECT_EQ(report.products().first().name, QStringLiteral("Oil"));   // name order
    EXPECT_EQ(report.customerOf(alice).phone, QStringLiteral("09 111"));
    const Customer walkIn = report.customerOf(77);
    EXPECT_EQ(walkIn.id, 0);
    EXPECT_EQ(walkIn.name, QStringLiteral("Walk-in"));
    EXPECT_TRUE(walkIn.phone.isEmpty());
    EXPECT_EQ(report.productName(soap), QStringLiteral("Soap"));
    EXPECT_EQ(report.productName(goneProduct), QStringLiteral("ID:%1").arg(goneProduct));
}

TEST(SaleReportFilters, ChipsAndPicksMoveTheModeAndKeepOrClearThePicks) {
    SaleReportFilters filters;
    EXPECT_FALSE(filters.isActive());
    filters.pickCustomer(4);
    EXPECT_EQ(filters.mode, Mode::Customer);
    EXPECT_FALSE(filters.showsProductPicker());
    filters.chooseMode(Mode::Product);  // keeps the customer for later
    EXPECT_EQ(filters.customerId, 4);
    EXPECT_TRUE(filters.showsProductPicker());
    EXPECT_FALSE(filters.showsCustomerPicker());
    filters.chooseMode(Mode::Customer);
    EXPECT_EQ(filters.customerId, 4);
    filters.pickProduct(9);
    EXPECT_EQ(filters.mode, Mode::Product);
    filters.chooseMode(Mode::All);
    EXPECT_FALSE(filters.customerId);
    EXPECT_FALSE(filters.productId);
    EXPECT_FALSE(filters.isActive());

    for (auto set : std::initializer_list<std::function<void(SaleReportFilters&)>>{
             [](SaleReportFilters& f) { f.chooseMode(Mode::Customer); },
             [](SaleReportFilters& f) { f.days.pickTo(QDate(2024, 1, 1)); },
             [](SaleReportFilters& f) { f.searchQuery = QStringLiteral(" "); }}) {
        SaleReportFilters changed;
        set(changed);
        EXPECT_TRUE(changed.isActive());
        changed.reset();
        EXPECT_FALSE(changed.isActive());
    }
}

// The totals are counted by the data store over a range of sale ids when the chosen sales' ids
// run on without a gap, else over the chosen sales one by one: both give the figures of the
// chosen sales' own lines, never those of a line whose sale is gone.
TEST_F(SaleReportTest, TheTotalsAreTheChosenSalesOwnWhetherTheirIdsRunOnOrNot) {
    const auto expectTotals = [](const SaleReportFilters& filters, qint64 sales, double amount,
                                 qint64 lines, double profit) {
        const SaleReportRows rows = load(filters);
        EXPECT_EQ(rows.saleCount, sales);
        EXPECT_DOUBLE_EQ(rows.totalSales, amount);
        EXPECT_EQ(rows.lineCount, lines);
        EXPECT_DOUBLE_EQ(rows.totalProfit, profit);
        // The totals read apart from the rows, as the screen reads them.
        const ReportSaleTotals counted = await(SaleReport::loadTotals(filters));
        EXPECT_EQ(counted.sales, sales);
        EXPECT_EQ(counted.lines, lines);
        EXPECT_DOUBLE_EQ(counted.profit, profit);
        EXPECT_EQ(await(SaleReport::loadFirstPage(filters)).shown(), sales);
    };
    SaleReportFilters march;
    march.days = {QDate(2024, 3, 1), QDate(2024, 3, 31)};
    SaleReportFilters from;
    from.days.from = QDate(2024, 3, 1);
    // A customer, a product and a code: the chosen ids are listed as they are counted.
    SaleReportFilters ofAlice;
    ofAlice.pickCustomer(alice);
    SaleReportFilters ofSoap;
    ofSoap.pickProduct(soap);
    SaleReportFilters codeOne;
    codeOne.searchQuery = QStringLiteral("sl-1");
    SaleReportFilters codeTwo;
    codeTwo.searchQuery = QStringLiteral("sl-2");
    // Lines of sales that are no more: below the lowest id and above the highest.
    line(0, soap, 4, 100, 10);
    line(99, soap, 4, 100, 10);
    {
        SCOPED_TRACE("ids 1 to 4, every one a sale");
        expectTotals({}, 4, 12960, 4, 3510);
        expectTotals(march, 2, 10460, 3, 3010);
        expectTotals(from, 3, 10960, 3, 3010);
        expectTotals(ofAlice, 2, 12000, 2, 3500);  // ids 1 and 4
        expectTotals(ofSoap, 1, 10000, 1, 3000);
        expectTotals(codeOne, 2, 10460, 3, 3010);
        expectTotals(codeTwo, 2, 2500, 1, 500);
    }
    // The sale of 31 March gone, its two lines left behind: ids 1, 3 and 4.
    removeRow("sales", march31);
    {
        SCOPED_TRACE("a sale gone between others");
        expectTotals({}, 3, 12500, 2, 3500);
        expectTotals(march, 1, 10000, 1, 3000);
        expectTotals(from, 2, 10500, 1, 3000);
        expectTotals(ofAlice, 2, 12000, 2, 3500);
        expectTotals(codeOne, 1, 10000, 1, 3000);
    }
}

}  // namespace

// The data store's reads for the reports: each is one statement, and gives what the reads
// record by record would have collected.
#include "report_fixture.h"

#include "repositories/customer_repository.h"
#include "repositories/sale_repository.h"

namespace {

using ReportReadsTest = ReportTest;

// The reports' read of sales with their lines: lines stored out of the sales' order are placed
// sale by sale, each sale's in id order, a line of a sale that is gone is left out, and each
// choice of sales brings the lines of those sales only.
TEST_F(ReportReadsTest, ReportSalesBringTheirOwnLinesSaleBySale) {
    const qint64 march = sale(QStringLiteral("SL-1"), "2024-03-01T10:00:00.000", 10, 5);
    const qint64 april = sale(QStringLiteral("SL-2"), "2024-04-01T10:00:00.000", 20, 6, 0,
                              QStringLiteral("wholesale"));
    const qint64 may = sale(QStringLiteral("SL-3"), "2024-05-01T10:00:00.000", 30, 5);
    line(april, 7, 1, 1, 1);
    line(march, 8, 2, 1, 1);
    line(april, 8, 3, 1, 1);
    line(999, 7, 4, 1, 1);  // its sale is gone
    line(march, 9, 5, 1, 1);
    SaleRepository sales;
    const ReportSales every = await(sales.getReportSales());

    auto shape = [](const ReportSales& read) {
        QList<std::pair<qint64, QList<qint64>>> sales;  // sale id, the quantities of its lines
        for (const ReportSale& sale : read.sales) {
            QList<qint64> quantities;
            for (const ReportSaleLine& line : read.linesOf(sale))
                quantities.append(line.quantity);
            sales.append({sale.id, quantities});
        }
        return sales;
    };
    using Shape = QList<std::pair<qint64, QList<qint64>>>;
    EXPECT_EQ(shape(every), (Shape{{may, {}}, {april, {1, 3}}, {march, {2, 5}}}));
    EXPECT_EQ(every.lines.size(), 4);
    EXPECT_FALSE(every.sales[1].retail);
    EXPECT_TRUE(every.sales[2].retail);
    EXPECT_EQ(every.sales[2].saleCode, QStringLiteral("SL-1"));
    EXPECT_EQ(every.sales[2].customerId, 5);
    EXPECT_EQ(every.sales[2].saleDate, at("2024-03-01T10:00:00.000"));

    struct Case {
        const char* what;
        QFuture<ReportSales> read;
        Shape expected;
    };
    const Case cases[] = {
        {"April and May",
         sales.getReportSalesOfDays(QDate(2024, 4, 1), QDate(2024, 5, 1)),
         {{may, {}}, {april, {1, 3}}}},
        {"up to March",
         sales.getReportSalesOfDays(std::nullopt, QDate(2024, 3, 1)),
         {{march, {2, 5}}}},
        {"from May", sales.getReportSalesOfDays(QDate(2024, 5, 1), std::nullopt), {{may, {}}}},
        {"no day", sales.getReportSalesOfDays(std::nullopt, std::nullopt), shape(every)},
        {"customer 5", sales.getReportSalesOfCustomer(5), {{may, {}}, {march, {2, 5}}}},
        {"product 8, two lines in two sales",
         sales.getReportSalesWithProduct(8),
         {{april, {1, 3}}, {march, {2, 5}}}},
        {"product 7: the gone sale's line is no sale",
         sales.getReportSalesWithProduct(7),
         {{april, {1, 3}}}},
        {"a product never sold", sales.getReportSalesWithProduct(1), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(shape(await(c.read)), c.expected);
    }
}

TEST_F(ReportReadsTest, LedgerLinesOfEveryStoredCustomerComeCustomerByCustomer) {
    const qint64 older = customer(QStringLiteral("Older"));
    const qint64 newer = customer(QStringLiteral("Newer"));
    const qint64 l1 = debt(older, QStringLiteral("opening"), 1, "2024-01-01T00:00:00.000");
    const qint64 l2 = debt(newer, QStringLiteral("opening"), 2, "2024-01-02T00:00:00.000");
    const qint64 l3 = debt(older, QStringLiteral("payment"), 3, "2024-01-03T00:00:00.000");
    debt(42, QStringLiteral("opening"), 4, "2024-01-04T00:00:00.000");  // no such customer
    EXPECT_EQ(idsOf(await(CustomerRepository().getDebtsOfAllCustomers())),
              (QList<qint64>{l2, l3, l1}));
}

}  // namespace

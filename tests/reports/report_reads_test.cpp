// The data store's reads for the reports: each is one statement, and gives what the reads
// record by record would have collected.
#include "report_fixture.h"

#include "repositories/customer_repository.h"
#include "repositories/sale_repository.h"

namespace {

using ReportReadsTest = ReportTest;

TEST_F(ReportReadsTest, LinesOfSalesComeInTheListsOrderEachSalesInIdOrder) {
    const qint64 first = sale(QStringLiteral("SL-1"), "2024-03-01T10:00:00.000", 10);
    const qint64 second = sale(QStringLiteral("SL-2"), "2024-03-02T10:00:00.000", 10);
    const qint64 a = line(second, 1, 1, 1, 1);
    const qint64 b = line(first, 1, 1, 1, 1);
    const qint64 c = line(second, 1, 1, 1, 1);
    const qint64 d = line(first, 1, 1, 1, 1);
    SaleRepository sales;
    EXPECT_EQ(idsOf(await(sales.getSaleItemsOfSales({second, first}))),
              (QList<qint64>{a, c, b, d}));
    // An id twice gives its lines twice; a missing sale finds nothing; no id reads nothing.
    EXPECT_EQ(idsOf(await(sales.getSaleItemsOfSales({first, 99, second, first}))),
              (QList<qint64>{b, d, a, c, b, d}));
    EXPECT_TRUE(await(sales.getSaleItemsOfSales({})).isEmpty());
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

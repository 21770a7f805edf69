// The data store's reads for the reports: each is one statement, and gives what the reads
// record by record would have collected.
#include "report_fixture.h"

#include "models/record_fields.h"
#include "repositories/customer_repository.h"
#include "repositories/sale_repository.h"

#include <optional>

namespace {

using ReportReadsTest = ReportTest;

// The reports' read of sales with their lines: lines stored out of the sales' order are placed
// sale by sale, each sale's in id order, a line of a sale that is gone is left out, and each
// choice of sales brings the lines of those sales only.
TEST_F(ReportReadsTest, ReportSalesBringTheirOwnLinesSaleBySale) {
    // Sales at 10:00 on three firsts of the month, for customers 5, 6 and 5. April's is the only
    // wholesale one.
    const qint64 march = sale(QStringLiteral("SL-1"), "2024-03-01T10:00:00.000", 10, 5);
    const qint64 april = sale(QStringLiteral("SL-2"), "2024-04-01T10:00:00.000", 20, 6, 0,
                              QStringLiteral("wholesale"));
    const qint64 may = sale(QStringLiteral("SL-3"), "2024-05-01T10:00:00.000", 30, 5);
    // The lines are written out of the sales' order, each with a distinct quantity from 1 to 5, so
    // the quantities name the lines.
    line(april, 7, 1, 1, 1);
    line(march, 8, 2, 1, 1);
    line(april, 8, 3, 1, 1);
    line(999, 7, 4, 1, 1);  // its sale is gone
    line(march, 9, 5, 1, 1);
    SaleRepository sales;
    const ReportSales every = await(sales.getReportSales());

    // Reduces a read to each sale's id and its lines' quantities in the order linesOf gives them,
    // so both placement and order are compared.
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
    // Expects the newest sale first and each sale's lines in id order. May has no lines but is
    // still listed.
    EXPECT_EQ(shape(every), (Shape{{may, {}}, {april, {1, 3}}, {march, {2, 5}}}));
    // Five lines were written; the one of sale 999 is not read.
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
    // Every read is started here, while the array is built, and awaited only in the loop below.
    const Case cases[] = {
        {"April and May",
         sales.getReportSales(ReportSaleChoice::days(QDate(2024, 4, 1), QDate(2024, 5, 1))),
         {{may, {}}, {april, {1, 3}}}},
        {"up to March",
         sales.getReportSales(ReportSaleChoice::days(std::nullopt, QDate(2024, 3, 1))),
         {{march, {2, 5}}}},
        {"from May",
         sales.getReportSales(ReportSaleChoice::days(QDate(2024, 5, 1), std::nullopt)),
         {{may, {}}}},
        {"no day", sales.getReportSales(ReportSaleChoice::days(std::nullopt, std::nullopt)),
         shape(every)},
        {"customer 5",
         sales.getReportSales(ReportSaleChoice::customer(5)),
         {{may, {}}, {march, {2, 5}}}},
        {"product 8, two lines in two sales",
         sales.getReportSales(ReportSaleChoice::product(8)),
         {{april, {1, 3}}, {march, {2, 5}}}},
        {"product 7: the gone sale's line is no sale",
         sales.getReportSales(ReportSaleChoice::product(7)),
         {{april, {1, 3}}}},
        {"a product never sold", sales.getReportSales(ReportSaleChoice::product(1)), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(shape(await(c.read)), c.expected);
    }
}

// The reports read their sales and lines straight from SQLite's values: each sale and line as
// the sale and line records read it, whatever its columns hold, and the records' refusals.
TEST_F(ReportReadsTest, TheSaleReadGivesWhatTheRecordsGiveAndRefusesWhatTheyRefuse) {
    struct Case {
        const char* what;
        const char* sale;  // sale_code, sale_date, sale_type, total_amount, balance as SQL
        const char* line;  // quantity, price, purchase_price, total as SQL
        std::optional<const char*> refusal;
    };
    const Case cases[] = {
        {"as the program stores them",
         "'SL-1', '2024-03-10T08:00:00.000', 'retail', 1500.5, 0.5",
         "2, 750.25, 600, 1500.5",
         {}},
        {"wholesale, a Burmese code, whole numbers",
         "'ရောင်း-၁', '2024-03-10T08:00:00.000', 'wholesale', 1500, 0",
         "2, 750, 600, 1500",
         {}},
        {"a blob code, a zoned time, a type of neither word",
         "CAST('SL-9' AS BLOB), '2024-03-11T06:30:00Z', 'Retail', 10, 0",
         "1, 10, 5, 10",
         {}},
        {"a blank for the T, no seconds",
         "7, '2024-03-11 06:30', 'retail', 10, 0",
         "1, 10, 5, 10",
         {}},
        {"a text total", "'SL-1', '2024-03-10T08:00:00.000', 'retail', 'ten', 0", "1, 10, 5, 10",
         "total_amount: expected a number"},
        {"a day that is no day", "'SL-1', '2024-02-30T08:00:00.000', 'retail', 10, 0",
         "1, 10, 5, 10", "sale_date: not an ISO-8601 date-time"},
        {"a line's text quantity", "'SL-1', '2024-03-10T08:00:00.000', 'retail', 10, 0",
         "'two', 10, 5, 10", "quantity: expected an integer"},
        {"a line's real quantity", "'SL-1', '2024-03-10T08:00:00.000', 'retail', 10, 0",
         "1.5, 10, 5, 10", "quantity: expected an integer"},
        {"a line's text price", "'SL-1', '2024-03-10T08:00:00.000', 'retail', 10, 0",
         "1, 'ten', 5, 10", "price: expected a number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both tables are cleared so each case holds exactly two sales with one line each.
        query(QStringLiteral("DELETE FROM sales"));
        query(QStringLiteral("DELETE FROM sale_items"));
        // A well-formed sale and line, so a refusal must come from the case's own row.
        const qint64 before = sale(QStringLiteral("SL-0"), "2024-03-01T07:00:00.000", 3);
        line(before, 4, 1, 3, 2);
        // The case's columns are spliced into the SQL unbound, so they keep the SQLite types the
        // case names. The customer is 5 and the two times are fixed.
        query(QStringLiteral("INSERT INTO sales (customer_id, sale_code, sale_date, sale_type, "
                             "total_amount, balance, created_at, updated_at) VALUES (5, %1, "
                             "'2024-03-01T07:00:00.000', '2024-03-01T07:00:00.000')")
                  .arg(QString::fromUtf8(c.sale)));
        // MAX(id) is the sale just inserted, since the only other sale was inserted before it.
        const qint64 odd = sqlToInt(query(QStringLiteral("SELECT MAX(id) FROM sales"))[0].at(0));
        // The first arg fills %1 with the sale's id, and the second then fills %2, the lowest
        // placeholder left, with the case's line values.
        query(QStringLiteral("INSERT INTO sale_items (sale_id, product_id, quantity, price, "
                             "purchase_price, total, created_at, updated_at) VALUES (%1, 8, %2, "
                             "'2024-03-01T07:00:00.000', '2024-03-01T07:00:00.000')")
                  .arg(odd)
                  .arg(QString::fromUtf8(c.line)));
        if (c.refusal) {
            expectRefusal(SaleRepository().getReportSales(), *c.refusal);
            continue;
        }
        const ReportSales read = await(SaleRepository().getReportSales());
        ASSERT_EQ(read.sales.size(), 2);
        // Each sale in the report read is checked against the record read of the same id, field by
        // field.
        for (const ReportSale& got : read.sales) {
            const std::optional<Sale> record = await(SaleRepository().getSaleById(got.id));
            ASSERT_TRUE(record.has_value());
            EXPECT_EQ(got.customerId, record->customerId);
            EXPECT_EQ(got.saleCode, record->saleCode);
            EXPECT_EQ(got.saleDate, record->saleDate);
            // retail must agree with isRetail for any stored type, including "Retail" with a
            // capital.
            EXPECT_EQ(got.retail, record->isRetail());
            EXPECT_EQ(got.totalAmount, record->totalAmount);
            EXPECT_EQ(got.balance, record->balance);
            const QList<SaleItem> items = await(SaleRepository().getSaleItems(got.id));
            ASSERT_EQ(items.size(), 1);
            // linesOf gives a span into read.lines, valid only as long as read lives.
            const std::span<const ReportSaleLine> lines = read.linesOf(got);
            ASSERT_EQ(lines.size(), 1u);
            // The report line must equal the one item the record read gives, as a whole.
            EXPECT_EQ(lines[0], (ReportSaleLine{.productId = items[0].productId,
                                                .quantity = items[0].quantity,
                                                .price = items[0].price,
                                                .purchasePrice = items[0].purchasePrice,
                                                .total = items[0].total}));
        }
    }
}

TEST_F(ReportReadsTest, LedgerLinesOfEveryStoredCustomerComeCustomerByCustomer) {
    const qint64 older = customer(QStringLiteral("Older"));
    const qint64 newer = customer(QStringLiteral("Newer"));
    // Debts alternate between the two customers, and a fourth points to customer 42, who was never
    // stored.
    const qint64 l1 = debt(older, QStringLiteral("opening"), 1, "2024-01-01T00:00:00.000");
    const qint64 l2 = debt(newer, QStringLiteral("opening"), 2, "2024-01-02T00:00:00.000");
    const qint64 l3 = debt(older, QStringLiteral("payment"), 3, "2024-01-03T00:00:00.000");
    debt(42, QStringLiteral("opening"), 4, "2024-01-04T00:00:00.000");  // no such customer
    // Expected: Newer's line first, then Older's two lines newest first, and customer 42's line
    // left out.
    EXPECT_EQ(idsOf(await(CustomerRepository().getDebtsOfAllCustomers())),
              (QList<qint64>{l2, l3, l1}));
}

// The report's read of every ledger line gives each line as the ledger records read it (one
// customer's lines), whatever its columns hold, and refuses what they refuse.
TEST_F(ReportReadsTest, TheLedgerReadGivesWhatTheRecordsGiveAndRefusesWhatTheyRefuse) {
    struct Case {
        const char* what;
        const char* values;  // type, amount, note, sale_id, created_at as SQL
        std::optional<const char*> refusal;
    };
    const Case cases[] = {
        {"a payment with a Burmese note",
         "'payment', 1500.5, 'ငွေချေ', NULL, "
         "'2024-03-10T08:00:00.000'",
         {}},
        {"a sale's debt, a whole amount, an empty note",
         "'opening', 400, '', 7, "
         "'2024-03-10T23:59:59.999'",
         {}},
        {"a sale id of 0 and below", "'opening', 1, NULL, -1, '2024-03-11T00:00:00.000001'", {}},
        {"a number as note (kept as text), a zoned time",
         "'opening', 1, 5, 0, "
         "'2024-03-11T06:30:00Z'",
         {}},
        {"a blank for the T", "'payment', 1, NULL, NULL, '2024-03-11 06:30'", {}},
        {"a text amount", "'payment', 'two', NULL, NULL, '2024-03-11T06:30:00.000'",
         "amount: expected a number"},
        {"a text sale id", "'opening', 2, NULL, 'x', '2024-03-11T06:30:00.000'",
         "sale_id: expected an integer"},
        {"a day that is no day", "'opening', 2, NULL, NULL, '2024-02-30T06:30:00.000'",
         "created_at: not an ISO-8601 date-time"},
    };
    // The customer is written once, outside the loop, so every case's rows share the one id.
    const qint64 shopper = customer(QStringLiteral("Shopper"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        query(QStringLiteral("DELETE FROM customer_debts"));
        // A good line comes first, so the read holds two lines and any refusal comes from the
        // case's line.
        debt(shopper, QStringLiteral("opening"), 100, "2024-03-01T07:00:00.000");
        query(QStringLiteral("INSERT INTO customer_debts (customer_id, type, amount, note, "
                             "sale_id, created_at, updated_at) VALUES (%1, %2, "
                             "'2024-03-01T07:00:00.000')")
                  .arg(shopper)
                  .arg(QString::fromUtf8(c.values)));
        if (c.refusal) {
            // The one customer's record read must refuse the same row, before the message of the
            // all-customers read is checked.
            EXPECT_THROW(await(CustomerRepository().getCustomerDebts(shopper, -1)),
                         RecordFormatError);
            expectRefusal(CustomerRepository().getDebtsOfAllCustomers(), *c.refusal);
            continue;
        }
        const QList<CustomerDebt> every = await(CustomerRepository().getDebtsOfAllCustomers());
        // Both reads must give the same lines in the same order for the only customer.
        EXPECT_EQ(every, await(CustomerRepository().getCustomerDebts(shopper, -1)));
        ASSERT_EQ(every.size(), 2);
        // Compares data pointers, not text, so this fails if the read builds its own copy of the
        // type rather than sharing the string held in types().
        EXPECT_EQ(every[1].type.constData(), CustomerDebt::types()[0].constData());  // shared
    }
}

}  // namespace

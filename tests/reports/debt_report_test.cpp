// The debt report: the kinds of ledger line, the type chips, the day rule and the four figures,
// worked out by hand; and what the ledger shows once a part-paid sale is deleted.
#include "report_fixture.h"

#include "repositories/customer_repository.h"
#include "repositories/sale_repository.h"
#include "services/reports/debt_report.h"

namespace {

using TypeFilter = DebtReport::TypeFilter;
using Kind = DebtReport::Kind;

class DebtReportTest : public ReportTest {
  protected:
    void SetUp() override {
        alice = customer(QStringLiteral("Alice"));
        bob = customer(QStringLiteral("Bob"));
        opening = debt(alice, QStringLiteral("opening"), 500, "2024-03-09T08:00:00.000");
        saleDebt = debt(alice, QStringLiteral("opening"), 3000, "2024-03-10T10:00:00.000", 5);
        payment = debt(alice, QStringLiteral("payment"), 1000, "2024-03-11T09:00:00.000");
        zeroSale = debt(bob, QStringLiteral("opening"), 200, "2024-03-10T00:00:00.000", 0);
        // A sale id below 0 names no sale: an opening debt, under its chip too.
        negativeSale = debt(bob, QStringLiteral("opening"), 70, "2024-03-12T23:59:59.999", -3);
        debt(99, QStringLiteral("opening"), 999, "2024-03-10T12:00:00.000");  // customer gone
    }

    static DebtReportRows load(const DebtReport& report) { return await(report.loadDebts()); }
    // The same lines as the screen reads them: the first page, then page after page.
    static DebtReportRows paged(const DebtReport& report, int pageSize) {
        DebtReportRows rows = await(report.loadDebts(pageSize));
        for (int pages = 0; rows.more && pages < 100; ++pages)
            rows.append(await(report.loadMore(rows, pageSize)), pageSize);
        EXPECT_FALSE(rows.more);
        return rows;
    }

    qint64 alice = 0, bob = 0;
    qint64 opening = 0, saleDebt = 0, payment = 0, zeroSale = 0, negativeSale = 0;
};

TEST_F(DebtReportTest, ChipsCustomersAndDaysSelectLinesNewestFirstWithTheirFigures) {
    DebtReport all;
    DebtReport payments;
    payments.type = TypeFilter::Payment;
    DebtReport openings;
    openings.type = TypeFilter::Opening;
    DebtReport sales;
    sales.type = TypeFilter::Sale;
    DebtReport ofBob;
    ofBob.customerId = bob;
    DebtReport tenth;  // one day: strictly after its midnight, before the next
    tenth.days = {QDate(2024, 3, 10), QDate(2024, 3, 10)};

    struct Case {
        const char* what;
        const DebtReport& report;
        QList<qint64> lines;
        DebtSummary figures;  // opening, sale debt, paid, balance
    };
    const Case cases[] = {
        {"every customer's lines",
         all,
         {negativeSale, payment, saleDebt, zeroSale, opening},
         {770, 3000, 1000, 2770}},
        {"payments: a balance below 0", payments, {payment}, {0, 0, 1000, -1000}},
        {"openings: no sale id, 0 or below",
         openings,
         {negativeSale, zeroSale, opening},
         {770, 0, 0, 770}},
        {"sale debts", sales, {saleDebt}, {0, 3000, 0, 3000}},
        {"one customer", ofBob, {negativeSale, zeroSale}, {270, 0, 0, 270}},
        {"one day, its midnight left out", tenth, {saleDebt}, {0, 3000, 0, 3000}},
    };
    // Every line at once, the screen's pages of one line each, and the figures worked out in
    // memory from every stored customer's lines.
    const QList<CustomerDebt> everyLine = await(CustomerRepository().getDebtsOfAllCustomers());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QList<CustomerDebt> ofCustomer = everyLine;
        if (c.report.customerId)
            ofCustomer.removeIf(
                [&c](const CustomerDebt& line) { return line.customerId != *c.report.customerId; });
        const DebtReportRows inMemory =
            DebtReport::select(ofCustomer, c.report.type, c.report.days);
        for (const DebtReportRows& rows : {load(c.report), paged(c.report, 1), inMemory}) {
            EXPECT_EQ(idsOf(rows.debts), c.lines);
            EXPECT_DOUBLE_EQ(rows.summary.opening, c.figures.opening);
            EXPECT_DOUBLE_EQ(rows.summary.saleDebt, c.figures.saleDebt);
            EXPECT_DOUBLE_EQ(rows.summary.paid, c.figures.paid);
            EXPECT_DOUBLE_EQ(rows.summary.balance, c.figures.balance);
        }
    }
}

TEST_F(DebtReportTest, KindsNamesAndTheResetOfEveryFilter) {
    const auto kind = [](const char* type, std::optional<qint64> saleId) {
        return DebtReport::kindOf(
            CustomerDebt{.type = QString::fromLatin1(type), .saleId = saleId});
    };
    EXPECT_EQ(kind("payment", 4), Kind::Payment);
    EXPECT_EQ(kind("opening", 1), Kind::SaleDebt);
    EXPECT_EQ(kind("opening", 0), Kind::Opening);
    EXPECT_EQ(kind("opening", -1), Kind::Opening);
    EXPECT_EQ(kind("opening", std::nullopt), Kind::Opening);
    EXPECT_EQ(kind("refund", 7), Kind::Opening);
    // A line of another type shows as an opening debt but counts in no figure.
    EXPECT_DOUBLE_EQ(
        DebtReport::summarise({CustomerDebt{.type = QStringLiteral("refund"), .amount = 9}})
            .opening,
        0);

    DebtReport report;
    report.setCustomers(await(CustomerRepository().getAll(-1)));
    EXPECT_EQ(report.customerName(alice), QStringLiteral("Alice"));
    EXPECT_EQ(report.customerName(99), QStringLiteral("Unknown"));

    report.customerId = alice;
    report.type = TypeFilter::Sale;
    report.days.pickFrom(QDate(2024, 1, 1));
    EXPECT_TRUE(report.isActive());
    report.reset();
    EXPECT_FALSE(report.isActive());
    EXPECT_EQ(load(report).debts.size(), 5);
    EXPECT_EQ(report.customers().size(), 2);  // the names stay
}

TEST_F(DebtReportTest, NoCustomersMeansNoLines) {
    removeRow("customers", alice);
    removeRow("customers", bob);
    const DebtReportRows rows = load(DebtReport());
    EXPECT_TRUE(rows.debts.isEmpty());
    EXPECT_DOUBLE_EQ(rows.summary.balance, 0);
}

// A credit sale of 5000 with 1000 paid leaves a debt line of 4000; a payment of 1500 follows;
// then the sale is deleted. The deletion takes the sale's debt line with it but keeps the
// payment, and lowers the stored balance by what the sale still owed (2500) to 0. The report
// shows the ledger as it stands: the payment alone, a balance of -1500 from the lines.
TEST_F(DebtReportTest, APartPaidSaleDeletedLeavesItsPaymentInTheLedger) {
    const qint64 carol = customer(QStringLiteral("Carol"));
    const LocalDateTime now = LocalDateTime::now();
    await(SaleRepository().createCompleteSaleWithDebt(Sale{.customerId = carol,
                                                           .saleCode = QStringLiteral("SL-9"),
                                                           .saleDate = now,
                                                           .saleType = QStringLiteral("retail"),
                                                           .totalAmount = 5000,
                                                           .paidAmount = 1000,
                                                           .balance = 4000},
                                                      {}));
    await(CustomerRepository().makePayment(carol, std::nullopt, 1500));
    DebtReport report;
    report.customerId = carol;
    const DebtReportRows before = load(report);
    EXPECT_DOUBLE_EQ(before.summary.saleDebt, 4000);
    EXPECT_DOUBLE_EQ(before.summary.balance, 2500);

    const qint64 saleId = await(SaleRepository().getAllSales(1)).first().id.value();
    await(SaleRepository().deleteSaleWithRestore(saleId));
    const DebtReportRows after = load(report);
    ASSERT_EQ(after.debts.size(), 1);
    EXPECT_EQ(after.debts.first().type, QStringLiteral("payment"));
    EXPECT_DOUBLE_EQ(after.summary.saleDebt, 0);
    EXPECT_DOUBLE_EQ(after.summary.balance, -1500);
    EXPECT_DOUBLE_EQ(sqlToReal(queryValue(
                         QStringLiteral("SELECT balance FROM customers WHERE id = ?"), {carol})),
                     0);
}

// The figures of some days: the data store counts the lines well inside them and judges those
// of the days at either end by the day rule on the time read, in whatever form it is stored.
TEST_F(DebtReportTest, TheFiguresOfSomeDaysJudgeTheLinesAtTheirEndsByTheTimeRead) {
    removeRow("customer_debts", opening);
    removeRow("customer_debts", saleDebt);
    removeRow("customer_debts", payment);
    removeRow("customer_debts", zeroSale);
    removeRow("customer_debts", negativeSale);
    const auto stored = [](const char* type, double amount, const char* time,
                           std::optional<qint64> saleId = std::nullopt) {
        query(
            QStringLiteral("INSERT INTO customer_debts (customer_id, type, amount, sale_id, "
                           "created_at, updated_at) VALUES (?, ?, ?, ?, ?, ?)"),
            {qint64{1}, QString::fromLatin1(type), amount, saleId ? SqlValue{*saleId} : SqlValue{},
             QString::fromLatin1(time), QString::fromLatin1(time)});
    };
    stored("opening", 1, "2024-03-09T23:59:59.999");    // the day before: out
    stored("opening", 2, "2024-03-10T00:00:00.000");    // the from-day's midnight: out
    stored("opening", 4, "2024-03-10T00:00:00.001");    // in
    stored("payment", 8, "2024-03-15T12:00:00.000");    // well inside
    stored("opening", 16, "2024-03-15 08:00", 3);       // a blank for the T, inside
    stored("opening", 32, "2024-03-20 23:59");          // the to-day, a blank for the T: in
    stored("payment", 64, "2024-03-20T23:59:59.999Z");  // the to-day with a zone: in
    stored("opening", 128, "2024-03-21T00:00:00.000");  // the day after: out
    DebtReport days;
    days.days = {QDate(2024, 3, 10), QDate(2024, 3, 20)};
    DebtReport from;
    from.days.from = QDate(2024, 3, 10);
    DebtReport to;
    to.days.to = QDate(2024, 3, 20);
    const QList<CustomerDebt> everyLine = await(CustomerRepository().getDebtsOfAllCustomers());
    struct Case {
        const char* what;
        const DebtReport& report;
        qint64 lines;
        DebtSummary figures;
    };
    const Case cases[] = {
        {"both ends", days, 5, {36, 16, 72, 0}},
        {"from a day on", from, 6, {164, 16, 72, 0}},
        {"up to a day", to, 7, {39, 16, 72, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const DebtReportRows inMemory = DebtReport::select(everyLine, c.report.type, c.report.days);
        for (const DebtReportRows& rows : {load(c.report), inMemory}) {
            EXPECT_EQ(rows.debts.size(), c.lines);
            EXPECT_DOUBLE_EQ(rows.summary.opening, c.figures.opening);
            EXPECT_DOUBLE_EQ(rows.summary.saleDebt, c.figures.saleDebt);
            EXPECT_DOUBLE_EQ(rows.summary.paid, c.figures.paid);
        }
        EXPECT_EQ(load(c.report).lineCount, c.lines);
    }
}

}  // namespace

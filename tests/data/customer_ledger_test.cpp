// The customer debt ledger: payments spread over unpaid sales oldest first and then over the
// opening debt, opening debts, and the reads of the debt screen.
#include "ledger_fixture.h"

#include <gmock/gmock.h>

using ::testing::HasSubstr;
using ::testing::Not;

namespace {

// The note that a payment carries when none is given; it is compared as it stands, with a payment
// made without a note.
const QString kPaymentNote = QStringLiteral("အကြွေးဆပ်ခြင်း");

// Builds the refusal message that makePayment fails with: the balance, as shown by the ledger, set
// between the fixed text on either side.
QString paymentRefusal(const char* balanceText) {
    return QStringLiteral("အကြွေးလက်ကျန် (") + QString::fromLatin1(balanceText) +
           QStringLiteral(") ထက် ပိုမ၍ ဆပ်နိုင်ပါ");
}

// Adds one helper to the ledger fixture: a payment whose printed output the tests can check for
// warnings.
class CustomerLedgerTest : public LedgerTest {
  protected:
    // Pays and answers what the payment printed.
    std::string pay(qint64 customerId, double amount, std::optional<QString> note = std::nullopt) {
        // Capture starts before the payment, so any warning printed while the payment is spread
        // over the sales lands in the captured text.
        testing::internal::CaptureStdout();
        try {
            await(customers.makePayment(customerId, note, amount));
        } catch (...) {
            // Capture is ended before rethrowing, so a failed payment does not leave stdout
            // captured once the exception leaves this helper.
            testing::internal::GetCapturedStdout();
            throw;
        }
        return testing::internal::GetCapturedStdout();
    }
};

// Traced: 7000 goes first to sale 3, which owes 6000, leaving it paid 10000 with balance 0. The
// other 1000 goes to sale 5, leaving it paid 1000 with balance 3000. The customer's balance falls
// from 10000 to 3000. Sale 2 owes nothing, and sales 1 and 4 belong to another customer.
TEST_F(CustomerLedgerTest, PaymentSettlesTheOldestSalesFirst) {
    const qint64 other = addCustomer(9999.0);
    const qint64 customerId = addCustomer(10000.0);
    addSaleRow(other, 5000.0, 0.0, 5000.0);                                // 1: another customer's
    addSaleRow(customerId, 3000.0, 3000.0, 0.0);                           // 2: paid in full
    const qint64 older = addSaleRow(customerId, 10000.0, 4000.0, 6000.0);  // 3
    addSaleRow(other, 5000.0, 0.0, 5000.0);                                // 4
    const qint64 newer = addSaleRow(customerId, 4000.0, 0.0, 4000.0);      // 5
    // The ids are fixed so that sale(1) and sale(4) below name the other customer's rows.
    ASSERT_EQ(older, 3);
    ASSERT_EQ(newer, 5);
    const LocalDateTime before = LocalDateTime::now();

    const std::string printed = pay(customerId, 7000.0);

    EXPECT_EQ(sale(older).paidAmount, 10000.0);
    EXPECT_EQ(sale(older).balance, 0.0);
    EXPECT_GE(sale(older).updatedAt, before);
    EXPECT_EQ(sale(newer).paidAmount, 1000.0);
    EXPECT_EQ(sale(newer).balance, 3000.0);
    EXPECT_EQ(sale(1).paidAmount, 0.0);
    EXPECT_EQ(sale(4).paidAmount, 0.0);
    EXPECT_EQ(customer(customerId).balance, 3000.0);
    EXPECT_GE(customer(customerId).updatedAt, before);
    EXPECT_EQ(customer(other).balance, 9999.0);

    // The payment adds exactly one ledger line, of type payment, linked to no sale.
    const QList<CustomerDebt> debts = await(customers.getCustomerDebts(customerId, -1));
    ASSERT_EQ(debts.size(), 1);
    EXPECT_EQ(debts[0].type, QStringLiteral("payment"));
    EXPECT_EQ(debts[0].amount, 7000.0);
    EXPECT_EQ(debts[0].note, kPaymentNote);
    EXPECT_EQ(debts[0].saleId, std::nullopt);
    EXPECT_THAT(printed, Not(HasSubstr("Warning")));
}

// Traced: 3000 of the 4000 clears the sale. The last 1000 counts against the opening debt, which
// is 2000 because the 700 line belongs to a sale. That 1000 is within 2000, so no warning is
// printed, and the balance falls from 5000 to 1000.
TEST_F(CustomerLedgerTest, WhatTheSalesDoNotTakeCountsAgainstTheOpeningDebt) {
    const qint64 customerId = addCustomer(5000.0);
    addOpeningLine(customerId, 2000.0);
    addOpeningLine(customerId, 700.0, 99);  // a sale's debt line: not opening debt
    const qint64 saleId = addSaleRow(customerId, 3000.0, 0.0, 3000.0);

    const std::string printed = pay(customerId, 4000.0, QStringLiteral("cash at the door"));

    EXPECT_EQ(sale(saleId).balance, 0.0);
    EXPECT_EQ(sale(saleId).paidAmount, 3000.0);
    EXPECT_EQ(customer(customerId).balance, 1000.0);
    // With a limit of 1 the newest line is read, and a given note replaces the default one.
    EXPECT_EQ(await(customers.getCustomerDebts(customerId, 1)).value(0).note,
              QStringLiteral("cash at the door"));
    EXPECT_THAT(printed, Not(HasSubstr("Warning")));
}

// The left-over is the amount minus what the sales and the opening debt take. For example, 3000
// minus an opening debt of 1000 leaves 2000. The payment is still booked in full and the balance
// still falls to 0.
TEST_F(CustomerLedgerTest, PaymentLeftOverIsAcceptedWithAWarning) {
    struct Case {
        const char* what;
        double openingDebt;
        double amount;
        const char* leftOver;
    };
    const Case cases[] = {
        {"nothing to settle", 0.0, 3000.0, "3000"},
        {"more than the opening debt", 1000.0, 3000.0, "2000"},
        {"a fraction over", 0.0, 2.5, "2.5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The balance is set to the amount, so the above-balance check lets each case through.
        const qint64 customerId = addCustomer(c.amount);
        if (c.openingDebt > 0)
            addOpeningLine(customerId, c.openingDebt);

        const std::string printed = pay(customerId, c.amount);
        EXPECT_EQ(customer(customerId).balance, 0.0);
        EXPECT_EQ(await(customers.getCustomerDebts(customerId, 1)).value(0).amount, c.amount);
        EXPECT_THAT(printed, HasSubstr(std::string("Warning: Remaining amount after payment: ") +
                                       c.leftOver + "\n"));
    }
}

// The check is against the customer's balance, not what the sales owe. The message shows that
// balance rounded to a whole number with halves away from zero: 2.5 is shown as 3 and -2.5 as -3.
// The snapshots prove that a refused payment writes nothing.
TEST_F(CustomerLedgerTest, PaymentAboveTheBalanceIsRefusedAndChangesNothing) {
    struct Case {
        double balance;
        double amount;
        const char* shown;
    };
    const Case cases[] = {
        {5000.0, 5001.0, "5000"},
        {0.0, 1.0, "0"},
        {2.5, 3.0, "3"},  // halves away from zero
        {-2.5, 1.0, "-3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        const qint64 customerId = addCustomer(c.balance);
        // A sale owing 5000 exists, so the refusal comes from the balance alone and not from a
        // lack of debt.
        addSaleRow(customerId, 5000.0, 0.0, 5000.0);
        const auto before = databaseSnapshot();
        EXPECT_EQ(refusalOf(customers.makePayment(customerId, std::nullopt, c.amount)),
                  paymentRefusal(c.shown));
        EXPECT_EQ(databaseSnapshot(), before);
    }

    // A payment of exactly the balance is accepted.
    const qint64 customerId = addCustomer(5000.0);
    pay(customerId, 5000.0);
    EXPECT_EQ(customer(customerId).balance, 0.0);

    // A customer that does not exist is a failure, and nothing changes.
    const auto before = databaseSnapshot();
    // Any exception type is accepted here for an unknown customer id.
    EXPECT_THROW(await(customers.makePayment(777, std::nullopt, 1.0)), std::exception);
    EXPECT_EQ(databaseSnapshot(), before);
}

TEST_F(CustomerLedgerTest, SalePaymentIsCappedAtItsNetAmount) {
    // The stored balance says 4000 but by its amounts the sale owes only 1000.
    const qint64 customerId = addCustomer(4000.0);
    const qint64 saleId = addSaleRow(customerId, 5000.0, 4000.0, 4000.0);

    const std::string printed = pay(customerId, 4000.0);
    // The paid amount stops at the sale's total of 5000.
    EXPECT_EQ(sale(saleId).paidAmount, 5000.0);
    EXPECT_EQ(sale(saleId).balance, 0.0);
    EXPECT_EQ(customer(customerId).balance, 0.0);
    EXPECT_THAT(printed, Not(HasSubstr("Warning")));  // the whole 4000 went to the sale
}

// Balance traced: 100 + 2000 + 500.5 = 2600.5.
TEST_F(CustomerLedgerTest, OpeningDebtRaisesTheBalanceAndKeepsItsNote) {
    const qint64 customerId = addCustomer(100.0);
    const LocalDateTime before = LocalDateTime::now();
    await(customers.addOpeningDebt(customerId, std::nullopt, 2000.0));
    await(customers.addOpeningDebt(customerId, QStringLiteral("old book"), 500.5));

    const Customer owing = customer(customerId);
    EXPECT_EQ(owing.balance, 2600.5);
    EXPECT_GE(owing.updatedAt, before);
    const QList<CustomerDebt> debts = await(customers.getCustomerDebts(customerId, -1));
    ASSERT_EQ(debts.size(), 2);
    EXPECT_EQ(debts[0].note, QStringLiteral("old book"));  // newest first
    EXPECT_EQ(debts[1].note, std::nullopt);                // no note stays none
    for (const CustomerDebt& debt : debts) {
        EXPECT_EQ(debt.type, QStringLiteral("opening"));
        EXPECT_EQ(debt.saleId, std::nullopt);
    }
    // Both lines now count as opening debt for a later payment.
    const std::string printed = pay(customerId, 2500.5);
    EXPECT_THAT(printed, Not(HasSubstr("Warning")));
}

// What a sale owes is its total minus its paid amount; the stored balance is ignored. SL-a owes
// 3000 - 1000 = 2000 although it stores 0. SL-b was paid more than its total and is left out, as
// is the fully paid SL-e. The result is ordered by id.
TEST_F(CustomerLedgerTest, UnpaidSalesAreComputedFromTheAmountsOldestFirst) {
    const qint64 customerId = addCustomer();
    addSaleRow(customerId, 3000.0, 1000.0, 0.0, QStringLiteral("SL-a"));  // 1: owes 2000 (stored 0)
    addSaleRow(customerId, 3000.0, 5000.0, 0.0, QStringLiteral("SL-b"));  // 2: change given
    addSaleRow(addCustomer(), 900.0, 0.0, 900.0, QStringLiteral("SL-c"));  // 3: someone else
    addSaleRow(customerId, 1000.0, 0.0, 1000.0, QStringLiteral("SL-d"));   // 4
    addSaleRow(customerId, 800.0, 800.0, 0.0, QStringLiteral("SL-e"));     // 5: paid

    const QList<UnpaidSale> unpaid = await(customers.getUnpaidSales(customerId));
    ASSERT_EQ(unpaid.size(), 2);
    EXPECT_EQ(unpaid[0], (UnpaidSale{.id = 1, .saleCode = "SL-a", .balance = 2000.0}));
    EXPECT_EQ(unpaid[1], (UnpaidSale{.id = 4, .saleCode = "SL-d", .balance = 1000.0}));
}

// A floating-point residue this small is treated as zero, both when listing unpaid sales and when
// working out a left-over.
TEST_F(CustomerLedgerTest, AResidueOfBinarySumsOwesNothing) {
    // 0.1 + 0.2 - 0.3 leaves 5.5e-17: neither an unpaid sale nor a payment left over.
    const qint64 customerId = addCustomer(0.1 + 0.2);
    addSaleRow(customerId, 0.1 + 0.2, 0.3, 0.0, QStringLiteral("SL-residue"));
    EXPECT_TRUE(await(customers.getUnpaidSales(customerId)).isEmpty());

    const qint64 first = addSaleRow(customerId, 0.1, 0.0, 0.1, QStringLiteral("SL-a"));
    const qint64 second = addSaleRow(customerId, 0.2, 0.0, 0.2, QStringLiteral("SL-b"));
    EXPECT_EQ(await(customers.getUnpaidSales(customerId)).size(), 2);
    // Paying 0.1 + 0.2 clears sales of 0.1 and 0.2 with no warning, despite the residue.
    const std::string printed = pay(customerId, 0.1 + 0.2);
    EXPECT_EQ(sale(first).balance, 0.0);
    EXPECT_EQ(sale(second).balance, 0.0);
    EXPECT_THAT(printed, Not(HasSubstr("Warning")));
}

// Null, text that is not a number, and empty text all read as 0. Integers and numeric text,
// including negative text, are converted.
TEST_F(CustomerLedgerTest, ToDoubleReadsAnyValue) {
    struct Case {
        const char* what;
        SqlValue value;
        double expected;
    };
    const Case cases[] = {
        {"none", sqlNull(), 0.0},
        {"real", sqlReal(12.5), 12.5},
        {"integer", sqlInt(1500), 1500.0},
        {"decimal text", sqlText(QStringLiteral("12.5")), 12.5},
        {"negative text", sqlText(QStringLiteral("-3")), -3.0},
        {"letters", sqlText(QStringLiteral("abc")), 0.0},
        {"empty text", sqlText(QString()), 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(CustomerDatabaseHelper::_toDouble(c.value), c.expected);
    }
}

}  // namespace

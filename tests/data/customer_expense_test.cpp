// Customers and expenses: searches over their columns, the customer delete transaction and the
// sale check of the customer list.
#include "ledger_fixture.h"

#include "repositories/expense_repository.h"

namespace {

class CustomerExpenseTest : public LedgerTest {
  protected:
    // The customer and sale repositories and helpers such as addCustomer and addSaleRow come from
    // LedgerTest, and expenses are added here.
    ExpenseRepository expenses;

    qint64 addNamedCustomer(const QString& name, const QString& phone, const QString& address) {
        return await(customers.create(Customer{.name = name, .phone = phone, .address = address}));
    }
};

TEST_F(CustomerExpenseTest, CustomerSearchLooksAtNamePhoneAndAddress) {
    addNamedCustomer(QStringLiteral("U Ba"), QStringLiteral("09 420 111 222"),
                     QStringLiteral("Mandalay"));
    addNamedCustomer(QStringLiteral("Daw Hla"), QStringLiteral("09 777 000 420"),
                     QStringLiteral("Bago"));
    addNamedCustomer(QStringLiteral("ကိုကို"), QStringLiteral("01 555"),
                     QStringLiteral("Yangon, 42nd St"));

    struct Case {
        QString text;
        QStringList expected;  // newest first
    };
    // "420" is found inside two phone numbers. "42" also matches "42nd St" in the third customer's
    // address, so all three are returned. "bago" finds "Bago" because A to Z fold case.
    const Case cases[] = {
        {QStringLiteral("420"), {"Daw Hla", "U Ba"}},  // part of a phone number
        {QStringLiteral("42"), {"ကိုကို", "Daw Hla", "U Ba"}},
        {QStringLiteral("bago"), {"Daw Hla"}},
        {QStringLiteral("ကို"), {"ကိုကို"}},
        {QString(), {"ကိုကို", "Daw Hla", "U Ba"}},
        {QStringLiteral("Taunggyi"), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        QStringList names;
        for (const Customer& found : await(customers.search(c.text, -1)))
            names.append(found.name);
        EXPECT_EQ(names, c.expected);
        EXPECT_EQ(await(customers.getSearchCount(c.text)), c.expected.size());
    }
    // Limit 1 keeps only the newest match. getAll(2, 1) skips the newest customer, so its first
    // row is Daw Hla.
    EXPECT_EQ(await(customers.search(QStringLiteral("42"), 1)).size(), 1);
    EXPECT_EQ(await(customers.getAll(2, 1)).value(0).name, QStringLiteral("Daw Hla"));
    EXPECT_EQ(await(customers.getCount()), 3);
}

TEST_F(CustomerExpenseTest, ExpenseSearchLooksAtNameAndDescription) {
    for (const auto& [name, description] :
         {std::pair{"Electricity", "March bill"}, {"Rent", "shop front, March"}, {"Tea", ""}}) {
        await(expenses.create(Expense{.name = QString::fromUtf8(name),
                                      .price = 15000.0,
                                      .description = QString::fromUtf8(description)}));
    }
    struct Case {
        QString text;
        QStringList expected;
    };
    // "march" matches "March bill" and "shop front, March" in the descriptions. Tea, whose
    // description is empty, is found by its name.
    const Case cases[] = {
        {QStringLiteral("march"), {"Rent", "Electricity"}},  // a word of the description
        {QStringLiteral("Tea"), {"Tea"}},
        {QStringLiteral("front"), {"Rent"}},
        {QString(), {"Tea", "Rent", "Electricity"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        QStringList names;
        for (const Expense& found : await(expenses.search(c.text, -1)))
            names.append(found.name);
        EXPECT_EQ(names, c.expected);
        EXPECT_EQ(await(expenses.getSearchCount(c.text)), c.expected.size());
    }

    // Newest first, so getAll(1) returns Tea. Reading it back after the update must match,
    // fractional price included.
    Expense edited = await(expenses.getAll(1)).value(0);
    edited.price = 2500.5;
    edited.description = QStringLiteral("with milk");
    EXPECT_EQ(await(expenses.update(edited)), 1);
    EXPECT_EQ(await(expenses.getAll(1)).value(0), edited);
    EXPECT_EQ(await(expenses.remove(*edited.id)), 1);
    EXPECT_EQ(await(expenses.getCount()), 2);
}

TEST_F(CustomerExpenseTest, UpdateWritesEveryColumnTheBalanceIncluded) {
    const qint64 id = addCustomer(4500.0);
    // The balance is left at 0 while the stored balance is 4500. The update writes it too, so
    // afterwards the customer's balance is 0.
    Customer edited{.id = id,
                    .name = QStringLiteral("Daw Mya Mya"),
                    .phone = QStringLiteral("09 1"),
                    .address = QStringLiteral("Bago")};  // balance left at its default 0
    EXPECT_EQ(await(customers.update(edited)), 1);
    EXPECT_EQ(customer(id), edited);
    EXPECT_EQ(customer(id).balance, 0.0);
}

TEST_F(CustomerExpenseTest, DeletingACustomerTakesItsLedgerLinesOnly) {
    const qint64 customerId = addCustomer(3000.0);
    const qint64 other = addCustomer(100.0);
    // The customer gets two opening lines and a payment, and the other customer an opening line
    // and a sale. The delete must take the first set of ledger lines and leave the second.
    addOpeningLine(customerId, 2000.0);
    addOpeningLine(customerId, 1500.0);
    await(customers.makePayment(customerId, std::nullopt, 500.0));
    addOpeningLine(other, 100.0);
    addSaleRow(other, 100.0, 0.0, 100.0);
    // Sales and products are captured before the delete to show it touches neither table.
    const auto otherTables = std::pair{tableSnapshot(QStringLiteral("sales")),
                                       tableSnapshot(QStringLiteral("products"))};

    EXPECT_EQ(await(customers.remove(customerId)), 1);

    // Only the other customer is left, both in customers and as the owner of every remaining
    // ledger line.
    EXPECT_EQ(column(QStringLiteral("SELECT id FROM customers")), QList<SqlValue>{sqlInt(other)});
    EXPECT_EQ(column(QStringLiteral("SELECT customer_id FROM customer_debts")),
              QList<SqlValue>{sqlInt(other)});
    EXPECT_EQ(std::pair(tableSnapshot(QStringLiteral("sales")),
                        tableSnapshot(QStringLiteral("products"))),
              otherTables);
    EXPECT_EQ(await(customers.remove(customerId)), 0);
}

TEST_F(CustomerExpenseTest, AFailedCustomerDeleteKeepsItsLedgerLines) {
    const qint64 customerId = addCustomer(3000.0);
    addOpeningLine(customerId, 3000.0);
    // The trigger aborts the customer's DELETE. The snapshot check shows that the ledger lines
    // written off in the same transaction come back as well.
    executeScript(
        QStringLiteral("CREATE TRIGGER keep_customers BEFORE DELETE ON customers BEGIN SELECT "
                       "RAISE(ABORT, 'kept'); END"));
    const auto before = databaseSnapshot();

    EXPECT_THROW(await(customers.remove(customerId)), std::exception);
    EXPECT_EQ(databaseSnapshot(), before);
}

TEST_F(CustomerExpenseTest, ACustomerWithASaleIsNeverDeleted) {
    // The screen asks hasSales before its dialog; a sale stored while the dialog is open is
    // caught by the delete itself, in the same transaction.
    const qint64 customerId = addCustomer(900.0);
    addOpeningLine(customerId, 900.0);
    // The sale row makes the delete refuse, although the customer also has an opening line like
    // the customers deleted above.
    addSaleRow(customerId, 100.0, 100.0, 0.0);
    const auto before = databaseSnapshot();

    EXPECT_EQ(refusalOf(customers.remove(customerId)),
              QStringLiteral("ဤဖောက်သည်တွင် အရောင်းမှတ်တမ်းများရှိနေသောကြောင့် မဖျက်နိုင်ပါ"));
    EXPECT_EQ(databaseSnapshot(), before);
}

TEST_F(CustomerExpenseTest, HasSalesFollowsTheCustomersSales) {
    const qint64 customerId = addCustomer();
    const qint64 other = addCustomer();
    EXPECT_FALSE(await(customers.hasSales(customerId)));

    // A sale with an empty item list is enough for hasSales.
    await(sales.createCompleteSaleWithDebt(newSale(customerId, 100.0, 0.0, 0.0, 100.0), {}));
    EXPECT_TRUE(await(customers.hasSales(customerId)));
    EXPECT_FALSE(await(customers.hasSales(other)));

    // Deleting that sale, the only one stored, turns hasSales false again, so it follows the sales
    // rows as they stand.
    EXPECT_EQ(await(sales.deleteSaleWithRestore(1)), 1);
    EXPECT_FALSE(await(customers.hasSales(customerId)));
}

}  // namespace

// Storing and deleting a sale: the sale, its lines, the stock and the customer's debt move
// together, or nothing moves.
#include "ledger_fixture.h"

#include "repositories/category_repository.h"
#include "utils/money.h"

#include <functional>

namespace {

// The note on a sale's debt line is this prefix followed by the sale code.
const QString kSaleDebtNote = QStringLiteral("အရောင်းမှ အကြွေး: ");

class SaleTransactionTest : public LedgerTest {
  protected:
    // Stores the sale as the sale entry does and answers the new sale's id, read as the newest.
    qint64 store(const Sale& sale, const QList<SaleItem>& items) {
        await(sales.createCompleteSaleWithDebt(sale, items));
        // This relies on getAllSales(1) answering the highest id. If nothing was stored, value(0)
        // yields a sale without an id, read as -1.
        return await(sales.getAllSales(1)).value(0).id.value_or(-1);
    }
    static std::vector<std::string> debtLines() {
        // The whole debt table is read so that before-and-after checks catch any change to any
        // line.
        return tableSnapshot(QStringLiteral("customer_debts"));
    }
};

TEST_F(SaleTransactionTest, CreditSaleRaisesTheBalanceAndWritesOneOpeningLine) {
    const qint64 customerId = addCustomer(1000.0);
    const qint64 soap = addProduct(10);
    const qint64 rice = addProduct(1);
    const LocalDateTime before = LocalDateTime::now();

    const QList<SaleItem> items{line(soap, 2, 2000.0), line(rice, 3, 2000.0)};
    // The arguments are total, discount, other cost and paid. The sum owed is 10000 - 500 + 200 -
    // 4000 = 5700, which becomes the single opening line and is added to the balance.
    const qint64 saleId = store(newSale(customerId, 10000.0, 500.0, 200.0, 4000.0), items);
    ASSERT_EQ(saleId, 1);

    const Customer owing = customer(customerId);
    EXPECT_EQ(owing.balance, 1000.0 + 5700.0);
    EXPECT_GE(owing.updatedAt, before);

    const QList<CustomerDebt> debts = await(customers.getCustomerDebts(customerId, -1));
    ASSERT_EQ(debts.size(), 1);
    EXPECT_EQ(debts[0].type, QStringLiteral("opening"));
    EXPECT_EQ(debts[0].amount, 5700.0);
    EXPECT_EQ(debts[0].note, kSaleDebtNote + QStringLiteral("SL-1767225600000"));
    EXPECT_EQ(debts[0].saleId, saleId);

    // Each line is stored as given, with the new sale's id; the stock has no floor.
    const QList<SaleItem> stored = await(sales.getSaleItems(saleId));
    ASSERT_EQ(stored.size(), 2);
    // Lines are stored in the given order with ids 1 and 2.
    for (int i = 0; i < 2; ++i) {
        SaleItem expected = items[i];
        expected.id = i + 1;
        expected.saleId = saleId;
        EXPECT_EQ(stored[i], expected);
    }
    EXPECT_EQ(stockOf(soap), 8);
    // Rice starts at 1 and sells 3, leaving -2: a sale is never refused for lack of stock.
    EXPECT_EQ(stockOf(rice), -2);
    EXPECT_GE(await(products.getById(rice))->updatedAt, before);
}

TEST_F(SaleTransactionTest, SalesThatOweNothingLeaveTheCustomerAlone) {
    struct Case {
        const char* what;
        double total, discount, otherCost, paid;
    };
    // Paid exactly is 10000 - 500 + 200 - 9700 = 0. Overpaying leaves a negative sum, which
    // neither lowers the balance nor adds a ledger line.
    const Case cases[] = {
        {"paid exactly", 10000.0, 500.0, 200.0, 9700.0},
        {"paid more, change given", 10000.0, 0.0, 0.0, 12000.0},
        {"free", 0.0, 0.0, 0.0, 0.0},
        // Binary floating point leaves 0.1 + 0.2 - 0.3 = 5.5e-17: no debt at all.
        {"floating-point residue", 0.1, 0.0, 0.2, 0.3},
        {"residue on large amounts", 1000000.1, 0.0, 0.2, 1000000.3},
    };
    const qint64 customerId = addCustomer(250.0);
    const qint64 productId = addProduct(20);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The whole customers table is compared, so even its timestamps must stay untouched.
        const auto customersBefore = tableSnapshot(QStringLiteral("customers"));
        const auto debtsBefore = debtLines();
        const qint64 stockBefore = stockOf(productId);

        const qint64 saleId = store(newSale(customerId, c.total, c.discount, c.otherCost, c.paid),
                                    {line(productId, 1, c.total)});
        EXPECT_EQ(tableSnapshot(QStringLiteral("customers")), customersBefore);
        EXPECT_EQ(debtLines(), debtsBefore);
        EXPECT_EQ(await(sales.getSaleItems(saleId)).size(), 1);
        // Stock still falls by the line quantity when nothing is owed.
        EXPECT_EQ(stockOf(productId), stockBefore - 1);
    }
}

TEST_F(SaleTransactionTest, DebtToleranceIsFarBelowAnyRealAmount) {
    // The residue is strictly positive, so a plain "> 0" test would record a debt for it.
    EXPECT_GT(0.1 + 0.2 - 0.3, 0.0);  // the residue the tolerance is for
    EXPECT_FALSE(isPositiveDebt(0.1 + 0.2 - 0.3));
    EXPECT_FALSE(isPositiveDebt(0.0));
    EXPECT_FALSE(isPositiveDebt(-5700.0));
    EXPECT_TRUE(isPositiveDebt(0.01));

    // A small real debt is still recorded.
    const qint64 customerId = addCustomer();
    // The sale has no lines: 100.05 - 100.0 leaves a debt of about 0.05. EXPECT_NEAR allows for
    // the binary rounding of that difference.
    store(newSale(customerId, 100.05, 0.0, 0.0, 100.0), {});
    EXPECT_NEAR(customer(customerId).balance, 0.05, 1e-9);
    EXPECT_EQ(await(customers.getCustomerDebts(customerId, -1)).size(), 1);
}

TEST_F(SaleTransactionTest, EmptyItemListStoresTheSaleAlone) {
    const qint64 customerId = addCustomer();
    const qint64 productId = addProduct(5);
    const auto productsBefore = tableSnapshot(QStringLiteral("products"));

    const qint64 saleId = store(newSale(customerId, 0.0, 0.0, 0.0, 0.0), {});
    EXPECT_EQ(await(sales.getSaleCount()), 1);
    EXPECT_TRUE(await(sales.getSaleItems(saleId)).isEmpty());
    // With no lines, not a single product row changes, including its timestamps.
    EXPECT_EQ(tableSnapshot(QStringLiteral("products")), productsBefore);
    EXPECT_EQ(stockOf(productId), 5);
}

TEST_F(SaleTransactionTest, FailureOnTheSecondLineLeavesNoTrace) {
    const qint64 customerId = addCustomer(100.0);
    const qint64 soap = addProduct(10);
    const qint64 rice = addProduct(10);
    // An earlier sale with one line already exists, so the failing attempt must leave that sale
    // and its data exactly as they are.
    store(newSale(customerId, 3000.0, 0.0, 0.0, 1000.0, QStringLiteral("SL-earlier")),
          {line(soap, 1, 3000.0)});
    // The trigger lets a sale's first line through and aborts its second. The failure therefore
    // comes after the sale row, the first line and its stock change were already written in the
    // same transaction.
    executeScript(
        QStringLiteral("CREATE TRIGGER fail_second_line BEFORE INSERT ON sale_items "
                       "WHEN (SELECT COUNT(*) FROM sale_items WHERE sale_id = NEW.sale_id) >= 1 "
                       "BEGIN SELECT RAISE(ABORT, 'boom'); END"));
    const auto before = databaseSnapshot();

    try {
        await(sales.createCompleteSaleWithDebt(newSale(customerId, 6000.0, 0.0, 0.0, 0.0),
                                               {line(soap, 2, 1500.0), line(rice, 2, 1500.0)}));
        ADD_FAILURE() << "the sale was stored";
    } catch (const std::exception& error) {
        // RAISE(ABORT, 'boom') must reach the caller as the exception's text, unchanged.
        EXPECT_STREQ(error.what(), "boom");  // SQLite's own message arrives intact
    }
    EXPECT_EQ(databaseSnapshot(), before);

    // The next sale gets the next id: the failed one left nothing in sqlite_sequence either.
    executeScript(QStringLiteral("DROP TRIGGER fail_second_line"));
    // The earlier sale has id 1, so the failed attempt must not have used up id 2.
    EXPECT_EQ(store(newSale(customerId, 0.0, 0.0, 0.0, 0.0), {line(soap, 1, 0.0)}), 2);
}

// A table whose largest id, or whose counter, stands at the 64-bit maximum (a file written by
// hand or by a tool) takes no new row: SQLite says "database or disk is full", the store says
// that no id is left, and nothing changes.
TEST_F(SaleTransactionTest, ATableWithNoIdLeftSaysSoRatherThanADiskFull) {
    const qint64 customerId = addCustomer();
    const qint64 soap = addProduct(10);
    // Both sale cases attempt the same credit sale with one soap line; the result is the store's
    // refusal text.
    auto addSale = [&] {
        return refusalOf(sales.createCompleteSaleWithDebt(
            newSale(customerId, 1500.0, 0.0, 0.0, 0.0), {line(soap, 1, 1500.0)}));
    };
    const struct {
        const char* what;
        const char* sql;
        std::function<std::optional<QString>()> add;
    } cases[] = {
        {"a sale line's counter at the largest",
         "UPDATE sqlite_sequence SET seq = 9223372036854775807 WHERE name = 'sale_items'", addSale},
        {"a sale at the largest id",
         "INSERT INTO sales (id, customer_id, sale_code, sale_date, sale_type, created_at, "
         "updated_at) VALUES (9223372036854775807, 1, 'SL-9', 'T', 'retail', 'T', 'T')",
         addSale},
        {"a category's counter at the largest",
         "INSERT INTO sqlite_sequence (name, seq) VALUES ('categories', 9223372036854775807)",
         [] {
             return refusalOf(CategoryRepository().create(Category{.name = QStringLiteral("Tea")}));
         }},
    };
    // This first sale gives sale_items a row in sqlite_sequence. Without it, the first case's
    // UPDATE would find no row to change.
    store(newSale(customerId, 0.0, 0.0, 0.0, 0.0), {line(soap, 1, 0.0)});  // a counter for lines
    // Setups accumulate on the same file, so later cases run with earlier counters still at the
    // maximum.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        executeScript(QString::fromUtf8(c.sql));
        const auto before = databaseSnapshot();
        // The refusal must be exactly this text, not SQLite's disk-full message.
        EXPECT_EQ(c.add(), QStringLiteral("မှတ်တမ်းအသစ်များအတွက် ID နံပါတ် မကျန်တော့ပါ"));
        // The failed insert must roll back completely, counters included.
        EXPECT_EQ(databaseSnapshot(), before);
    }
}

TEST_F(SaleTransactionTest, DeletingAPartlyPaidSaleGivesBackStockAndWhatIsStillOwed) {
    const qint64 customerId = addCustomer();
    const qint64 soap = addProduct(10);
    const qint64 rice = addProduct(10);
    // This sale owes 10000 - 500 + 200 - 4000 = 5700.
    const qint64 saleId = store(newSale(customerId, 10000.0, 500.0, 200.0, 4000.0),
                                {line(soap, 2, 2000.0), line(rice, 3, 2000.0)});
    // The payment is not tied to a sale in this call. The next check shows it still raised this
    // sale's paid amount to 6000, leaving a balance of 3700.
    await(customers.makePayment(customerId, std::nullopt, 2000.0));
    ASSERT_EQ(sale(saleId).paidAmount, 6000.0);
    ASSERT_EQ(customer(customerId).balance, 3700.0);
    const LocalDateTime before = LocalDateTime::now();

    EXPECT_EQ(await(sales.deleteSaleWithRestore(saleId)), 1);

    const Customer settled = customer(customerId);
    // Deleting removes only what the sale still owes: 10000 - 500 + 200 - 6000 = 3700, so the
    // balance drops from 3700 to 0.
    EXPECT_EQ(settled.balance, 0.0);
    EXPECT_GE(settled.updatedAt, before);
    const QList<CustomerDebt> debts = await(customers.getCustomerDebts(customerId, -1));
    ASSERT_EQ(debts.size(), 1);  // the opening line is gone, the payment stays
    EXPECT_EQ(debts[0].type, QStringLiteral("payment"));
    EXPECT_EQ(debts[0].amount, 2000.0);
    // Each product gets back exactly what the sale took: soap 8 + 2 and rice 7 + 3.
    EXPECT_EQ(stockOf(soap), 10);
    EXPECT_EQ(stockOf(rice), 10);
    EXPECT_GE(await(products.getById(soap))->updatedAt, before);
    EXPECT_FALSE(await(sales.getSaleById(saleId)).has_value());
    EXPECT_TRUE(await(sales.getSaleItems(saleId)).isEmpty());
    EXPECT_FALSE(await(customers.hasSales(customerId)));
}

TEST_F(SaleTransactionTest, DeletingASettledOrCashSaleKeepsTheLedger) {
    struct Case {
        const char* what;
        double total, otherCost, paidAtSale, paidLater;
    };
    // In the paid-off credit case, 3000 was owed at the sale and 3000 was paid later. Nothing is
    // outstanding, so the delete leaves the balance and both ledger lines.
    const Case cases[] = {
        {"cash sale", 5000.0, 0.0, 5000.0, 0.0},
        {"credit sale paid off", 5000.0, 0.0, 2000.0, 3000.0},
        // 0.1 + 0.2 - 0.3 leaves 5.5e-17 in binary floating point: not a debt to give back.
        {"floating-point residue", 0.1, 0.2, 0.3, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const qint64 customerId = addCustomer();
        const qint64 productId = addProduct(4);
        const qint64 saleId = store(newSale(customerId, c.total, 0.0, c.otherCost, c.paidAtSale),
                                    {line(productId, 1, c.total)});
        // Only the paid-off case makes a later payment.
        if (c.paidLater > 0)
            await(customers.makePayment(customerId, std::nullopt, c.paidLater));
        const auto customersBefore = tableSnapshot(QStringLiteral("customers"));
        const auto debtsBefore = debtLines();

        EXPECT_EQ(await(sales.deleteSaleWithRestore(saleId)), 1);
        EXPECT_EQ(tableSnapshot(QStringLiteral("customers")), customersBefore);
        EXPECT_EQ(debtLines(), debtsBefore);  // a paid-off sale's opening line stays
        EXPECT_EQ(stockOf(productId), 4);
    }
}

TEST_F(SaleTransactionTest, DeletingSkipsWhatNoLongerExists) {
    const qint64 customerId = addCustomer();
    const qint64 kept = addProduct(5);
    const qint64 gone = addProduct(5);
    const qint64 saleId = store(newSale(customerId, 4000.0, 0.0, 0.0, 1000.0),
                                {line(kept, 1, 2000.0), line(gone, 1, 2000.0)});
    // With the product gone, the stock of its line has nowhere to return.
    ASSERT_EQ(await(products.remove(gone)), 1);
    // No customer is left, yet the delete must still succeed.
    executeScript(QStringLiteral("DELETE FROM customers"));

    EXPECT_EQ(await(sales.deleteSaleWithRestore(saleId)), 1);
    EXPECT_EQ(stockOf(kept), 5);
    EXPECT_FALSE(await(products.getById(gone)).has_value());  // not brought back
    EXPECT_TRUE(debtLines().empty());  // the sale's debt line goes even without its customer
    EXPECT_TRUE(tableSnapshot(QStringLiteral("customers")).empty());
}

TEST_F(SaleTransactionTest, RefusedOrFailedDeletesChangeNothing) {
    const qint64 customerId = addCustomer();
    const qint64 productId = addProduct(5);
    const qint64 saleId =
        store(newSale(customerId, 4000.0, 0.0, 0.0, 1000.0), {line(productId, 2, 2000.0)});
    const auto before = databaseSnapshot();

    // An unknown sale is refused with this text before anything is written.
    EXPECT_EQ(refusalOf(sales.deleteSaleWithRestore(saleId + 1)), QStringLiteral("Sale not found"));
    EXPECT_EQ(databaseSnapshot(), before);

    executeScript(QStringLiteral(
        "CREATE TRIGGER keep_sales BEFORE DELETE ON sales BEGIN SELECT RAISE(ABORT, 'kept'); END"));
    // The snapshot is taken after the trigger exists, so the trigger is part of the state that
    // must survive.
    const auto withTrigger = databaseSnapshot();
    // The trigger aborts the removal of the sale row. Any stock or debt change the delete made
    // before that point must roll back with it.
    EXPECT_THROW(await(sales.deleteSaleWithRestore(saleId)), std::exception);
    EXPECT_EQ(databaseSnapshot(), withTrigger);
}

}  // namespace

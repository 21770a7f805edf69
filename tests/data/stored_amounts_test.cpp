// Writes whose result the store cannot keep: a stock past 64 bits, an amount or a balance that
// would not be finite. Each is refused inside its transaction with the shop's words, and the
// whole database is as it was; up to the edge, the write is kept exactly.
#include "ledger_fixture.h"

#include "models/store_messages.h"
#include "repositories/stock_adjustment_repository.h"

#include <functional>
#include <limits>

namespace {

constexpr qint64 kMaxStock = std::numeric_limits<qint64>::max();
constexpr qint64 kMinStock = std::numeric_limits<qint64>::min();
constexpr double kHuge = 1e308;
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

class StoredAmountsTest : public LedgerTest {
  protected:
    StockAdjustmentRepository adjustments;

    qint64 adjust(qint64 productId, const char* status, qint64 quantity) {
        return await(adjustments.create(StockAdjustment{
            .productId = productId, .status = QString::fromLatin1(status), .quantity = quantity}));
    }
    QFuture<qint64> tryAdjust(qint64 productId, const char* status, qint64 quantity) {
        return adjustments.create(StockAdjustment{
            .productId = productId, .status = QString::fromLatin1(status), .quantity = quantity});
    }
    static void setStock(qint64 productId, qint64 stock) {
        await(BaseDatabaseHelper::instance().run([=](SqliteConnection& db) {
            db.execute(QStringLiteral("UPDATE products SET product_qty = ? WHERE id = ?"),
                       {stock, productId});
        }));
    }
    // Stores the sale as the sale entry does; answers the new sale's id.
    qint64 store(const Sale& sale, const QList<SaleItem>& items) {
        await(sales.createCompleteSaleWithDebt(sale, items));
        return await(sales.getAllSales(1)).value(0).id.value_or(-1);
    }
    // The refusal's message, and whether the whole database stayed as it was.
    template <typename T>
    void expectRefusedUnchanged(const std::function<QFuture<T>()>& write, const QString& refusal) {
        const auto before = databaseSnapshot();
        EXPECT_EQ(refusalOf(write()), refusal);
        EXPECT_EQ(databaseSnapshot(), before);
    }
};

// On a stock of 0, an increase by the largest 64-bit number is kept exactly; one more is refused,
// and the products can still be read (before, the second was stored as a real that every read of
// the products then refused).
TEST_F(StoredAmountsTest, AnIncreasePastSixtyFourBitsIsRefusedAndTheProductsStayReadable) {
    const qint64 productId = addProduct(0);
    adjust(productId, "increase", kMaxStock);
    EXPECT_EQ(stockOf(productId), kMaxStock);
    EXPECT_EQ(column(QStringLiteral("SELECT typeof(product_qty) FROM products")),
              QList<SqlValue>{sqlText(QStringLiteral("integer"))});

    expectRefusedUnchanged<qint64>([&] { return tryAdjust(productId, "increase", 1); },
                                   StoreMessages::kStockDoesNotFit);
    EXPECT_EQ(await(products.getAllProducts(-1)).size(), 1);
    EXPECT_EQ(await(adjustments.getAll(-1)).size(), 1);
}

// Every road that moves a stock, at the edge and one past it.
TEST_F(StoredAmountsTest, StockMovesAtTheEdgeAreKeptAndPastItRefused) {
    const qint64 customerId = addCustomer();
    struct Case {
        const char* what;
        qint64 stock;
        std::function<QFuture<void>(qint64 productId)> write;
        std::optional<qint64> keptStock;  // none: refused
    };
    auto increase = [this](qint64 quantity) {
        return [this, quantity](qint64 id) {
            return QFuture<void>(tryAdjust(id, "increase", quantity));
        };
    };
    auto sell = [this, customerId](qint64 quantity) {
        return [this, customerId, quantity](qint64 id) {
            return sales.createCompleteSaleWithDebt(newSale(customerId, 0.0, 0.0, 0.0, 0.0),
                                                    {line(id, quantity, 0.0)});
        };
    };
    const Case cases[] = {
        {"increase to the largest stock", kMaxStock - 5, increase(5), kMaxStock},
        {"increase one past it", kMaxStock - 5, increase(6), std::nullopt},
        {"a sale down to the smallest stock", kMinStock + 2, sell(2), kMinStock},
        {"a sale one past it", kMinStock + 2, sell(3), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const qint64 productId = addProduct(0);
        setStock(productId, c.stock);
        if (c.keptStock) {
            await(c.write(productId));
            EXPECT_EQ(stockOf(productId), *c.keptStock);
        } else {
            expectRefusedUnchanged<void>([&] { return c.write(productId); },
                                         StoreMessages::kStockDoesNotFit);
        }
    }
}

// Giving stock back (undoing a decrease, deleting a sale) onto a stock raised to the edge since.
TEST_F(StoredAmountsTest, GivingStockBackPastSixtyFourBitsIsRefused) {
    const qint64 customerId = addCustomer();
    const qint64 productId = addProduct(10);
    const qint64 decrease = adjust(productId, "decrease", 3);
    const qint64 saleId = store(newSale(customerId, 0.0, 0.0, 0.0, 0.0), {line(productId, 2, 0.0)});
    setStock(productId, kMaxStock - 1);

    expectRefusedUnchanged<StockAdjustment>([&] { return adjustments.undo(decrease); },
                                            StoreMessages::kStockDoesNotFit);
    expectRefusedUnchanged<int>([&] { return sales.deleteSaleWithRestore(saleId); },
                                StoreMessages::kStockDoesNotFit);

    // Undoing an increase on a stock at the bottom end would go past it too.
    const qint64 increase = adjust(productId, "increase", 1);
    setStock(productId, kMinStock);
    expectRefusedUnchanged<StockAdjustment>([&] { return adjustments.undo(increase); },
                                            StoreMessages::kStockDoesNotFit);
}

// A file written by another program may hold a real in the INTEGER column: it is not moved.
TEST_F(StoredAmountsTest, AStoredStockThatIsNoWholeNumberIsNotMoved) {
    for (const char* stored : {"9.3e18", "2.5", "9e999"}) {
        SCOPED_TRACE(stored);
        const qint64 productId = addProduct(0);
        executeScript(QStringLiteral("UPDATE products SET product_qty = %1 WHERE id = %2")
                          .arg(QString::fromLatin1(stored))
                          .arg(productId));
        expectRefusedUnchanged<qint64>([&] { return tryAdjust(productId, "increase", 1); },
                                       StoreMessages::kStockDoesNotFit);
        expectRefusedUnchanged<qint64>([&] { return tryAdjust(productId, "decrease", 1); },
                                       StoreMessages::kStockDoesNotFit);
        executeScript(QStringLiteral("DELETE FROM products"));
    }
}

// Opening debts and payments: a balance up to the largest double is kept, one that would be
// infinite is refused, and so is an amount that is no finite number.
TEST_F(StoredAmountsTest, DebtsAndPaymentsThatWouldLeaveNoFiniteBalanceAreRefused) {
    const qint64 customerId = addCustomer();
    await(customers.addOpeningDebt(customerId, std::nullopt, kHuge));
    EXPECT_EQ(customer(customerId).balance, kHuge);

    for (const double amount : {kHuge, kInf, kNaN}) {
        SCOPED_TRACE(amount);
        expectRefusedUnchanged<void>(
            [&] { return customers.addOpeningDebt(customerId, std::nullopt, amount); },
            StoreMessages::kAmountDoesNotFit);
    }

    // An infinite balance, as another program may leave it: a payment no longer "succeeds"
    // with the balance still infinite.
    executeScript(QStringLiteral("UPDATE customers SET balance = 9e999"));
    expectRefusedUnchanged<void>(
        [&] { return customers.makePayment(customerId, std::nullopt, 5000.0); },
        StoreMessages::kAmountDoesNotFit);
    expectRefusedUnchanged<void>(
        [&] { return customers.makePayment(customerId, std::nullopt, kNaN); },
        StoreMessages::kAmountDoesNotFit);
}

// A sale whose amounts or debt are no finite number, or whose debt would make the balance
// infinite, is not stored; deleting a sale whose debt would leave no finite balance is refused.
TEST_F(StoredAmountsTest, SalesThatWouldLeaveNoFiniteAmountAreRefused) {
    const qint64 customerId = addCustomer(kHuge);
    const qint64 productId = addProduct(10);
    struct Case {
        const char* what;
        Sale sale;
        SaleItem line;
    };
    Sale infiniteTotal = newSale(customerId, kInf, 0.0, 0.0, 0.0);
    infiniteTotal.balance = 0.0;
    SaleItem nanLine = line(productId, 1, 100.0);
    nanLine.total = kNaN;
    const Case cases[] = {
        {"an infinite total", infiniteTotal, line(productId, 1, 100.0)},
        {"a line of no number", newSale(customerId, 100.0, 0.0, 0.0, 100.0), nanLine},
        {"a debt past the largest double", newSale(customerId, kHuge, -kHuge, 0.0, 0.0),
         line(productId, 1, 100.0)},
        {"a balance past the largest double", newSale(customerId, kHuge, 0.0, 0.0, 0.0),
         line(productId, 1, 100.0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        expectRefusedUnchanged<void>(
            [&] { return sales.createCompleteSaleWithDebt(c.sale, {c.line}); },
            StoreMessages::kAmountDoesNotFit);
    }

    // A debt of 1e308 onto a balance of -1e308 is kept; deleting the sale when the balance has
    // gone down to -1e308 again would leave minus infinity.
    executeScript(QStringLiteral("UPDATE customers SET balance = -1e308"));
    const qint64 saleId =
        store(newSale(customerId, kHuge, 0.0, 0.0, 0.0), {line(productId, 1, 100.0)});
    EXPECT_EQ(customer(customerId).balance, 0.0);
    executeScript(QStringLiteral("UPDATE customers SET balance = -1e308"));
    expectRefusedUnchanged<int>([&] { return sales.deleteSaleWithRestore(saleId); },
                                StoreMessages::kAmountDoesNotFit);
}

}  // namespace

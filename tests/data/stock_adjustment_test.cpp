// Manual stock adjustments: the stock moves with the adjustment row, or neither happens.
#include "data_store_fixture.h"

#include "repositories/product_repository.h"
#include "repositories/stock_adjustment_repository.h"

namespace {

// A fixed past time for both product stamps, so a later updatedAt at or after the moment before
// the write shows that the write itself restamped the product.
const LocalDateTime kAdjustedLongAgo =
    *LocalDateTime::parse(QStringLiteral("2020-01-01T00:00:00.000"));

class StockAdjustmentTest : public DataStoreTest {
  protected:
    StockAdjustmentRepository repo;
    ProductRepository products;

    // Creates a product named Soap holding the given stock, which may be negative, stamped with
    // the past time, and answers the id that create assigns.
    qint64 addProduct(qint64 stock) {
        Product product = makeProduct(QStringLiteral("Soap"), stock);
        product.createdAt = product.updatedAt = kAdjustedLongAgo;
        return await(products.create(product));
    }
    // The id is left unset so that create assigns it; every adjustment carries the same note, so
    // the round-trip check below compares it too.
    static StockAdjustment adjustment(qint64 productId, const QString& status, qint64 quantity) {
        return StockAdjustment{.productId = productId,
                               .status = status,
                               .quantity = quantity,
                               .note = QStringLiteral("count")};
    }
};

TEST_F(StockAdjustmentTest, IncreaseAndDecreaseMoveTheStockAndStampTheProduct) {
    struct Case {
        qint64 stock;
        const char* status;
        qint64 quantity;
        qint64 expectedStock;
    };
    // Worked cases: 2 increased by 5 gives 7; 2 decreased by 2 gives exactly 0; 10 decreased by 3
    // gives 7; a negative stock of -4 can still be increased by 1, to -3.
    const Case cases[] = {
        {2, "increase", 5, 7},
        {2, "decrease", 2, 0},  // down to exactly 0 is allowed
        {10, "decrease", 3, 7},
        {-4, "increase", 1, -3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.status << " " << c.quantity << " on " << c.stock);
        const qint64 productId = addProduct(c.stock);
        // Taken after the product is created, so the check below passes only if creating the
        // adjustment moved updatedAt forward from the past time.
        const LocalDateTime before = LocalDateTime::now();
        const StockAdjustment made =
            adjustment(productId, QString::fromLatin1(c.status), c.quantity);
        const qint64 id = await(repo.create(made));

        const Product product = *await(products.getById(productId));
        EXPECT_EQ(product.productQty, c.expectedStock);
        EXPECT_GE(product.updatedAt, before);
        // The stored row must equal what was passed in, apart from the new id: status, quantity
        // and note come back unchanged.
        StockAdjustment stored = made;
        stored.id = id;
        EXPECT_EQ(await(repo.getById(id)), stored);
    }
}

TEST_F(StockAdjustmentTest, RefusedOrFailedAdjustmentsLeaveTheDatabaseAsItWas) {
    // A stock of 2, so a decrease of 3 is refused with a message that names the stock, while 2
    // would still be kept.
    const qint64 productId = addProduct(2);

    struct Case {
        const char* what;
        StockAdjustment adjustment;
        std::optional<QString> refusal;  // nothing: a failure other than a refusal
    };
    // Only the first case is a refusal with a message; an unknown product id and a status the
    // table rejects end as thrown exceptions instead.
    const Case cases[] = {
        {"decrease below the stock", adjustment(productId, QStringLiteral("decrease"), 3),
         QStringLiteral("ပစ္စည်းအရေအတွက် မလုံလောက်ပါ (လက်ကျန်: 2)")},
        {"decrease of a product that is gone", adjustment(77, QStringLiteral("decrease"), 1),
         std::nullopt},
        {"a status the table refuses", adjustment(productId, QStringLiteral("lost"), 1),
         std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Comparing the whole database before and after shows that neither the adjustment row nor
        // the stock moved.
        const auto before = databaseSnapshot();
        if (c.refusal) {
            EXPECT_EQ(refusalOf(repo.create(c.adjustment)), c.refusal);
        } else {
            EXPECT_THROW(await(repo.create(c.adjustment)), std::exception);
        }
        EXPECT_EQ(databaseSnapshot(), before);
    }
    EXPECT_EQ(await(repo.getAll(-1)).size(), 0);
}

TEST_F(StockAdjustmentTest, HistoryKeepsAdjustmentsOfDeletedProducts) {
    // kept ends at 0 + 5 - 1 = 4; gone receives +2 and is then removed, while its adjustment row
    // stays.
    const qint64 kept = addProduct(0);
    const qint64 gone = addProduct(0);
    await(repo.create(adjustment(kept, QStringLiteral("increase"), 5)));
    await(repo.create(adjustment(gone, QStringLiteral("increase"), 2)));
    await(repo.create(adjustment(kept, QStringLiteral("decrease"), 1)));
    ASSERT_EQ(await(products.remove(gone)), 1);

    // With -1, all three rows come back; with 1, only one does.
    const QList<StockAdjustmentHistoryItem> history = await(repo.getHistory(-1));
    ASSERT_EQ(history.size(), 3);
    EXPECT_EQ(history[0].keys(),
              (QStringList{"id", "product_id", "status", "quantity", "note", "created_at",
                           "updated_at", "product_name", "product_barcode", "current_qty"}));
    struct Expected {
        qint64 id;
        SqlValue name;
        SqlValue currentQty;
    };
    // Newest first, ids 3, 2, 1; the row of the removed product has a null name and a null current
    // stock, and the others show kept's stock of 4.
    const Expected expected[] = {
        {3, sqlText(QStringLiteral("Soap")), sqlInt(4)},
        {2, sqlNull(), sqlNull()},
        {1, sqlText(QStringLiteral("Soap")), sqlInt(4)},
    };
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(history[i].value(u"id"), sqlInt(expected[i].id));
        EXPECT_EQ(history[i].value(u"product_name"), expected[i].name);
        EXPECT_EQ(history[i].value(u"current_qty"), expected[i].currentQty);
        // The barcode is null exactly when the product is gone, so all the product columns follow
        // the product's existence.
        EXPECT_EQ(isNull(history[i].value(u"product_barcode")), isNull(expected[i].name));
        EXPECT_TRUE(std::holds_alternative<QString>(history[i].value(u"created_at")));  // as stored
    }
    EXPECT_EQ(await(repo.getHistory(1)).size(), 1);
    EXPECT_EQ(await(repo.getAll(2)).size(), 2);
    EXPECT_EQ(await(repo.getAll(-1)).first().id, 3);
}

TEST_F(StockAdjustmentTest, DeletingAnAdjustmentLeavesTheStock) {
    const qint64 productId = addProduct(1);
    const qint64 id = await(repo.create(adjustment(productId, QStringLiteral("increase"), 4)));

    // Removing deletes only the row: the stock stays at 1 + 4 = 5, and a second removal affects 0
    // rows.
    EXPECT_EQ(await(repo.remove(id)), 1);
    EXPECT_FALSE(await(repo.getById(id)).has_value());
    EXPECT_EQ(await(products.getById(productId))->productQty, 5);
    EXPECT_EQ(await(repo.remove(id)), 0);
}

// Undo moves the stock back relative to the stock stored at the moment of the undo, and deletes
// the row in the same transaction.
TEST_F(StockAdjustmentTest, UndoMovesTheCurrentStockBackAndDeletesTheRow) {
    struct Case {
        const char* what;
        qint64 stock;
        const char* status;
        qint64 quantity;
        qint64 stockMeanwhile;  // what a sale or another adjustment left since
        qint64 expectedStock;
    };
    // The undo applies the opposite of the quantity to the stock meanwhile: 7 - 5 = 2; 5 - 5 = 0;
    // a stock of 4 raised to 9, then 7 after a sale of two, then 2; a stock of 10 lowered to 8,
    // raised to 20, then 22.
    const Case cases[] = {
        {"increase, nothing since", 2, "increase", 5, 7, 2},
        {"increase taken off down to exactly 0", 0, "increase", 5, 5, 0},
        {"increase after a sale of two", 4, "increase", 5, 7, 2},
        {"decrease put back onto a raised stock", 10, "decrease", 2, 20, 22},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const qint64 productId = addProduct(c.stock);
        const qint64 id =
            await(repo.create(adjustment(productId, QString::fromLatin1(c.status), c.quantity)));
        // Overwrites the stock, as another write would, so the undo must read the current stock
        // and not the stock at creation.
        ASSERT_EQ(await(products.updateProductQty(productId, c.stockMeanwhile)), 1);
        const LocalDateTime before = LocalDateTime::now();

        // The undo answers the row it deleted, with its id and quantity.
        const StockAdjustment undone = await(repo.undo(id));
        EXPECT_EQ(undone.id, id);
        EXPECT_EQ(undone.quantity, c.quantity);
        const Product product = *await(products.getById(productId));
        EXPECT_EQ(product.productQty, c.expectedStock);
        EXPECT_GE(product.updatedAt, before);
        EXPECT_FALSE(await(repo.getById(id)).has_value());
    }
}

// 3 + 4 - 7 = 0; the two undos in reverse order give 7, then 3, and the table is back to the rows
// it had before.
TEST_F(StockAdjustmentTest, AnAdjustmentAndItsUndoReturnTheStockExactly) {
    const qint64 productId = addProduct(3);
    const auto before = tableSnapshot(QStringLiteral("stock_adjustments"));
    const qint64 up = await(repo.create(adjustment(productId, QStringLiteral("increase"), 4)));
    const qint64 down = await(repo.create(adjustment(productId, QStringLiteral("decrease"), 7)));
    EXPECT_EQ(await(products.getById(productId))->productQty, 0);
    await(repo.undo(down));
    await(repo.undo(up));
    EXPECT_EQ(await(products.getById(productId))->productQty, 3);
    EXPECT_EQ(tableSnapshot(QStringLiteral("stock_adjustments")), before);
}

TEST_F(StockAdjustmentTest, RefusedOrFailedUndoChangesNothing) {
    // Setup: the increase brings the stock to 5; a second increase brings it to 6, and its undo
    // brings it back to 5; the third product gets one adjustment before it is removed.
    const qint64 productId = addProduct(0);
    const qint64 increase =
        await(repo.create(adjustment(productId, QStringLiteral("increase"), 5)));
    const qint64 undoneTwice =
        await(repo.create(adjustment(productId, QStringLiteral("increase"), 1)));
    await(repo.undo(undoneTwice));
    const qint64 goneProduct = addProduct(4);
    const qint64 ofGoneProduct =
        await(repo.create(adjustment(goneProduct, QStringLiteral("decrease"), 1)));
    ASSERT_EQ(await(products.remove(goneProduct)), 1);
    // A sale took three of the five: taking the increase off would leave -3.
    ASSERT_EQ(await(products.updateProductQty(productId, 2)), 1);

    struct Case {
        const char* what;
        qint64 id;
        QString refusal;
    };
    // Each undo is refused with its own message, and the database snapshot shows nothing changed.
    const Case cases[] = {
        {"below zero", increase, QStringLiteral("ပစ္စည်းအရေအတွက် အနုတ်မဖြစ်နိုင်ပါ")},
        {"the second undo of one adjustment", undoneTwice, QStringLiteral("မှတ်တမ်းမတွေ့ပါ")},
        {"a product that is gone", ofGoneProduct, QStringLiteral("ပစ္စည်းမတွေ့ပါ")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto before = databaseSnapshot();
        EXPECT_EQ(refusalOf(repo.undo(c.id)), c.refusal);
        EXPECT_EQ(databaseSnapshot(), before);
    }

    // A failure after the stock is written rolls the stock back with it.
    ASSERT_EQ(await(products.updateProductQty(productId, 5)), 1);
    // The stock is set back to 5, so taking the increase off passes the below-zero check (5 - 5 =
    // 0); the trigger then aborts the delete after the stock has been written, and the comparison
    // shows the stock write was rolled back with it.
    executeScript(
        QStringLiteral("CREATE TRIGGER keep_adjustments BEFORE DELETE ON "
                       "stock_adjustments BEGIN SELECT RAISE(ABORT, 'kept'); END"));
    const auto before = databaseSnapshot();
    EXPECT_THROW(await(repo.undo(increase)), std::exception);
    executeScript(QStringLiteral("DROP TRIGGER keep_adjustments"));
    EXPECT_EQ(databaseSnapshot(), before);
    EXPECT_EQ(await(products.getById(productId))->productQty, 5);
}

}  // namespace

// The stock screen's reads without a window, on a real database file: the products with or
// without the history, the undo's subject and the store's refusals as typed failures.
#include "services/stock_history.h"

#include "support/await.h"
#include "support/test_folders.h"

#include "models/store_messages.h"
#include "repositories/product_repository.h"
#include "repositories/stock_adjustment_repository.h"
#include "utils/failure.h"

#include <gtest/gtest.h>

namespace {

// Adds a product with only the columns the store requires, in category 1 and unit 1, and answers
// its new id once the write is done.
qint64 addBareProduct(const QString& name) {
    return await(ProductRepository().create(
        Product{.categoryId = 1, .unitId = 1, .name = name, .productQty = 10}));
}

qint64 adjust(qint64 productId) {
    // Records an increase of 2 for the product and answers the adjustment's id, so each product
    // gets one history row.
    return await(StockAdjustmentRepository().create(StockAdjustment{
        .productId = productId, .status = statusOf(StockDirection::Increase), .quantity = 2}));
}

// The refusal a failed future carries, or none when it succeeded or failed otherwise.
template <typename T>
std::optional<QString> refusalOf(QFuture<T> future) {
    // A failed future rethrows its exception on waitForFinished; the catch hands the current
    // exception to Failure, which answers its refusal if it carries one.
    try {
        future.waitForFinished();
    } catch (...) {
        return Failure(std::current_exception()).refusal();
    }
    return std::nullopt;
}

}  // namespace

class StockHistoryTest : public ::testing::Test {
  protected:
    TestFolders folders;
};

TEST_F(StockHistoryTest, ReadsTheHistoryOnlyWhenAskedAndNamesTheProductsOfTheRead) {
    const qint64 soap = addBareProduct(QStringLiteral("Soap"));
    const qint64 tea = addBareProduct(QStringLiteral("Tea"));
    adjust(soap);
    adjust(tea);
    // Removing tea leaves its adjustment in place, so the history holds a row whose product is
    // gone.
    ASSERT_EQ(await(ProductRepository().remove(tea)), 1);

    // Without the history, the read answers only the products still present (one here) and no
    // adjustments at all.
    const StockScreenRead products = await(StockHistory::read(false));
    EXPECT_EQ(products.products.size(), 1);
    EXPECT_FALSE(products.adjustments.has_value());

    const StockScreenRead both = await(StockHistory::read(true));
    ASSERT_TRUE(both.adjustments.has_value());
    ASSERT_EQ(both.adjustments->size(), 2);
    StockHistory history;
    history.setProducts(both.products);
    history.setAdjustments(*both.adjustments);
    EXPECT_EQ(history.productName(soap), QStringLiteral("Soap"));
    // An id missing from the products gets the fixed name shown here, not its old name, yet its
    // adjustment still passes the product filter.
    EXPECT_EQ(history.productName(tea), QStringLiteral("ပစ္စည်းမတွေ့ပါ"));
    EXPECT_EQ(history.filtered({.productId = tea}).size(), 1);
}

TEST_F(StockHistoryTest, TheUndoSubjectOrTheStoresRefusalAsAFailureOfItsOwnKind) {
    const qint64 soap = addBareProduct(QStringLiteral("Soap"));
    const qint64 tea = addBareProduct(QStringLiteral("Tea"));
    const qint64 ofSoap = adjust(soap);
    const qint64 ofTea = adjust(tea);
    ASSERT_EQ(await(ProductRepository().remove(tea)), 1);

    const UndoSubject subject = await(StockHistory::readForUndo(ofSoap));
    EXPECT_EQ(subject.adjustment.id, ofSoap);
    EXPECT_EQ(subject.product.name, QStringLiteral("Soap"));
    // An adjustment whose product was removed fails with the product refusal, and an id past every
    // adjustment (ofSoap + 100) fails with the adjustment refusal.
    EXPECT_EQ(refusalOf(StockHistory::readForUndo(ofTea)), StoreMessages::kProductNotFound);
    EXPECT_EQ(refusalOf(StockHistory::readForUndo(ofSoap + 100)),
              StoreMessages::kAdjustmentNotFound);
}

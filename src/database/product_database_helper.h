#pragma once

#include "database/plain_table.h"
#include "models/product.h"
#include "models/product_list_opening.h"
#include "models/stock_adjustment.h"
#include "models/stock_adjustment_history_item.h"

// Every statement on `products`, and the manual stock adjustments (`stock_adjustments`), which
// change a product's stock.
class ProductDatabaseHelper : private PlainTable<Product> {
  public:
    static ProductDatabaseHelper& instance();

    // getAll(limit, offset = 0), getCount, search(text, limit) over name and barcode,
    // getSearchCount(text), insert(record) -> new id, update(record) -> rows changed.
    using PlainTable::getAll;
    using PlainTable::getCount;
    using PlainTable::getSearchCount;
    using PlainTable::insert;
    using PlainTable::search;
    using PlainTable::update;

    // Every category and unit (as their getAll(-1)), the count and getAll(limit): one task, one
    // read transaction. A failure of the products' reads fails it; one of the names' is told in
    // errors.
    QFuture<ProductListOpening> getListOpening(int limit);
    // In name order (SQLite's text order); a limit of -1 is every product.
    QFuture<QList<Product>> getAllProducts(int limit);
    QFuture<std::optional<Product>> getById(qint64 id);
    QFuture<QList<Product>> getByCategory(qint64 categoryId, int limit);
    // Writes the stock outright (not a difference) and the update time.
    QFuture<int> updateProductQty(qint64 productId, qint64 quantity);
    // The three prices only (the price dialog): the stock, the other fields and both times stay
    // as stored, so a stock change made while the dialog was open is kept.
    QFuture<int> updatePrices(qint64 productId, double retailPrice, double wholeSalePrice,
                              double purchasePrice);
    // Category, unit, name, barcode, alert quantity and update time only (the product form):
    // the stock, the prices and the creation time stay as stored.
    QFuture<int> updateDetails(const Product& product);
    // A plain delete: the product's sale lines and adjustments keep its id.
    QFuture<int> remove(qint64 id);

    QFuture<QList<StockAdjustment>> getAllStockAdjustments(int limit);
    QFuture<std::optional<StockAdjustment>> getStockAdjustmentById(qint64 id);
    // Each adjustment with its product's name, barcode and current stock (NULL when the product
    // is gone), newest first.
    QFuture<QList<StockAdjustmentHistoryItem>> getStockAdjustmentHistory(int limit);
    // Stores the adjustment and moves the product's stock in one transaction. A decrease larger
    // than the stock is refused with AppException, and nothing is kept.
    QFuture<qint64> insertStockAdjustment(const StockAdjustment& adjustment);
    // Deletes the row only; the stock is not touched.
    QFuture<int> deleteStockAdjustment(qint64 id);
    // Undoes an adjustment in one transaction: reads the row and its product again, moves the
    // stock back relative to the stock stored now (an increase taken off, a decrease put back)
    // and deletes the row. Refused with AppException, nothing written, when the row or the
    // product is gone or when taking an increase off would leave the stock below 0. Answers the
    // adjustment undone.
    QFuture<StockAdjustment> undoStockAdjustment(qint64 id);

  private:
    ProductDatabaseHelper();

    PlainTable<StockAdjustment> _adjustments;
};

#pragma once

#include "database/product_database_helper.h"

// The screens' way to the stock adjustments, whose statements live with the products: one per
// screen, forwarding every call unchanged.
class StockAdjustmentRepository {
  public:
    QFuture<QList<StockAdjustment>> getAll(int limit);
    QFuture<std::optional<StockAdjustment>> getById(qint64 id);
    QFuture<QList<StockAdjustmentHistoryItem>> getHistory(int limit);
    QFuture<qint64> create(const StockAdjustment& adjustment);
    QFuture<int> remove(qint64 id);
    // The stock moved back and the row deleted, in one transaction; see
    // ProductDatabaseHelper::undoStockAdjustment.
    QFuture<StockAdjustment> undo(qint64 id);

  private:
    ProductDatabaseHelper* _helper = &ProductDatabaseHelper::instance();
};

/*
 * Maps the short names of the stock adjustment repository onto the StockAdjustment methods of the
 * shared ProductDatabaseHelper and returns each future unchanged; the adjustments are served by
 * the product helper.
 */
#include "repositories/stock_adjustment_repository.h"

QFuture<QList<StockAdjustment>> StockAdjustmentRepository::getAll(int limit) {
    return _helper->getAllStockAdjustments(limit);
}

QFuture<std::optional<StockAdjustment>> StockAdjustmentRepository::getById(qint64 id) {
    return _helper->getStockAdjustmentById(id);
}

QFuture<QList<StockAdjustmentHistoryItem>> StockAdjustmentRepository::getHistory(int limit) {
    return _helper->getStockAdjustmentHistory(limit);
}

QFuture<qint64> StockAdjustmentRepository::create(const StockAdjustment& adjustment) {
    return _helper->insertStockAdjustment(adjustment);
}

QFuture<int> StockAdjustmentRepository::remove(qint64 id) {
    return _helper->deleteStockAdjustment(id);
}

QFuture<StockAdjustment> StockAdjustmentRepository::undo(qint64 id) {
    return _helper->undoStockAdjustment(id);
}

#pragma once

#include "models/product.h"
#include "models/stock_adjustment.h"
#include "services/stock_history_filter.h"

#include <QFuture>
#include <QHash>
#include <QList>
#include <QString>

#include <optional>

// What the stock adjustment screen reads in one go: the products of its panel (every product,
// or those a search found) and, for the history view, every adjustment, newest first.
struct StockScreenRead {
    QList<Product> products;
    std::optional<QList<StockAdjustment>> adjustments;  // none: the history was not read
};

// The adjustment an undo is about, with its product as stored now (for the question).
struct UndoSubject {
    StockAdjustment adjustment;
    Product product;
};

// The stock screen's reads and its history as read once: the adjustments, the names of the
// products of the last read (by id), and the filters applied in memory without a query.
class StockHistory {
  public:
    // Every product, and with withHistory every adjustment: both reads queued at once, one
    // result, the first failure if either fails.
    static QFuture<StockScreenRead> read(bool withHistory);
    // The products whose name or barcode holds text (no history).
    static QFuture<StockScreenRead> search(const QString& text);
    // The stored adjustment and its product; refused with the store's own words when either is
    // gone (StoreMessages::kAdjustmentNotFound, kProductNotFound).
    static QFuture<UndoSubject> readForUndo(qint64 adjustmentId);

    // Names the products of a read, the first of an id kept.
    void setProducts(const QList<Product>& products);
    void setAdjustments(QList<StockAdjustment> adjustments) {
        _adjustments = std::move(adjustments);
    }
    const QList<StockAdjustment>& adjustments() const { return _adjustments; }
    const QHash<qint64, QString>& names() const { return _names; }
    // "ပစ္စည်းမတွေ့ပါ" for a product that the last read did not bring.
    QString productName(qint64 productId) const;
    // The adjustments that pass, in their order.
    QList<StockAdjustment> filtered(const StockHistoryFilter& filter) const {
        return filter.apply(_adjustments);
    }

  private:
    QList<StockAdjustment> _adjustments;
    QHash<qint64, QString> _names;
};

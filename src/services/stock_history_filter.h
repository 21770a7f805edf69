#pragma once

#include "models/stock_adjustment.h"
#include "utils/day_range.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

// The filters of the stock adjustment history: one product, one direction (none: both) and a
// range of whole days (each end optional; the from day may lie after the to
// day, which then lists nothing). Applying them never reads the data store.
struct StockHistoryFilter {
    std::optional<qint64> productId{};
    std::optional<StockDirection> direction{};
    DayRange days{};

    // Any filter set: a product, a direction or a day.
    bool isSet() const;
    // The adjustment's day is that of its creation time, so an adjustment made at any time of
    // the from or the to day passes.
    bool passes(const StockAdjustment& adjustment) const;
    // The adjustments that pass, in their order.
    QList<StockAdjustment> apply(const QList<StockAdjustment>& adjustments) const;
};

/*
 * Keeps the history's adjustments that match every set filter, in memory and in their given order;
 * when no filter is set, apply returns the list unchanged instead of copying it entry by entry.
 */
#include "services/stock_history_filter.h"

bool StockHistoryFilter::isSet() const {
    return productId || direction || fromDate || toDate;
}

bool StockHistoryFilter::passes(const StockAdjustment& adjustment) const {
    if (productId && adjustment.productId != *productId)
        return false;
    if (direction && adjustment.direction() != *direction)
        return false;
    // Only the creation time's date is compared, so the time of day never decides whether an
    // adjustment falls inside the day range.
    const QDate day = adjustment.createdAt.date();
    if (fromDate && day < *fromDate)
        return false;
    if (toDate && day > *toDate)
        return false;
    return true;
}

QList<StockAdjustment> StockHistoryFilter::apply(const QList<StockAdjustment>& adjustments) const {
    if (!isSet())
        return adjustments;
    QList<StockAdjustment> kept;
    for (const StockAdjustment& adjustment : adjustments) {
        if (passes(adjustment))
            kept.append(adjustment);
    }
    return kept;
}

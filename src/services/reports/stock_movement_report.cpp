#include "services/reports/stock_movement_report.h"

#include "repositories/sale_repository.h"
#include "repositories/stock_adjustment_repository.h"
#include "services/reports/report_format.h"

#include <algorithm>

namespace {

constexpr qint64 kWeekMicros = 7LL * 24 * 3600 * 1000000;
constexpr qint64 kDayMicros = 24LL * 3600 * 1000000;

LocalDateTime weekBefore(const LocalDateTime& time) {
    qint64 usec = time.microsecondOfDay() - kWeekMicros;
    QDate date = time.date();
    while (usec < 0) {
        usec += kDayMicros;
        date = date.addDays(-1);
    }
    return LocalDateTime(date, usec);
}

}  // namespace

StockMovementReport::StockMovementReport(const LocalDateTime& now)
    : from(weekBefore(now)), to(now) {}

bool StockMovementReport::isActive() const {
    return status != StatusFilter::All || source != SourceFilter::All || !searchQuery.isEmpty();
}

void StockMovementReport::reset(const LocalDateTime& now) {
    *this = StockMovementReport(now);
}

void StockMovementReport::pickRange(const QDate& first, const QDate& last) {
    from = LocalDateTime(first, 0);
    to = LocalDateTime(last, kDayMicros - 1000);  // 23:59:59.999
}

bool StockMovementReport::keeps(const StockMovement& movement) const {
    if (!movement.createdAt || *movement.createdAt < from || *movement.createdAt > to)
        return false;
    switch (status) {
        case StatusFilter::All:
            break;
        case StatusFilter::In:
            if (movement.direction != StockDirection::Increase)
                return false;
            break;
        case StatusFilter::Out:
            if (movement.direction != StockDirection::Decrease)
                return false;
            break;
    }
    using Source = StockMovement::Source;
    if ((source == SourceFilter::Sale && movement.source != Source::Sale) ||
        (source == SourceFilter::Adjustment && movement.source != Source::Adjustment))
        return false;
    return ReportFormat::containsQuery(movement.productName.value_or(QString()), searchQuery);
}

StockReportRows StockMovementReport::select(QList<StockMovement> movements) const {
    auto dropped = [this](const StockMovement& movement) { return !keeps(movement); };
    if (std::any_of(movements.cbegin(), movements.cend(), dropped))
        movements.removeIf(dropped);
    auto newer = [](const StockMovement& a, const StockMovement& b) {
        return *a.createdAt > *b.createdAt;
    };
    if (!std::is_sorted(movements.cbegin(), movements.cend(), newer))
        std::stable_sort(movements.begin(), movements.end(), newer);
    StockReportRows rows;
    for (const StockMovement& movement : movements)
        (movement.isIncrease() ? rows.totalIn : rows.totalOut) += movement.quantity;
    rows.movements = std::move(movements);
    return rows;
}

QFuture<StockReportRows> StockMovementReport::load() const {
    const StockMovementReport filters = *this;
    return loadRange().then(
        [filters](QList<StockMovement> movements) { return filters.select(std::move(movements)); });
}

QFuture<QList<StockMovement>> StockMovementReport::loadRange() const {
    const QDate first = from.date().addDays(-kWindowMarginDays);
    const QDate last = to.date().addDays(kWindowMarginDays);
    StockMovementReport range = *this;
    range.status = StatusFilter::All;
    range.source = SourceFilter::All;
    range.searchQuery.clear();
    return SaleRepository()
        .getSaleMovements(first, last)
        .then([first, last](QList<StockMovement> sales) {
            return StockAdjustmentRepository()
                .getAdjustmentMovements(first, last)
                .then([sales = std::move(sales)](QList<StockMovement> adjustments) mutable {
                    sales.append(std::move(adjustments));
                    return sales;
                });
        })
        .unwrap()
        .then([range](QList<StockMovement> movements) {
            return range.select(std::move(movements)).movements;
        });
}

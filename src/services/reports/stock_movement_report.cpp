/*
 * Filters the shop's stock movements for the report, either over a table held in memory or a page
 * at a time from the store. load reads the movements of the range's days, and select keeps the
 * entries between from and to that pass the status, source and search filters. It stores them as
 * positions in the shared table, together with their in and out totals. loadPage and loadTotals
 * instead hand the same filters to the store through choice. StockReportRows builds a
 * StockMovement only when a row asks for it.
 */
#include "services/reports/stock_movement_report.h"

#include "repositories/sale_repository.h"
#include "services/reports/report_format.h"

#include <algorithm>

namespace {

constexpr qint64 kWeekMicros = 7LL * 24 * 3600 * 1000000;
constexpr qint64 kDayMicros = 24LL * 3600 * 1000000;

// Subtracts a week and moves the microseconds below zero back into range one day at a time. For
// example, 10:00 on the 8th is 36e9 µs; minus the week it is negative, and seven additions of a
// day with seven earlier dates give 10:00 on the 1st.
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

QList<StockMovement> StockReportRows::movements() const {
    QList<StockMovement> list;
    list.reserve(kept.size());
    for (qsizetype row = 0; row < kept.size(); ++row)
        list.append(movement(row));
    return list;
}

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
    // to sits 1000 µs before the next midnight, so the whole last day is in range.
    to = LocalDateTime(last, kDayMicros - 1000);  // 23:59:59.999
}

StockReportRows StockMovementReport::select(std::shared_ptr<const StockMovementTable> table) const {
    using Entry = StockMovementTable::Entry;
    StockReportRows rows;
    // A null table selects nothing: no rows, zero totals and no table.
    if (!table)
        return rows;
    const std::vector<Entry>& entries = table->entries();
    // Newest first: the range is one run of the entries.
    const qint64 last = StockMovementTable::timeKey(to);
    const qint64 first = StockMovementTable::timeKey(from);
    const auto begin = std::partition_point(entries.begin(), entries.end(),
                                            [last](const Entry& e) { return e.time > last; });
    // The search starts at begin. If from is later than to, the first entry there is already older
    // than from, so the run is empty.
    const auto end = std::partition_point(begin, entries.end(),
                                          [first](const Entry& e) { return e.time >= first; });

    // The search, judged once per product (and once for the names of products that are gone).
    const bool searching = !searchQuery.isEmpty();
    // Caches the verdict per product: -1 not judged yet, 0 no match, 1 match. Each product's name
    // is therefore searched at most once, however many entries it has.
    std::vector<qint8> productMatches;
    bool unknownMatches = false;
    if (searching) {
        productMatches.assign(static_cast<std::size_t>(table->products().size()), -1);
        unknownMatches = ReportFormat::containsQuery(QStringLiteral("Unknown"), searchQuery);
    }
    auto matches = [&](const Entry& e) {
        if (e.product < 0) {
            // A sale line's product that is gone is "Unknown"; an adjustment's has no name.
            return e.source == StockMovement::Source::Sale && unknownMatches;
        }
        // known refers into the cache, so this verdict is reused for the product's later entries.
        // A product without a name is searched as empty text and never matches, because the query
        // is not empty here.
        qint8& known = productMatches[static_cast<std::size_t>(e.product)];
        if (known < 0)
            known = ReportFormat::containsQuery(table->productNameOf(e).value_or(QString()),
                                                searchQuery)
                        ? 1
                        : 0;
        return known == 1;
    };
    const bool anySource = source == SourceFilter::All;
    // wanted and direction are read only when their filter is not All, so their values for All do
    // not matter.
    const StockMovement::Source wanted = source == SourceFilter::Sale
                                             ? StockMovement::Source::Sale
                                             : StockMovement::Source::Adjustment;
    const bool anyStatus = status == StatusFilter::All;
    const StockDirection direction =
        status == StatusFilter::In ? StockDirection::Increase : StockDirection::Decrease;

    // Reserves for the whole run, the most rows that can be kept.
    rows.kept.reserve(end - begin);
    for (auto it = begin; it != end; ++it) {
        const Entry& e = *it;
        if ((!anyStatus && e.direction != direction) || (!anySource && e.source != wanted) ||
            (searching && !matches(e)))
            continue;
        // The position is taken in the whole entries vector, not in the run, so the table can look
        // it up directly. An increase adds to totalIn; any other direction adds to totalOut.
        rows.kept.append(static_cast<qint32>(it - entries.begin()));
        (e.direction == StockDirection::Increase ? rows.totalIn : rows.totalOut) += e.quantity;
    }
    rows.table = std::move(table);
    return rows;
}

QFuture<std::shared_ptr<const StockMovementTable>> StockMovementReport::loadMovements(
    const std::optional<std::pair<QDate, QDate>>& days) {
    return SaleRepository().getStockMovements(days);
}

QFuture<StockReportRows> StockMovementReport::load() const {
    // Copies the filters so the continuation selects with them as they are now, even if this
    // report changes before the read ends.
    const StockMovementReport filters = *this;
    return loadMovements(days()).then([filters](std::shared_ptr<const StockMovementTable> table) {
        return filters.select(std::move(table));
    });
}

StockMovementChoice StockMovementReport::choice() const {
    StockMovementChoice choice{.from = from, .to = to};
    // A Sale or Adjustment source turns off the other kind, and All asks for both. direction stays
    // unset when the status is All.
    choice.sales = source != SourceFilter::Adjustment;
    choice.adjustments = source != SourceFilter::Sale;
    if (status != StatusFilter::All)
        choice.direction =
            status == StatusFilter::In ? StockDirection::Increase : StockDirection::Decrease;
    choice.search = searchQuery;
    return choice;
}

QFuture<std::pair<StockReportRows, bool>> StockMovementReport::loadPage(int rows) const {
    return SaleRepository()
        .getStockMovementPage(choice(), rows)
        .then([](std::pair<std::shared_ptr<const StockMovementTable>, bool> page) {
            StockReportRows read;
            // Every entry of the page becomes a row, in the table's order, with no filtering here.
            // totalIn and totalOut stay 0.
            read.kept.reserve(page.first->size());
            for (qsizetype i = 0; i < page.first->size(); ++i)
                read.kept.append(static_cast<qint32>(i));
            read.table = std::move(page.first);
            return std::pair<StockReportRows, bool>(std::move(read), page.second);
        });
}

QFuture<StockMovementTotals> StockMovementReport::loadTotals() const {
    return SaleRepository().getStockMovementTotals(choice());
}

#pragma once

#include "models/stock_movement_table.h"

#include <QFuture>
#include <QList>

#include <memory>

// The movements the filters keep, newest first, and their totals: places in the movements held
// (a whole history costs four bytes a row), each made into its texts only when it is shown.
// The screen shows the first rows; load-more shows the next ones of this same list.
struct StockReportRows {
    std::shared_ptr<const StockMovementTable> table;
    QList<qint32> kept;   // the entries of table kept, newest first
    qint64 totalIn = 0;   // the quantities of the increases
    qint64 totalOut = 0;  // the quantities of every other movement

    qsizetype size() const { return kept.size(); }
    bool isIncrease(qsizetype row) const {
        return table->entry(kept[row]).direction == StockDirection::Increase;
    }
    StockMovement movement(qsizetype row) const { return table->movement(kept[row]); }
    // Every row's movement (for a few rows: a whole history makes one per row).
    QList<StockMovement> movements() const;
};

// The stock movement report's filters, selection and totals over every movement of the shop,
// read once (sale lines and stock adjustments, StockMovementTable).
class StockMovementReport {
  public:
    enum class StatusFilter { All, In, Out };
    enum class SourceFilter { All, Sale, Adjustment };

    // The range starts as the 7 days (168 hours) up to the moment given.
    explicit StockMovementReport(const LocalDateTime& now = LocalDateTime::now());

    LocalDateTime from;
    LocalDateTime to;
    StatusFilter status = StatusFilter::All;
    SourceFilter source = SourceFilter::All;
    QString searchQuery;

    // The status, source or search; the range never counts.
    bool isActive() const;
    // Every filter back, the range again the 7 days up to now.
    void reset(const LocalDateTime& now = LocalDateTime::now());
    // A range picked as days: the first day from 00:00, the last to 23:59:59.999.
    void pickRange(const QDate& first, const QDate& last);

    // The days the range touches, first to last.
    std::pair<QDate, QDate> days() const { return {from.date(), to.date()}; }
    // The movements of those days in one read (the sale lines and adjustments of the range's
    // days, found by the indexes on their times, and a day either side): what the screen holds,
    // so that a change of the status, the source or the search, or a range within those days,
    // reads nothing (select on it). None: every movement of the shop.
    static QFuture<std::shared_ptr<const StockMovementTable>> loadMovements(
        const std::optional<std::pair<QDate, QDate>>& days = std::nullopt);
    // loadMovements of the range's days, then select.
    QFuture<StockReportRows> load() const;

    // A range of more days than this is read a page at a time (loadPage, loadTotals) rather
    // than held whole: its cost then follows the rows shown, not the shop's age.
    static constexpr qint64 kHeldDays = 31;
    bool readsPages() const { return from.date().daysTo(to.date()) >= kHeldDays; }
    // What the store is asked for.
    StockMovementChoice choice() const;
    // The first rows (as many as given) that the range and the filters keep, in select's order,
    // and whether more follow; the totals are not counted (loadTotals).
    QFuture<std::pair<StockReportRows, bool>> loadPage(int rows) const;
    // The totals in and out of every movement that the range and the filters keep.
    QFuture<StockMovementTotals> loadTotals() const;
    // The movements that the range and the filters keep, newest first (equal times in the
    // table's order), and their totals. The range is found by its ends in the table's order of
    // time; the search is judged once per product, not per row.
    StockReportRows select(std::shared_ptr<const StockMovementTable> table) const;
};

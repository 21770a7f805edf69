#pragma once

#include "models/stock_movement.h"

#include <QFuture>
#include <QList>

// The movements of one load: every one the filters keep, newest first, and their totals. The
// screen shows the first rows; load-more shows the next ones of this same list.
struct StockReportRows {
    QList<StockMovement> movements;
    qint64 totalIn = 0;   // the quantities of the increases
    qint64 totalOut = 0;  // the quantities of every other movement
};

// The stock movement report's filters, selection and totals. Movements are built anew at every
// load from the sale lines and the stock adjustments.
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

    // The movements of the range read in two statements (sale lines joined with their sales and
    // products, adjustments with their products), then selected here.
    QFuture<StockReportRows> load() const;
    // Every movement of the range (the status, source and search aside), newest first: what the
    // screen holds, so that a change of those filters reads nothing (select on it).
    QFuture<QList<StockMovement>> loadRange() const;
    // The filters applied to the movements as read (sale lines first, then adjustments), sorted
    // newest first (equal times keep that order), and totalled. Movements already newest first
    // (loadRange's) are not sorted again, and when every one is kept the list is shared, not
    // copied.
    StockReportRows select(QList<StockMovement> movements) const;
    // The range as held: a change of it needs a new read.
    bool sameRange(const StockMovementReport& other) const {
        return from == other.from && to == other.to;
    }
    bool keeps(const StockMovement& movement) const;

    // A movement whose time does not parse has no place in any range and is never kept. The
    // stores compare a window of days on the text; this margin holds every text that a time
    // zone written in it (at most 99:59 hours) and the local zone could move into the range.
    static constexpr int kWindowMarginDays = 5;
};

#pragma once

#include <memory>

#include "screens/report/report_screen.h"
#include "services/reports/stock_movement_report.h"

class QPushButton;
class ReportChip;
class ReportRangeField;
class ReportSearchField;

// The stock movement report: every sale line and stock adjustment of a range of time, as in
// (၀င်) or out (ထွက်), by source and by a search on the product name, newest first, 20 rows
// at a time. The opening and the refresh read the movements of the range's days; the status,
// source and search (and a range within those days) select from those in memory, a range
// beyond them reads its own days, and load-more shows the next rows of that selection. A range
// of more than StockMovementReport::kHeldDays days is read a page at a time instead: the first
// rows painted, then the totals counted by the store; load-more reads 20 rows more.
class StockReportScreen : public ReportScreen {
    Q_OBJECT
  public:
    static constexpr int kPageSize = 20;
    static constexpr int kLoadMoreDistance = 200;

    explicit StockReportScreen(QWidget* parent = nullptr);

  protected:
    // The load of the opening, the refresh and every filter change.
    void _loadData() override;
    void _resetFilters() override;
    QWidget* buildFilters(bool wide) override;
    void updateFilters() override;
    bool isFilterActive() const override { return _report.isActive(); }
    // A change of the status, source or search, or a range within the days held, selects from
    // the movements held; a range beyond them reads its days.
    void reloadRows() override;

  private:
    void _loadMore();
    void _onScroll();
    bool hasMore() const { return _paged ? _pagedMore : _shown < _rows.size(); }
    // The read a page at a time: the rows as many as shown, the totals after them.
    void loadPaged(Load kind);
    QList<ReportCell> cellsOf(int row) const;
    void showSummary();
    // The held movements the filters keep, from the first page.
    void showSelected();
    // Whether the movements held cover the days of the range.
    bool holdsRange() const;

    StockMovementReport _report;
    // The movements of the days the last load read; none until it has arrived.
    std::shared_ptr<const StockMovementTable> _held;
    std::pair<QDate, QDate> _heldDays;  // the days whose movements _held holds
    StockReportRows _rows;              // those the range and the filters keep
    int _shown = 0;
    bool _paged = false;                // _rows are the first rows of a paged read
    bool _pagedMore = false;            // and more follow
    StockMovementReport _pagedFilters;  // the filters those rows were read by
    QList<ReportChip*> _statusChips;
    QList<ReportChip*> _sourceChips;
    ReportRangeField* _range = nullptr;
    ReportSearchField* _search = nullptr;
    QPushButton* _clear = nullptr;
};

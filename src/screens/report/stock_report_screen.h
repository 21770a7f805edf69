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
// beyond them reads its own days, and load-more shows the next rows of that selection.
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
    bool hasMore() const { return _shown < _rows.size(); }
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
    QList<ReportChip*> _statusChips;
    QList<ReportChip*> _sourceChips;
    ReportRangeField* _range = nullptr;
    ReportSearchField* _search = nullptr;
    QPushButton* _clear = nullptr;
};

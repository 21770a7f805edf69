#pragma once

#include <optional>

#include "screens/report/report_screen.h"
#include "services/reports/stock_movement_report.h"

class QPushButton;
class ReportChip;
class ReportRangeField;
class ReportSearchField;

// The stock movement report: every sale line and stock adjustment of a range of time, as in
// (၀င်) or out (ထွက်), by source and by a search on the product name, newest first, 20 rows
// at a time. Load-more shows the next rows of the list already read and sorted.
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
    // A change of the status, source or search selects from the movements held for the range;
    // a new range reads them anew.
    void reloadRows() override;

  private:
    void _loadMore();
    void _onScroll();
    bool hasMore() const { return _shown < _rows.movements.size(); }
    QList<ReportCell> cellsOf(int row) const;
    void showSummary();
    // The held movements the filters keep, from the first page.
    void showSelected();

    StockMovementReport _report;
    QList<StockMovement> _held;  // every movement of the range read last, newest first
    std::optional<StockMovementReport> _heldRange;  // that range, once its read has arrived
    StockReportRows _rows;                          // those the filters keep
    int _shown = 0;
    QList<ReportChip*> _statusChips;
    QList<ReportChip*> _sourceChips;
    ReportRangeField* _range = nullptr;
    ReportSearchField* _search = nullptr;
    QPushButton* _clear = nullptr;
};

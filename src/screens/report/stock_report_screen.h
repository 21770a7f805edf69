#pragma once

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

    const StockMovementReport& report() const { return _report; }
    const StockReportRows& rows() const { return _rows; }
    int shownCount() const { return _shown; }
    bool hasMore() const { return _shown < _rows.movements.size(); }
    QList<ReportCell> cellsOf(int row) const;

    // The load of the opening, the refresh and every filter change.
    void _loadData() override;
    void _resetFilters() override;
    void _loadMore();
    void _onScroll();

    ReportChip* statusChip(StockMovementReport::StatusFilter status) const;
    ReportChip* sourceChip(StockMovementReport::SourceFilter source) const;
    ReportRangeField* rangeField() const { return _range; }
    ReportSearchField* searchField() const { return _search; }
    QPushButton* clearButton() const { return _clear; }

  protected:
    QWidget* buildFilters(bool wide) override;
    void updateFilters() override;
    bool isFilterActive() const override { return _report.isActive(); }
    void reloadRows() override { _loadData(); }

  private:
    void showSummary();

    StockMovementReport _report;
    StockReportRows _rows;
    int _shown = 0;
    QList<ReportChip*> _statusChips;
    QList<ReportChip*> _sourceChips;
    ReportRangeField* _range = nullptr;
    ReportSearchField* _search = nullptr;
    QPushButton* _clear = nullptr;
};

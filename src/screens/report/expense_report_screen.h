#pragma once

#include "screens/report/report_screen.h"
#include "services/reports/expense_report.h"

class QPushButton;
class DateChip;
class ReportSearchField;

// The expense report: the shop's expenses by days and by a text in their name or description,
// newest first, with their total, count, average, smallest and largest. Selection and figures
// are ExpenseReport's; this screen paints them.
class ExpenseReportScreen : public ReportScreen {
    Q_OBJECT
  public:
    explicit ExpenseReportScreen(QWidget* parent = nullptr);

  protected:
    void _loadData() override;
    void _resetFilters() override;
    QWidget* buildFilters(bool wide) override;
    void updateFilters() override;
    bool isFilterActive() const override { return _report.isActive(); }
    void reloadRows() override;

  private:
    // The selection of every filter change: no spinner, a failure changes nothing.
    void _loadExpenses();
    QList<ReportCell> cellsOf(int row) const;
    void applyRows(ExpenseReportRows rows);

    ExpenseReport _report;
    ExpenseReportRows _rows;
    DateChip* _from = nullptr;
    DateChip* _to = nullptr;
    ReportSearchField* _search = nullptr;
    QPushButton* _clear = nullptr;
};

#pragma once

#include <QHash>

#include "screens/report/report_screen.h"
#include "services/reports/debt_report.h"

#include <optional>

class QPushButton;
class ReportChip;
class DateChip;
class SearchableDropdown;

// The debt report: the lines of the customers' debt ledgers, for one customer or all, by kind
// and by days, newest first, with what was owed, paid and the balance of the lines shown.
// Selection and figures are DebtReport's; this screen paints them. The opening and the refresh
// read the customers; every load reads the figures of the filters' lines (once per choice while
// the report stands) and their first page, further pages as the list is scrolled.
class DebtReportScreen : public ReportScreen {
    Q_OBJECT
  public:
    explicit DebtReportScreen(QWidget* parent = nullptr);

  protected:
    void _loadData() override;
    void _resetFilters() override;
    QWidget* buildFilters(bool wide) override;
    void updateFilters() override;
    bool isFilterActive() const override { return _report.isActive(); }
    // The lines of every filter change, without the spinner.
    void reloadRows() override;

  private:
    QList<ReportCell> cellsOf(int row) const;
    // A kind's label, icon and colour.
    static QString kindLabel(DebtReport::Kind kind);
    static QString kindIcon(DebtReport::Kind kind);
    static QColor kindColor(DebtReport::Kind kind);
    void applyRows(DebtReportRows rows, const DebtReport& filters);
    // The filters' figures, counted after their first page was shown.
    void applyTotals(const ReportDebtTotals& totals);
    void showSummary();
    void keepTotalsShown(DebtReportRows& page) const;
    void _loadMore();
    void fillPicker();

    DebtReport _report;
    DebtReportRows _rows;     // those the filters keep, as far as read
    DebtReport _rowsFilters;  // the filters _rows were read by
    // The totals of each choice of lines counted since the last full load.
    QHash<QString, ReportDebtTotals> _totalsOf;
    QList<ReportChip*> _chips;
    DateChip* _from = nullptr;
    DateChip* _to = nullptr;
    SearchableDropdown* _customerPicker = nullptr;
    QPushButton* _clear = nullptr;
};

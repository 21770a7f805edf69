#pragma once

#include <QHash>

#include "screens/report/report_screen.h"
#include "services/reports/profit_report.h"

class QPushButton;
class DateChip;

// The profit report: for an optional range of days, the sales, their cost, the gross profit,
// the expenses, the profit after them and the margin, then one card per sale. Every change of
// a day reloads with the spinner. Figures are ProfitReport's; this screen paints them.
class ProfitReportScreen : public ReportScreen {
    Q_OBJECT
  public:
    explicit ProfitReportScreen(QWidget* parent = nullptr);

  protected:
    void _loadData() override;
    void _resetFilters() override;
    QWidget* buildFilters(bool wide) override;
    void updateFilters() override;
    bool isFilterActive() const override { return _report.isActive(); }
    // A change of days reads the days' totals (counted once per days while the report stands)
    // and their first page of sales; later pages as the list is scrolled.
    void reloadRows() override;

  private:
    void applyData(ProfitReportData data, const DayRange& days);
    // The days' totals, counted after their first page was shown.
    void applyTotals(const ProfitTotals& totals);
    void showSummary();
    // The days' first page, then their totals (known: those, counted earlier).
    void loadDays(std::optional<ProfitTotals> known);
    void _loadMore();

    ProfitReport _report;
    ProfitReportData _data;  // those of the days, as far as read
    DayRange _dataDays;      // the days _data was read by
    // The totals of each choice of days counted since the last full load.
    QHash<QString, ProfitTotals> _totalsOf;
    DateChip* _from = nullptr;
    DateChip* _to = nullptr;
    QPushButton* _reset = nullptr;
};

#pragma once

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
    // A change of days selects from every row the full load read; while that load is under way,
    // its arrival applies the days.
    void reloadRows() override;

  private:
    void applyData(ProfitReportData data);

    ProfitReport _report;
    std::shared_ptr<const ProfitReportRead> _every;  // every sale, line and expense of the last
                                                     // full load
    bool _everyRead = false;
    ProfitReportData _data;  // those of the days
    DateChip* _from = nullptr;
    DateChip* _to = nullptr;
    QPushButton* _reset = nullptr;
};

#pragma once

#include "screens/report/report_screen.h"
#include "services/reports/profit_report.h"

class ProfitCardDelegate;
class QPushButton;
class ReportDateField;

// The profit report: for an optional range of days, the sales, their cost, the gross profit,
// the expenses, the profit after them and the margin, then one card per sale. Every change of
// a day reloads with the spinner. Figures are ProfitReport's; this screen paints them.
class ProfitReportScreen : public ReportScreen {
    Q_OBJECT
  public:
    explicit ProfitReportScreen(QWidget* parent = nullptr);

    const ProfitReportData& data() const { return _data; }
    const ProfitReport& report() const { return _report; }
    ProfitCardDelegate* cardDelegate() const { return _cards; }
    ReportDateField* fromField() const { return _from; }
    ReportDateField* toField() const { return _to; }
    QPushButton* resetButton() const { return _reset; }

    void _loadData() override;
    void _resetFilters() override;

  protected:
    QWidget* buildFilters(bool wide) override;
    void updateFilters() override;
    bool isFilterActive() const override { return _report.isActive(); }
    void reloadRows() override { _loadData(); }

  private:
    void applyData(ProfitReportData data);

    ProfitReport _report;
    ProfitReportData _data;
    ProfitCardDelegate* _cards;
    ReportDateField* _from = nullptr;
    ReportDateField* _to = nullptr;
    QPushButton* _reset = nullptr;
};

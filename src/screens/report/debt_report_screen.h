#pragma once

#include "screens/report/report_screen.h"
#include "services/reports/debt_report.h"

class QPushButton;
class ReportChip;
class ReportDateField;
class SearchableDropdown;

// The debt report: the lines of the customers' debt ledgers, for one customer or all, by kind
// and by days, newest first, with what was owed, paid and the balance of the lines shown.
// Selection and figures are DebtReport's; this screen paints them.
class DebtReportScreen : public ReportScreen {
    Q_OBJECT
  public:
    explicit DebtReportScreen(QWidget* parent = nullptr);

    const DebtReport& report() const { return _report; }
    const DebtReportRows& rows() const { return _rows; }
    QList<ReportCell> cellsOf(int row) const;

    void _loadData() override;
    void _resetFilters() override;
    // The selection of every filter change: no spinner, a failure changes nothing.
    void _loadDebts();

    ReportChip* chip(DebtReport::TypeFilter type) const;
    ReportDateField* fromField() const { return _from; }
    ReportDateField* toField() const { return _to; }
    SearchableDropdown* customerPicker() const { return _customerPicker; }
    QPushButton* clearButton() const { return _clear; }

    // A kind's label, icon and colour.
    static QString kindLabel(DebtReport::Kind kind);
    static QString kindIcon(DebtReport::Kind kind);
    static QColor kindColor(DebtReport::Kind kind);

  protected:
    QWidget* buildFilters(bool wide) override;
    void updateFilters() override;
    bool isFilterActive() const override { return _report.isActive(); }
    void reloadRows() override;

  private:
    void applyRows(DebtReportRows rows);
    void fillPicker();

    DebtReport _report;
    DebtReportRows _rows;
    QList<ReportChip*> _chips;
    ReportDateField* _from = nullptr;
    ReportDateField* _to = nullptr;
    SearchableDropdown* _customerPicker = nullptr;
    QPushButton* _clear = nullptr;
};

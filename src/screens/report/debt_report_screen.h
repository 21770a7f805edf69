#pragma once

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
// read the customers and every line once; a filter change selects from those in memory.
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
    // The selection of every filter change, from the lines held: no spinner, no read.
    void reloadRows() override;

  private:
    QList<ReportCell> cellsOf(int row) const;
    // A kind's label, icon and colour.
    static QString kindLabel(DebtReport::Kind kind);
    static QString kindIcon(DebtReport::Kind kind);
    static QColor kindColor(DebtReport::Kind kind);
    void applyRows(DebtReportRows rows);
    void fillPicker();

    DebtReport _report;
    // Every stored customer's lines as the last load read them; none until it has arrived.
    std::optional<QList<CustomerDebt>> _held;
    DebtReportRows _rows;
    QList<ReportChip*> _chips;
    DateChip* _from = nullptr;
    DateChip* _to = nullptr;
    SearchableDropdown* _customerPicker = nullptr;
    QPushButton* _clear = nullptr;
};

#pragma once

#include "screens/report/report_screen.h"
#include "services/reports/sale_report.h"

class ReportChip;
class DateChip;
class ReportSearchField;
class SearchableDropdown;
class QPushButton;

// The sale report: the sales chosen by mode (all by days, one customer's, those holding one
// product) and narrowed by the code search, one table row each with its lines and profit, and a
// detail dialog per sale. Selection and totals are SaleReport's; this screen paints them.
class SaleReportScreen : public ReportScreen {
    Q_OBJECT
  public:
    explicit SaleReportScreen(QWidget* parent = nullptr);

  protected:
    void _loadData() override;
    void _resetFilters() override;
    QWidget* buildFilters(bool wide) override;
    void updateFilters() override;
    bool isFilterActive() const override { return _report.filters.isActive(); }
    void reloadRows() override { _loadSales(); }

  private:
    // The rows of every filter change: the totals of the filters' sales (counted once per
    // choice while the report stands) and their first page; later pages as the list is
    // scrolled.
    void _loadSales();
    void _loadMore();
    void _showDetail(int row);
    QList<ReportCell> cellsOf(int row) const;
    void applyRows(SaleReportRows rows, const SaleReportFilters& filters = {});
    // The totals of the rows' filters, counted after their first page was shown.
    void applyTotals(const ReportSaleTotals& totals);
    void showTotals();
    void keepTotalsShown(SaleReportRows& page) const;
    void fillPickers();

    SaleReport _report;
    // Every customer's and product's name read (a full load reads those of its first page
    // first).
    bool _namesWhole = false;
    SaleReportRows _rows;            // those the filters select, as far as read
    SaleReportFilters _rowsFilters;  // the filters _rows were read by
    // The totals of each choice of sales counted since the last full load.
    QHash<QString, ReportSaleTotals> _totalsOf;
    // The filter bar's controls (they are rebuilt when the band changes).
    QList<ReportChip*> _chips;
    DateChip* _from = nullptr;
    DateChip* _to = nullptr;
    SearchableDropdown* _customerPicker = nullptr;
    SearchableDropdown* _productPicker = nullptr;
    ReportSearchField* _search = nullptr;
    QPushButton* _clear = nullptr;
};

#pragma once

#include "models/expense.h"
#include "models/report_sale.h"
#include "utils/day_range.h"

#include <QFuture>
#include <QList>

#include <memory>

// The six figures of the profit report's summary.
struct ProfitSummary {
    double totalSales = 0.0;     // the sales' total amounts (discount, other cost and payments
                                 // take no part)
    double totalCost = 0.0;      // purchase price x quantity over every line
    double grossProfit = 0.0;    // sales - cost
    double totalExpenses = 0.0;  // the expenses of the days
    double netProfit = 0.0;      // gross profit - expenses
    double profitMargin = 0.0;   // gross profit / sales x 100 when sales are above 0, else 0
};

// One sale card's figures.
struct ProfitSaleFigures {
    double cost = 0.0;
    double profit = 0.0;  // total amount - cost
    double margin = 0.0;  // profit / total amount x 100 when the total is above 0, else 0
};

// What one read of the profit report holds: the sales of its days with their lines, and every
// expense.
struct ProfitReportRead {
    ReportSales sales;
    QList<Expense> expenses;
};

// The rows and figures of some days: where each sale stands in the read (held once, shared by
// every selection from it), the expenses of the days and the summary.
struct ProfitReportData {
    std::shared_ptr<const ProfitReportRead> read = std::make_shared<const ProfitReportRead>();
    QList<qsizetype> rows;    // positions in read->sales.sales, newest first
    QList<Expense> expenses;  // those of the days
    ProfitSummary summary;

    qsizetype saleCount() const { return rows.size(); }
    const ReportSale& saleAt(qsizetype row) const { return read->sales.sales[rows[row]]; }
    // Worked out from the sale's lines when asked (a card being painted).
    ProfitSaleFigures figuresOf(const ReportSale& sale) const;
};

// The profit report's selection and figures: the sales of the days as the data store bounds
// them (whole days, both ends included), their lines, and the expenses by the in-memory day
// rule (strictly after the from-day's midnight, strictly before the to-day's end).
class ProfitReport {
  public:
    DayRange days;

    bool isActive() const { return days.isSet(); }
    void reset() { days = {}; }

    // The store's selection of the days, and every expense.
    static QFuture<ProfitReportRead> load(const DayRange& days);
    // What load(days) answers, selected in memory from everything load({}) read: the sales by
    // the store's rule for the days, the expenses by the day rule. A change of days of the
    // screen is this: it reads nothing.
    static ProfitReportData select(std::shared_ptr<const ProfitReportRead> every,
                                   const DayRange& days);
    // The figures of a read of the days: every sale read, the expenses the day rule keeps.
    static ProfitReportData summarise(std::shared_ptr<const ProfitReportRead> read,
                                      const DayRange& days);
    // part / whole x 100 when whole is above 0, else 0.
    static double percentOf(double part, double whole);

  private:
    static ProfitReportData figures(std::shared_ptr<const ProfitReportRead> read,
                                    const DayRange& days, bool selectSales);
};

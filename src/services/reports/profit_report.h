#pragma once

#include "models/expense.h"
#include "models/sale.h"
#include "models/sale_item.h"
#include "services/reports/report_reads.h"
#include "utils/day_range.h"

#include <QFuture>
#include <QHash>
#include <QList>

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

// One load of the profit report.
struct ProfitReportData {
    QList<Sale> sales;  // newest first
    QList<SaleItem> items;
    QList<Expense> expenses;                   // those of the days
    QHash<qint64, ProfitSaleFigures> figures;  // by sale id, worked out once per load
    ProfitSummary summary;

    ProfitSaleFigures figuresOf(const Sale& sale) const;
};

// The profit report's selection and figures: the sales of the days as the data store bounds
// them (whole days, both ends included), their lines, and the expenses by the in-memory day
// rule (strictly after the from-day's midnight, strictly before the to-day's end).
class ProfitReport {
  public:
    DayRange days;

    bool isActive() const { return days.isSet(); }
    void reset() { days = {}; }

    static QFuture<ProfitReportData> load(const DayRange& days);
    // What load(days) answers, selected in memory from every sale, line and expense that
    // load({}) read: a change of days reads nothing. No days: every row itself (shared).
    static ProfitReportData select(const ProfitReportData& every, const DayRange& days);
    // The figures of what was read; expenses are every expense, kept here by the day rule.
    static ProfitReportData summarise(SalesWithLines read, QList<Expense> expenses,
                                      const DayRange& days);
    // part / whole x 100 when whole is above 0, else 0.
    static double percentOf(double part, double whole);
};

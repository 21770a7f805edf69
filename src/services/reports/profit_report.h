#pragma once

#include "models/report_expenses.h"
#include "models/report_sale.h"
#include "utils/day_range.h"

#include <QFuture>
#include <QList>

#include <optional>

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

// What the data store counts for the profit report's summary: the sales of the days with
// their lines, and the expenses of the days.
struct ProfitTotals {
    ReportSaleTotals sales;
    ReportExpenseTotals expenses;
};

// The sales of some days as far as read (a page at a time, newest first, with their lines) and
// the summary of every sale and expense of the days.
struct ProfitReportData {
    ReportSales read;
    ProfitTotals totals;
    ProfitSummary summary;
    bool more = false;  // further sales to read below the last one read

    // The sales read so far.
    qsizetype saleCount() const { return read.sales.size(); }
    const ReportSale& saleAt(qsizetype row) const { return read.sales[row]; }
    void setTotals(const ProfitTotals& counted);
    // A page read after the last sale (a page shorter than limit was the last).
    void append(const ReportSales& page, int limit);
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

    // The sales a page holds.
    static constexpr int kPageSize = 100;

    // The totals of the days and their first page of sales (limit -1: every sale) read
    // together; with the totals known already (the same days earlier), only the page.
    static QFuture<ProfitReportData> load(const DayRange& days, int limit = kPageSize,
                                          std::optional<ProfitTotals> known = std::nullopt);
    // The two parts of load on their own, for a screen that shows the page before the totals are
    // counted: the first page (no totals), and the totals (known: those, read no more).
    static QFuture<ProfitReportData> loadFirstPage(const DayRange& days, int limit = kPageSize);
    static QFuture<ProfitTotals> loadTotals(const DayRange& days,
                                            std::optional<ProfitTotals> known = std::nullopt);
    // The page of sales after the last sale of data.
    static QFuture<ReportSales> loadMore(const DayRange& days, const ProfitReportData& data,
                                         int limit = kPageSize);
    // The six figures of the totals.
    static ProfitSummary summaryOf(const ProfitTotals& totals);
    // part / whole x 100 when whole is above 0, else 0.
    static double percentOf(double part, double whole);
};

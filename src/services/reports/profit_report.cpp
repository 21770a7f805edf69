/*
 * Works out the profit report's figures: a summary from totals counted by the data store, and each
 * sale's cost, profit and margin from the lines of sales read a page at a time. load joins
 * loadTotals and loadFirstPage through ReadsInto; loadMore reads the next page by the last read
 * sale's id, and append adds it to the read, rebasing each sale's line positions.
 */
#include "services/reports/profit_report.h"

#include "repositories/expense_repository.h"
#include "repositories/sale_repository.h"
#include "utils/reads_into.h"

namespace {

double lineCost(const ReportSaleLine& line) {
    return line.purchasePrice * static_cast<double>(line.quantity);
}

}  // namespace

void ProfitReportData::setTotals(const ProfitTotals& counted) {
    totals = counted;
    summary = ProfitReport::summaryOf(counted);
}

void ProfitReportData::append(const ReportSales& page, int limit) {
    const qsizetype linesBefore = read.lines.size();
    for (ReportSale sale : page.sales) {
        // A page's firstLine counts from its own lines; e.g. with 250 lines already read, a page
        // sale's firstLine 3 becomes 253 once the page's lines follow them.
        sale.firstLine += linesBefore;
        read.sales.append(std::move(sale));
    }
    read.lines.append(page.lines);
    // A page with as many sales as asked may have more; limit -1 never sets more.
    more = limit >= 0 && page.sales.size() >= limit;
}

ProfitSaleFigures ProfitReportData::figuresOf(const ReportSale& sale) const {
    ProfitSaleFigures figures;
    for (const ReportSaleLine& line : read.linesOf(sale))
        figures.cost += lineCost(line);
    figures.profit = sale.totalAmount - figures.cost;
    // E.g. total 200, cost 150: profit 50, margin 25.
    figures.margin = ProfitReport::percentOf(figures.profit, sale.totalAmount);
    return figures;
}

double ProfitReport::percentOf(double part, double whole) {
    // A whole of 0 or less gives 0 rather than being divided by.
    return whole > 0.0 ? part / whole * 100.0 : 0.0;
}

ProfitSummary ProfitReport::summaryOf(const ProfitTotals& totals) {
    ProfitSummary summary;
    summary.totalSales = totals.sales.totalAmount;
    summary.totalCost = totals.sales.cost;
    summary.totalExpenses = totals.expenses.total;
    summary.grossProfit = summary.totalSales - summary.totalCost;
    summary.netProfit = summary.grossProfit - summary.totalExpenses;
    summary.profitMargin = percentOf(summary.grossProfit, summary.totalSales);
    return summary;
}

QFuture<ProfitReportData> ProfitReport::load(const DayRange& days, int limit,
                                             std::optional<ProfitTotals> known) {
    return ReadsInto<ProfitReportData>()
        .add(loadTotals(days, known),
             [](ProfitReportData& data, const ProfitTotals& totals) { data.setTotals(totals); })
        .add(loadFirstPage(days, limit),
             [](ProfitReportData& data, const ProfitReportData& page) {
                 // Only the read and more are copied, so the totals and summary from setTotals
                 // survive whichever read finishes last.
                 data.read = page.read;
                 data.more = page.more;
             })
        .gathered();
}

QFuture<ProfitReportData> ProfitReport::loadFirstPage(const DayRange& days, int limit) {
    // No cursor: the page starts at the newest sale of the days.
    return SaleRepository()
        .getReportSales(ReportSaleChoice::days(days.from, days.to), std::nullopt, limit)
        .then([limit](const ReportSales& page) {
            ProfitReportData data;
            data.append(page, limit);
            return data;
        });
}

QFuture<ProfitTotals> ProfitReport::loadTotals(const DayRange& days,
                                               std::optional<ProfitTotals> known) {
    if (known)
        return QtFuture::makeReadyFuture(*known);
    return ReadsInto<ProfitTotals>()
        .add(SaleRepository().getReportSaleTotals(ReportSaleChoice::days(days.from, days.to)),
             [](ProfitTotals& totals, const ReportSaleTotals& sales) { totals.sales = sales; })
        .add(ExpenseRepository().getReportExpenseTotals(days.from, days.to),
             [](ProfitTotals& totals, const ReportExpenseTotals& expenses) {
                 totals.expenses = expenses;
             })
        .gathered();
}

QFuture<ReportSales> ProfitReport::loadMore(const DayRange& days, const ProfitReportData& data,
                                            int limit) {
    // With nothing read yet there is no cursor, so the page starts again from the newest sale.
    const std::optional<qint64> below =
        data.read.sales.isEmpty() ? std::nullopt : std::optional(data.read.sales.last().id);
    return SaleRepository().getReportSales(ReportSaleChoice::days(days.from, days.to), below,
                                           limit);
}

#include "services/reports/profit_report.h"

#include "repositories/expense_repository.h"
#include "repositories/sale_repository.h"
#include "services/reports/report_days.h"

namespace {

double lineCost(const ReportSaleLine& line) {
    return line.purchasePrice * static_cast<double>(line.quantity);
}

}  // namespace

ProfitSaleFigures ProfitReportData::figuresOf(const ReportSale& sale) const {
    ProfitSaleFigures figures;
    for (const ReportSaleLine& line : read->sales.linesOf(sale))
        figures.cost += lineCost(line);
    figures.profit = sale.totalAmount - figures.cost;
    figures.margin = ProfitReport::percentOf(figures.profit, sale.totalAmount);
    return figures;
}

double ProfitReport::percentOf(double part, double whole) {
    return whole > 0.0 ? part / whole * 100.0 : 0.0;
}

QFuture<ProfitReportRead> ProfitReport::load(const DayRange& days) {
    return SaleRepository()
        .getReportSalesOfDays(days.from, days.to)
        .then([](ReportSales sales) {
            return ExpenseRepository().getAll(-1).then(
                [sales = std::move(sales)](QList<Expense> expenses) mutable {
                    return ProfitReportRead{std::move(sales), std::move(expenses)};
                });
        })
        .unwrap();
}

ProfitReportData ProfitReport::select(std::shared_ptr<const ProfitReportRead> every,
                                      const DayRange& days) {
    return figures(std::move(every), days, true);
}

ProfitReportData ProfitReport::summarise(std::shared_ptr<const ProfitReportRead> read,
                                         const DayRange& days) {
    return figures(std::move(read), days, false);
}

ProfitReportData ProfitReport::figures(std::shared_ptr<const ProfitReportRead> read,
                                       const DayRange& days, bool selectSales) {
    ProfitReportData data;
    ProfitSummary& summary = data.summary;
    const QList<ReportSale>& sales = read->sales.sales;
    data.rows.reserve(sales.size());
    for (qsizetype i = 0; i < sales.size(); ++i) {
        const ReportSale& sale = sales[i];
        if (selectSales && !ReportDays::holdsSale(days, sale.saleDate))
            continue;
        data.rows.append(i);
        summary.totalSales += sale.totalAmount;
        for (const ReportSaleLine& line : read->sales.linesOf(sale))
            summary.totalCost += lineCost(line);
    }
    data.expenses = read->expenses;
    if (days.isSet()) {
        data.expenses.removeIf([&days](const Expense& expense) {
            return !ReportDays::holdsRecord(days, expense.createdAt);
        });
    }
    for (const Expense& expense : data.expenses)
        summary.totalExpenses += expense.price;
    summary.grossProfit = summary.totalSales - summary.totalCost;
    summary.netProfit = summary.grossProfit - summary.totalExpenses;
    summary.profitMargin = percentOf(summary.grossProfit, summary.totalSales);
    data.read = std::move(read);
    return data;
}

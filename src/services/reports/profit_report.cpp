#include "services/reports/profit_report.h"

#include "repositories/expense_repository.h"
#include "services/reports/report_days.h"

ProfitSaleFigures ProfitReportData::figuresOf(const Sale& sale) const {
    return figures.value(sale.id.value_or(0));
}

double ProfitReport::percentOf(double part, double whole) {
    return whole > 0.0 ? part / whole * 100.0 : 0.0;
}

QFuture<ProfitReportData> ProfitReport::load(const DayRange& days) {
    return ReportReads::withLines(ReportReads::salesOfDays(days))
        .then([days](SalesWithLines read) {
            return ExpenseRepository().getAll(-1).then(
                [days, read = std::move(read)](QList<Expense> expenses) mutable {
                    return summarise(std::move(read), std::move(expenses), days);
                });
        })
        .unwrap();
}

ProfitReportData ProfitReport::select(const ProfitReportData& every, const DayRange& days) {
    if (!days.isSet())
        return every;
    SalesWithLines read;
    // The lines stand sale by sale in the sales' order, so one walk pairs them.
    qsizetype line = 0;
    for (const Sale& sale : every.sales) {
        const qint64 id = sale.id.value_or(0);
        const bool kept = ReportDays::holdsSale(days, sale.saleDate);
        for (; line < every.items.size() && every.items[line].saleId == id; ++line) {
            if (kept)
                read.items.append(every.items[line]);
        }
        if (kept)
            read.sales.append(sale);
    }
    return summarise(std::move(read), every.expenses, days);
}

ProfitReportData ProfitReport::summarise(SalesWithLines read, QList<Expense> expenses,
                                         const DayRange& days) {
    ProfitReportData data;
    ProfitSummary& summary = data.summary;
    QHash<qint64, double> costs;
    costs.reserve(read.sales.size());
    for (const SaleItem& line : read.items) {
        const double cost = line.purchasePrice * static_cast<double>(line.quantity);
        summary.totalCost += cost;
        costs[line.saleId] += cost;
    }
    data.figures.reserve(read.sales.size());
    for (const Sale& sale : read.sales) {
        summary.totalSales += sale.totalAmount;
        ProfitSaleFigures figures;
        figures.cost = costs.value(sale.id.value_or(0));
        figures.profit = sale.totalAmount - figures.cost;
        figures.margin = percentOf(figures.profit, sale.totalAmount);
        data.figures.insert(sale.id.value_or(0), figures);
    }
    if (days.isSet()) {
        expenses.removeIf([&days](const Expense& expense) {
            return !ReportDays::holdsRecord(days, expense.createdAt);
        });
    }
    for (const Expense& expense : expenses)
        summary.totalExpenses += expense.price;
    summary.grossProfit = summary.totalSales - summary.totalCost;
    summary.netProfit = summary.grossProfit - summary.totalExpenses;
    summary.profitMargin = percentOf(summary.grossProfit, summary.totalSales);
    data.sales = std::move(read.sales);
    data.items = std::move(read.items);
    data.expenses = std::move(expenses);
    return data;
}

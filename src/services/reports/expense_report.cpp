#include "services/reports/expense_report.h"

#include "repositories/expense_repository.h"
#include "services/reports/report_days.h"
#include "services/reports/report_format.h"
#include "utils/shared_list.h"

#include <algorithm>
#include <limits>

QFuture<ExpenseReportRows> ExpenseReport::loadExpenses() const {
    return ExpenseRepository().getAll(-1).then(
        [days = days, query = searchQuery](QList<Expense> expenses) {
            return select(std::move(expenses), days, query);
        });
}

ExpenseReportRows ExpenseReport::select(QList<Expense> expenses, const DayRange& days,
                                        const QString& query) {
    // The expenses still share their items with the read's future: neither step copies them all.
    SharedList::keepOnly(expenses, [&](const Expense& expense) {
        return ReportDays::holdsRecord(days, expense.createdAt) &&
               (ReportFormat::containsQuery(expense.name, query) ||
                ReportFormat::containsQuery(expense.description, query));
    });
    // Newest id first is most often newest first already: then nothing moves.
    SharedList::sortStable(
        expenses, [](const Expense& a, const Expense& b) { return a.createdAt > b.createdAt; });
    ExpenseReportRows rows;
    rows.summary = summarise(expenses);
    rows.expenses = std::move(expenses);
    return rows;
}

ExpenseSummary ExpenseReport::summarise(const QList<Expense>& expenses) {
    ExpenseSummary summary;
    if (expenses.isEmpty())
        return summary;
    double smallest = std::numeric_limits<double>::infinity();
    double largest = 0.0;
    for (const Expense& expense : expenses) {
        summary.total += expense.price;
        smallest = std::min(smallest, expense.price);
        largest = std::max(largest, expense.price);
    }
    summary.count = static_cast<int>(expenses.size());
    summary.average = summary.total / summary.count;
    summary.smallest = smallest;
    summary.largest = largest;
    return summary;
}

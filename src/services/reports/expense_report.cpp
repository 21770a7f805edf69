/*
 * Filters one shared read of every expense by day range and search text, orders the kept entries
 * newest first and sums their prices. loadExpenses reads once and runs select on the result;
 * select keeps entry positions rather than copies, with the read kept alive by the shared pointer
 * in the rows.
 */
#include "services/reports/expense_report.h"

#include "repositories/expense_repository.h"
#include "services/reports/report_days.h"
#include "services/reports/report_format.h"

#include <algorithm>
#include <limits>
#include <vector>

QFuture<ExpenseReportRows> ExpenseReport::loadExpenses() const {
    return ExpenseRepository().getReportExpenses().then(
        [days = days, query = searchQuery](std::shared_ptr<const ReportExpenses> read) {
            return select(std::move(read), days, query);
        });
}

ExpenseReportRows ExpenseReport::select(std::shared_ptr<const ReportExpenses> read,
                                        const DayRange& days, const QString& query) {
    ExpenseReportRows rows;
    rows.read = std::move(read);
    const ReportExpenses& every = *rows.read;
    // Each distinct text is searched once: 1 holds the query, 0 does not, -1 not yet tested.
    std::vector<signed char> holds(query.isEmpty() ? 0 : every.texts().size(), -1);
    auto textHolds = [&](qint32 index) {
        // A negative index means the entry has no text; it is tested as an empty string.
        if (index < 0)
            return ReportFormat::containsQuery(QString(), query);
        signed char& known = holds[static_cast<std::size_t>(index)];
        if (known < 0)
            known = ReportFormat::containsQuery(every.texts()[index], query) ? 1 : 0;
        return known == 1;
    };
    rows.shown.reserve(every.size());
    for (qsizetype i = 0; i < every.size(); ++i) {
        const ReportExpenses::Entry& entry = every.entry(i);
        if (ReportDays::holdsRecord(days, entry.createdAt) &&
            (query.isEmpty() || textHolds(entry.name) || textHolds(entry.description)))
            rows.shown.append(static_cast<qint32>(i));
    }
    // Newest id first is most often newest first already: then nothing moves.
    auto newer = [&every](qint32 a, qint32 b) {
        return every.entry(a).createdAt > every.entry(b).createdAt;
    };
    if (!std::is_sorted(rows.shown.begin(), rows.shown.end(), newer))
        std::stable_sort(rows.shown.begin(), rows.shown.end(), newer);
    QList<double> prices;
    prices.reserve(rows.shown.size());
    for (const qint32 at : rows.shown)
        prices.append(every.entry(at).price);
    rows.summary = summarise(prices);
    return rows;
}

ExpenseSummary ExpenseReport::summarise(const QList<double>& prices) {
    ExpenseSummary summary;
    // An empty list returns all zeros, so smallest never stays infinite and average never divides
    // by zero.
    if (prices.isEmpty())
        return summary;
    double smallest = std::numeric_limits<double>::infinity();
    double largest = 0.0;
    for (const double price : prices) {
        summary.total += price;
        smallest = std::min(smallest, price);
        largest = std::max(largest, price);
    }
    summary.count = static_cast<int>(prices.size());
    // E.g. prices 10, 30, 20: total 60, count 3, average 20, smallest 10, largest 30.
    summary.average = summary.total / summary.count;
    summary.smallest = smallest;
    summary.largest = largest;
    return summary;
}

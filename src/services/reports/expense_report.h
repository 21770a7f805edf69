#pragma once

#include "models/report_expenses.h"
#include "utils/day_range.h"

#include <QFuture>
#include <QList>

#include <memory>

// The expense report's summary.
struct ExpenseSummary {
    double total = 0.0;
    int count = 0;
    double average = 0.0;
    double smallest = 0.0;
    double largest = 0.0;  // starts at 0: with only negative amounts it stays 0
};

// The expenses shown, newest first, with their figures: positions in one read of every expense.
struct ExpenseReportRows {
    std::shared_ptr<const ReportExpenses> read;  // none before the first read
    QList<qint32> shown;                         // the entries of read shown, in their order
    ExpenseSummary summary;

    qsizetype size() const { return shown.size(); }
    // The expense of a row shown.
    ReportExpense at(qsizetype row) const { return read->expense(shown.at(row)); }
};

// The expense report's filters, selection and figures.
class ExpenseReport {
  public:
    DayRange days;
    QString searchQuery;

    bool isActive() const { return days.isSet() || !searchQuery.isEmpty(); }
    void reset() { *this = {}; }

    // Every expense read once, then selected here.
    QFuture<ExpenseReportRows> loadExpenses() const;
    // Those of the days whose name or description holds the query (ignoring case, the query as
    // typed), newest first by created_at (equal times keep the read's order, newest id first).
    static ExpenseReportRows select(std::shared_ptr<const ReportExpenses> read,
                                    const DayRange& days, const QString& query);
    // The figures of the prices shown, added in their order.
    static ExpenseSummary summarise(const QList<double>& prices);
};

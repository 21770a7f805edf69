#pragma once

#include "models/expense.h"
#include "utils/day_range.h"

#include <QFuture>
#include <QList>

// The expense report's summary.
struct ExpenseSummary {
    double total = 0.0;
    int count = 0;
    double average = 0.0;
    double smallest = 0.0;
    double largest = 0.0;  // starts at 0: with only negative amounts it stays 0
};

// The expenses shown, newest first, with their figures.
struct ExpenseReportRows {
    QList<Expense> expenses;
    ExpenseSummary summary;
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
    // typed), newest first by created_at (equal times keep their order).
    static ExpenseReportRows select(QList<Expense> expenses, const DayRange& days,
                                    const QString& query);
    static ExpenseSummary summarise(const QList<Expense>& expenses);
};

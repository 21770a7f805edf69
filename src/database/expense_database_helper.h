#pragma once

#include "database/plain_table.h"
#include "models/dashboard_sums.h"
#include "models/expense.h"
#include "models/report_expenses.h"

#include <memory>

// Every statement on `expenses`. The search looks at the name and the description.
class ExpenseDatabaseHelper : private PlainTable<Expense> {
  public:
    static ExpenseDatabaseHelper& instance();

    // getAll(limit, offset = 0), getCount, search(text, limit), getSearchCount(text),
    // insert(record) -> new id, update(record) -> rows changed.
    using PlainTable::getAll;
    using PlainTable::getCount;
    using PlainTable::getSearchCount;
    using PlainTable::insert;
    using PlainTable::search;
    using PlainTable::update;

    QFuture<int> remove(qint64 id);

    // Every expense, newest id first, as the expense report holds them (the same rows as
    // getAll(-1); a row getAll would refuse is refused alike, its updated_at aside, which the
    // report does not read).
    QFuture<std::shared_ptr<const ReportExpenses>> getReportExpenses();
    // The totals of the expenses of the days (none: every expense), each read as the report's
    // read takes it (and refused alike); the rows of the days found by idx_expenses_created_at.
    QFuture<ReportExpenseTotals> getReportExpenseTotals(const std::optional<QDate>& from,
                                                        const std::optional<QDate>& to);

    // The dashboard's figures of the expenses, in one statement that holds no row: the sum of
    // every price, the largest finite price, and each stored name's finite prices summed as parts
    // of it (see ExpenseSums).
    QFuture<ExpenseSums> getExpenseSums();

  private:
    ExpenseDatabaseHelper();
};

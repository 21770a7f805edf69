/*
 * Declares a thin expense repository whose methods each forward to the shared expense helper; it
 * holds no state but the pointer to that helper.
 */
#pragma once

#include "database/expense_database_helper.h"

// The screens' way to the expenses: one per screen, forwarding every call unchanged.
class ExpenseRepository {
  public:
    // offset defaults to 0, so a call that gives only limit reads from the first row on.
    QFuture<QList<Expense>> getAll(int limit, int offset = 0);
    QFuture<int> getCount();
    QFuture<QList<Expense>> search(const QString& text, int limit, int offset = 0);
    QFuture<int> getSearchCount(const QString& text);
    QFuture<qint64> create(const Expense& expense);
    QFuture<int> update(const Expense& expense);
    QFuture<int> remove(qint64 id);
    QFuture<std::shared_ptr<const ReportExpenses>> getReportExpenses();
    QFuture<ExpenseSums> getExpenseSums();
    QFuture<ReportExpenseTotals> getReportExpenseTotals(const std::optional<QDate>& from,
                                                        const std::optional<QDate>& to);

  private:
    ExpenseDatabaseHelper* _helper = &ExpenseDatabaseHelper::instance();
};

/*
 * Forwards each expense call to the one ExpenseDatabaseHelper instance and returns its future
 * unchanged. Callers therefore get the helper's results, counts and failures exactly as it
 * produces them, and nothing here waits on or touches the data.
 */
#include "repositories/expense_repository.h"

QFuture<QList<Expense>> ExpenseRepository::getAll(int limit, int offset) {
    return _helper->getAll(limit, offset);
}

QFuture<int> ExpenseRepository::getCount() {
    return _helper->getCount();
}

QFuture<QList<Expense>> ExpenseRepository::search(const QString& text, int limit, int offset) {
    return _helper->search(text, limit, offset);
}

QFuture<int> ExpenseRepository::getSearchCount(const QString& text) {
    return _helper->getSearchCount(text);
}

// Named create here but calls the helper's insert; the future carries whatever qint64 that insert
// answers.
QFuture<qint64> ExpenseRepository::create(const Expense& expense) {
    return _helper->insert(expense);
}

QFuture<int> ExpenseRepository::update(const Expense& expense) {
    return _helper->update(expense);
}

QFuture<int> ExpenseRepository::remove(qint64 id) {
    return _helper->remove(id);
}

QFuture<std::shared_ptr<const ReportExpenses>> ExpenseRepository::getReportExpenses() {
    return _helper->getReportExpenses();
}

QFuture<ExpenseSums> ExpenseRepository::getExpenseSums() {
    return _helper->getExpenseSums();
}

QFuture<ReportExpenseTotals> ExpenseRepository::getReportExpenseTotals(
    const std::optional<QDate>& from, const std::optional<QDate>& to) {
    return _helper->getReportExpenseTotals(from, to);
}

/*
 * Forwards every customer call, covering records, ledger lines, payments and debt reports, to the
 * CustomerDatabaseHelper instance without change, and returns that helper's future as it is.
 */
#include "repositories/customer_repository.h"

QFuture<QList<Customer>> CustomerRepository::getAll(int limit, int offset) {
    return _helper->getAll(limit, offset);
}

QFuture<int> CustomerRepository::getCount() {
    return _helper->getCount();
}

QFuture<QList<Customer>> CustomerRepository::search(const QString& text, int limit, int offset) {
    return _helper->search(text, limit, offset);
}

QFuture<int> CustomerRepository::getSearchCount(const QString& text) {
    return _helper->getSearchCount(text);
}

QFuture<qint64> CustomerRepository::create(const Customer& customer) {
    return _helper->insert(customer);
}

QFuture<int> CustomerRepository::update(const Customer& customer) {
    return _helper->update(customer);
}

// A separate call from update; each goes to the helper method of the same name.
QFuture<int> CustomerRepository::updateDetails(const Customer& customer) {
    return _helper->updateDetails(customer);
}

QFuture<bool> CustomerRepository::hasSales(qint64 customerId) {
    return _helper->hasSales(customerId);
}

QFuture<int> CustomerRepository::remove(qint64 customerId) {
    return _helper->remove(customerId);
}

// Takes a limit but no offset, unlike the paged list calls.
QFuture<QList<CustomerDebt>> CustomerRepository::getCustomerDebts(qint64 customerId, int limit) {
    return _helper->getCustomerDebts(customerId, limit);
}

QFuture<QList<UnpaidSale>> CustomerRepository::getUnpaidSales(qint64 customerId) {
    return _helper->getUnpaidSales(customerId);
}

// The arguments keep the helper's order: customer, note, then amount.
QFuture<void> CustomerRepository::makePayment(qint64 customerId, const std::optional<QString>& note,
                                              double amount) {
    return _helper->makePayment(customerId, note, amount);
}

// Same argument order as makePayment, but it forwards to the helper's opening-debt entry.
QFuture<void> CustomerRepository::addOpeningDebt(qint64 customerId,
                                                 const std::optional<QString>& note,
                                                 double amount) {
    return _helper->addOpeningDebt(customerId, note, amount);
}

// Takes no customer and no paging arguments.
QFuture<QList<CustomerDebt>> CustomerRepository::getDebtsOfAllCustomers() {
    return _helper->getDebtsOfAllCustomers();
}

// Here offset comes before limit, the reverse of getAll and search, so callers must pass them in
// this order.
QFuture<ReportDebtPage> CustomerRepository::getReportDebts(const ReportDebtChoice& choice,
                                                           int offset, int limit) {
    return _helper->getReportDebts(choice, offset, limit);
}

// Takes the same choice as getReportDebts but no paging, for the totals of that choice.
QFuture<ReportDebtTotals> CustomerRepository::getReportDebtTotals(const ReportDebtChoice& choice) {
    return _helper->getReportDebtTotals(choice);
}

#pragma once

#include "database/plain_table.h"
#include "models/customer.h"
#include "models/customer_debt.h"
#include "models/report_debts.h"
#include "models/unpaid_sale.h"

// Every statement on `customers`, and the customer's debt ledger: the balance, the unpaid part
// of each sale and the lines of `customer_debts`, which payments and opening debts move together.
class CustomerDatabaseHelper : private PlainTable<Customer> {
  public:
    static CustomerDatabaseHelper& instance();

    // getAll(limit, offset = 0), getCount, search(text, limit) over name, phone and address,
    // getSearchCount(text), insert(record) -> new id, and update(record) -> rows changed, which
    // writes every column, the balance included, as the record holds it.
    using PlainTable::getAll;
    using PlainTable::getCount;
    using PlainTable::getSearchCount;
    using PlainTable::insert;
    using PlainTable::search;
    using PlainTable::update;

    // Writes only the customer's name, phone, address and update time: an edit never changes the
    // stored balance (a credit sale may have raised it since the record was read) nor the
    // creation time. Answers the rows changed.
    QFuture<int> updateDetails(const Customer& customer);
    QFuture<bool> hasSales(qint64 customerId);
    // Deletes the customer's ledger lines and then the customer, in one transaction; refused
    // with AppException(StoreMessages::kCustomerHasSales) when a sale has the customer, checked
    // in the same transaction so no sale stored in between is left without its customer.
    QFuture<int> remove(qint64 customerId);

    // The customer's ledger lines, newest first.
    QFuture<QList<CustomerDebt>> getCustomerDebts(qint64 customerId, int limit);
    // The ledger lines of every stored customer, customer by customer newest first and each
    // customer's lines newest first: what one getCustomerDebts per customer would collect, in
    // one statement. Lines of customers that are gone are not read.
    QFuture<QList<CustomerDebt>> getDebtsOfAllCustomers();
    // The debt report's reads. The lines of the choice newest first (equal times customer by
    // customer, newest customer first, each one's newest line first), from offset on, through
    // limit stored lines (-1: all), by idx_customer_debts_created_at; and the totals of the
    // choice, each value read as the records read it (and refused alike).
    QFuture<ReportDebtPage> getReportDebts(const ReportDebtChoice& choice, int offset, int limit);
    QFuture<ReportDebtTotals> getReportDebtTotals(const ReportDebtChoice& choice);
    // The customer's sales that still owe something by their amounts (isPositiveDebt), oldest
    // first.
    QFuture<QList<UnpaidSale>> getUnpaidSales(qint64 customerId);
    // Lowers the balance by the amount and spreads it over the unpaid sales, oldest first, then
    // over the opening debt; writes one payment line (note defaults to the payment note).
    // Refused with AppException when the balance is below the amount.
    QFuture<void> makePayment(qint64 customerId, const std::optional<QString>& note, double amount);
    // Writes an opening line and raises the balance by the amount.
    QFuture<void> addOpeningDebt(qint64 customerId, const std::optional<QString>& note,
                                 double amount);

    // A number read from a ledger row: NULL is 0, an integer is converted, text is parsed as a
    // decimal number (0 when it is not one).
    static double _toDouble(const SqlValue& value);

  private:
    CustomerDatabaseHelper();
};

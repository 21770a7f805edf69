#pragma once

#include "database/customer_database_helper.h"

// The screens' way to the customers and their debt ledger: one per screen, forwarding every call
// unchanged.
class CustomerRepository {
  public:
    QFuture<QList<Customer>> getAll(int limit, int offset = 0);
    QFuture<int> getCount();
    QFuture<QList<Customer>> search(const QString& text, int limit, int offset = 0);
    QFuture<int> getSearchCount(const QString& text);
    QFuture<qint64> create(const Customer& customer);
    QFuture<int> update(const Customer& customer);
    // Name, phone, address and update time only; balance and creation time stay as stored.
    QFuture<int> updateDetails(const Customer& customer);
    QFuture<bool> hasSales(qint64 customerId);
    // Refused (StoreMessages::kCustomerHasSales) while a sale has the customer.
    QFuture<int> remove(qint64 customerId);

    QFuture<QList<CustomerDebt>> getCustomerDebts(qint64 customerId, int limit);
    QFuture<QList<CustomerDebt>> getDebtsOfAllCustomers();
    QFuture<ReportDebtPage> getReportDebts(const ReportDebtChoice& choice, int offset, int limit);
    QFuture<ReportDebtTotals> getReportDebtTotals(const ReportDebtChoice& choice);
    QFuture<QList<UnpaidSale>> getUnpaidSales(qint64 customerId);
    QFuture<void> makePayment(qint64 customerId, const std::optional<QString>& note, double amount);
    QFuture<void> addOpeningDebt(qint64 customerId, const std::optional<QString>& note,
                                 double amount);

  private:
    CustomerDatabaseHelper* _helper = &CustomerDatabaseHelper::instance();
};

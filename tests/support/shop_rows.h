/*
 * Puts shop rows in place through the repositories and the database worker, blocking on each write
 * with await so a test can rely on the row at once. Products, customers, expenses and sales go
 * through their repositories. Debt lines are inserted as plain rows so that their dates stay as
 * given. addCustomerWithTwoCreditSales builds on addCustomer and the sale entry's transaction to
 * leave one customer owing 10000 over two sales.
 */
#pragma once

#include "support/await.h"

#include "repositories/customer_repository.h"
#include "repositories/expense_repository.h"
#include "repositories/product_repository.h"
#include "repositories/sale_repository.h"
#include "utils/local_date_time.h"

// Rows of a shop put in place through the repositories, for screen tests and screenshots.

inline qint64 addProduct(const QString& name, qint64 quantity = 10) {
    // Every product added here has the same barcode and the same retail, wholesale and purchase
    // prices; only name and quantity differ between calls.
    return await(ProductRepository().create(Product{.categoryId = 1,
                                                    .unitId = 1,
                                                    .name = name,
                                                    .barcode = QStringLiteral("4006381333931"),
                                                    .productQty = quantity,
                                                    .retailPrice = 1500.0,
                                                    .wholeSalePrice = 1400.0,
                                                    .purchasePrice = 1000.0}));
}

// A product as the store now holds it.
inline Product storedProduct(qint64 id) {
    // The optional is dereferenced unchecked, so the id must be one the store holds.
    return *await(ProductRepository().getById(id));
}

inline qint64 addCustomer(const QString& name) {
    // This overload gives only the name; the four-column overload below fills phone, address and
    // balance.
    return await(CustomerRepository().create(Customer{.name = name}));
}

inline qint64 addExpense(const QString& name, double price,
                         const LocalDateTime& when = LocalDateTime::now()) {
    // when defaults to the moment of the call, and both the created and updated dates take it.
    return await(ExpenseRepository().create(
        Expense{.name = name, .price = price, .createdAt = when, .updatedAt = when}));
}

// A retail sale without lines, paid in full, dated when.
inline void addSale(const QString& code, const LocalDateTime& when, double totalAmount,
                    qint64 customerId = 1) {
    // The empty list is the sale's lines; the paid amount equals the total, and customerId
    // defaults to 1.
    await(SaleRepository().createCompleteSaleWithDebt(Sale{.customerId = customerId,
                                                           .saleCode = code,
                                                           .saleDate = when,
                                                           .saleType = QStringLiteral("retail"),
                                                           .totalAmount = totalAmount,
                                                           .paidAmount = totalAmount,
                                                           .createdAt = when,
                                                           .updatedAt = when},
                                                      {}));
}

inline LocalDateTime at(int year, int month, int day, int hour = 12, int minute = 0) {
    // Hour 12 by default, so a date given alone lands mid-day, away from either edge of the day.
    return LocalDateTime(QDateTime(QDate(year, month, day), QTime(hour, minute)));
}

// A customer with every column given.
inline qint64 addCustomer(const QString& name, const QString& phone, const QString& address,
                          double balance) {
    return await(CustomerRepository().create(
        Customer{.name = name, .phone = phone, .address = address, .balance = balance}));
}

// A ledger line written as it stands, dated when (the ledger operations date lines now).
inline qint64 addDebtLine(qint64 customerId, const QString& type, double amount,
                          std::optional<QString> note, std::optional<qint64> saleId,
                          const LocalDateTime& when) {
    // The row is built with toMap and inserted straight into customer_debts through the worker,
    // bypassing the ledger operations, so createdAt and updatedAt keep when; the answer is what
    // insert answers.
    const Row row = CustomerDebt{.customerId = customerId,
                                 .type = type,
                                 .amount = amount,
                                 .note = std::move(note),
                                 .saleId = saleId,
                                 .createdAt = when,
                                 .updatedAt = when}
                        .toMap();
    return await(BaseDatabaseHelper::instance().run(
        [row](SqliteConnection& db) { return db.insert(QStringLiteral("customer_debts"), row); }));
}

// A customer who owes 10000 from two credit sales (6000 and 4000 unpaid, the older first), as
// in the example of the ledger: each sale with its debt line, stored through the sale entry's
// transaction. Answers the customer's id.
inline qint64 addCustomerWithTwoCreditSales(const QString& name) {
    const qint64 id =
        addCustomer(name, QStringLiteral("09 420 011 223"), QStringLiteral("Yangon"), 0);
    // One repository serves both sales, which are written one after the other in list order.
    SaleRepository sales;
    const struct {
        const char* code;
        double total;
        double paid;
    } credit[] = {{"SL-1767225600001", 10000, 4000}, {"SL-1767225600002", 4000, 0}};
    for (const auto& sale : credit) {
        // Balance is total minus paid, for example 10000 - 4000 = 6000; both sales are dated now,
        // and the empty list means they have no lines.
        await(sales.createCompleteSaleWithDebt(Sale{.customerId = id,
                                                    .saleCode = QString::fromLatin1(sale.code),
                                                    .saleDate = LocalDateTime::now(),
                                                    .saleType = QStringLiteral("retail"),
                                                    .totalAmount = sale.total,
                                                    .paidAmount = sale.paid,
                                                    .balance = sale.total - sale.paid},
                                               {}));
    }
    return id;
}

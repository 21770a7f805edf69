#pragma once

#include "support/await.h"

#include "repositories/customer_repository.h"
#include "repositories/expense_repository.h"
#include "repositories/product_repository.h"
#include "repositories/sale_repository.h"
#include "utils/local_date_time.h"

// Rows of a shop put in place through the repositories, for screen tests and screenshots.

inline qint64 addProduct(const QString& name, qint64 quantity = 10) {
    return await(ProductRepository().create(Product{.categoryId = 1,
                                                    .unitId = 1,
                                                    .name = name,
                                                    .barcode = QStringLiteral("4006381333931"),
                                                    .productQty = quantity,
                                                    .retailPrice = 1500.0,
                                                    .wholeSalePrice = 1400.0,
                                                    .purchasePrice = 1000.0}));
}

inline qint64 addCustomer(const QString& name) {
    return await(CustomerRepository().create(Customer{.name = name}));
}

inline qint64 addExpense(const QString& name, double price,
                         const LocalDateTime& when = LocalDateTime::now()) {
    return await(ExpenseRepository().create(
        Expense{.name = name, .price = price, .createdAt = when, .updatedAt = when}));
}

// A retail sale without lines, paid in full, dated when.
inline void addSale(const QString& code, const LocalDateTime& when, double totalAmount,
                    qint64 customerId = 1) {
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
    return LocalDateTime(QDateTime(QDate(year, month, day), QTime(hour, minute)));
}

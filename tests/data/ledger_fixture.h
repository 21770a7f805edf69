/*
 * Sets up the repositories and row-writing helpers that the ledger tests use to build their
 * customers, products and sales. Customers and products go through their repositories and come
 * back as ids. addSaleRow and addOpeningLine write rows straight into their tables, so a test can
 * start from any stored balance. Every seeded timestamp is the fixed kLongAgo, which lets a test
 * tell what a transaction stamped from what it found. The free column() reads one column of any
 * statement through the database helper, for short assertions.
 */
#pragma once

#include "data_store_fixture.h"

#include "repositories/customer_repository.h"
#include "repositories/product_repository.h"
#include "repositories/sale_repository.h"

// Customers, products and sales in place for the tests of the money-moving transactions.
class LedgerTest : public DataStoreTest {
  protected:
    // A fixed past time, older than any stamp a transaction writes while a test runs.
    static inline const LocalDateTime kLongAgo =
        *LocalDateTime::parse(QStringLiteral("2020-01-01T00:00:00.000"));

    CustomerRepository customers;
    ProductRepository products;
    SaleRepository sales;

    qint64 addCustomer(double balance = 0.0) {
        return await(customers.create(Customer{.name = QStringLiteral("Daw Mya"),
                                               .phone = QStringLiteral("09 450 000 111"),
                                               .address = QStringLiteral("Yangon"),
                                               .balance = balance,
                                               .createdAt = kLongAgo,
                                               .updatedAt = kLongAgo}));
    }
    qint64 addProduct(qint64 stock) {
        Product product = makeProduct(QStringLiteral("Soap"), stock);
        product.createdAt = product.updatedAt = kLongAgo;
        return await(products.create(product));
    }
    // A sale row written directly, as an earlier sale and its payments left it.
    static qint64 addSaleRow(qint64 customerId, double total, double paid, double storedBalance,
                             const QString& code = QStringLiteral("SL-1")) {
        // The stored balance is written as given, not worked out from total and paid, so a test
        // can seed whatever balance an earlier sale's payments left behind.
        return insertRow(QStringLiteral("sales"), Sale{.customerId = customerId,
                                                       .saleCode = code,
                                                       .saleDate = kLongAgo,
                                                       .saleType = QStringLiteral("retail"),
                                                       .totalAmount = total,
                                                       .paidAmount = paid,
                                                       .balance = storedBalance,
                                                       .createdAt = kLongAgo,
                                                       .updatedAt = kLongAgo}
                                                      .toMap());
    }
    static qint64 addOpeningLine(qint64 customerId, double amount,
                                 std::optional<qint64> saleId = {}) {
        // An opening debt line of the customer, tied to a sale only when saleId is given.
        return insertRow(QStringLiteral("customer_debts"),
                         CustomerDebt{.customerId = customerId,
                                      .type = QStringLiteral("opening"),
                                      .amount = amount,
                                      .saleId = saleId}
                             .toMap());
    }

    Customer customer(qint64 id) {
        // Scans the whole list. A missing id records a non-fatal failure and hands back a default
        // Customer, so the test goes on to its other checks.
        for (const Customer& c : await(customers.getAll(-1))) {
            if (c.id == id)
                return c;
        }
        ADD_FAILURE() << "no customer " << id;
        return {};
    }
    Sale sale(qint64 id) { return await(sales.getSaleById(id)).value(); }
    qint64 stockOf(qint64 productId) {
        // value() throws std::bad_optional_access when no product has the id.
        return await(products.getById(productId)).value().productQty;
    }

    static SaleItem line(qint64 productId, qint64 quantity, double price) {
        // Purchase price is 60% of price, and total is price times quantity: price 1000 and
        // quantity 3 give purchase 600 and total 3000.
        return SaleItem{.productId = productId,
                        .quantity = quantity,
                        .price = price,
                        .purchasePrice = price * 0.6,
                        .total = price * static_cast<double>(quantity),
                        .createdAt = kLongAgo,
                        .updatedAt = kLongAgo};
    }
    static Sale newSale(qint64 customerId, double total, double discount, double otherCost,
                        double paid, const QString& code = QStringLiteral("SL-1767225600000")) {
        // Balance is what is left owing, never below zero: total 10000, discount 500, other cost
        // 200 and paid 4000 leave 5700, while paid 12000 leaves 0.
        return Sale{.customerId = customerId,
                    .saleCode = code,
                    .saleDate = kLongAgo,
                    .saleType = QStringLiteral("retail"),
                    .totalAmount = total,
                    .discount = discount,
                    .otherCost = otherCost,
                    .paidAmount = paid,
                    .balance = std::max(0.0, total - discount + otherCost - paid)};
    }
};

// The first value of every row of a statement, for short assertions on one column.
inline QList<SqlValue> column(const QString& sql, const SqlParams& params = {}) {
    QList<SqlValue> values;
    // Runs on the database helper and waits for it, with sql and params copied into the task. Each
    // row must have at least one column.
    for (const Row& row : await(BaseDatabaseHelper::instance().run(
             [sql, params](SqliteConnection& db) { return db.query(sql, params); })))
        values.append(row.at(0));
    return values;
}

/*
 * Builds test rows for the report tests. Each helper fills one model record, turns it into a map
 * with toMap and inserts it with insertRow, returning the new id. Times come from text through
 * at(), so every row carries one exact LocalDateTime. Each row's created and updated times are
 * that same instant. expectRefusal and idsOf are the shared checks used after a read.
 */
#pragma once

#include "data/data_store_fixture.h"

#include "models/customer.h"
#include "models/customer_debt.h"
#include "models/expense.h"
#include "models/record_fields.h"
#include "models/sale.h"
#include "models/sale_item.h"
#include "models/stock_adjustment.h"

#include <QFuture>
#include <QList>

// A fresh database for each report test, with rows written straight into the tables (not
// through the operations under test), dated by their stored texts.
class ReportTest : public DataStoreTest {
  protected:
    // A text that does not parse fails the test with that text, and yields a default
    // LocalDateTime, so the insert still goes ahead.
    static LocalDateTime at(const char* text) {
        const auto time = LocalDateTime::parse(QString::fromLatin1(text));
        EXPECT_TRUE(time.has_value()) << text;
        return time.value_or(LocalDateTime());
    }

    static qint64 customer(const QString& name, const QString& phone = {}) {
        return insertRow(QStringLiteral("customers"),
                         Customer{.name = name, .phone = phone}.toMap());
    }
    // Stock defaults to 10. The product is written through makeProduct and insertProduct rather
    // than insertRow.
    static qint64 product(const QString& name, qint64 stock = 10) {
        Product record = makeProduct(name, stock);
        return insertProduct(record);
    }
    // The paid amount is derived: a total of 100 with a balance of 30 stores 70 paid. saleDate,
    // createdAt and updatedAt are all the one parsed time. Customer 1 and retail are the defaults.
    static qint64 sale(const QString& code, const char* date, double total, qint64 customerId = 1,
                       double balance = 0.0, const QString& type = QStringLiteral("retail")) {
        const LocalDateTime when = at(date);
        return insertRow(QStringLiteral("sales"), Sale{.customerId = customerId,
                                                       .saleCode = code,
                                                       .saleDate = when,
                                                       .saleType = type,
                                                       .totalAmount = total,
                                                       .paidAmount = total - balance,
                                                       .balance = balance,
                                                       .createdAt = when,
                                                       .updatedAt = when}
                                                      .toMap());
    }
    // The line total is always price times quantity: 4 at 2500 stores 10000, whatever the sale's
    // own total says.
    static qint64 line(qint64 saleId, qint64 productId, qint64 quantity, double price,
                       double purchasePrice) {
        return insertRow(QStringLiteral("sale_items"),
                         SaleItem{.saleId = saleId,
                                  .productId = productId,
                                  .quantity = quantity,
                                  .price = price,
                                  .purchasePrice = purchasePrice,
                                  .total = price * static_cast<double>(quantity)}
                             .toMap());
    }
    // The sale id and note are left empty unless given, so a ledger line need not point to any
    // sale.
    static qint64 debt(qint64 customerId, const QString& type, double amount, const char* date,
                       std::optional<qint64> saleId = std::nullopt,
                       std::optional<QString> note = std::nullopt) {
        const LocalDateTime when = at(date);
        return insertRow(QStringLiteral("customer_debts"), CustomerDebt{.customerId = customerId,
                                                                        .type = type,
                                                                        .amount = amount,
                                                                        .note = note,
                                                                        .saleId = saleId,
                                                                        .createdAt = when,
                                                                        .updatedAt = when}
                                                               .toMap());
    }
    static qint64 expense(const QString& name, double price, const char* date,
                          const QString& description = {}) {
        const LocalDateTime when = at(date);
        return insertRow(QStringLiteral("expenses"), Expense{.name = name,
                                                             .price = price,
                                                             .description = description,
                                                             .createdAt = when,
                                                             .updatedAt = when}
                                                         .toMap());
    }
    static qint64 adjustment(qint64 productId, const QString& status, qint64 quantity,
                             const char* date, std::optional<QString> note = std::nullopt) {
        const LocalDateTime when = at(date);
        return insertRow(QStringLiteral("stock_adjustments"),
                         StockAdjustment{.productId = productId,
                                         .status = status,
                                         .quantity = quantity,
                                         .note = note,
                                         .createdAt = when,
                                         .updatedAt = when}
                             .toMap());
    }
    // The table name is spliced in because it cannot be bound, while the id is bound.
    static void removeRow(const char* table, qint64 id) {
        query(QStringLiteral("DELETE FROM %1 WHERE id = ?").arg(QLatin1String(table)), {id});
    }

    // That the read refuses what it reads with message (a RecordFormatError).
    template <typename T>
    static void expectRefusal(QFuture<T> read, const char* message) {
        // Awaiting the future rethrows what the read threw. A RecordFormatError must carry exactly
        // message, and any other exception ends the test.
        try {
            await(read);
            // Reached only when the read gave a result.
            ADD_FAILURE() << "the read did not refuse";
        } catch (const RecordFormatError& refusal) {
            EXPECT_STREQ(refusal.what(), message);
        }
    }

    // A record without an id shows as -1.
    template <typename Record>
    static QList<qint64> idsOf(const QList<Record>& records) {
        QList<qint64> ids;
        for (const Record& record : records)
            ids.append(record.id.value_or(-1));
        return ids;
    }
};

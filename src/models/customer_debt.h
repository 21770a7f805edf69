#pragma once

#include "models/row.h"
#include "utils/local_date_time.h"

#include <optional>

// One line of a customer's debt ledger: type "opening" (debt carried in, or the
// unpaid part of the sale in saleId) or "payment".
struct CustomerDebt {
    std::optional<qint64> id{};
    qint64 customerId = 0;
    QString type{};
    double amount = 0.0;
    std::optional<QString> note{};
    std::optional<qint64> saleId{};
    LocalDateTime createdAt = LocalDateTime::now();
    LocalDateTime updatedAt = createdAt;

    // The row written by insert and update: "id" first, then the columns in table order.
    Row toMap() const;
    // Throws RecordFormatError for a value of the wrong kind or a missing required value.
    static CustomerDebt fromMap(const Row& row);
    // The words the type column holds; a record read with one of them shares its text.
    static const QStringList& types();

    bool operator==(const CustomerDebt& other) const = default;
};

// Moved in memory as plain bytes when a list of records grows.
Q_DECLARE_TYPEINFO(CustomerDebt, Q_RELOCATABLE_TYPE);

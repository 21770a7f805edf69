#pragma once

#include "models/row.h"
#include "utils/local_date_time.h"

#include <optional>

// One line of a sale, carrying the cost price at the moment of the sale.
struct SaleItem {
    std::optional<qint64> id{};
    qint64 saleId = 0;
    qint64 productId = 0;
    qint64 quantity = 0;
    double price = 0.0;
    double purchasePrice = 0.0;
    double total = 0.0;
    LocalDateTime createdAt = LocalDateTime::now();
    LocalDateTime updatedAt = createdAt;

    // The row written by insert and update: "id" first, then the columns in table order.
    Row toMap() const;
    // Throws RecordFormatError for a value of the wrong kind or a missing required value.
    static SaleItem fromMap(const Row& row);

    bool operator==(const SaleItem& other) const = default;
};

// Moved in memory as plain bytes when a list of records grows.
Q_DECLARE_TYPEINFO(SaleItem, Q_RELOCATABLE_TYPE);

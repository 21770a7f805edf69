#pragma once

#include "models/record_fields.h"
#include "models/row.h"
#include "utils/local_date_time.h"

#include <optional>

// One row of `products`: a catalogue entry with its stock and three prices.
struct Product {
    std::optional<qint64> id{};
    qint64 categoryId = 0;
    qint64 unitId = 0;
    QString name{};
    QString barcode{};
    qint64 productQty = 0;
    qint64 alertQty = 0;
    double retailPrice = 0.0;
    double wholeSalePrice = 0.0;
    double purchasePrice = 0.0;
    LocalDateTime createdAt = LocalDateTime::now();
    LocalDateTime updatedAt = createdAt;

    // The row written by insert and update: "id" first, then the columns in table order.
    Row toMap() const;
    // Throws RecordFormatError for a value of the wrong kind or a missing required value.
    static Product fromMap(const Row& row);
    // fromMap from either kind of source; the data store reads long lists in place through it.
    static Product fromFields(const RecordFields::FieldSource& fields);

    // The same product with three new prices; id and time stamps unchanged.
    Product copyWith(double retailPrice, double wholeSalePrice, double purchasePrice) const;

    // Low stock: the quantity at or below the alert quantity, with no further condition, so a
    // new product (quantity 0, alert quantity 0) is low and so is one sold below 0. The product
    // cards and the sale entry mark it.
    bool isLowStock() const { return productQty <= alertQty; }
    // On the after-sale alert list: low stock and an alert quantity above 0, so that a product
    // whose alert quantity was never set is not listed. The data store's alert read asks the
    // same in SQL.
    bool isOnAlertList() const { return alertQty > 0 && isLowStock(); }

    bool operator==(const Product& other) const = default;
};

// Moved in memory as plain bytes when a list of records grows.
Q_DECLARE_TYPEINFO(Product, Q_RELOCATABLE_TYPE);

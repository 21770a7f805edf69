#pragma once

#include "models/record_fields.h"
#include "models/row.h"
#include "utils/local_date_time.h"

#include <optional>

// One row of `customers`; balance is what the customer owes.
struct Customer {
    std::optional<qint64> id{};
    QString name{};
    QString phone{};
    QString address{};
    double balance = 0.0;
    LocalDateTime createdAt = LocalDateTime::now();
    LocalDateTime updatedAt = createdAt;

    // The row written by insert and update: "id" first, then the columns in table order.
    Row toMap() const;
    // Throws RecordFormatError for a value of the wrong kind or a missing required value.
    static Customer fromMap(const Row& row);
    // fromMap from either kind of source; the data store reads long lists in place through it.
    static Customer fromFields(const RecordFields::FieldSource& fields);

    bool operator==(const Customer& other) const = default;
};

// Moved in memory as plain bytes when a list of records grows.
Q_DECLARE_TYPEINFO(Customer, Q_RELOCATABLE_TYPE);

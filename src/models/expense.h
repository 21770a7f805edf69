#pragma once

#include "models/record_fields.h"
#include "models/row.h"
#include "utils/local_date_time.h"

#include <optional>

// One row of `expenses`; createdAt is the expense's date in the reports.
struct Expense {
    std::optional<qint64> id{};
    QString name{};
    double price = 0.0;
    QString description{};
    LocalDateTime createdAt = LocalDateTime::now();
    LocalDateTime updatedAt = createdAt;

    // The row written by insert and update: "id" first, then the columns in table order.
    Row toMap() const;
    // Throws RecordFormatError for a value of the wrong kind or a missing required value.
    static Expense fromMap(const Row& row);
    // fromMap from either kind of source; the data store reads its pages in place through it.
    static Expense fromFields(const RecordFields::FieldSource& fields);

    bool operator==(const Expense& other) const = default;
};

// Moved in memory as plain bytes when a list of records grows.
Q_DECLARE_TYPEINFO(Expense, Q_RELOCATABLE_TYPE);

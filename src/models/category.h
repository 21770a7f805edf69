#pragma once

#include "models/record_fields.h"
#include "models/row.h"
#include "utils/local_date_time.h"

#include <optional>

// One row of `categories`.
struct Category {
    std::optional<qint64> id{};
    QString name{};
    LocalDateTime createdAt = LocalDateTime::now();
    LocalDateTime updatedAt = createdAt;

    // The row written by insert and update: "id" first, then the columns in table order.
    Row toMap() const;
    // Throws RecordFormatError for a value of the wrong kind or a missing required value.
    static Category fromMap(const Row& row);
    // fromMap from either kind of source; the data store reads its pages in place through it.
    static Category fromFields(const RecordFields::FieldSource& fields);

    bool operator==(const Category& other) const = default;
};

// Moved in memory as plain bytes when a list of records grows.
Q_DECLARE_TYPEINFO(Category, Q_RELOCATABLE_TYPE);

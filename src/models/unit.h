#pragma once

#include "models/record_fields.h"
#include "models/row.h"
#include "utils/local_date_time.h"

#include <optional>

// One row of `units`: a unit of sale (piece, box, kg).
struct Unit {
    std::optional<qint64> id{};
    QString name{};
    LocalDateTime createdAt = LocalDateTime::now();
    LocalDateTime updatedAt = createdAt;

    // The row written by insert and update: "id" first, then the columns in table order.
    Row toMap() const;
    // Throws RecordFormatError for a value of the wrong kind or a missing required value.
    static Unit fromMap(const Row& row);
    // fromMap from either kind of source; the data store reads its pages in place through it.
    static Unit fromFields(const RecordFields::FieldSource& fields);

    bool operator==(const Unit& other) const = default;
};

// Moved in memory as plain bytes when a list of records grows.
Q_DECLARE_TYPEINFO(Unit, Q_RELOCATABLE_TYPE);

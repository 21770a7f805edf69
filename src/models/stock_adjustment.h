#pragma once

#include "models/record_fields.h"
#include "models/row.h"
#include "utils/local_date_time.h"

#include <optional>

// Which way a manual stock change goes; stored as the status texts "increase" and "decrease".
enum class StockDirection { Increase, Decrease };
// "increase" or "decrease", as the status column holds it.
QString statusOf(StockDirection direction);
// The direction of a stored status (the column holds only the two words).
inline StockDirection directionOf(const QString& status) {
    return status == QLatin1String("increase") ? StockDirection::Increase
                                               : StockDirection::Decrease;
}

// One manual stock change: status "increase" or "decrease" by quantity.
struct StockAdjustment {
    std::optional<qint64> id{};
    qint64 productId = 0;
    QString status{};
    qint64 quantity = 0;
    std::optional<QString> note{};
    LocalDateTime createdAt = LocalDateTime::now();
    LocalDateTime updatedAt = createdAt;

    // The row written by insert and update: "id" first, then the columns in table order.
    Row toMap() const;
    // Throws RecordFormatError for a value of the wrong kind or a missing required value.
    static StockAdjustment fromMap(const Row& row);
    // fromMap from either kind of source; the data store reads long lists in place through it.
    static StockAdjustment fromFields(const RecordFields::FieldSource& fields);

    // The status as a direction (a record holds only the two stored words).
    StockDirection direction() const { return directionOf(status); }

    bool operator==(const StockAdjustment& other) const = default;
};

// Moved in memory as plain bytes when a list of records grows.
Q_DECLARE_TYPEINFO(StockAdjustment, Q_RELOCATABLE_TYPE);

#pragma once

#include "models/record_fields.h"
#include "models/row.h"
#include "utils/local_date_time.h"

#include <optional>

// The head of one sale. Its debt is totalAmount - discount + otherCost - paidAmount.
struct Sale {
    // The two words sale_type holds: sold at retail prices, or at wholesale prices.
    static inline const QString kRetail = QStringLiteral("retail");
    static inline const QString kWholesale = QStringLiteral("wholesale");

    std::optional<qint64> id{};
    qint64 customerId = 0;
    QString saleCode{};
    LocalDateTime saleDate{};
    QString saleType{};
    double totalAmount = 0.0;
    double discount = 0.0;
    double otherCost = 0.0;
    double paidAmount = 0.0;
    double returnAmount = 0.0;
    double balance = 0.0;
    std::optional<QString> note{};
    LocalDateTime createdAt = LocalDateTime::now();
    LocalDateTime updatedAt = createdAt;

    // The row written by insert and update: "id" first, then the columns in table order.
    Row toMap() const;
    // Throws RecordFormatError for a value of the wrong kind or a missing required value.
    static Sale fromMap(const Row& row);
    // fromMap from either kind of source; the data store reads its lists in place through it.
    static Sale fromFields(const RecordFields::FieldSource& fields);

    bool operator==(const Sale& other) const = default;

    // "SL-" followed by the milliseconds since the epoch: the code a new sale is stored under.
    static QString codeAt(qint64 msecsSinceEpoch);
    // The milliseconds of a code of that form ("SL-" and 1 to 18 digits), else none.
    static std::optional<qint64> timeOfCode(const QString& code);

    // Whether a sale of saleType is sold at retail prices (anything else: wholesale).
    static bool isRetail(const QString& saleType) { return saleType == kRetail; }
    bool isRetail() const { return isRetail(saleType); }
};

// Moved in memory as plain bytes when a list of records grows.
Q_DECLARE_TYPEINFO(Sale, Q_RELOCATABLE_TYPE);

#pragma once

#include "models/stock_adjustment.h"
#include "utils/local_date_time.h"

#include <QString>

#include <optional>

// One row of the stock movement report, built anew at every load and never stored: a sale line
// (always a decrease) or a manual stock adjustment.
struct StockMovement {
    enum class Source { Sale, Adjustment };

    // A sale line's note: this prefix and the sale code.
    static inline const QString kSaleNotePrefix = QStringLiteral("အရောင်း: ");

    // The sale line's product name ("Unknown" when the product is gone); the adjustment's joined
    // product name (none when the product is gone).
    std::optional<QString> productName{};
    StockDirection direction = StockDirection::Decrease;
    qint64 quantity = 0;
    Source source = Source::Sale;
    // "အရောင်း: " + the sale code, or the adjustment's note.
    std::optional<QString> note{};
    // The sale's date (not the line's own time) or the adjustment's creation time; none when the
    // stored text is no date-time.
    std::optional<LocalDateTime> createdAt{};
    // The product's present stock: 0 for a sale line whose product is gone, none for such an
    // adjustment.
    std::optional<qint64> currentQty{};

    bool isIncrease() const { return direction == StockDirection::Increase; }

    bool operator==(const StockMovement& other) const = default;
};

Q_DECLARE_TYPEINFO(StockMovement, Q_RELOCATABLE_TYPE);

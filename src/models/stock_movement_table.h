#pragma once

#include "models/stock_movement.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// Every stock movement of the shop as one read holds them: a compact entry per sale line and
// stock adjustment, newest first, and beside them what entries share (a product's name and
// stock, a sale's code, an adjustment's note). Its texts are made only when a row is
// shown (movement()), so a whole history of movements costs one small entry each.
class StockMovementTable {
  public:
    struct Product {
        std::optional<QString> name;  // none: the stored name is NULL
        std::optional<qint64> stock;  // none: the stored stock is NULL
    };
    struct Adjustment {
        std::optional<QString> note;
    };
    struct Entry {
        qint64 time = 0;  // kTimeUnitsPerDay × the Julian day + the microsecond of the day
        qint64 quantity = 0;
        qint32 product = -1;  // its index in products(), -1: the product is gone
        qint32 origin = 0;    // a sale line: its sale's code; an adjustment: its index
        StockDirection direction = StockDirection::Decrease;
        StockMovement::Source source = StockMovement::Source::Sale;
    };

    static constexpr qint64 kTimeUnitsPerDay = 24LL * 3600 * 1000000;
    static qint64 timeKey(const LocalDateTime& time) {
        return time.date().toJulianDay() * kTimeUnitsPerDay + time.microsecondOfDay();
    }

    // What is shared.
    qint32 addProduct(Product product);
    qint32 addSaleCode(const QString& code);
    qint32 addAdjustment(Adjustment adjustment);
    // A movement at a time that parsed; one without a time is in no range and is not held.
    void add(const Entry& entry) { _entries.push_back(entry); }
    void reserve(qsizetype entries) { _entries.reserve(static_cast<std::size_t>(entries)); }
    // Sorts the entries newest first; entries of the same time keep the order they were added
    // in. Sale lines added before the adjustments, each part already in its order of time (as
    // the store keeps them), are merged rather than sorted.
    void sortNewestFirst(qsizetype saleLines);

    // The table of movements already built (the record-by-record reference of the tests): each
    // movement keeps its own product and texts (a sale line's note is the prefix and its code).
    // Movements without a time are left out.
    static StockMovementTable of(const QList<StockMovement>& movements);

    qsizetype size() const { return static_cast<qsizetype>(_entries.size()); }
    const Entry& entry(qsizetype index) const { return _entries[static_cast<std::size_t>(index)]; }
    const std::vector<Entry>& entries() const { return _entries; }
    const QList<Product>& products() const { return _products; }
    // The name a search reads for an entry: the product's name, "Unknown" for a sale line
    // whose product is gone, nothing for such an adjustment.
    std::optional<QString> productNameOf(const Entry& entry) const;
    // The movement of an entry, as a row shows it.
    StockMovement movement(qsizetype index) const;

  private:
    std::vector<Entry> _entries;
    QList<Product> _products;
    QStringList _saleCodes;
    QList<Adjustment> _adjustments;
};

// What the stock movement report asks the store for when it reads a page at a time: the range
// (both ends included, to the instant), the sources, the direction and the search on the
// product name.
struct StockMovementChoice {
    LocalDateTime from;
    LocalDateTime to;
    bool sales = true;
    bool adjustments = true;
    std::optional<StockDirection> direction{};  // none: both
    QString search{};                           // empty: every name
};

// The quantities of the movements a choice keeps.
struct StockMovementTotals {
    qint64 in = 0;   // the increases
    qint64 out = 0;  // every other movement
    bool operator==(const StockMovementTotals& other) const = default;
};

/*
 * Builds and reads the compact movement table: entries point by index into shared lists of
 * products, sale codes and adjustment notes, which the add* calls fill and then report back as
 * indices. Entries are added unordered, sortNewestFirst orders them, and movement() rebuilds a
 * full StockMovement for one index. of() builds the same table from ready-made movements, and the
 * tests compare against it.
 */
#include "models/stock_movement_table.h"

#include <algorithm>
#include <iterator>

namespace {

// A strict "greater than": equal times count as equivalent, which lets stable_sort and merge keep
// their relative order.
bool newer(const StockMovementTable::Entry& a, const StockMovementTable::Entry& b) {
    return a.time > b.time;
}

}  // namespace

qint32 StockMovementTable::addProduct(Product product) {
    _products.append(std::move(product));
    // Nothing is deduplicated; each call appends an element and returns its index, which an Entry
    // then stores.
    return static_cast<qint32>(_products.size() - 1);
}

qint32 StockMovementTable::addSaleCode(const QString& code) {
    _saleCodes.append(code);
    return static_cast<qint32>(_saleCodes.size() - 1);
}

qint32 StockMovementTable::addAdjustment(Adjustment adjustment) {
    _adjustments.append(std::move(adjustment));
    return static_cast<qint32>(_adjustments.size() - 1);
}

void StockMovementTable::sortNewestFirst(qsizetype saleLines) {
    // The first saleLines entries are sale lines, and the rest are adjustments.
    const auto middle = _entries.begin() + saleLines;
    if (std::is_sorted(_entries.begin(), middle, newer) &&
        std::is_sorted(middle, _entries.end(), newer)) {
        // When one part is empty, the other part is the whole list and is already sorted.
        if (middle == _entries.begin() || middle == _entries.end())
            return;
        // Stable: of equal times, the sale lines stay first.
        std::vector<Entry> merged;
        merged.reserve(_entries.size());
        // On ties, std::merge takes from the first range first, which keeps sale lines ahead of
        // adjustments of the same time.
        std::merge(_entries.begin(), middle, middle, _entries.end(), std::back_inserter(merged),
                   newer);
        _entries = std::move(merged);
        return;
    }
    // If either part is out of order, fall back to a full stable sort: O(n log n) instead of the
    // merge's O(n).
    std::stable_sort(_entries.begin(), _entries.end(), newer);
}

StockMovementTable StockMovementTable::of(const QList<StockMovement>& movements) {
    StockMovementTable table;
    qsizetype saleLines = 0;
    for (const StockMovement& movement : movements) {
        // Movements without a parsed time are dropped here, before anything is added to the shared
        // lists.
        if (!movement.createdAt)
            continue;
        const bool sale = movement.source == StockMovement::Source::Sale;
        Entry entry{.time = timeKey(*movement.createdAt),
                    .quantity = movement.quantity,
                    .product = table.addProduct({movement.productName, movement.currentQty}),
                    .direction = movement.direction,
                    .source = movement.source};
        if (sale) {
            const QString note = movement.note.value_or(QString());
            // Only the code is stored, so movement() can rebuild the note by putting the prefix
            // back; a note without the prefix is kept whole and gains the prefix on the way out.
            entry.origin = table.addSaleCode(note.startsWith(StockMovement::kSaleNotePrefix)
                                                 ? note.mid(StockMovement::kSaleNotePrefix.size())
                                                 : note);
            // Counts the sale lines so that sortNewestFirst knows where the adjustments begin.
            ++saleLines;
        } else {
            entry.origin = table.addAdjustment({movement.note});
        }
        table.add(entry);
    }
    // The reference lists sale lines first, then adjustments, as the store's read does.
    table.sortNewestFirst(saleLines);
    return table;
}

std::optional<QString> StockMovementTable::productNameOf(const Entry& entry) const {
    // Index -1 marks a missing product; of() never produces it, because every movement gets its
    // own Product entry.
    if (entry.product < 0) {
        if (entry.source == StockMovement::Source::Sale)
            return QStringLiteral("Unknown");
        return std::nullopt;
    }
    const std::optional<QString>& name = _products[entry.product].name;
    // For a sale line, a NULL stored name reads as empty text, while an adjustment keeps it as
    // none.
    if (entry.source == StockMovement::Source::Sale)
        return name.value_or(QString());
    return name;
}

StockMovement StockMovementTable::movement(qsizetype index) const {
    const Entry& e = entry(index);
    StockMovement movement{
        .productName = productNameOf(e),
        .quantity = e.quantity,
        .source = e.source,
        .createdAt = LocalDateTime(QDate::fromJulianDay(e.time / kTimeUnitsPerDay),
                                   e.time % kTimeUnitsPerDay)};
    const Product* product = e.product >= 0 ? &_products[e.product] : nullptr;
    if (e.source == StockMovement::Source::Sale) {
        // A sale line is always a decrease, whatever direction its entry holds.
        movement.direction = StockDirection::Decrease;
        movement.note = StockMovement::kSaleNotePrefix + _saleCodes[e.origin];
        // A missing product or a NULL stock reads as 0 for a sale line, but stays none for an
        // adjustment.
        movement.currentQty = product ? product->stock.value_or(0) : 0;
    } else {
        const Adjustment& adjustment = _adjustments[e.origin];
        movement.direction = e.direction;
        movement.note = adjustment.note;
        movement.currentQty = product ? product->stock : std::nullopt;
    }
    return movement;
}

/*
 * Maps a stock adjustment to its stored row and back; fromMap and fromFields share one reader, and
 * the direction enum is converted to and from the two stored status words.
 */
#include "models/stock_adjustment.h"

#include "models/record_fields.h"

using namespace RecordFields;

namespace {
// The order is fixed: statusOf picks index 0 for Increase and 1 for Decrease, and the same list
// gives readWord the allowed words.
const QStringList kStatuses = {QStringLiteral("increase"), QStringLiteral("decrease")};
}  // namespace

QString statusOf(StockDirection direction) {
    return kStatuses.at(direction == StockDirection::Increase ? 0 : 1);
}

Row StockAdjustment::toMap() const {
    Row row;
    row.insert(QStringLiteral("id"), optionalInt(id));
    row.insert(QStringLiteral("product_id"), SqlValue{productId});
    row.insert(QStringLiteral("status"), SqlValue{status});
    row.insert(QStringLiteral("quantity"), SqlValue{quantity});
    row.insert(QStringLiteral("note"), optionalText(note));
    row.insert(QStringLiteral("created_at"), dateTimeText(createdAt));
    row.insert(QStringLiteral("updated_at"), dateTimeText(updatedAt));
    return row;
}

StockAdjustment StockAdjustment::fromMap(const Row& row) {
    // Wrapping the row in RowFields sends both kinds of source through the single fromFields
    // reader.
    return fromFields(RowFields(row));
}

StockAdjustment StockAdjustment::fromFields(const FieldSource& fields) {
    // The timestamps start empty instead of at now(), because readDateTime overwrites both.
    StockAdjustment record{.createdAt = LocalDateTime(), .updatedAt = LocalDateTime()};
    record.id = readOptionalInt(fields, u"id");
    record.productId = readInt(fields, u"product_id");
    record.status = readWord(fields, u"status", kStatuses);
    record.quantity = readInt(fields, u"quantity");
    record.note = readOptionalText(fields, u"note");
    record.createdAt = readDateTime(fields, u"created_at");
    record.updatedAt = readDateTime(fields, u"updated_at");
    return record;
}

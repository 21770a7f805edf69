/*
 * Converts a sale line to the row that insert and update write, and reads it back with the
 * RecordFields helpers, which take the column names exactly as they are written.
 */
#include "models/sale_item.h"

#include "models/record_fields.h"

using namespace RecordFields;

Row SaleItem::toMap() const {
    Row row;
    row.insert(QStringLiteral("id"), optionalInt(id));
    row.insert(QStringLiteral("sale_id"), SqlValue{saleId});
    row.insert(QStringLiteral("product_id"), SqlValue{productId});
    row.insert(QStringLiteral("quantity"), SqlValue{quantity});
    row.insert(QStringLiteral("price"), SqlValue{price});
    row.insert(QStringLiteral("purchase_price"), SqlValue{purchasePrice});
    row.insert(QStringLiteral("total"), SqlValue{total});
    row.insert(QStringLiteral("created_at"), dateTimeText(createdAt));
    row.insert(QStringLiteral("updated_at"), dateTimeText(updatedAt));
    return row;
}

SaleItem SaleItem::fromMap(const Row& row) {
    // The designated initializers replace both timestamp defaults, so LocalDateTime::now() is
    // never called here; readDateTime below sets both fields.
    SaleItem record{.createdAt = LocalDateTime(), .updatedAt = LocalDateTime()};
    record.id = readOptionalInt(row, u"id");
    record.saleId = readInt(row, u"sale_id");
    record.productId = readInt(row, u"product_id");
    record.quantity = readInt(row, u"quantity");
    record.price = readReal(row, u"price");
    // purchase_price is the only number with a fallback (0.0); quantity, price and total must be
    // present.
    record.purchasePrice = readRealOr(row, u"purchase_price", 0.0);
    record.total = readReal(row, u"total");
    record.createdAt = readDateTime(row, u"created_at");
    record.updatedAt = readDateTime(row, u"updated_at");
    return record;
}

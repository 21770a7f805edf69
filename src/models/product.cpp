/*
 * Converts a Product to and from the named values of a table row, and makes copies with new
 * prices. toMap writes every column by name. fromMap wraps a Row in RowFields and passes it to
 * fromFields, which can also read a statement's columns in place, so both reads apply one set of
 * checks and throw RecordFormatError on a bad value.
 */
#include "models/product.h"

#include "models/record_fields.h"

using namespace RecordFields;

Row Product::toMap() const {
    Row row;
    // An empty id is written as NULL, and readOptionalInt reads NULL back as an empty id.
    row.insert(QStringLiteral("id"), optionalInt(id));
    row.insert(QStringLiteral("category_id"), SqlValue{categoryId});
    row.insert(QStringLiteral("unit_id"), SqlValue{unitId});
    row.insert(QStringLiteral("name"), SqlValue{name});
    row.insert(QStringLiteral("barcode"), SqlValue{barcode});
    row.insert(QStringLiteral("product_qty"), SqlValue{productQty});
    row.insert(QStringLiteral("alert_qty"), SqlValue{alertQty});
    row.insert(QStringLiteral("retail_price"), SqlValue{retailPrice});
    row.insert(QStringLiteral("whole_sale_price"), SqlValue{wholeSalePrice});
    row.insert(QStringLiteral("purchase_price"), SqlValue{purchasePrice});
    row.insert(QStringLiteral("created_at"), dateTimeText(createdAt));
    row.insert(QStringLiteral("updated_at"), dateTimeText(updatedAt));
    return row;
}

Product Product::fromMap(const Row& row) {
    return fromFields(RowFields(row));
}

Product Product::fromFields(const FieldSource& fields) {
    // Giving both time stamps here keeps their default initializers, and so LocalDateTime::now(),
    // from running; the reads below set both.
    Product record{.createdAt = LocalDateTime(), .updatedAt = LocalDateTime()};
    record.id = readOptionalInt(fields, u"id");
    record.categoryId = readInt(fields, u"category_id");
    record.unitId = readInt(fields, u"unit_id");
    record.name = readText(fields, u"name");
    // A NULL barcode reads as the empty text, which toMap then writes as a text rather than as
    // NULL.
    record.barcode = readOptionalText(fields, u"barcode").value_or(QString());
    record.productQty = readInt(fields, u"product_qty");
    record.alertQty = readInt(fields, u"alert_qty");
    record.retailPrice = readReal(fields, u"retail_price");
    record.wholeSalePrice = readReal(fields, u"whole_sale_price");
    record.purchasePrice = readReal(fields, u"purchase_price");
    record.createdAt = readDateTime(fields, u"created_at");
    record.updatedAt = readDateTime(fields, u"updated_at");
    return record;
}

Product Product::copyWith(double retailPrice, double wholeSalePrice, double purchasePrice) const {
    Product copy = *this;
    copy.retailPrice = retailPrice;
    copy.wholeSalePrice = wholeSalePrice;
    copy.purchasePrice = purchasePrice;
    return copy;
}

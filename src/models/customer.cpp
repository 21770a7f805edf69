/*
 * Converts a Customer to and from a Row. fromMap wraps the Row in RowFields and reads through
 * fromFields, the same path the store uses when it reads long lists in place.
 */
#include "models/customer.h"

#include "models/record_fields.h"

using namespace RecordFields;

Row Customer::toMap() const {
    Row row;
    row.insert(QStringLiteral("id"), optionalInt(id));
    row.insert(QStringLiteral("name"), SqlValue{name});
    row.insert(QStringLiteral("phone"), SqlValue{phone});
    row.insert(QStringLiteral("address"), SqlValue{address});
    row.insert(QStringLiteral("balance"), SqlValue{balance});
    row.insert(QStringLiteral("created_at"), dateTimeText(createdAt));
    row.insert(QStringLiteral("updated_at"), dateTimeText(updatedAt));
    return row;
}

Customer Customer::fromMap(const Row& row) {
    return fromFields(RowFields(row));
}

Customer Customer::fromFields(const FieldSource& fields) {
    // Both times start empty, not at now(); they are overwritten from the source below.
    Customer record{.createdAt = LocalDateTime(), .updatedAt = LocalDateTime()};
    record.id = readOptionalInt(fields, u"id");
    record.name = readText(fields, u"name");
    record.phone = readText(fields, u"phone");
    record.address = readText(fields, u"address");
    // balance alone among the columns is given a fallback, 0.0, through readRealOr.
    record.balance = readRealOr(fields, u"balance", 0.0);
    record.createdAt = readDateTime(fields, u"created_at");
    record.updatedAt = readDateTime(fields, u"updated_at");
    return record;
}

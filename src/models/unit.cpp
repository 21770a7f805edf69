/*
 * Converts a unit of sale to its stored row (id, name, timestamps) and back; fromMap wraps the row
 * so that it shares fromFields with the store's in-place reads.
 */
#include "models/unit.h"

#include "models/record_fields.h"

using namespace RecordFields;

Row Unit::toMap() const {
    Row row;
    row.insert(QStringLiteral("id"), optionalInt(id));
    row.insert(QStringLiteral("name"), SqlValue{name});
    row.insert(QStringLiteral("created_at"), dateTimeText(createdAt));
    row.insert(QStringLiteral("updated_at"), dateTimeText(updatedAt));
    return row;
}

Unit Unit::fromMap(const Row& row) {
    // RowFields adapts the row to a FieldSource, so both paths use the same readers.
    return fromFields(RowFields(row));
}

Unit Unit::fromFields(const FieldSource& fields) {
    // Empty timestamps avoid calling now(); both are read from the row below.
    Unit record{.createdAt = LocalDateTime(), .updatedAt = LocalDateTime()};
    record.id = readOptionalInt(fields, u"id");
    record.name = readText(fields, u"name");
    record.createdAt = readDateTime(fields, u"created_at");
    record.updatedAt = readDateTime(fields, u"updated_at");
    return record;
}

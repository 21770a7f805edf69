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
    Unit record{.createdAt = LocalDateTime(), .updatedAt = LocalDateTime()};
    record.id = readOptionalInt(row, u"id");
    record.name = readText(row, u"name");
    record.createdAt = readDateTime(row, u"created_at");
    record.updatedAt = readDateTime(row, u"updated_at");
    return record;
}

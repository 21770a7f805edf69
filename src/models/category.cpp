/*
 * Converts a Category to and from the column-keyed Row that the data store writes and reads.
 */
#include "models/category.h"

#include "models/record_fields.h"

using namespace RecordFields;

Row Category::toMap() const {
    Row row;
    row.insert(QStringLiteral("id"), optionalInt(id));
    row.insert(QStringLiteral("name"), SqlValue{name});
    row.insert(QStringLiteral("created_at"), dateTimeText(createdAt));
    row.insert(QStringLiteral("updated_at"), dateTimeText(updatedAt));
    return row;
}

// Wrapping the Row in RowFields lets map reads and in-place reads share one reading path.
Category Category::fromMap(const Row& row) {
    return fromFields(RowFields(row));
}

Category Category::fromFields(const FieldSource& fields) {
    // The designated initializers replace the LocalDateTime::now() defaults, so no clock is read
    // for times that are read from the source just below.
    Category record{.createdAt = LocalDateTime(), .updatedAt = LocalDateTime()};
    record.id = readOptionalInt(fields, u"id");
    record.name = readText(fields, u"name");
    record.createdAt = readDateTime(fields, u"created_at");
    record.updatedAt = readDateTime(fields, u"updated_at");
    return record;
}

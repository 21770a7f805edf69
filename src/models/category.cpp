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

Category Category::fromMap(const Row& row) {
    Category record{.createdAt = LocalDateTime(), .updatedAt = LocalDateTime()};
    record.id = readOptionalInt(row, u"id");
    record.name = readText(row, u"name");
    record.createdAt = readDateTime(row, u"created_at");
    record.updatedAt = readDateTime(row, u"updated_at");
    return record;
}

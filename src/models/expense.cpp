/*
 * Converts an Expense to and from a Row. fromMap reads through fromFields via RowFields, the path
 * the store also uses for its in-place page reads.
 */
#include "models/expense.h"

#include "models/record_fields.h"

using namespace RecordFields;

Row Expense::toMap() const {
    Row row;
    row.insert(QStringLiteral("id"), optionalInt(id));
    row.insert(QStringLiteral("name"), SqlValue{name});
    row.insert(QStringLiteral("price"), SqlValue{price});
    row.insert(QStringLiteral("description"), SqlValue{description});
    row.insert(QStringLiteral("created_at"), dateTimeText(createdAt));
    row.insert(QStringLiteral("updated_at"), dateTimeText(updatedAt));
    return row;
}

Expense Expense::fromMap(const Row& row) {
    return fromFields(RowFields(row));
}

Expense Expense::fromFields(const FieldSource& fields) {
    Expense record{.createdAt = LocalDateTime(), .updatedAt = LocalDateTime()};
    record.id = readOptionalInt(fields, u"id");
    record.name = readText(fields, u"name");
    // price has no fallback, unlike a customer's balance, which defaults to 0.0.
    record.price = readReal(fields, u"price");
    // description is written as plain text but read as optional, so a stored description that is
    // absent loads as an empty QString.
    record.description = readOptionalText(fields, u"description").value_or(QString());
    record.createdAt = readDateTime(fields, u"created_at");
    record.updatedAt = readDateTime(fields, u"updated_at");
    return record;
}

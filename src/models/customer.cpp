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
    Customer record{.createdAt = LocalDateTime(), .updatedAt = LocalDateTime()};
    record.id = readOptionalInt(row, u"id");
    record.name = readText(row, u"name");
    record.phone = readText(row, u"phone");
    record.address = readText(row, u"address");
    record.balance = readRealOr(row, u"balance", 0.0);
    record.createdAt = readDateTime(row, u"created_at");
    record.updatedAt = readDateTime(row, u"updated_at");
    return record;
}

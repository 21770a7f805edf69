/*
 * Converts a ledger line to and from a Row and keeps the two words the type column may hold.
 * Unlike the other records, fromMap reads the Row directly, with no fromFields path.
 */
#include "models/customer_debt.h"

#include "models/record_fields.h"

using namespace RecordFields;

namespace {
// This one list is both what readWord checks type against and what types() hands out, so another
// ledger type needs adding here.
const QStringList kDebtTypes = {QStringLiteral("opening"), QStringLiteral("payment")};
}  // namespace

Row CustomerDebt::toMap() const {
    Row row;
    row.insert(QStringLiteral("id"), optionalInt(id));
    row.insert(QStringLiteral("customer_id"), SqlValue{customerId});
    row.insert(QStringLiteral("type"), SqlValue{type});
    row.insert(QStringLiteral("amount"), SqlValue{amount});
    // note and sale_id are optional in the record, so they pass through optionalText and
    // optionalInt rather than a plain SqlValue.
    row.insert(QStringLiteral("note"), optionalText(note));
    row.insert(QStringLiteral("sale_id"), optionalInt(saleId));
    row.insert(QStringLiteral("created_at"), dateTimeText(createdAt));
    row.insert(QStringLiteral("updated_at"), dateTimeText(updatedAt));
    return row;
}

const QStringList& CustomerDebt::types() {
    return kDebtTypes;
}

CustomerDebt CustomerDebt::fromMap(const Row& row) {
    CustomerDebt record{.createdAt = LocalDateTime(), .updatedAt = LocalDateTime()};
    record.id = readOptionalInt(row, u"id");
    record.customerId = readInt(row, u"customer_id");
    // type must be one of kDebtTypes; the header states that a record read with one shares that
    // list's text.
    record.type = readWord(row, u"type", kDebtTypes);
    record.amount = readReal(row, u"amount");
    record.note = readOptionalText(row, u"note");
    record.saleId = readOptionalInt(row, u"sale_id");
    record.createdAt = readDateTime(row, u"created_at");
    record.updatedAt = readDateTime(row, u"updated_at");
    return record;
}

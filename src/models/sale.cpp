/*
 * Converts a Sale to and from a table row, in the same way as Product, and makes and reads its
 * sale codes. fromFields checks each column through RecordFields and throws RecordFormatError on a
 * bad one. codeAt and timeOfCode write and read the number after "SL-".
 */
#include "models/sale.h"

#include "models/record_fields.h"

using namespace RecordFields;

namespace {
// The sale types that readWord shares, so a row of either type keeps no text of its own.
const QStringList kSaleTypes = {Sale::kRetail, Sale::kWholesale};
}  // namespace

QString Sale::codeAt(qint64 msecsSinceEpoch) {
    return QStringLiteral("SL-") + QString::number(msecsSinceEpoch);
}

std::optional<qint64> Sale::timeOfCode(const QString& code) {
    static const QString kPrefix = QStringLiteral("SL-");
    // At most 18 digits: the number, and any next one, stays far inside 64 bits.
    if (!code.startsWith(kPrefix) || code.size() == kPrefix.size() ||
        code.size() > kPrefix.size() + 18)
        return std::nullopt;
    qint64 time = 0;
    for (qsizetype i = kPrefix.size(); i < code.size(); ++i) {
        const char16_t c = code[i].unicode();
        if (c < u'0' || c > u'9')
            return std::nullopt;
        // Leading zeros are accepted: "SL-042" reads as 42, whose codeAt is "SL-42".
        time = time * 10 + (c - u'0');
    }
    return time;
}

Row Sale::toMap() const {
    Row row;
    row.insert(QStringLiteral("id"), optionalInt(id));
    row.insert(QStringLiteral("customer_id"), SqlValue{customerId});
    row.insert(QStringLiteral("sale_code"), SqlValue{saleCode});
    row.insert(QStringLiteral("sale_date"), dateTimeText(saleDate));
    row.insert(QStringLiteral("sale_type"), SqlValue{saleType});
    row.insert(QStringLiteral("total_amount"), SqlValue{totalAmount});
    row.insert(QStringLiteral("discount"), SqlValue{discount});
    row.insert(QStringLiteral("other_cost"), SqlValue{otherCost});
    row.insert(QStringLiteral("paid_amount"), SqlValue{paidAmount});
    row.insert(QStringLiteral("return_amount"), SqlValue{returnAmount});
    row.insert(QStringLiteral("balance"), SqlValue{balance});
    row.insert(QStringLiteral("note"), optionalText(note));
    row.insert(QStringLiteral("created_at"), dateTimeText(createdAt));
    row.insert(QStringLiteral("updated_at"), dateTimeText(updatedAt));
    return row;
}

Sale Sale::fromMap(const Row& row) {
    return fromFields(RowFields(row));
}

Sale Sale::fromFields(const FieldSource& fields) {
    // Both stamps are given here, so their default initializers do not run; the reads below set
    // them.
    Sale record{.createdAt = LocalDateTime(), .updatedAt = LocalDateTime()};
    record.id = readOptionalInt(fields, u"id");
    record.customerId = readInt(fields, u"customer_id");
    record.saleCode = readText(fields, u"sale_code");
    record.saleDate = readDateTime(fields, u"sale_date");
    record.saleType = readWord(fields, u"sale_type", kSaleTypes);
    record.totalAmount = readReal(fields, u"total_amount");
    record.discount = readReal(fields, u"discount");
    record.otherCost = readReal(fields, u"other_cost");
    record.paidAmount = readReal(fields, u"paid_amount");
    record.returnAmount = readReal(fields, u"return_amount");
    record.balance = readReal(fields, u"balance");
    // A NULL note stays empty, and toMap's optionalText writes it back as NULL.
    record.note = readOptionalText(fields, u"note");
    record.createdAt = readDateTime(fields, u"created_at");
    record.updatedAt = readDateTime(fields, u"updated_at");
    return record;
}

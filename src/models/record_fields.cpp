/*
 * Turns stored values into record fields under strict rules. A FieldValue views either a Row's
 * value or UTF-8 bytes read in place, holding only a kind, a number or a pointer to text. The rule
 * functions check that kind and refuse through fail. Each read* pair applies one rule to a value
 * found in a Row or through a FieldSource, so a FieldValue is used only while its source still
 * exists.
 */
#include "models/record_fields.h"

namespace RecordFields {

// A Row's text is kept by address, not copied, so this FieldValue must not outlive value; any
// other alternative of the variant leaves the kind Null.
FieldValue::FieldValue(const SqlValue& value) {
    if (const auto* integer = std::get_if<qint64>(&value)) {
        _kind = Kind::Integer;
        _integer = *integer;
    } else if (const auto* real = std::get_if<double>(&value)) {
        _kind = Kind::Real;
        _real = *real;
    } else if (const auto* text = std::get_if<QString>(&value)) {
        _kind = Kind::Text;
        _text16 = text;
    }
}

QString FieldValue::text() const {
    if (_text16)
        return *_text16;
    // Bytes from utf8() are decoded only here, so a record pays for a QString only for the texts
    // it keeps.
    return QString::fromUtf8(_utf8, _bytes);
}

std::optional<LocalDateTime> FieldValue::dateTime() const {
    return _text16 ? LocalDateTime::parse(*_text16) : LocalDateTime::parseUtf8(_utf8, _bytes);
}

bool FieldValue::textEquals(const QString& word) const {
    if (_text16)
        return *_text16 == word;
    // A text never has fewer UTF-8 bytes than UTF-16 units. The stored words are ASCII: compared
    // byte by byte, the general comparison only past the first byte that is not.
    const qsizetype size = word.size();
    // For example, the stored text "é" is 2 bytes but 1 unit, so a word of 3 units can never match
    // 2 bytes.
    if (_bytes < size)
        return false;
    if (_bytes == size) {
        const QChar* units = word.constData();
        qsizetype i = 0;
        for (; i < size; ++i) {
            const auto byte = static_cast<unsigned char>(_utf8[i]);
            if (byte >= 0x80)
                break;
            if (units[i].unicode() != byte)
                return false;
        }
        if (i == size)
            return true;
    }
    // Reached with more bytes than units or after a non-ASCII byte; the UTF-8 text and the UTF-16
    // word are compared as Unicode text.
    return QAnyStringView::equal(QUtf8StringView(_utf8, _bytes), word);
}

FieldValue RowFields::field(QStringView key) const {
    const SqlValue* value = _row.find(key);
    return value ? FieldValue(*value) : FieldValue();
}

namespace {

using Kind = FieldValue::Kind;

// Every refusal comes here: the message is the key, a colon and the reason, as in "sale_date: not
// an ISO-8601 date-time".
[[noreturn]] void fail(QAnyStringView key, const char* what) {
    throw RecordFormatError(
        QStringLiteral("%1: %2").arg(key.toString(), QLatin1String(what)).toStdString());
}

// The value under key, read in place; a missing column reads as NULL.
FieldValue valueOf(const Row& row, QStringView key) {
    const SqlValue* value = row.find(key);
    return value ? FieldValue(*value) : FieldValue();
}

}  // namespace

// The rules, once, over a value from any source.

std::optional<qint64> optionalInt(const FieldValue& value, QAnyStringView key) {
    // Only NULL and integers pass: a real such as 3.0 or a text such as "3" is refused, not
    // converted.
    if (value.kind() == FieldValue::Kind::Null)
        return std::nullopt;
    if (value.kind() == FieldValue::Kind::Integer)
        return value.toInteger();
    fail(key, "expected an integer");
}

qint64 requiredInt(const FieldValue& value, QAnyStringView key) {
    const auto integer = optionalInt(value, key);
    if (!integer)
        fail(key, "required integer is missing");
    return *integer;
}

// An integer 7 reads as 7.0; a text breaks out of the switch and is refused below.
double realOr(const FieldValue& value, QAnyStringView key, double fallback) {
    switch (value.kind()) {
        case FieldValue::Kind::Null:
            return fallback;
        case FieldValue::Kind::Real:
            return value.toReal();
        case FieldValue::Kind::Integer:
            return static_cast<double>(value.toInteger());
        case FieldValue::Kind::Text:
            break;
    }
    fail(key, "expected a number");
}

double requiredReal(const FieldValue& value, QAnyStringView key) {
    // NULL is refused here, so the 0.0 fallback passed to realOr is never returned.
    if (value.kind() == FieldValue::Kind::Null)
        fail(key, "required number is missing");
    return realOr(value, key, 0.0);
}

std::optional<QString> optionalText(const FieldValue& value, QAnyStringView key) {
    if (value.kind() == FieldValue::Kind::Null)
        return std::nullopt;
    if (value.kind() == FieldValue::Kind::Text)
        return value.text();
    fail(key, "expected text");
}

// A text that must be there: refused when NULL or of another kind.
void requireText(const FieldValue& value, QAnyStringView key) {
    if (value.kind() != FieldValue::Kind::Text)
        fail(key,
             value.kind() == FieldValue::Kind::Null ? "required text is missing" : "expected text");
}

QString requiredText(const FieldValue& value, QAnyStringView key) {
    requireText(value, key);
    return value.text();
}

QString word(const FieldValue& value, QAnyStringView key, const QStringList& words) {
    requireText(value, key);
    // The matching word from the list is returned, sharing its text; a text that matches none,
    // such as "gift" against the sale types, is still accepted and returned as its own copy.
    for (const QString& word : words) {
        if (value.textEquals(word))
            return word;
    }
    return value.text();
}

LocalDateTime dateTime(const FieldValue& value, QAnyStringView key) {
    // requireText runs first, so an integer is refused as "expected text", and only a text that
    // LocalDateTime cannot parse is refused as "not an ISO-8601 date-time".
    requireText(value, key);
    const auto parsed = value.dateTime();
    if (!parsed)
        fail(key, "not an ISO-8601 date-time");
    return *parsed;
}

// Each reader has two forms with one body: the Row form finds the key through valueOf, the
// FieldSource form through the source's virtual field.
std::optional<qint64> readOptionalInt(const Row& row, QStringView key) {
    return optionalInt(valueOf(row, key), key);
}
std::optional<qint64> readOptionalInt(const FieldSource& fields, QStringView key) {
    return optionalInt(fields.field(key), key);
}

qint64 readInt(const Row& row, QStringView key) {
    return requiredInt(valueOf(row, key), key);
}
qint64 readInt(const FieldSource& fields, QStringView key) {
    return requiredInt(fields.field(key), key);
}

double readRealOr(const Row& row, QStringView key, double fallback) {
    return realOr(valueOf(row, key), key, fallback);
}
double readRealOr(const FieldSource& fields, QStringView key, double fallback) {
    return realOr(fields.field(key), key, fallback);
}

double readReal(const Row& row, QStringView key) {
    return requiredReal(valueOf(row, key), key);
}
double readReal(const FieldSource& fields, QStringView key) {
    return requiredReal(fields.field(key), key);
}

std::optional<QString> readOptionalText(const Row& row, QStringView key) {
    return optionalText(valueOf(row, key), key);
}
std::optional<QString> readOptionalText(const FieldSource& fields, QStringView key) {
    return optionalText(fields.field(key), key);
}

QString readText(const Row& row, QStringView key) {
    return requiredText(valueOf(row, key), key);
}
QString readText(const FieldSource& fields, QStringView key) {
    return requiredText(fields.field(key), key);
}

QString readWord(const Row& row, QStringView key, const QStringList& words) {
    return word(valueOf(row, key), key, words);
}
QString readWord(const FieldSource& fields, QStringView key, const QStringList& words) {
    return word(fields.field(key), key, words);
}

LocalDateTime readDateTime(const Row& row, QStringView key) {
    return dateTime(valueOf(row, key), key);
}
LocalDateTime readDateTime(const FieldSource& fields, QStringView key) {
    return dateTime(fields.field(key), key);
}

}  // namespace RecordFields

#include "models/record_fields.h"

namespace RecordFields {

namespace {

[[noreturn]] void fail(QStringView key, const char* what) {
    throw RecordFormatError(QStringLiteral("%1: %2").arg(key, QLatin1String(what)).toStdString());
}

// The value under key, read in place; a missing column reads as NULL.
const SqlValue& valueOf(const Row& row, QStringView key) {
    static const SqlValue kNull;
    const SqlValue* value = row.find(key);
    return value ? *value : kNull;
}

}  // namespace

std::optional<qint64> readOptionalInt(const Row& row, QStringView key) {
    const SqlValue& value = valueOf(row, key);
    if (isNull(value))
        return std::nullopt;
    if (const auto* integer = std::get_if<qint64>(&value))
        return *integer;
    fail(key, "expected an integer");
}

qint64 readInt(const Row& row, QStringView key) {
    const auto value = readOptionalInt(row, key);
    if (!value)
        fail(key, "required integer is missing");
    return *value;
}

double readRealOr(const Row& row, QStringView key, double fallback) {
    const SqlValue& value = valueOf(row, key);
    if (isNull(value))
        return fallback;
    if (const auto* real = std::get_if<double>(&value))
        return *real;
    if (const auto* integer = std::get_if<qint64>(&value))
        return static_cast<double>(*integer);
    fail(key, "expected a number");
}

double readReal(const Row& row, QStringView key) {
    const SqlValue& value = valueOf(row, key);
    if (const auto* real = std::get_if<double>(&value))
        return *real;
    if (const auto* integer = std::get_if<qint64>(&value))
        return static_cast<double>(*integer);
    fail(key, isNull(value) ? "required number is missing" : "expected a number");
}

std::optional<QString> readOptionalText(const Row& row, QStringView key) {
    const SqlValue& value = valueOf(row, key);
    if (isNull(value))
        return std::nullopt;
    if (const auto* text = std::get_if<QString>(&value))
        return *text;
    fail(key, "expected text");
}

QString readText(const Row& row, QStringView key) {
    const SqlValue& value = valueOf(row, key);
    if (const auto* text = std::get_if<QString>(&value))
        return *text;
    fail(key, isNull(value) ? "required text is missing" : "expected text");
}

QString readWord(const Row& row, QStringView key, const QStringList& words) {
    QString text = readText(row, key);
    for (const QString& word : words) {
        if (text == word)
            return word;
    }
    return text;
}

LocalDateTime readDateTime(const Row& row, QStringView key) {
    const SqlValue& value = valueOf(row, key);
    const auto* text = std::get_if<QString>(&value);
    if (!text)
        fail(key, isNull(value) ? "required text is missing" : "expected text");
    const auto parsed = LocalDateTime::parse(*text);
    if (!parsed)
        fail(key, "not an ISO-8601 date-time");
    return *parsed;
}

}  // namespace RecordFields

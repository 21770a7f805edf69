#include "models/record_fields.h"

namespace RecordFields {

namespace {

[[noreturn]] void fail(QStringView key, const char* what) {
    throw RecordFormatError(QStringLiteral("%1: %2").arg(key, QLatin1String(what)).toStdString());
}

}  // namespace

std::optional<qint64> readOptionalInt(const Row& row, QStringView key) {
    const SqlValue value = row.value(key);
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
    const SqlValue value = row.value(key);
    if (isNull(value))
        return fallback;
    if (const auto* real = std::get_if<double>(&value))
        return *real;
    if (const auto* integer = std::get_if<qint64>(&value))
        return static_cast<double>(*integer);
    fail(key, "expected a number");
}

double readReal(const Row& row, QStringView key) {
    if (isNull(row.value(key)))
        fail(key, "required number is missing");
    return readRealOr(row, key, 0.0);
}

std::optional<QString> readOptionalText(const Row& row, QStringView key) {
    const SqlValue value = row.value(key);
    if (isNull(value))
        return std::nullopt;
    if (const auto* text = std::get_if<QString>(&value))
        return *text;
    fail(key, "expected text");
}

QString readText(const Row& row, QStringView key) {
    const auto value = readOptionalText(row, key);
    if (!value)
        fail(key, "required text is missing");
    return *value;
}

LocalDateTime readDateTime(const Row& row, QStringView key) {
    const auto parsed = LocalDateTime::parse(readText(row, key));
    if (!parsed)
        fail(key, "not an ISO-8601 date-time");
    return *parsed;
}

}  // namespace RecordFields

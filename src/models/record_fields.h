#pragma once

#include "models/row.h"
#include "utils/local_date_time.h"

#include <QStringList>

#include <optional>
#include <stdexcept>

// A row that cannot become a record: a value of the wrong kind, or none where one is required.
class RecordFormatError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Strict readers used by the records' fromMap. Each throws RecordFormatError naming the key.
namespace RecordFields {

std::optional<qint64> readOptionalInt(const Row& row, QStringView key);
qint64 readInt(const Row& row, QStringView key);
// A REAL column: an integer (as a restored backup may hold) reads as the same real number.
double readReal(const Row& row, QStringView key);
// Like readReal, but none reads as fallback.
double readRealOr(const Row& row, QStringView key, double fallback);
QString readText(const Row& row, QStringView key);
// readText for a column that holds one of a few fixed words ("retail", "opening", ...): a row
// holding one of them shares that word's text instead of keeping a copy of its own.
QString readWord(const Row& row, QStringView key, const QStringList& words);
std::optional<QString> readOptionalText(const Row& row, QStringView key);
LocalDateTime readDateTime(const Row& row, QStringView key);

// Writers for toMap.
inline SqlValue optionalInt(const std::optional<qint64>& value) {
    return value ? SqlValue{*value} : SqlValue{};
}
inline SqlValue optionalText(const std::optional<QString>& value) {
    return value ? SqlValue{*value} : SqlValue{};
}
inline SqlValue dateTimeText(const LocalDateTime& value) {
    return SqlValue{value.toIsoString()};
}

}  // namespace RecordFields

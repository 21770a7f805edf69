#pragma once

#include <QString>
#include <QtGlobal>

#include <variant>

// One SQLite value: NULL, INTEGER, REAL or TEXT.
using SqlValue = std::variant<std::monostate, qint64, double, QString>;

inline bool isNull(const SqlValue& value) {
    return std::holds_alternative<std::monostate>(value);
}

// Convenience constructors so call sites read naturally: SqlValue v = sqlInt(5).
inline SqlValue sqlNull() {
    return SqlValue{};
}
inline SqlValue sqlInt(qint64 value) {
    return SqlValue{value};
}
inline SqlValue sqlReal(double value) {
    return SqlValue{value};
}
inline SqlValue sqlText(const QString& value) {
    return SqlValue{value};
}

// Loose readers for values coming back from queries (aggregates, counts). They never throw:
// NULL reads as 0 or the empty text, a number reads as the other kind of number (a real past
// 64 bits as the nearest end of them, NaN as 0).
qint64 sqlToInt(const SqlValue& value);
double sqlToReal(const SqlValue& value);
QString sqlToText(const SqlValue& value);
// The value of SQLite's TOTAL: NULL where infinities of both signs met, which is no number.
double sqlTotalToReal(const SqlValue& value);

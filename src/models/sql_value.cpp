/*
 * Loose conversions between the SqlValue alternatives, for query results whose storage kind may
 * differ from what the caller wants; sqlTotalToReal keeps NULL apart from zero.
 */
#include "models/sql_value.h"

#include <limits>

qint64 sqlToInt(const SqlValue& value) {
    if (const auto* i = std::get_if<qint64>(&value))
        return *i;
    if (const auto* d = std::get_if<double>(&value)) {
        // A real past 64 bits (or no number) has no integer to cast to: it saturates, NaN is 0.
        if (!(*d == *d))
            return 0;
        // This bound is 2^63; casting a double at or past it is undefined, so 1e19 becomes the
        // largest qint64 instead.
        if (*d >= 9.2233720368547758e18)
            return std::numeric_limits<qint64>::max();
        if (*d <= -9.2233720368547758e18)
            return std::numeric_limits<qint64>::min();
        // The cast truncates toward zero, so -2.7 reads as -2.
        return static_cast<qint64>(*d);
    }
    if (const auto* s = std::get_if<QString>(&value))
        return s->toLongLong();
    return 0;
}

double sqlToReal(const SqlValue& value) {
    if (const auto* d = std::get_if<double>(&value))
        return *d;
    if (const auto* i = std::get_if<qint64>(&value))
        return static_cast<double>(*i);
    if (const auto* s = std::get_if<QString>(&value))
        return s->toDouble();
    return 0.0;
}

double sqlTotalToReal(const SqlValue& value) {
    // NaN rather than 0, so a caller can tell the no-number TOTAL from a real zero sum.
    return isNull(value) ? std::numeric_limits<double>::quiet_NaN() : sqlToReal(value);
}

QString sqlToText(const SqlValue& value) {
    if (const auto* s = std::get_if<QString>(&value))
        return *s;
    if (const auto* i = std::get_if<qint64>(&value))
        return QString::number(*i);
    // Seventeen significant digits let the text parse back to the same double.
    if (const auto* d = std::get_if<double>(&value))
        return QString::number(*d, 'g', 17);
    return {};
}

#include "services/amount_entry.h"

#include <cmath>

std::optional<double> parseEnteredAmount(const QString& text) {
    // A decimal number in the C locale, blanks at both ends ignored.
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

/*
 * Turns floating-point amounts into display text: wholeNumberText rounds through
 * roundHalfAwayFromZero and the three currency texts append their suffixes to it, while
 * oneDecimalText rounds to tenths itself.
 */
#include "utils/money_text.h"

#include <cmath>

namespace {

// Below 2^53, so every whole number shown is the one stored, digit for digit.
constexpr double kLargestShownWhole = 1e15;

}  // namespace

double roundHalfAwayFromZero(double value) {
    if (!std::isfinite(value))
        return 0.0;
    return std::round(value);  // std::round rounds halfway cases away from zero
}

QString wholeNumberText(double value) {
    if (std::isnan(value))
        return QStringLiteral("—");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("∞") : QStringLiteral("-∞");
    const double rounded = roundHalfAwayFromZero(value);
    // A small negative such as -0.4 rounds to -0.0, which compares equal to 0.0 and is caught
    // here.
    if (rounded == 0.0)
        return QStringLiteral("0");  // no "-0"
    if (std::fabs(rounded) < kLargestShownWhole)
        return QString::number(static_cast<qint64>(rounded));
    return QString::number(rounded, 'g', 3);
}

QString oneDecimalText(double value) {
    if (!std::isfinite(value))
        return QStringLiteral("0.0");
    // Scaling before rounding picks the tenth, e.g. -0.04 gives -0.4, then -0.0, so it shows
    // "0.0", not "-0.0".
    const double tenths = std::round(value * 10.0);
    if (tenths == 0.0)
        return QStringLiteral("0.0");
    return QString::number(tenths / 10.0, 'f', 1);
}

QString kyatText(double amount) {
    return wholeNumberText(amount) + QStringLiteral(" ကျပ်");
}

QString kyatTextTight(double amount) {
    return wholeNumberText(amount) + QStringLiteral("ကျပ်");
}

QString ksText(double amount) {
    return wholeNumberText(amount) + QStringLiteral(" Ks");
}

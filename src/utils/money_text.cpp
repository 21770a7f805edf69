#include "utils/money_text.h"

#include <cmath>

double roundHalfAwayFromZero(double value) {
    if (!std::isfinite(value))
        return 0.0;
    return std::round(value);  // std::round rounds halfway cases away from zero
}

QString wholeNumberText(double value) {
    const double rounded = roundHalfAwayFromZero(value);
    if (rounded == 0.0)
        return QStringLiteral("0");  // no "-0"
    if (std::fabs(rounded) < 9.0e18)
        return QString::number(static_cast<qint64>(rounded));
    return QString::number(rounded, 'f', 0);
}

QString oneDecimalText(double value) {
    if (!std::isfinite(value))
        return QStringLiteral("0.0");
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

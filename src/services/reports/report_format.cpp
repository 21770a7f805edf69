#include "services/reports/report_format.h"

#include "utils/money_text.h"

#include <cmath>

namespace ReportFormat {

bool showsNonNegative(double amount) {
    return roundHalfAwayFromZero(amount) >= 0.0;  // -0.0 counts as 0
}

bool showsNonNegativePercent(double percent) {
    return !std::isfinite(percent) || std::round(percent * 10.0) >= 0.0;
}

namespace {

// The code point at i and how many UTF-16 units it takes (a lone surrogate counts as one).
char32_t codePointAt(const QString& text, qsizetype i, qsizetype& units) {
    const QChar first = text[i];
    if (first.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
        units = 2;
        return QChar::surrogateToUcs4(first, text[i + 1]);
    }
    units = 1;
    return first.unicode();
}

// What stays with the character before it: combining marks (the vowel signs and medials of
// Burmese, an emoji's variation selector), a zero-width joiner and what it joins, and the skin
// tones of an emoji.
bool belongsToPrevious(char32_t c, bool afterJoiner) {
    constexpr char32_t kZeroWidthJoiner = 0x200D;
    if (afterJoiner || c == kZeroWidthJoiner || (c >= 0x1F3FB && c <= 0x1F3FF))
        return true;
    switch (QChar::category(c)) {
        case QChar::Mark_NonSpacing:
        case QChar::Mark_SpacingCombining:
        case QChar::Mark_Enclosing:
            return true;
        default:
            return false;
    }
}

}  // namespace

QString initialOf(const QString& name) {
    if (name.isEmpty())
        return {};
    qsizetype units = 0;
    codePointAt(name, 0, units);
    qsizetype end = units;
    bool afterJoiner = false;
    while (end < name.size()) {
        const char32_t next = codePointAt(name, end, units);
        if (!belongsToPrevious(next, afterJoiner))
            break;
        afterJoiner = next == 0x200D;
        end += units;
    }
    return name.left(end).toUpper();
}

bool containsQuery(const QString& text, const QString& query) {
    // Compared without case, character by character: no lower-cased copy of every text.
    return query.isEmpty() || text.contains(query, Qt::CaseInsensitive);
}

}  // namespace ReportFormat

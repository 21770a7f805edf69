#include "utils/number_entry.h"

#include <QLocale>
#include <QRegularExpression>

#include <cmath>
#include <cstdlib>

namespace {

// The text trimmed, with Myanmar digits turned into the same ASCII digits.
QString normalised(const QString& text) {
    QString result = text.trimmed();
    for (QChar& c : result) {
        if (c.unicode() >= 0x1040 && c.unicode() <= 0x1049)
            c = QChar(u'0' + (c.unicode() - 0x1040));
    }
    return result;
}

// The whole part: plain digits, or 1 to 3 digits followed by groups of ",ddd".
const QString kWholeDigits = QStringLiteral("(?:[0-9]{1,3}(?:,[0-9]{3})+|[0-9]+)");

const QRegularExpression& numberPattern() {
    static const QRegularExpression pattern(QStringLiteral("^[+-]?(?:") + kWholeDigits +
                                            QStringLiteral("(?:\\.[0-9]*)?|\\.[0-9]+)"
                                                           "(?:[eE][+-]?[0-9]+)?$"));
    return pattern;
}

const QRegularExpression& wholeNumberPattern() {
    static const QRegularExpression pattern(QStringLiteral("^[+-]?") + kWholeDigits +
                                            QStringLiteral("$"));
    return pattern;
}

}  // namespace

namespace {

// The text's plain ASCII digits, without its thousands separators, when it matches pattern.
std::optional<QString> digitsMatching(const QString& text, const QRegularExpression& pattern) {
    QString digits = normalised(text);
    if (!pattern.match(digits).hasMatch())
        return std::nullopt;
    return digits.remove(QLatin1Char(','));
}

}  // namespace

std::optional<double> readNumber(const QString& text) {
    const std::optional<QString> digits = digitsMatching(text, numberPattern());
    // QString::toDouble reads the C locale's notation whatever the user's locale is.
    bool ok = false;
    const double value = digits ? digits->toDouble(&ok) : 0.0;
    if (!ok || !std::isfinite(value) || std::fabs(value) > static_cast<double>(kLargestEntry))
        return std::nullopt;
    return value;
}

std::optional<qint64> readWholeNumber(const QString& text) {
    const std::optional<QString> digits = digitsMatching(text, wholeNumberPattern());
    bool ok = false;
    const qint64 value = digits ? digits->toLongLong(&ok, 10) : 0;
    if (!ok || value > kLargestEntry || value < -kLargestEntry)
        return std::nullopt;
    return value;
}

bool isPastEntryLimit(const QString& text) {
    const std::optional<QString> digits = digitsMatching(text, numberPattern());
    if (!digits)
        return false;
    // strtod answers infinity for a size past the largest double, where toDouble fails.
    const QByteArray latin = digits->toLatin1();
    const double value = std::strtod(latin.constData(), nullptr);
    return std::fabs(value) > static_cast<double>(kLargestEntry);
}

QString entryLimitMessage(const QString& what) {
    // The limit's digits in groups of three, as the rule reads them back.
    static const QString limit = [] {
        QString digits = QString::number(kLargestEntry);
        for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
            digits.insert(at, QLatin1Char(','));
        return digits;
    }();
    return what + QStringLiteral("ကို ") + limit + QStringLiteral(" အထိသာ ထည့်နိုင်ပါသည်");
}

QString noNumberMessage(const QString& text, const QString& what, const QString& notNumber) {
    return isPastEntryLimit(text) ? entryLimitMessage(what) : notNumber;
}

QString numberFieldText(double value) {
    if (!std::isfinite(value))
        return {};
    QString text = QString::number(value, 'f', QLocale::FloatingPointShortest);
    if (!text.contains(QLatin1Char('.')))
        text += QStringLiteral(".0");
    return text;
}

#include "utils/local_date_time.h"

#include <QRegularExpression>

#include <chrono>
#include <cstring>

LocalDateTime::LocalDateTime(const QDateTime& dateTime) {
    const QDateTime local = dateTime.toLocalTime();
    _date = local.date();
    _usecOfDay = static_cast<qint64>(local.time().msecsSinceStartOfDay()) * 1000;
}

LocalDateTime LocalDateTime::fromDateTime(QDate date, QTime time, int microsecondsAfterMs) {
    return LocalDateTime(
        date, static_cast<qint64>(time.msecsSinceStartOfDay()) * 1000 + microsecondsAfterMs);
}

LocalDateTime LocalDateTime::now() {
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    const qint64 usec = std::chrono::duration_cast<std::chrono::microseconds>(sinceEpoch).count();
    LocalDateTime result(QDateTime::fromMSecsSinceEpoch(usec / 1000));
    result._usecOfDay += usec % 1000;
    return result;
}

QTime LocalDateTime::time() const {
    return QTime::fromMSecsSinceStartOfDay(static_cast<int>(_usecOfDay / 1000));
}

QDateTime LocalDateTime::toQDateTime() const {
    return QDateTime(_date, time());
}

QString LocalDateTime::toIsoString() const {
    if (!isValid())
        return {};
    const qint64 seconds = _usecOfDay / 1000000;
    const int micros = microsecond();
    QString text = QStringLiteral("%1-%2-%3T%4:%5:%6.%7")
                       .arg(_date.year(), 4, 10, QLatin1Char('0'))
                       .arg(_date.month(), 2, 10, QLatin1Char('0'))
                       .arg(_date.day(), 2, 10, QLatin1Char('0'))
                       .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
                       .arg((seconds / 60) % 60, 2, 10, QLatin1Char('0'))
                       .arg(seconds % 60, 2, 10, QLatin1Char('0'))
                       .arg(micros / 1000, 3, 10, QLatin1Char('0'));
    if (micros % 1000 != 0)
        text += QStringLiteral("%1").arg(micros % 1000, 3, 10, QLatin1Char('0'));
    return text;
}

namespace {

// The calendar arithmetic of QDate(year, month, day) for years 1 to 9999, without its general
// calendar machinery: lists read several dates per row.
int daysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

qint64 julianDay(int year, int month, int day) {
    const qint64 y = year - (month <= 2 ? 1 : 0);
    const qint64 era = y / 400;  // years are positive here
    const qint64 yearOfEra = y - era * 400;
    const qint64 dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const qint64 dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468 + 2440588;  // days since 1970-01-01, then the JD
}

constexpr qsizetype kLongestStoredForm = 29;  // the stored form with nine fraction digits

// The stored form "YYYY-MM-DDTHH:MM:SS.fff" with 0 to 9 fraction digits and no zone, read
// without a regular expression: list screens parse several of these per row.
// Read from UTF-16 units or from UTF-8 bytes alike (every unit of the form is ASCII).
template <typename Unit>
std::optional<LocalDateTime> parseStoredForm(const Unit* c, qsizetype size) {
    if (size < 19 || size == 20 || size > kLongestStoredForm || c[4] != u'-' || c[7] != u'-' ||
        c[10] != u'T' || c[13] != u':' || c[16] != u':' || (size > 19 && c[19] != u'.'))
        return std::nullopt;
    unsigned notDigit = 0;  // any unit that is no digit sets it; tested once at the end
    auto number = [c, &notDigit](int from, int count) {
        int out = 0;
        for (int i = from; i < from + count; ++i) {
            const unsigned digit = static_cast<unsigned>(c[i]) - u'0';
            notDigit |= static_cast<unsigned>(digit > 9);
            out = out * 10 + static_cast<int>(digit);
        }
        return out;
    };
    const int year = number(0, 4);
    const int month = number(5, 2);
    const int day = number(8, 2);
    const int hour = number(11, 2);
    const int minute = number(14, 2);
    const int second = number(17, 2);
    // Up to nine fraction digits; those past the microseconds are read but dropped.
    const int fraction = static_cast<int>(size) - 20;
    qint64 micros = 0;
    if (fraction > 0) {
        const int kept = fraction < 6 ? fraction : 6;
        micros = number(20, kept);
        for (int i = kept; i < 6; ++i)
            micros *= 10;
        number(20 + kept, fraction - kept);
    }
    if (notDigit != 0 || year < 1 || month < 1 || month > 12 || day < 1 ||
        day > daysInMonth(year, month) || hour > 23 || minute > 59 || second > 59)
        return std::nullopt;
    return LocalDateTime(QDate::fromJulianDay(julianDay(year, month, day)),
                         ((hour * 60LL + minute) * 60LL + second) * 1000000LL + micros);
}

}  // namespace

std::optional<LocalDateTime> LocalDateTime::parse(const QString& text) {
    if (auto stored =
            parseStoredForm(reinterpret_cast<const char16_t*>(text.constData()), text.size()))
        return stored;
    static const QRegularExpression pattern(QStringLiteral(
        R"(^(\d{4})-(\d{2})-(\d{2})(?:[T ](\d{2}):(\d{2})(?::(\d{2})(?:[.,](\d{1,9}))?)?)?\s*(Z|[+-]\d{2}(?::?\d{2})?)?$)"));
    const QRegularExpressionMatch m = pattern.match(text.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    const QDate date(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    if (!date.isValid())
        return std::nullopt;
    const int hour = m.captured(4).isEmpty() ? 0 : m.captured(4).toInt();
    const int minute = m.captured(5).isEmpty() ? 0 : m.captured(5).toInt();
    const int second = m.captured(6).isEmpty() ? 0 : m.captured(6).toInt();
    if (hour > 23 || minute > 59 || second > 59)
        return std::nullopt;
    QString fraction = m.captured(7);
    fraction = fraction.left(6).leftJustified(6, QLatin1Char('0'));
    const qint64 micros = fraction.toLongLong();
    const qint64 usecOfDay = ((hour * 60LL + minute) * 60LL + second) * 1000000LL + micros;

    const QString zone = m.captured(8);
    if (zone.isEmpty())
        return LocalDateTime(date, usecOfDay);

    // A zoned time: shift to UTC, then to local wall-clock time, keeping the microseconds.
    int offsetSeconds = 0;
    if (zone != QLatin1String("Z")) {
        const QString digits = QString(zone).remove(QLatin1Char(':'));
        const int hours = digits.mid(1, 2).toInt();
        const int minutes = digits.size() >= 5 ? digits.mid(3, 2).toInt() : 0;
        offsetSeconds =
            (hours * 3600 + minutes * 60) * (digits.startsWith(QLatin1Char('-')) ? -1 : 1);
    }
    const QDateTime utc(date, QTime::fromMSecsSinceStartOfDay(static_cast<int>(usecOfDay / 1000)),
                        Qt::UTC);
    LocalDateTime local(utc.addSecs(-offsetSeconds));
    local._usecOfDay += micros % 1000;
    return local;
}

std::optional<LocalDateTime> LocalDateTime::parseUtf8(const char* text, qsizetype bytes) {
    // A record's times are read one after the other, and its second time (when it was last
    // changed) is most often its first: the last stored form read on this thread is kept with
    // what it read as, and the same bytes again answer without reading them again.
    struct LastRead {
        char bytes[kLongestStoredForm];
        qsizetype size = 0;
        LocalDateTime value;
    };
    thread_local LastRead last;
    if (bytes == last.size && bytes > 0 && std::memcmp(text, last.bytes, bytes) == 0)
        return last.value;
    if (auto stored = parseStoredForm(reinterpret_cast<const unsigned char*>(text), bytes)) {
        std::memcpy(last.bytes, text, static_cast<std::size_t>(bytes));
        last.size = bytes;
        last.value = *stored;
        return stored;
    }
    return parse(QString::fromUtf8(text, bytes));
}

#include "utils/local_date_time.h"

#include <QRegularExpression>

#include <chrono>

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

// The stored form "YYYY-MM-DDTHH:MM:SS.fff" with 0 to 9 fraction digits and no zone, read
// without a regular expression: list screens parse several of these per row.
std::optional<LocalDateTime> parseStoredForm(const QString& text) {
    const int size = static_cast<int>(text.size());
    if (size < 19 || text[4] != u'-' || text[7] != u'-' || text[10] != u'T' || text[13] != u':' ||
        text[16] != u':')
        return std::nullopt;
    auto digits = [&text](int from, int count, int& out) {
        out = 0;
        for (int i = from; i < from + count; ++i) {
            const char16_t c = text[i].unicode();
            if (c < u'0' || c > u'9')
                return false;
            out = out * 10 + (c - u'0');
        }
        return true;
    };
    int year, month, day, hour, minute, second;
    if (!digits(0, 4, year) || !digits(5, 2, month) || !digits(8, 2, day) || !digits(11, 2, hour) ||
        !digits(14, 2, minute) || !digits(17, 2, second))
        return std::nullopt;
    qint64 micros = 0;
    if (size > 19) {
        if (text[19] != u'.' || size == 20 || size > 29)
            return std::nullopt;
        int scale = 100000;
        for (int i = 20; i < size; ++i) {
            const char16_t c = text[i].unicode();
            if (c < u'0' || c > u'9')
                return std::nullopt;
            micros += (c - u'0') * scale;
            scale /= 10;
        }
    }
    const QDate date(year, month, day);
    if (!date.isValid() || hour > 23 || minute > 59 || second > 59)
        return std::nullopt;
    return LocalDateTime(date, ((hour * 60LL + minute) * 60LL + second) * 1000000LL + micros);
}

}  // namespace

std::optional<LocalDateTime> LocalDateTime::parse(const QString& text) {
    if (auto stored = parseStoredForm(text))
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

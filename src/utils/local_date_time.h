#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

#include <compare>
#include <optional>

// A local wall-clock date and time with microsecond precision, without a zone: the way the shop
// stores every time. QDateTime keeps only milliseconds, so the microseconds live here.
class LocalDateTime {
  public:
    LocalDateTime() = default;  // invalid
    LocalDateTime(QDate date, qint64 microsecondOfDay)
        : _date(date), _usecOfDay(microsecondOfDay) {}
    explicit LocalDateTime(const QDateTime& dateTime);
    static LocalDateTime fromDateTime(QDate date, QTime time, int microsecondsAfterMs = 0);

    // The current local time, to the microsecond.
    static LocalDateTime now();

    bool isValid() const { return _date.isValid(); }
    QDate date() const { return _date; }
    QTime time() const;
    int microsecond() const { return static_cast<int>(_usecOfDay % 1000000); }
    qint64 microsecondOfDay() const { return _usecOfDay; }
    QDateTime toQDateTime() const;  // local time, milliseconds only

    // "2026-03-05T13:07:09.123" and "2026-03-05T13:07:09.123456" when the microseconds are
    // not zero.
    QString toIsoString() const;

    // Parses ISO-8601: a date, optionally "T" (or a blank) and a time with optional fraction,
    // optionally a zone ("Z" or "+06:30"), which is converted to local time. Without a zone the
    // text is local time. Answers nothing for text that is not such a date.
    static std::optional<LocalDateTime> parse(const QString& text);
    // parse of a text given as its UTF-8 bytes, the stored form read without making a QString.
    static std::optional<LocalDateTime> parseUtf8(const char* text, qsizetype bytes);

    std::strong_ordering operator<=>(const LocalDateTime& other) const {
        if (auto byDay = _date.toJulianDay() <=> other._date.toJulianDay(); byDay != 0)
            return byDay;
        return _usecOfDay <=> other._usecOfDay;
    }
    bool operator==(const LocalDateTime& other) const {
        return _date == other._date && _usecOfDay == other._usecOfDay;
    }

  private:
    QDate _date;
    qint64 _usecOfDay = 0;
};

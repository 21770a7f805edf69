/*
 * Formats dates and local date-times with fixed patterns through one shared US English locale, so
 * month names and the AM/PM markers never follow the machine's language.
 */
#include "utils/date_text.h"

#include <QDateTime>
#include <QLocale>

namespace DateText {

namespace {

// US English whatever the machine's locale: month names and the AM/PM markers.
const QLocale& english() {
    static const QLocale locale(QLocale::English, QLocale::UnitedStates);
    return locale;
}

QString format(const LocalDateTime& time, const QString& pattern) {
    // The LocalDateTime is rebuilt as a QDateTime from its date and time so that the locale's
    // date-time toString can apply the pattern.
    return english().toString(QDateTime(time.date(), time.time()), pattern);
}

}  // namespace

QString formatDate(const QDate& date) {
    return english().toString(date, QStringLiteral("dd/MM/yyyy"));
}

QString formatDate(const LocalDateTime& time) {
    return formatDate(time.date());
}

QString dateTime12h(const LocalDateTime& time) {
    // With AP present, hh gives the 12-hour hour in two digits, so 13:07 shows as 01:07 PM.
    return format(time, QStringLiteral("dd/MM/yyyy hh:mm AP"));
}

QString monthDayYearTime(const LocalDateTime& time) {
    // MMM gives the abbreviated month, and single d and h drop leading zeros: 5 March at 13:07
    // shows as Mar 5 with 1:07 PM.
    return format(time, QStringLiteral("MMM d, yyyy h:mm AP"));
}

QString monthDayTime(const LocalDateTime& time) {
    return format(time, QStringLiteral("MMM d, h:mm AP"));
}

QString shortDate(const QDate& date) {
    return english().toString(date, QStringLiteral("dd/MM/yy"));
}

QString dayMonth(const QDate& date) {
    return english().toString(date, QStringLiteral("dd/MM"));
}

}  // namespace DateText

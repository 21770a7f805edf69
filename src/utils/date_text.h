#pragma once

#include "utils/local_date_time.h"

#include <QDate>
#include <QString>

// The date texts of the screens, in local time with English month names. Receipts and the
// dashboard clock have their own.
namespace DateText {

// "05/03/2026": day and month in two digits (dashboard, sale list, reports, date chips).
QString formatDate(const QDate& date);
QString formatDate(const LocalDateTime& time);
// "05/03/2026 01:07 PM": the hour of the 12-hour clock in two digits, 0 shown as 12.
QString dateTime12h(const LocalDateTime& time);
// "Mar 5, 2026 1:07 PM" (customer debt history).
QString monthDayYearTime(const LocalDateTime& time);
// "Mar 5, 1:07 PM" (stock adjustment history).
QString monthDayTime(const LocalDateTime& time);
// "05/03/26" (a compact date range).
QString shortDate(const QDate& date);
// "05/03" (date chips).
QString dayMonth(const QDate& date);

}  // namespace DateText

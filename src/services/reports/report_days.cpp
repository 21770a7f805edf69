/*
 * Decides whether a time falls within a report's days: one rule for filtered records, which
 * excludes both midnights, and one for sales, which includes the whole to-day. An unset end leaves
 * that side open.
 */
#include "services/reports/report_days.h"

namespace ReportDays {

bool holdsRecord(const DayRange& days, const LocalDateTime& time) {
    if (days.from && !(time > LocalDateTime(*days.from, 0)))
        return false;
    // The bound is the midnight after the to-day, so every time on the to-day itself passes this
    // test.
    if (days.to && !(time < LocalDateTime(days.to->addDays(1), 0)))
        return false;
    return true;
}

bool holdsSale(const DayRange& days, const LocalDateTime& saleDate) {
    constexpr qint64 kLastMicrosecond = (24LL * 3600 * 1000 - 1) * 1000;  // 23:59:59.999
    if (days.from && saleDate < LocalDateTime(*days.from, 0))
        return false;
    if (days.to && LocalDateTime(*days.to, kLastMicrosecond) < saleDate)
        return false;
    return true;
}

}  // namespace ReportDays

#include "services/reports/report_days.h"

void ReportDays::pickFrom(const QDate& day) {
    from = day;
    if (to && day > *to)
        to.reset();
}

void ReportDays::pickTo(const QDate& day) {
    to = day;
    if (from && day < *from)
        from.reset();
}

bool ReportDays::contains(const LocalDateTime& time) const {
    if (from && !(time > LocalDateTime(*from, 0)))
        return false;
    if (to && !(time < LocalDateTime(to->addDays(1), 0)))
        return false;
    return true;
}

bool ReportDays::holdsSale(const LocalDateTime& saleDate) const {
    constexpr qint64 kLastMicrosecond = (24LL * 3600 * 1000 - 1) * 1000;  // 23:59:59.999
    if (from && saleDate < LocalDateTime(*from, 0))
        return false;
    if (to && LocalDateTime(*to, kLastMicrosecond) < saleDate)
        return false;
    return true;
}

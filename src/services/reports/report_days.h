#pragma once

#include "utils/day_range.h"
#include "utils/local_date_time.h"

// The two rules by which the reports hold a time within the days of their date fields.
namespace ReportDays {

// The rule of the records a report filters itself (ledger lines, expenses): strictly after the
// from-day's midnight and strictly before the midnight that ends the to-day, compared as times,
// never as text. A record at 00:00:00.000 of the from-day is left out.
bool holdsRecord(const DayRange& days, const LocalDateTime& time);
// The data store's rule for sales (SaleDatabaseHelper's day bounds), for sales selected in
// memory: from 00:00 of the from-day to 23:59:59.999 of the to-day, both ends included.
bool holdsSale(const DayRange& days, const LocalDateTime& saleDate);

}  // namespace ReportDays

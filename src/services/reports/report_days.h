#pragma once

#include "utils/local_date_time.h"

#include <QDate>

#include <optional>

// The from-day and to-day of a report's date fields, each optional, and the rules they follow.
struct ReportDays {
    std::optional<QDate> from{};
    std::optional<QDate> to{};

    bool isSet() const { return from.has_value() || to.has_value(); }

    // A day picked in the from field; a to-day before it is cleared (the same day stays).
    void pickFrom(const QDate& day);
    // A day picked in the to field; a from-day after it is cleared.
    void pickTo(const QDate& day);

    // The day rule of the records a report filters itself (ledger lines, expenses): strictly
    // after the from-day's midnight and strictly before the midnight that ends the to-day,
    // compared as times, never as text. A record at 00:00:00.000 of the from-day is left out.
    bool contains(const LocalDateTime& time) const;
    // The data store's rule for sales (SaleDatabaseHelper's day bounds), for sales selected in
    // memory: from 00:00 of the from-day to 23:59:59.999 of the to-day, both ends included.
    bool holdsSale(const LocalDateTime& saleDate) const;

    bool operator==(const ReportDays& other) const = default;
};

#pragma once

#include <QDate>

#include <optional>

// A range of whole days, each end optional (none: open on that side): the day filters of the
// histories and the reports. Setting an end does not check it against the other (a from-day
// after the to-day holds no day); pickFrom and pickTo never leave the ends crossed.
struct DayRange {
    std::optional<QDate> from{};
    std::optional<QDate> to{};

    bool isSet() const { return from.has_value() || to.has_value(); }
    // Both ends included.
    bool contains(const QDate& day) const { return (!from || day >= *from) && (!to || day <= *to); }

    // A day picked for the from-end; a to-day before it is cleared (the same day stays).
    void pickFrom(const QDate& day) {
        from = day;
        if (to && day > *to)
            to.reset();
    }
    // A day picked for the to-end; a from-day after it is cleared.
    void pickTo(const QDate& day) {
        to = day;
        if (from && day < *from)
            from.reset();
    }

    bool operator==(const DayRange& other) const = default;
};

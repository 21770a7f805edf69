#pragma once

#include <QDate>

#include <optional>

// A range of whole days, each end optional (none: open on that side): the day filters of the
// histories. The from-day is not checked against the to-day; one after it holds no day.
struct DayRange {
    std::optional<QDate> from{};
    std::optional<QDate> to{};

    bool isSet() const { return from.has_value() || to.has_value(); }
    // Both ends included.
    bool contains(const QDate& day) const { return (!from || day >= *from) && (!to || day <= *to); }

    bool operator==(const DayRange& other) const = default;
};

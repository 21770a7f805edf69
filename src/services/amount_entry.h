#pragma once

#include <QString>

#include <optional>

// An amount typed by a person into a field of its own (a payment, an opening debt, an
// expense's price): the number it reads as, or nothing when the text is not a number. A value
// that is not finite ("inf", "nan", "1e999") is no amount: stored, it would stay in a balance or
// a report for good. Whether the amount is large enough is the caller's rule.
std::optional<double> parseEnteredAmount(const QString& text);

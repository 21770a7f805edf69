#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

// The one rule for numbers that people type into fields, and for numbers written back into
// fields. Every price, amount and quantity field reads through readNumber or readWholeNumber,
// and every field filled from a stored number is written with numberFieldText.
//
// A typed number may have blanks around it and a "+" or "-" in front; Myanmar digits (U+1040 to
// U+1049, as a Burmese keyboard types them) read as the same digits; a comma between groups of
// three digits of the whole part is a thousands separator ("5,000", "1,234,567.5"), and any other
// comma makes the text no number ("5,00", ",500", "5000,", "1,,000"). A decimal point and an
// exponent are read as QString::toDouble reads them ("12.5", ".5", "1e3").
//
// A text that is no finite number ("", "abc", "inf", "nan", "1e999") gives no value: the caller
// decides what that means (0 in the sale entry, the field's own message in a form), so no
// infinite or missing value ever reaches a total, the data store or a backup.
//
// Nor does a number whose size is past kLargestEntry: every amount and quantity a person enters
// lies within it, so every sum the program makes of them stays finite and exact to the kyat (see
// "Texts and numbers" in docs/architecture.md). A field tells that case apart with
// isPastEntryLimit and shows entryLimitMessage in place of its "not a number" message.

// The largest size of an amount or a quantity a person may enter: 10^12, a million million.
inline constexpr qint64 kLargestEntry = 1'000'000'000'000;

// The typed number, or none when the text is not a finite number or its size is past
// kLargestEntry.
std::optional<double> readNumber(const QString& text);

// The typed whole number (no decimal point, no exponent), or none when the text is not one or
// its size is past kLargestEntry. Whether 0 or a negative is allowed is the caller's rule.
std::optional<qint64> readWholeNumber(const QString& text);

// Whether the text is written as a number (as readNumber reads them, an exponent and a whole
// number too long for 64 bits included) whose size is past kLargestEntry: "1,000,000,000,001",
// "-5e12", "1e999", a scanned 19-digit barcode. Texts that are no number at all answer false.
bool isPastEntryLimit(const QString& text);

// A field's message for a number past the limit: what the field holds, then "may be entered
// only up to 1,000,000,000,000" ("ဈေးနှုန်းကို 1,000,000,000,000 အထိသာ ထည့်နိုင်ပါသည်").
QString entryLimitMessage(const QString& what);

// The message of a field whose text gave no number: entryLimitMessage(what) when the text is
// past the limit, the field's own notNumber message otherwise.
QString noNumberMessage(const QString& text, const QString& what, const QString& notNumber);

// The number as a field shows it: the shortest decimal digits that read back to the same
// double, in plain notation, with ".0" added to a whole number ("1500000.0", "12.5", "0.0",
// "-3.0", never "1.5e+06"). A value that is not finite gives the empty text. (A whole-number
// field is filled with QString::number(qint64), which is already shortest and plain.)
QString numberFieldText(double value);

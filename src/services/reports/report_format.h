#pragma once

#include <QString>

// Rules the five reports share for what they show.
namespace ReportFormat {

// Whether an amount takes the colour of "0 or more": decided by the whole number shown, so an
// amount that rounds to "0" (-0.4 included) never shows a red 0.
bool showsNonNegative(double amount);
// The same for a percentage shown with one decimal ("0.0%" is never red).
bool showsNonNegativePercent(double percent);

// The first character of a name in upper case, as the expense rows show it: the first
// character as a reader sees it (a whole emoji with its selector, skin tone and joined parts; a
// Burmese consonant with its medials and vowel signs), never half of one. Empty for an empty
// name.
QString initialOf(const QString& name);

// The reports' text search: the text contains the query, case aside; the query is taken as
// typed (not trimmed). The empty query matches everything.
bool containsQuery(const QString& text, const QString& query);

}  // namespace ReportFormat

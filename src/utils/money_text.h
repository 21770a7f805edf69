#pragma once

#include <QString>
#include <QtGlobal>

// Money is held as floating point; every whole-number text rounds here, halves away from zero
// (2.5 -> 3, -2.5 -> -3, 0.4 -> 0). A value that is not finite counts as 0 in
// roundHalfAwayFromZero.
double roundHalfAwayFromZero(double value);

// The amount as a whole number with no separators and a leading "-" when negative. An amount no
// shop holds, which only a file written elsewhere or a sum of such can bring, never shows as a
// wrong plain number: a size from 10^15 (past 2^53 the digits would no longer be exact, and
// 10^308 would be 309 of them) shows in three figures with its exponent ("1e+308", "-9.22e+18"),
// an infinity as "∞" or "-∞", and what is no number at all as "—".
QString wholeNumberText(double value);

// The amount rounded to one decimal, halves away from zero (12.25 -> "12.3").
QString oneDecimalText(double value);

// The money texts of the screens: "1500 ကျပ်", "1500ကျပ်" (reports), "1500 Ks" (receipts).
QString kyatText(double amount);
QString kyatTextTight(double amount);
QString ksText(double amount);

#pragma once

#include <QString>
#include <QtGlobal>

// Money is held as floating point; every whole-number text rounds here, halves away from zero
// (2.5 -> 3, -2.5 -> -3, 0.4 -> 0). A value that is not finite counts as 0.
double roundHalfAwayFromZero(double value);

// The amount as a whole number with no separators and a leading "-" when negative.
QString wholeNumberText(double value);

// The amount rounded to one decimal, halves away from zero (12.25 -> "12.3").
QString oneDecimalText(double value);

// The money texts of the screens: "1500 ကျပ်", "1500ကျပ်" (reports), "1500 Ks" (receipts).
QString kyatText(double amount);
QString kyatTextTight(double amount);
QString ksText(double amount);

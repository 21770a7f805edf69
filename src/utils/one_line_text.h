#pragma once

#include <QString>

// The text of a one-line field as the field shows it: a line break ("\n", "\r\n", "\r", U+2028,
// U+2029), a tab or any other control character that a paste brought in becomes one space, so
// what is stored and searched for is what the person saw ("Line1 Line2").
QString oneLineText(const QString& text);

// The most a one-line field takes, in UTF-16 units, and the longest one-line text a backup's
// restore takes back: every text a field can hold is one a backup restores.
inline constexpr int kOneLineFieldLimit = 32767;

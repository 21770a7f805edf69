#pragma once

#include <QString>
#include <QtGlobal>

// A text from data as far as any screen can show it. A stored text may be of any length (a file
// made by another program can hold a name of megabytes), but what a line can show is bounded by
// the window: a text is cut here before a widget measures, lays out, elides or draws it, so what
// a screen costs follows what it shows and never the length of what is stored. The cut falls
// only where a line may end (SyllableWrap: between Burmese syllables, words and numbers) and
// ends with "…"; a text within the limit comes back as it is, at no cost. Eliding to the real
// width comes after, as before.

// The one-line limit, in UTF-16 units. No text part of a screen is wider than the window, and a
// 3840-pixel window at the smallest size a text from data is drawn in (11 px) holds about 700
// average characters, or 1 100 of the narrowest (an "i", a "."): 1 500 is more than any line can
// ever show, and few enough that eliding it costs a fraction of a millisecond.
inline constexpr qsizetype kShownLineLimit = 1500;
// The limit of a text that wraps over several lines (a note, an address, a message): the lines
// of a tall dialog or a receipt preview, many times what a line holds.
inline constexpr qsizetype kShownLinesLimit = 8 * kShownLineLimit;

// text when it holds at most limit units; otherwise its beginning up to the last place where a
// line may end within limit - 1 units, its trailing blanks dropped, and "…". A beginning with no
// such place (one word or number longer than the limit) is cut between two characters.
QString boundedText(const QString& text, qsizetype limit = kShownLineLimit);
// The same cut at the other end, for a text whose end is what tells it apart (a code that gives
// way at its left): "…" and the text's end from the first place where a line may end.
QString boundedTextEnd(const QString& text, qsizetype limit = kShownLineLimit);

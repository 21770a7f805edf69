#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <Qt>

class QFontMetricsF;

// Line breaking that keeps Burmese syllables whole. Qt 6.4 lets a line end at any cluster
// inside a Myanmar run (before a final consonant with its asat, before a kinzi or a stacked
// pair, between two digits), and it ignores a WORD JOINER there, so a text cannot be mended by
// inserting marks into it: the wrapped labels and painted notes of the screens choose their own
// line ends here and draw each line as it is. Nothing is added to the text itself, so what is
// stored, backed up or printed never changes.
//
// A Myanmar syllable begins at a consonant (U+1000–U+1021), an independent vowel or letter
// (U+1022–U+102A, U+103F, U+104C–U+104F) or the first digit of a number, except a consonant
// after a virama (U+1039: the lower of a stacked pair) and a consonant killed by an asat
// (U+103A, also with a dot below U+1037 between) or itself stacking (followed by U+1039: the
// upper of a pair, kinzi included), which both close the syllable before them. Medials
// (U+103B–U+103E), vowel signs, tones and the asat never begin one.
namespace SyllableWrap {

// Whether a line may end before position (0 < position < text.size()). A number is one piece,
// its point and separators included ("1.5", "9,999"), and after a blank a line may always end
// (before anything but a blank or a mark). Otherwise, outside Myanmar runs Qt's own rule
// (UAX #14) holds; next to a Myanmar letter a line ends only where a syllable, a number or a
// Latin word begins, never before a mark, a full stop (U+104A, U+104B) or closing
// punctuation, and never after opening punctuation.
QList<int> breakPositions(QStringView text);

// The text cut into the pieces between break positions (joined, they are the text).
QStringList pieces(QStringView text);

// The lines that text takes in width pixels as metrics measures them: each line holds as many
// pieces as fit, a line break in the text always ends a line, blanks at the end of a line are
// dropped, and a piece wider than width stands alone on its line.
QStringList wrap(const QString& text, const QFontMetricsF& metrics, qreal width);

// The wrapped lines joined with "\n", ready to draw without Qt's own wrapping.
QString wrapped(const QString& text, const QFontMetricsF& metrics, qreal width);

// The one rule of a text cut to one line of width pixels (Qt's own eliding cuts between any
// two letters, inside a Burmese syllable too): the text itself when it fits; otherwise its
// beginning up to the last place where a line may end that leaves room for "…", blanks at the
// cut dropped, and "…". With Qt::ElideLeft the other end gives way: "…" and the text's end from
// the first such place (a code told apart by its last characters). A text whose first (last)
// piece does not fit beside "…" (one long word or number) is cut between two whole characters;
// "…" alone when not even a character fits, nothing when not even "…" does. The text is one
// line already (line breaks are the caller's to turn into blanks).
QString elided(const QString& text, const QFontMetricsF& metrics, qreal width,
               Qt::TextElideMode mode = Qt::ElideRight);

// The widest piece of text (what a column must give a title that may wrap at its pieces).
qreal widestPiece(const QString& text, const QFontMetricsF& metrics);

}  // namespace SyllableWrap

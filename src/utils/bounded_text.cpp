#include "utils/bounded_text.h"

#include "utils/syllable_wrap.h"

#include <QTextBoundaryFinder>

namespace {

// Whether a place may end a line depends on a few characters after it (a consonant's asat, a
// stacked pair): the places up to the limit are found in a window this much longer.
constexpr qsizetype kLookAhead = 8;

const QString kEllipsis = QStringLiteral("…");

// The place nearest to at, on the side toward the text's beginning (or its end), that lies
// between two whole characters (a pair of surrogates and a letter's marks stay together).
qsizetype characterBoundary(QStringView text, qsizetype at, bool towardBeginning) {
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, text.data(),
                                   static_cast<int>(text.size()));
    characters.setPosition(static_cast<int>(at));
    if (characters.isAtBoundary())
        return at;
    const qsizetype found =
        towardBeginning ? characters.toPreviousBoundary() : characters.toNextBoundary();
    return found >= 0 ? found : (towardBeginning ? 0 : text.size());
}

}  // namespace

QString boundedText(const QString& text, qsizetype limit) {
    if (text.size() <= limit)
        return text;
    const qsizetype most = qMax<qsizetype>(0, limit - kEllipsis.size());
    const QStringView window = QStringView(text).left(most + kLookAhead);
    qsizetype cut = 0;
    for (const int position : SyllableWrap::breakPositions(window)) {
        if (position > most)
            break;
        cut = position;
    }
    if (cut == 0)
        cut = characterBoundary(window, most, true);
    QStringView kept = QStringView(text).left(cut);
    while (!kept.isEmpty() && kept.back().isSpace())
        kept.chop(1);
    return kept.toString() + kEllipsis;
}

QString boundedTextEnd(const QString& text, qsizetype limit) {
    if (text.size() <= limit)
        return text;
    const qsizetype most = qMax<qsizetype>(0, limit - kEllipsis.size());
    const QStringView window = QStringView(text).right(most + kLookAhead);
    const qsizetype first = window.size() - most;  // the earliest place that keeps at most most
    qsizetype cut = -1;
    for (const int position : SyllableWrap::breakPositions(window)) {
        if (position >= first) {
            cut = position;
            break;
        }
    }
    if (cut < 0)
        cut = characterBoundary(window, first, false);
    QStringView kept = window.mid(cut);
    while (!kept.isEmpty() && kept.front().isSpace())
        kept = kept.mid(1);
    return kEllipsis + kept.toString();
}

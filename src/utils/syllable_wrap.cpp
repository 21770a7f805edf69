#include "utils/syllable_wrap.h"

#include <QFontMetricsF>
#include <QTextBoundaryFinder>

#include <algorithm>

namespace {

constexpr char16_t kVirama = 0x1039;
constexpr char16_t kAsat = 0x103A;
constexpr char16_t kDotBelow = 0x1037;

bool isMyanmar(char16_t c) {
    return (c >= 0x1000 && c <= 0x109F) || (c >= 0xAA60 && c <= 0xAA7F) ||
           (c >= 0xA9E0 && c <= 0xA9FF);
}

bool isMyanmarDigit(char16_t c) {
    return (c >= 0x1040 && c <= 0x1049) || (c >= 0x1090 && c <= 0x1099);
}

bool isDigit(char16_t c) {
    return isMyanmarDigit(c) || (c >= u'0' && c <= u'9');
}

// A letter that can begin a syllable (before the killed and stacked exceptions).
bool isLetterStarter(char16_t c) {
    return (c >= 0x1000 && c <= 0x102A) || c == 0x103F || (c >= 0x104C && c <= 0x104F) ||
           (c >= 0x1050 && c <= 0x1055) || (c >= 0x105A && c <= 0x105D) || c == 0x1061 ||
           c == 0x1065 || c == 0x1066 || (c >= 0x106E && c <= 0x1070) ||
           (c >= 0x1075 && c <= 0x1081) || c == 0x108E || (c >= 0xAA60 && c <= 0xAA7A) ||
           (c >= 0xA9E0 && c <= 0xA9E4) || (c >= 0xA9E7 && c <= 0xA9EF) ||
           (c >= 0xA9FA && c <= 0xA9FE);
}

bool isOpening(QChar c) {
    const QChar::Category category = c.category();
    return category == QChar::Punctuation_Open || category == QChar::Punctuation_InitialQuote;
}

// Whether a syllable of Myanmar text, or a word or number after it, begins at i.
bool beginsSyllable(QStringView text, qsizetype i) {
    const char16_t c = text[i].unicode();
    const char16_t before = text[i - 1].unicode();
    if (isDigit(c))
        return !isDigit(before) &&
               !((before == u',' || before == u'.') && i >= 2 && isDigit(text[i - 2].unicode()));
    if (isLetterStarter(c)) {
        if (before == kVirama)
            return false;
        qsizetype next = i + 1;
        if (next < text.size() && text[next].unicode() == kDotBelow)
            ++next;
        if (next < text.size() &&
            (text[next].unicode() == kAsat || text[next].unicode() == kVirama)) {
            return false;
        }
        return true;
    }
    if (isMyanmar(c))
        return false;  // a medial, vowel sign, tone, asat, full stop or other mark
    // A Latin word or a sign after a Myanmar letter.
    return text[i].isLetterOrNumber() || isOpening(text[i]);
}

// Whether i lies inside a number: between two digits, or after a point or a separator that
// follows a digit ("1.5", "9,999").
bool insideNumber(QStringView text, qsizetype i) {
    if (!isDigit(text[i].unicode()))
        return false;
    const char16_t before = text[i - 1].unicode();
    return isDigit(before) ||
           ((before == u',' || before == u'.') && i >= 2 && isDigit(text[i - 2].unicode()));
}

// After a blank a line may always end, before anything but another blank or a mark (which
// belongs to the blank it follows).
bool breaksAfterBlank(QStringView text, qsizetype i) {
    return text[i - 1].isSpace() && !text[i].isSpace() && !text[i].isMark();
}

bool mayBreakBefore(QStringView text, qsizetype i) {
    const QChar before = text[i - 1];
    if (before.isSpace())
        return breaksAfterBlank(text, i);
    if (isOpening(before) || text[i].isSpace())
        return false;
    return beginsSyllable(text, i);
}

}  // namespace

namespace SyllableWrap {

QList<int> breakPositions(QStringView text) {
    QList<int> positions;
    qsizetype i = 1;
    while (i < text.size()) {
        if (isMyanmar(text[i - 1].unicode()) || isMyanmar(text[i].unicode())) {
            if (mayBreakBefore(text, i))
                positions.append(static_cast<int>(i));
            ++i;
            continue;
        }
        // Inside a stretch without Myanmar letters, Qt's rule on that stretch alone: on the
        // whole text Qt gives the digits and signs next to a Myanmar run that run's breaks.
        const qsizetype start = i - 1;
        qsizetype end = i;
        while (end < text.size() && !isMyanmar(text[end].unicode()))
            ++end;
        const QStringView stretch = text.mid(start, end - start);
        QTextBoundaryFinder qtRule(QTextBoundaryFinder::Line, stretch.data(),
                                   static_cast<int>(stretch.size()));
        // Two things Qt's rule gets otherwise: a number is never split ("1." and "5"), and a
        // blank is always a place to break (between two numbers too).
        for (qsizetype at = 1; at < stretch.size(); ++at) {
            const qsizetype position = start + at;
            bool breaks = breaksAfterBlank(text, position);
            if (!breaks && !insideNumber(text, position)) {
                qtRule.setPosition(static_cast<int>(at));
                breaks = qtRule.isAtBoundary() &&
                         (qtRule.boundaryReasons() & QTextBoundaryFinder::BreakOpportunity);
            }
            if (breaks)
                positions.append(static_cast<int>(position));
        }
        i = end;
    }
    return positions;
}

QStringList pieces(QStringView text) {
    QStringList result;
    qsizetype start = 0;
    for (const int position : breakPositions(text)) {
        result.append(text.mid(start, position - start).toString());
        start = position;
    }
    if (start < text.size() || result.isEmpty())
        result.append(text.mid(start).toString());
    return result;
}

QStringList wrap(const QString& text, const QFontMetricsF& metrics, qreal width) {
    // Each piece is measured once (a Burmese syllable or a word shapes on its own), so a long
    // text costs one measure per piece.
    QStringList lines;
    const QStringList paragraphs = text.split(QLatin1Char('\n'));
    for (const QString& paragraph : paragraphs) {
        QString line;
        qreal lineWidth = 0;
        for (const QString& piece : pieces(paragraph)) {
            const qreal pieceWidth = metrics.horizontalAdvance(piece);
            const qreal inkWidth = metrics.horizontalAdvance(piece.trimmed());
            if (!line.isEmpty() && lineWidth + inkWidth > width) {
                lines.append(line.trimmed());
                line.clear();
                lineWidth = 0;
            }
            line += piece;
            lineWidth += pieceWidth;
        }
        lines.append(line.trimmed());
    }
    return lines;
}

QString wrapped(const QString& text, const QFontMetricsF& metrics, qreal width) {
    return wrap(text, metrics, width).join(QLatin1Char('\n'));
}

namespace {

const QString kElidedMark = QStringLiteral("…");

// What a cut at position shows: the kept part without its blanks at the cut, and "…".
QString elidedAt(QStringView text, qsizetype position, bool keepBeginning) {
    QStringView kept = keepBeginning ? text.left(position) : text.mid(position);
    if (keepBeginning) {
        while (!kept.isEmpty() && kept.back().isSpace())
            kept.chop(1);
        return kept.toString() + kElidedMark;
    }
    while (!kept.isEmpty() && kept.front().isSpace())
        kept = kept.mid(1);
    return kElidedMark + kept.toString();
}

// The places between whole characters (a letter with its marks, a pair of surrogates) in
// text's [from, to], ascending.
QList<int> characterPositions(QStringView text, qsizetype from, qsizetype to) {
    QList<int> positions;
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, text.data(),
                                   static_cast<int>(text.size()));
    characters.setPosition(static_cast<int>(from));
    if (!characters.isAtBoundary())
        characters.toNextBoundary();
    for (qsizetype at = characters.position(); at >= 0 && at <= to;
         at = characters.toNextBoundary()) {
        if (at > 0 && at < text.size())
            positions.append(static_cast<int>(at));
    }
    return positions;
}

// Among positions (ascending), the cut that keeps the most of the text and still fits: the
// last fitting one when the beginning is kept, the first when the end is. Shaping makes a
// longer part at least as wide, so the fit is found by halving. -1 when none fits.
qsizetype bestCut(QStringView text, const QList<int>& positions, bool keepBeginning,
                  const QFontMetricsF& metrics, qreal width) {
    auto fits = [&](int position) {
        return metrics.horizontalAdvance(elidedAt(text, position, keepBeginning)) <= width;
    };
    if (keepBeginning) {
        // The fitting positions are a run at the start.
        const auto end = std::partition_point(positions.begin(), positions.end(), fits);
        return end == positions.begin() ? -1 : *(end - 1);
    }
    // The fitting positions are a run at the end.
    const auto first = std::partition_point(positions.begin(), positions.end(),
                                            [&](int position) { return !fits(position); });
    return first == positions.end() ? -1 : *first;
}

}  // namespace

QString elided(const QString& text, const QFontMetricsF& metrics, qreal width,
               Qt::TextElideMode mode) {
    if (mode == Qt::ElideNone || metrics.horizontalAdvance(text) <= width)
        return text;
    if (metrics.horizontalAdvance(kElidedMark) > width)
        return {};
    const bool keepBeginning = mode != Qt::ElideLeft;
    const QList<int> breaks = breakPositions(text);
    const qsizetype cut = bestCut(text, breaks, keepBeginning, metrics, width);
    // The piece that gives way: the one after the cut (before it, when the end is kept), or the
    // first (last) piece when not even it fits beside "…". A piece wider than the whole width
    // could never show whole on any line (one long word or number): it alone is cut between two
    // characters, so what fits of it still shows.
    qsizetype from = 0;
    qsizetype to = text.size();
    if (keepBeginning) {
        from = cut < 0 ? 0 : cut;
        const auto next = std::upper_bound(breaks.begin(), breaks.end(), static_cast<int>(from));
        to = next == breaks.end() ? text.size() : *next;
    } else {
        to = cut < 0 ? text.size() : cut;
        const auto next = std::lower_bound(breaks.begin(), breaks.end(), static_cast<int>(to));
        from = next == breaks.begin() ? 0 : *(next - 1);
    }
    const bool pieceNeverFits =
        metrics.horizontalAdvance(QStringView(text).mid(from, to - from).trimmed().toString()) >
        width;
    qsizetype within = -1;
    if (cut < 0 || pieceNeverFits) {
        within = bestCut(text, characterPositions(text, from, to), keepBeginning, metrics, width);
    }
    if (within >= 0 && (cut < 0 || (keepBeginning ? within > cut : within < cut)))
        return elidedAt(text, within, keepBeginning);
    if (cut < 0)
        return kElidedMark;
    return elidedAt(text, cut, keepBeginning);
}

qreal widestPiece(const QString& text, const QFontMetricsF& metrics) {
    qreal widest = 0;
    for (const QString& piece : pieces(text))
        widest = qMax(widest, metrics.horizontalAdvance(piece.trimmed()));
    return widest;
}

}  // namespace SyllableWrap

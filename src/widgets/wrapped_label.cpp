/*
 * Measures and paints a label's text wrapped by SyllableWrap instead of QLabel's own wrapping, so
 * the size hints and the painted lines break in the same places. linesSize is the only measuring
 * path. heightForWidth, sizeHint and minimumSizeHint turn a widget width into a text width by
 * taking off the contents margins and the margin on both sides, and they add both back to the
 * result. Measured sizes are cached per text width until the bounded text or the font changes.
 * paintEvent wraps again at its contents width and draws the joined lines.
 */
#include "widgets/wrapped_label.h"

#include "utils/bounded_text.h"
#include "utils/syllable_wrap.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

#include <cmath>

WrappedLabel::WrappedLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
    setTextFormat(Qt::PlainText);
    setWordWrap(true);  // the size policy's height-for-width
}

QString WrappedLabel::shownText() const {
    return boundedText(text(), kShownLinesLimit);
}

int WrappedLabel::extraWidth() const {
    const QMargins m = contentsMargins();
    return m.left() + m.right() + 2 * margin();
}

int WrappedLabel::extraHeight() const {
    const QMargins m = contentsMargins();
    return m.top() + m.bottom() + 2 * margin();
}

QSize WrappedLabel::linesSize(int textWidth) const {
    // A negative width, from a widget narrower than its margins, is measured as 0, the narrowest
    // wrap.
    textWidth = qMax(0, textWidth);
    const QString shown = shownText();
    // The cache is keyed by width alone, so a new text or font must empty it before any lookup.
    if (_measuredText != shown || _measuredFont != font()) {
        _measuredText = shown;
        _measuredFont = font();
        _sizes.clear();
    }
    const auto known = _sizes.constFind(textWidth);
    if (known != _sizes.cend())
        return *known;
    const QFontMetricsF metrics(font());
    const QStringList lines = SyllableWrap::wrap(shown, metrics, textWidth);
    qreal widest = 0;
    for (const QString& line : lines)
        widest = qMax(widest, metrics.horizontalAdvance(line));
    // Lines take one font height plus a line spacing for each further line: 3 lines at height 15
    // and spacing 17 give 15 + 2 × 17 = 49.
    const int height = static_cast<int>(
        std::ceil(metrics.height() + metrics.lineSpacing() * static_cast<qreal>(lines.size() - 1)));
    const QSize size(static_cast<int>(std::ceil(widest)), height);
    // Clearing everything past 64 entries bounds the cache without tracking which widths were used
    // last.
    if (_sizes.size() > 64)  // a window dragged through many widths
        _sizes.clear();
    _sizes.insert(textWidth, size);
    return size;
}

int WrappedLabel::heightForWidth(int width) const {
    return linesSize(width - extraWidth()).height() + extraHeight();
}

QSize WrappedLabel::sizeHint() const {
    // As a word-wrapped QLabel chooses: about 80 characters, narrower while that leaves the
    // text short and wide.
    ensurePolished();
    const QFontMetricsF metrics(font());
    const int lineSpacing = static_cast<int>(std::ceil(metrics.lineSpacing()));
    const int tryWidth =
        qMin(static_cast<int>(metrics.averageCharWidth() * 80), maximumWidth() - extraWidth());
    QSize size = linesSize(tryWidth);
    // With a try width of 560, a text of fewer than four lines that is still wider than 280 is
    // remeasured at 280. If that gives fewer than two lines wider than 140, it is remeasured at
    // 140.
    if (size.height() < 4 * lineSpacing && size.width() > tryWidth / 2)
        size = linesSize(tryWidth / 2);
    if (size.height() < 2 * lineSpacing && size.width() > tryWidth / 4)
        size = linesSize(tryWidth / 4);
    return size + QSize(extraWidth(), extraHeight());
}

QSize WrappedLabel::minimumSizeHint() const {
    // The widest piece that cannot be broken, one line high.
    ensurePolished();
    // Width 0 wraps at every allowed break, so its widest line is the widest piece that cannot be
    // broken.
    const QSize narrowest = linesSize(0);
    const QSize oneLine = linesSize(QWIDGETSIZE_MAX);
    // The single-line height, but never more than the preferred text height.
    const int height = qMin(oneLine.height(), sizeHint().height() - extraHeight());
    return QSize(narrowest.width(), height) + QSize(extraWidth(), extraHeight());
}

void WrappedLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    drawFrame(&painter);
    const QRect room = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    const QString lines = SyllableWrap::wrapped(shownText(), QFontMetricsF(font()), room.width());
    QStyleOption option;
    option.initFrom(this);
    // Word wrap is removed from the flags because the text already holds its line ends, and the
    // style wrapping it again could break it elsewhere.
    const int flags = QStyle::visualAlignment(layoutDirection(), alignment()) & ~Qt::TextWordWrap;
    style()->drawItemText(&painter, room, flags, option.palette, isEnabled(), lines,
                          foregroundRole());
}

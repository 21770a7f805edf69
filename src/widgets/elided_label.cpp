/*
 * Shows one line of plain text cut to the width it is given, keeping the bounded full text in
 * _full and eliding it again on every resize and on font or style changes. The size hint asks for
 * the whole text's width, while the minimum width is zero, so a layout can squeeze the label and
 * elide() shortens the text to fit.
 */
#include "widgets/elided_label.h"

#include "utils/bounded_text.h"
#include "utils/syllable_wrap.h"

#include <QEvent>
#include <QFontMetricsF>

#include <cmath>

ElidedLabel::ElidedLabel(const QString& text, QWidget* parent)
    : QLabel(parent), _full(boundedText(text)) {
    setTextFormat(Qt::PlainText);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    elide();
}

void ElidedLabel::setFullText(const QString& text) {
    _full = boundedText(text);
    elide();
}

QSize ElidedLabel::sizeHint() const {
    ensurePolished();
    const QMargins m = contentsMargins();
    // The width of the whole text, rounded up, plus the contents margins on both sides and the
    // label's margin twice.
    const int width = static_cast<int>(std::ceil(QFontMetricsF(font()).horizontalAdvance(_full))) +
                      m.left() + m.right() + 2 * margin();
    return {width, QLabel::sizeHint().height()};
}

QSize ElidedLabel::minimumSizeHint() const {
    return {0, QLabel::minimumSizeHint().height()};
}

void ElidedLabel::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    elide();
}

void ElidedLabel::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    // A style sheet that changes the font changes the width the text needs.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        elide();
}

void ElidedLabel::elide() {
    const int room = contentsRect().width();
    // Until the label has some width (before it is laid out), the full text is shown; once room is
    // positive, SyllableWrap cuts the text to fit that width.
    QLabel::setText(room > 0 ? SyllableWrap::elided(_full, fontMetrics(), room) : _full);
}

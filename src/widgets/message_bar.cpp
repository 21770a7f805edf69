#include "widgets/message_bar.h"

#include "utils/bounded_text.h"
#include "utils/syllable_wrap.h"
#include "widgets/elements.h"
#include "widgets/wrapped_label.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>

#include <cmath>

namespace {

// The height the bar's label (a WrappedLabel) gives text wrapped at width.
int wrappedHeight(const QFontMetrics& metrics, int width, const QString& text) {
    const QFontMetricsF exact(metrics);
    const auto lines = static_cast<qreal>(SyllableWrap::wrap(text, exact, width).size());
    return static_cast<int>(std::ceil(exact.height() + exact.lineSpacing() * (lines - 1)));
}

// The first lines lines of a paragraph wrapped at width, the last of them ending in "…".
QString elidedParagraph(const QString& text, const QFont& font, int width, int lines) {
    const QFontMetricsF metrics(font);
    const QStringList wrapped = SyllableWrap::wrap(text, metrics, width);
    if (wrapped.size() <= lines)
        return wrapped.join(QLatin1Char('\n'));
    QStringList shown = wrapped.mid(0, lines - 1);
    // The last line shown goes on: "…" after it where it leaves room, else at an earlier place
    // where a line may end.
    shown.append(SyllableWrap::elided(wrapped[lines - 1] + QStringLiteral("…"), metrics, width));
    return shown.join(QLatin1Char('\n'));
}

}  // namespace

MessageBarHost::MessageBarHost(QWidget* window)
    : QWidget(window), _label(new WrappedLabel(QString(), this)), _timer(new QTimer(this)) {
    setObjectName(QStringLiteral("messageBar"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_StyledBackground);
    _label->setObjectName(QStringLiteral("messageText"));
    _label->setWordWrap(true);
    _label->setTextFormat(Qt::PlainText);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(16, 14, 16, 14);
    layout->addWidget(_label);
    _timer->setObjectName(QStringLiteral("messageTime"));
    _timer->setSingleShot(true);
    // A coarse timer may fire a little early; a bar stays up for its whole duration.
    _timer->setTimerType(Qt::PreciseTimer);
    connect(_timer, &QTimer::timeout, this, &MessageBarHost::finishCurrent);
    hide();
}

void MessageBarHost::show(const Message& message) {
    _queue.append(message);
    // A message that carries a stored text (a name) keeps of each line what the strip's lines
    // can show: the bar measures and wraps it several times while it fits it.
    if (message.text.size() > kShownLineLimit) {
        QStringList lines = message.text.split(QLatin1Char('\n'));
        for (QString& line : lines)
            line = boundedText(line, kShownLinesLimit);
        _queue.last().text = lines.join(QLatin1Char('\n'));
    }
    if (!_showing)
        showNext();
}

QString MessageBarHost::fittedText(int width, int maxHeight) const {
    QStringList lines = _current.text.split(QLatin1Char('\n'));
    while (lines.size() > 1 && lines.last().isEmpty())
        lines.removeLast();  // a list that ends with a line break
    const QFontMetrics metrics = _label->fontMetrics();
    const QString whole = lines.join(QLatin1Char('\n'));
    if (wrappedHeight(metrics, width, whole) <= maxHeight)
        return whole;
    // The first kept lines and "+N" for the rest: the most lines that fit, found by halving.
    const auto withRest = [&lines](qsizetype kept) {
        QStringList shown = lines.mid(0, kept);
        shown << QStringLiteral("+") + QString::number(lines.size() - kept);
        return shown.join(QLatin1Char('\n'));
    };
    qsizetype low = 0;  // the most lines known to fit
    qsizetype high = lines.size() - 1;
    while (low < high) {
        const qsizetype middle = (low + high + 1) / 2;
        if (wrappedHeight(metrics, width, withRest(middle)) <= maxHeight)
            low = middle;
        else
            high = middle - 1;
    }
    if (low > 0)
        return withRest(low);
    // Not even the first line fits whole: it gives way with "…".
    const int lineCount = qMax(1, maxHeight / qMax(1, metrics.lineSpacing()));
    if (lines.size() == 1)
        return elidedParagraph(lines.first(), _label->font(), width, lineCount);
    return elidedParagraph(lines.first(), _label->font(), width, qMax(1, lineCount - 1)) +
           QStringLiteral("\n+") + QString::number(lines.size() - 1);
}

void MessageBarHost::showNext() {
    if (_queue.isEmpty()) {
        _showing = false;
        hide();
        return;
    }
    _current = _queue.takeFirst();
    _showing = true;
    _label->setText(_current.text);  // cut to the strip when placed
    setProperty("kind", _current.kind == MessageKind::Error ? QStringLiteral("error")
                                                            : QStringLiteral("success"));
    setProperty("floating", _current.floating);
    Elements::restyle(this);
    place();
    QWidget::show();
    raise();
    _timer->start(qMax(0, _current.durationMs));
    Q_EMIT messageShown(_current.text);
}

void MessageBarHost::finishCurrent() {
    _showing = false;
    hide();
    showNext();
}

void MessageBarHost::place() {
    QWidget* window = parentWidget();
    if (!window)
        return;
    const int margin = _current.floating ? 12 : 0;
    const int width = window->width() - 2 * margin;
    if (width <= 0)
        return;
    const int textWidth = qMax(1, width - 32);
    _label->setFixedWidth(textWidth);
    // The strip: kMaxLines lines, and never more than a third of the window.
    _label->ensurePolished();
    const QMargins margins = layout()->contentsMargins();
    const int lineHeight = _label->fontMetrics().lineSpacing();
    // Half a line to spare: a wrapped text is a little taller than its lines' spacing.
    const int maxTextHeight =
        qMax(lineHeight, qMin(kMaxLines * lineHeight + lineHeight / 2,
                              window->height() / 3 - margins.top() - margins.bottom()));
    _label->setText(fittedText(textWidth, maxTextHeight));
    const int height =
        layout()->heightForWidth(width) > 0 ? layout()->heightForWidth(width) : sizeHint().height();
    setGeometry(margin, window->height() - margin - height, width, height);
    raise();
}

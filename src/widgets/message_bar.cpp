#include "widgets/message_bar.h"

#include "widgets/elements.h"
#include "widgets/wrapped_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>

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
    _timer->setSingleShot(true);
    // A coarse timer may fire a little early; a bar stays up for its whole duration.
    _timer->setTimerType(Qt::PreciseTimer);
    connect(_timer, &QTimer::timeout, this, &MessageBarHost::finishCurrent);
    hide();
}

void MessageBarHost::show(const Message& message) {
    _queue.append(message);
    if (!_showing)
        showNext();
}

QString MessageBarHost::currentText() const {
    return _showing ? _current.text : QString();
}

void MessageBarHost::showNext() {
    if (_queue.isEmpty()) {
        _showing = false;
        hide();
        return;
    }
    _current = _queue.takeFirst();
    _showing = true;
    _label->setText(_current.text);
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
    _label->setFixedWidth(qMax(0, width - 32));
    const int height =
        layout()->heightForWidth(width) > 0 ? layout()->heightForWidth(width) : sizeHint().height();
    setGeometry(margin, window->height() - margin - height, width, height);
    raise();
}

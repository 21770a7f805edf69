/*
 * Puts a centred layout inside the button, holding a hidden spinner and a busy-text label.
 * setLabel and setBusy store their state, then showState pushes all of it to the button at once.
 * While busy, the button's text and icon are cleared and the spinner shows; the text label shows
 * only when it holds text.
 */
#include "widgets/busy_sign.h"

#include "widgets/elements.h"
#include "widgets/loading_indicator.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>

BusySign::BusySign(QAbstractButton* button, int diameter, int margin)
    : QObject(button), _button(button), _label(button->text()), _icon(button->icon()) {
    auto* inside = new QHBoxLayout(button);
    inside->setContentsMargins(margin, 0, margin, 0);
    inside->setSpacing(8);
    _spinner = new LoadingIndicator(diameter, 2.0, Qt::white, button);
    _spinner->setObjectName(QStringLiteral("busySpinner"));
    // Mouse events pass through to the button beneath, so the sign itself never swallows a click.
    _spinner->setAttribute(Qt::WA_TransparentForMouseEvents);
    _busyText = Elements::label(QString(), {Elements::TextSize::Detail}, button);
    _busyText->setObjectName(QStringLiteral("busyText"));
    _busyText->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Centred by the layout's alignment: stretches would make the button take more of its row.
    inside->setAlignment(Qt::AlignCenter);
    inside->addWidget(_spinner);
    inside->addWidget(_busyText);
    _spinner->hide();
    _busyText->hide();
}

void BusySign::setLabel(const QString& text, const QIcon& icon) {
    _label = text;
    _icon = icon;
    showState();
}

void BusySign::setBusy(bool busy, const QString& busyText) {
    _busy = busy;
    // The text is kept even when not busy; busyText() reads it back from the label.
    _busyText->setText(busyText);
    showState();
}

QString BusySign::busyText() const {
    return _busyText->text();
}

void BusySign::showState() {
    // Text and icon are cleared so only the layout's spinner and text are seen; _label and _icon
    // restore them.
    _button->setText(_busy ? QString() : _label);
    _button->setIcon(_busy ? QIcon() : _icon);
    _button->setCursor(_busy ? Qt::ArrowCursor : Qt::PointingHandCursor);
    _spinner->setVisible(_busy);
    _busyText->setVisible(_busy && !_busyText->text().isEmpty());
}

#include "widgets/busy_button.h"

#include "widgets/elements.h"
#include "widgets/loading_indicator.h"

#include <QHBoxLayout>
#include <QLabel>

BusyButton::BusyButton(const QString& text, QWidget* parent)
    : QPushButton(text, parent), _label(text) {
    setCursor(Qt::PointingHandCursor);
    setAutoDefault(false);
    auto* inside = new QHBoxLayout(this);
    inside->setContentsMargins(12, 0, 12, 0);
    inside->setSpacing(8);
    _spinner = new LoadingIndicator(20, 2.0, Qt::white, this);
    _spinner->setObjectName(QStringLiteral("busySpinner"));
    _spinner->setAttribute(Qt::WA_TransparentForMouseEvents);
    _busyText = Elements::label(QString(), {Elements::TextSize::Detail}, this);
    _busyText->setObjectName(QStringLiteral("busyText"));
    _busyText->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Centred by the layout's alignment: stretches would make the button take more of its row.
    inside->setAlignment(Qt::AlignCenter);
    inside->addWidget(_spinner);
    inside->addWidget(_busyText);
    _spinner->hide();
    _busyText->hide();
}

void BusyButton::setLabel(const QString& text, const QIcon& icon) {
    _label = text;
    _icon = icon;
    showState();
}

void BusyButton::setBusy(bool busy, const QString& busyText) {
    _busy = busy;
    _busyText->setText(busyText);
    showState();
}

void BusyButton::showState() {
    setEnabled(!_busy);
    setText(_busy ? QString() : _label);
    setIcon(_busy ? QIcon() : _icon);
    setAccessibleName(_busy && !_busyText->text().isEmpty() ? _busyText->text() : _label);
    _spinner->setVisible(_busy);
    _busyText->setVisible(_busy && !_busyText->text().isEmpty());
}

/*
 * A push button carrying a BusySign. After each change, showState disables the button while busy
 * and sets the accessible name to the busy text if there is one, otherwise the label.
 */
#include "widgets/busy_button.h"

#include "widgets/busy_sign.h"

BusyButton::BusyButton(const QString& text, QWidget* parent) : QPushButton(text, parent) {
    setCursor(Qt::PointingHandCursor);
    // Keeps it from becoming a dialog's default button when it takes focus.
    setAutoDefault(false);
    _sign = new BusySign(this, 20, 12);
}

void BusyButton::setLabel(const QString& text, const QIcon& icon) {
    _sign->setLabel(text, icon);
    showState();
}

void BusyButton::setBusy(bool busy, const QString& busyText) {
    _sign->setBusy(busy, busyText);
    showState();
}

void BusyButton::showState() {
    const bool busy = _sign->isBusy();
    setEnabled(!busy);
    setAccessibleName(busy && !_sign->busyText().isEmpty() ? _sign->busyText() : _sign->label());
}

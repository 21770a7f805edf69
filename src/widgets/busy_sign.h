#pragma once

#include <QIcon>
#include <QObject>
#include <QString>

class LoadingIndicator;
class QAbstractButton;
class QLabel;

// What a button shows while its work lasts: in place of its text and icon, a small white
// spinner, beside the busy text when one is given, the two centred as one (so they never
// overlap) however the button's size changes, and the arrow cursor. Once the work ends the
// button shows its label again: the text and icon it had when the sign was put on it, or those
// given to setLabel. The sign takes no clicks away: BusyButton, a push button with a sign,
// does; a button of another kind (a tool button, a chip) takes a sign as it is.
class BusySign : public QObject {
  public:
    // diameter: the spinner's; margin: the room kept free at the button's left and right.
    BusySign(QAbstractButton* button, int diameter, int margin);

    // The text and icon (none: no icon) shown while not busy.
    void setLabel(const QString& text, const QIcon& icon = QIcon());
    const QString& label() const { return _label; }
    // busyText: beside the spinner while busy.
    void setBusy(bool busy, const QString& busyText = QString());
    bool isBusy() const { return _busy; }
    QString busyText() const;

  private:
    void showState();

    QAbstractButton* _button;
    QString _label;
    QIcon _icon;
    bool _busy = false;
    LoadingIndicator* _spinner;
    QLabel* _busyText;
};

#pragma once

#include <QIcon>
#include <QPushButton>

class LoadingIndicator;
class QLabel;

// A button that shows it is working. While busy it takes no clicks and shows, in place of its
// text and icon, a small white spinner, beside the busy text when it is given one, the two
// centred as one (so they never overlap) however the button's size changes.
class BusyButton : public QPushButton {
    Q_OBJECT
  public:
    explicit BusyButton(const QString& text, QWidget* parent = nullptr);

    // The text, and icon (none: no icon), shown while not busy.
    void setLabel(const QString& text, const QIcon& icon = QIcon());
    // busyText: beside the spinner, and the button's accessible name, while busy.
    void setBusy(bool busy, const QString& busyText = QString());

  private:
    void showState();

    QString _label;
    QIcon _icon;
    bool _busy = false;
    LoadingIndicator* _spinner;
    QLabel* _busyText;
};

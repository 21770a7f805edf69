#pragma once

#include <QIcon>
#include <QPushButton>

class BusySign;

// A button that shows it is working (BusySign) and takes no clicks while it works.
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

    BusySign* _sign;
};

#pragma once

#include <QColor>
#include <QWidget>

// One contact of the About screen, tappable as a whole (and with the keyboard: Space or Enter
// when it has the focus): the icon in a small square tinted with the row's colour, a small grey
// label over the value in white, and a forward arrow at the right end.
class ContactRow : public QWidget {
    Q_OBJECT
  public:
    ContactRow(const QString& icon, const QColor& colour, const QString& label,
               const QString& value, QWidget* parent = nullptr);

  Q_SIGNALS:
    void tapped();

  protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

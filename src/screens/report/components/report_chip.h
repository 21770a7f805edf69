#pragma once

#include <QAbstractButton>
#include <QColor>

// A filter chip of a report: selected (checked), its label and border in its colour on a fill of
// that colour at 30 %; otherwise a dimmed label and border on no fill. A click on it, also on the
// selected one, emits clicked() and changes nothing itself; the screen sets the selection. Reached
// by Tab, pressed by Space or Enter.
class ReportChip : public QAbstractButton {
    Q_OBJECT
  public:
    ReportChip(const QString& label, const QColor& color, QWidget* parent = nullptr);

    void setSelected(bool selected) { setChecked(selected); }
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // A click leaves the selection to the screen.
    void nextCheckState() override {}

  private:
    QColor _color;
};

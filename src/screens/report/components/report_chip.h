#pragma once

#include <QAbstractButton>
#include <QColor>

// A filter chip of a report: selected, its label and border in its colour on a fill of that
// colour at 30 %; otherwise a dimmed label and border on no fill. A click on it, also on the
// selected one, emits clicked(); the screen sets the selection.
class ReportChip : public QAbstractButton {
    Q_OBJECT
  public:
    ReportChip(const QString& label, const QColor& color, QWidget* parent = nullptr);

    void setSelected(bool selected);
    bool isSelected() const { return _selected; }
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QColor _color;
    bool _selected = false;
};

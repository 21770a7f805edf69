#pragma once

#include <QAbstractButton>

// The stock report's range box: a calendar icon and the two dates joined by " - "; a click on
// it, or Space or Enter while it has the keyboard, opens the range picker.
class ReportRangeField : public QAbstractButton {
    Q_OBJECT
  public:
    explicit ReportRangeField(QWidget* parent = nullptr);
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

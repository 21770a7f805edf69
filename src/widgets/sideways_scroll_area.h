#pragma once

#include <QScrollArea>

// A row that scrolls sideways (the sale entry's match strip): a mouse wheel, which turns
// vertically, scrolls it left and right, as far as a notch scrolls a list. A touchpad's sideways
// swipe scrolls it as usual.
class SidewaysScrollArea : public QScrollArea {
    Q_OBJECT
  public:
    explicit SidewaysScrollArea(QWidget* parent = nullptr);

  protected:
    void wheelEvent(QWheelEvent* event) override;
};

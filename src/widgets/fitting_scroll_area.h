#pragma once

#include <QScrollArea>

// The scrolling part of a dialog kept inside its window (widgets/window_fit.h): it asks for the
// whole size of its content, so the dialog is as large as its content where the window allows,
// and scrolls vertically when the dialog comes out shorter. It paints no background of its own.
class FittingScrollArea : public QScrollArea {
    Q_OBJECT
  public:
    explicit FittingScrollArea(QWidget* content, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
};

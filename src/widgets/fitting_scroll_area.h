#pragma once

#include <QScrollArea>

// The scrolling part of a dialog kept inside its window (widgets/window_fit.h): it asks for the
// whole size of its content, at the width it is given when the content wraps (a word-wrapped
// text), so the dialog is as large as its content where the window allows, and scrolls
// vertically when the dialog comes out shorter. Content added or changed later asks the dialog
// again. It paints no background of its own: the content sits on the dialog's colour.
class FittingScrollArea : public QScrollArea {
    Q_OBJECT
  public:
    explicit FittingScrollArea(QWidget* content, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // The room beside the content: the scroll bar's and the frame's.
    QSize chrome() const;
};

#pragma once

#include <QObject>
#include <QRect>

class QWidget;

// Keeps a dialog inside the window it belongs to, so its title and buttons can always be
// reached, on a small screen too:
//
//   WindowFit::keepInside(dialog);  // once, in the dialog's constructor
//
// Each time the dialog is shown, whenever its window is resized or moved while it is open, and
// whenever its content changes while it is open, the dialog takes the size its content needs
// bounded by the window's area less kMargin on every side (its preferred width, then the
// height its content needs at that width, so wrapped texts are counted whole), and stands
// centred over the window. A dialog that may come out shorter than its content puts that
// content in a FittingScrollArea (widgets/fitting_scroll_area.h) and keeps its buttons outside
// it: only what does not fit the window scrolls.
class WindowFit : public QObject {
    Q_OBJECT
  public:
    static constexpr int kMargin = 16;

    static void keepInside(QWidget* dialog);

    // Where a dialog of this preferred size stands over the window's area (global coordinates,
    // the area the dialog's decorations may use included).
    static QRect placement(const QSize& preferred, const QRect& windowArea);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    explicit WindowFit(QWidget* dialog);
    void place();

    QWidget* _dialog;
    QWidget* _window = nullptr;
};

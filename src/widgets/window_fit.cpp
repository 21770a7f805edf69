#include "widgets/window_fit.h"

#include <QEvent>
#include <QLayout>
#include <QWidget>

WindowFit::WindowFit(QWidget* dialog) : QObject(dialog), _dialog(dialog) {
    dialog->installEventFilter(this);
}

void WindowFit::keepInside(QWidget* dialog) {
    new WindowFit(dialog);
}

QRect WindowFit::placement(const QSize& preferred, const QRect& windowArea) {
    const QRect inner = windowArea.adjusted(kMargin, kMargin, -kMargin, -kMargin);
    const QSize size = preferred.boundedTo(inner.size()).expandedTo(QSize(1, 1));
    QRect rect(QPoint(0, 0), size);
    rect.moveCenter(inner.center());
    return rect;
}

bool WindowFit::eventFilter(QObject* watched, QEvent* event) {
    if (watched == _dialog && event->type() == QEvent::Show) {
        // The window is looked up when shown: the dialog may have been given its parent late.
        QWidget* window = _dialog->parentWidget() ? _dialog->parentWidget()->window() : nullptr;
        if (window != _window) {
            if (_window)
                _window->removeEventFilter(this);
            _window = window;
            if (_window)
                _window->installEventFilter(this);
        }
        place();
    } else if (watched == _window && _dialog->isVisible() &&
               (event->type() == QEvent::Resize || event->type() == QEvent::Move)) {
        place();
    } else if (watched == _dialog && _dialog->isVisible() &&
               event->type() == QEvent::LayoutRequest) {
        place();  // content added or changed after opening
    }
    return QObject::eventFilter(watched, event);
}

void WindowFit::place() {
    if (!_window || _window == _dialog)
        return;
    // The size comes from here, not from the layout's minimum: a window smaller than the
    // dialog's content shrinks the dialog, whose content then scrolls.
    if (QLayout* layout = _dialog->layout())
        layout->setSizeConstraint(QLayout::SetNoConstraint);
    // The dialog's own decorations, when the window manager gives it any, must fit too.
    const QRect frame = _dialog->frameGeometry();
    const QRect current = _dialog->geometry();
    const QMargins decorations(current.left() - frame.left(), current.top() - frame.top(),
                               frame.right() - current.right(), frame.bottom() - current.bottom());
    // The preferred width where the window allows, then the height the content needs at it.
    const QRect inner = _window->geometry().adjusted(kMargin, kMargin, -kMargin, -kMargin);
    // (A minimum width counts: the lines wrap at the width the dialog gets.)
    const QSize hint = _dialog->sizeHint().expandedTo(_dialog->minimumSize());
    const int width = qMin(hint.width(), inner.width() - decorations.left() - decorations.right());
    const int height = _dialog->hasHeightForWidth() ? _dialog->heightForWidth(width) : -1;
    const QSize preferred = QSize(width, height > 0 ? height : hint.height()).grownBy(decorations);
    const QRect outer = placement(preferred, _window->geometry());
    const QRect client = outer.marginsRemoved(decorations);
    _dialog->setMaximumSize(client.size());
    _dialog->setGeometry(client);
}

/*
 * Handles the delegate's input: mouse releases arrive through editorEvent, keys through an event
 * filter on the view given to install(), and tooltips through helpEvent. Each path asks the
 * subclass's rowButtons() for the row's buttons afresh, so the layout that is painted is also the
 * one that is hit, and it calls clicked() only for buttons that take clicks. _view is a QPointer,
 * so the key path and the menu see null once the view is destroyed. A ShortcutOverride for a row's
 * key is accepted, which keeps a window shortcut from taking it; the KeyPress that follows does
 * the press.
 */
#include "widgets/row_button_delegate.h"

#include "widgets/icons.h"
#include "widgets/theme.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QStringList>
#include <QToolTip>

namespace {

// The key as a button's key is written: the keypad's Enter is Enter.
QKeySequence pressedKey(const QKeyEvent& event) {
    // The keypad's Enter arrives as Key_Enter with KeypadModifier. Both are dropped here, so a
    // button whose key is Return matches either Enter key.
    const int key = event.key() == Qt::Key_Enter ? Qt::Key_Return : event.key();
    return QKeySequence(
        QKeyCombination(event.modifiers() & ~Qt::KeypadModifier, static_cast<Qt::Key>(key)));
}

}  // namespace

void RowButtonDelegate::install(QAbstractItemView* view) {
    // Detaches from a previous view, so that view's keys stop reaching this delegate after a
    // reinstall.
    if (_view)
        _view->removeEventFilter(this);
    _view = view;
    view->setItemDelegate(this);
    view->setFocusPolicy(Qt::TabFocus);
    view->installEventFilter(this);
}

QKeySequence RowButtonDelegate::menuKey() {
    return QKeySequence(Qt::SHIFT | Qt::Key_F10);
}

QString RowButtonDelegate::keyName(const QKeySequence& key) {
    if (key == QKeySequence(Qt::Key_Return))
        return QStringLiteral("Enter");
    if (key == QKeySequence(Qt::Key_Delete))
        return QStringLiteral("Delete");
    return key.toString(QKeySequence::NativeText);
}

std::optional<RowButtonDelegate::RowButton> RowButtonDelegate::buttonForKey(
    const QKeyEvent& key) const {
    const QModelIndex current = _view ? _view->currentIndex() : QModelIndex();
    if (!current.isValid())
        return std::nullopt;
    const QKeySequence pressed = pressedKey(key);
    // The first button in rowButtons order whose key matches wins; a button with no key never
    // matches.
    for (const RowButton& button : rowButtons(_view->visualRect(current), current)) {
        if (!button.key.isEmpty() && button.key == pressed)
            return button;
    }
    return std::nullopt;
}

void RowButtonDelegate::openRowMenu() {
    const QModelIndex current = _view->currentIndex();
    const QRect rowRect = _view->visualRect(current);
    const QList<RowButton> buttons = rowButtons(rowRect, current);
    // A row without buttons, such as the end row, opens no menu.
    if (buttons.isEmpty())
        return;
    auto* menu = new QMenu(_view);
    menu->setObjectName(QStringLiteral("rowMenu"));
    // The menu frees itself on close, so each opening builds a fresh one from the current buttons.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const QPersistentModelIndex row(current);
    for (const RowButton& button : buttons) {
        // The entry shows the tooltip, or the icon name when there is none. A key name after a tab
        // lands in the menu's shortcut column, e.g. "Remove", then "Delete".
        QString text = button.tooltip.isEmpty() ? button.icon : button.tooltip;
        if (!button.key.isEmpty())
            text += QLatin1Char('\t') + keyName(button.key);
        QAction* action = menu->addAction(text);
        // A button that takes no clicks is still listed, but disabled.
        action->setEnabled(button.takesClicks);
        const int id = button.id;
        // Once the menu has closed, so that what the button opens (a dialog) keeps the keyboard.
        connect(
            action, &QAction::triggered, this,
            [this, id, row] {
                // The row may have gone while the menu was open (a reload).
                if (row.isValid())
                    clicked(id, row);
            },
            Qt::QueuedConnection);
    }
    // Button rects are in viewport coordinates: their union's bottom-left is mapped to global to
    // place the menu under all of them.
    QRect under = buttons.first().rect;
    for (const RowButton& button : buttons)
        under = under.united(button.rect);
    menu->popup(_view->viewport()->mapToGlobal(under.bottomLeft()));
}

QString RowButtonDelegate::keysText(const QList<RowButton>& buttons) const {
    QStringList lines;
    QStringList all;
    for (const RowButton& button : buttons) {
        if (button.tooltip.isEmpty())
            continue;
        all << button.tooltip;
        // Only buttons that have a tooltip count. Each one that also has a key gets its own line.
        if (!button.key.isEmpty())
            lines << keyName(button.key) + QStringLiteral(": ") + button.tooltip;
    }
    // A menu line is added when two or more buttons have tooltips, or when none of them has a key.
    // For example, Edit without a key and Remove on Delete give "Delete: Remove", then the menu
    // key's name with "Edit · Remove".
    if (all.size() > 1 || (!all.isEmpty() && lines.isEmpty()))
        lines << keyName(menuKey()) + QStringLiteral(": ") + all.join(QStringLiteral(" · "));
    return lines.join(QLatin1Char('\n'));
}

bool RowButtonDelegate::eventFilter(QObject* watched, QEvent* event) {
    if (!_view || watched != _view)
        return QStyledItemDelegate::eventFilter(watched, event);
    // The view is no editor: nothing of it reaches the editors' filter of the base.
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    // The menu key and Shift+F10 open the menu only when a row is current; otherwise they are
    // tried as button keys.
    const bool forMenu = key->key() == Qt::Key_Menu || pressedKey(*key) == menuKey();
    if (forMenu && _view->currentIndex().isValid()) {
        // Accepting without consuming makes Qt deliver the KeyPress to the view instead of firing
        // a window shortcut; the menu opens on that KeyPress.
        if (event->type() == QEvent::ShortcutOverride) {
            event->accept();
            return false;
        }
        openRowMenu();
        return true;
    }
    const std::optional<RowButton> button = buttonForKey(*key);
    if (!button)
        return false;
    if (event->type() == QEvent::ShortcutOverride) {
        event->accept();  // the row's key, not a shortcut of the window
        return false;
    }
    // A matched button that takes no clicks still consumes its key.
    if (button->takesClicks)
        clicked(button->id, _view->currentIndex());
    return true;
}

std::optional<RowButtonDelegate::RowButton> RowButtonDelegate::buttonUnder(
    const QRect& rowRect, const QModelIndex& index, const QPoint& point) const {
    // Where rects overlap, the first button in rowButtons order is the one hit.
    for (const RowButton& button : rowButtons(rowRect, index)) {
        if (button.rect.contains(point))
            return button;
    }
    return std::nullopt;
}

bool RowButtonDelegate::editorEvent(QEvent* event, QAbstractItemModel*,
                                    const QStyleOptionViewItem& option, const QModelIndex& index) {
    // Presses return false, so the view still moves the current row and selection; only a left
    // release can press a button.
    if (event->type() != QEvent::MouseButtonRelease)
        return false;
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton)
        return false;
    const std::optional<RowButton> button =
        buttonUnder(option.rect, index, mouse->position().toPoint());
    if (!button)
        return false;
    // Returning true even when the button takes no clicks keeps the click from reaching the row
    // beneath.
    if (button->takesClicks)
        clicked(button->id, index);
    return true;
}

bool RowButtonDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view,
                                  const QStyleOptionViewItem& option, const QModelIndex& index) {
    if (event->type() == QEvent::ToolTip) {
        const std::optional<RowButton> button = buttonUnder(option.rect, index, event->pos());
        if (button && !button->tooltip.isEmpty()) {
            QString text = button->tooltip;
            // A keyed button's tooltip reads, for example, "Remove (Delete)".
            if (!button->key.isEmpty())
                text += QStringLiteral(" (") + keyName(button->key) + QStringLiteral(")");
            QToolTip::showText(event->globalPos(), text, view);
            return true;
        }
        // Elsewhere on a row without a tooltip of its own: the keys of its buttons.
        if (!button && view == _view && !index.data(Qt::ToolTipRole).isValid()) {
            // Only rows of the installed view list their keys, since only that view receives them.
            const QString keys = keysText(rowButtons(option.rect, index));
            if (!keys.isEmpty()) {
                QToolTip::showText(event->globalPos(), keys, view);
                return true;
            }
        }
    }
    // Elsewhere on the row the model's own tooltip, if any (none hides the one shown).
    return QStyledItemDelegate::helpEvent(event, view, option, index);
}

void RowButtonDelegate::paintButtons(QPainter& painter, const QRect& rowRect,
                                     const QModelIndex& index) const {
    for (const RowButton& button : rowButtons(rowRect, index))
        paintButton(painter, button);
}

void RowButtonDelegate::paintButton(QPainter& painter, const RowButton& button) const {
    Icons::paint(painter, button.rect, button.icon, button.iconSize, button.color);
}

void RowButtonDelegate::paintFocusFrame(QPainter& painter, const QStyleOptionViewItem& option,
                                        const QRectF& frame, qreal radius) {
    if (!(option.state & QStyle::State_HasFocus))
        return;
    // Saving and restoring the painter keeps the antialiasing, pen and brush set here from
    // changing what the caller paints next.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Theme::kBlue, 2));
    painter.setBrush(Qt::NoBrush);
    // The 2-pixel pen is centred on the path. Insetting by 1 puts its outer edge on the frame's
    // edge instead of half of it outside.
    painter.drawRoundedRect(frame.adjusted(1, 1, -1, -1), radius, radius);
    painter.restore();
}

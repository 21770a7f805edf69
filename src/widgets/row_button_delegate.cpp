#include "widgets/row_button_delegate.h"

#include "widgets/icons.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

int RowButtonDelegate::buttonAt(const QRect& rowRect, const QModelIndex& index,
                                const QPoint& point) const {
    const QList<RowButton> buttons = rowButtons(rowRect, index);
    for (int i = 0; i < buttons.size(); ++i) {
        if (buttons[i].rect.contains(point))
            return i;
    }
    return -1;
}

bool RowButtonDelegate::editorEvent(QEvent* event, QAbstractItemModel*,
                                    const QStyleOptionViewItem& option, const QModelIndex& index) {
    if (event->type() != QEvent::MouseButtonRelease)
        return false;
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton)
        return false;
    const QList<RowButton> buttons = rowButtons(option.rect, index);
    for (const RowButton& button : buttons) {
        if (!button.rect.contains(mouse->position().toPoint()))
            continue;
        if (button.takesClicks)
            clicked(button.id, index);
        return true;
    }
    return false;
}

bool RowButtonDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view,
                                  const QStyleOptionViewItem& option, const QModelIndex& index) {
    if (event->type() == QEvent::ToolTip) {
        const QList<RowButton> buttons = rowButtons(option.rect, index);
        for (const RowButton& button : buttons) {
            if (button.rect.contains(event->pos()) && !button.tooltip.isEmpty()) {
                QToolTip::showText(event->globalPos(), button.tooltip, view);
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

#include "widgets/row_button_delegate.h"

#include "widgets/icons.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

std::optional<RowButtonDelegate::RowButton> RowButtonDelegate::buttonUnder(
    const QRect& rowRect, const QModelIndex& index, const QPoint& point) const {
    for (const RowButton& button : rowButtons(rowRect, index)) {
        if (button.rect.contains(point))
            return button;
    }
    return std::nullopt;
}

bool RowButtonDelegate::editorEvent(QEvent* event, QAbstractItemModel*,
                                    const QStyleOptionViewItem& option, const QModelIndex& index) {
    if (event->type() != QEvent::MouseButtonRelease)
        return false;
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton)
        return false;
    const std::optional<RowButton> button =
        buttonUnder(option.rect, index, mouse->position().toPoint());
    if (!button)
        return false;
    if (button->takesClicks)
        clicked(button->id, index);
    return true;
}

bool RowButtonDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view,
                                  const QStyleOptionViewItem& option, const QModelIndex& index) {
    if (event->type() == QEvent::ToolTip) {
        const std::optional<RowButton> button = buttonUnder(option.rect, index, event->pos());
        if (button && !button->tooltip.isEmpty()) {
            QToolTip::showText(event->globalPos(), button->tooltip, view);
            return true;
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

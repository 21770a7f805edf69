/*
 * Holds its items in a list it owns and places them in rows, wrapping to a new row when an item
 * would pass the right edge. setGeometry and heightForWidth share one pass, arrange, which places
 * the items only when asked. That way the height promised to a parent is the height the items then
 * get.
 */
#include "widgets/flow_layout.h"

#include <QWidget>

FlowLayout::FlowLayout(int horizontalSpacing, int verticalSpacing, QWidget* parent)
    : QLayout(parent), _horizontal(horizontalSpacing), _vertical(verticalSpacing) {
    setContentsMargins(0, 0, 0, 0);
}

FlowLayout::~FlowLayout() {
    // takeAt shrinks the list, so taking index 0 again and again walks and deletes every item.
    while (QLayoutItem* item = takeAt(0))
        delete item;
}

void FlowLayout::addItem(QLayoutItem* item) {
    _items.append(item);
}

QLayoutItem* FlowLayout::takeAt(int index) {
    if (index < 0 || index >= _items.size())
        return nullptr;
    return _items.takeAt(index);
}

int FlowLayout::heightForWidth(int width) const {
    return arrange(QRect(0, 0, width, 0), false);
}

QSize FlowLayout::minimumSize() const {
    QSize size;
    for (const QLayoutItem* item : _items)
        size = size.expandedTo(item->minimumSize());
    const QMargins margins = contentsMargins();
    return size + QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
}

void FlowLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

int FlowLayout::arrange(const QRect& rect, bool apply) const {
    const QRect area = rect.marginsRemoved(contentsMargins());
    int x = area.x();
    int y = area.y();
    int lineHeight = 0;
    for (QLayoutItem* item : _items) {
        // Hidden items take neither room nor spacing.
        if (item->isEmpty())
            continue;
        const QSize hint = item->sizeHint();
        // An item wraps only when it is not first on its row, so an item wider than the area sits
        // alone on its row. Example: area x 0..99, x at 60, hint 50 wide: 110 > 100, so it starts
        // the next row.
        if (x > area.x() && x + hint.width() > area.right() + 1) {
            x = area.x();
            y += lineHeight + _vertical;
            lineHeight = 0;
        }
        if (apply)
            item->setGeometry(QRect(QPoint(x, y), hint));
        x += hint.width() + _horizontal;
        lineHeight = qMax(lineHeight, hint.height());
    }
    // y already holds the top margin, so this is the bottom of the last row measured from rect's
    // top, plus the bottom margin.
    return y + lineHeight - rect.y() + contentsMargins().bottom();
}

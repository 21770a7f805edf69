#include "screens/settings/backup_file_delegate.h"

#include "widgets/icons.h"
#include "widgets/theme.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

QRect BackupFileDelegate::deleteButtonRect(const QRect& row) {
    return {row.right() - 36, row.top() + (row.height() - 32) / 2, 32, 32};
}

QString BackupFileDelegate::shownName(const QString& path) {
    return path.section(QLatin1Char('/'), -1);
}

void BackupFileDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const {
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QRect row = option.rect;
    Icons::paint(*painter, QRectF(row.left() + 4, row.top(), 16, row.height()),
                 QStringLiteral("insert_drive_file"), 16, Theme::kGrey);
    const QRect button = deleteButtonRect(row);
    Icons::paint(*painter, QRectF(button), QStringLiteral("delete"), 16, Theme::kError);

    QFont font = option.font;
    font.setPixelSize(12);
    painter->setFont(font);
    painter->setPen(Theme::kWhite);
    const QRect text(row.left() + 28, row.top(), button.left() - row.left() - 36, row.height());
    painter->drawText(
        text, Qt::AlignVCenter | Qt::AlignLeft,
        painter->fontMetrics().elidedText(shownName(index.data(Qt::DisplayRole).toString()),
                                          Qt::ElideRight, text.width()));
    if (index.row() + 1 < index.model()->rowCount()) {
        painter->setPen(QPen(Theme::kCardLine, 1));
        painter->drawLine(row.bottomLeft(), row.bottomRight());
    }
    painter->restore();
}

QSize BackupFileDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
    return {option.rect.width(), kRowHeight};
}

bool BackupFileDelegate::editorEvent(QEvent* event, QAbstractItemModel*,
                                     const QStyleOptionViewItem& option, const QModelIndex& index) {
    if (event->type() != QEvent::MouseButtonRelease)
        return false;
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton ||
        !deleteButtonRect(option.rect).contains(mouse->position().toPoint()))
        return false;
    Q_EMIT deleteClicked(index.data(Qt::DisplayRole).toString());
    return true;
}

bool BackupFileDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view,
                                   const QStyleOptionViewItem& option, const QModelIndex& index) {
    if (event->type() == QEvent::ToolTip && deleteButtonRect(option.rect).contains(event->pos())) {
        QToolTip::showText(event->globalPos(), QStringLiteral("ဖျက်မည်"), view);
        return true;
    }
    return QStyledItemDelegate::helpEvent(event, view, option, index);
}

/*
 * Paints each row of the backup-file list and turns a click on its single delete button into
 * deleteClicked. paint, rowButtons and the text width all take the button's place from
 * deleteButtonRect, so the drawn icon, its hit area and the end of the name agree. The row's path
 * is read from the model's display role both for painting and for the click, and only the painted
 * copy is shortened.
 */
#include "screens/settings/backup_file_delegate.h"

#include "utils/syllable_wrap.h"
#include "widgets/icons.h"
#include "widgets/theme.h"

#include <QPainter>

QRect BackupFileDelegate::deleteButtonRect(const QRect& row) {
    // The 32×32 square ends 4 px inside the right edge (right() − 36 + 32) and is centred
    // vertically: in a 40 px row with top 0 its top is (40 − 32) / 2 = 4.
    return {row.right() - 36, row.top() + (row.height() - 32) / 2, 32, 32};
}

QString BackupFileDelegate::shownName(const QString& path) {
    // Section −1 keeps the text after the last "/": "/a/b/x.json" gives "x.json". A path with no
    // "/" comes back whole, and a path ending in "/" gives an empty name.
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
    paintButtons(*painter, row, index);

    QFont font = option.font;
    font.setPixelSize(12);
    painter->setFont(font);
    painter->setPen(Theme::kWhite);
    // The text starts 28 px in, past the 16 px icon placed at 4, and stops 36 px short of the
    // button. For a row from x 0 to 399 the button's left is 363, so the width is 363 − 0 − 36 =
    // 327.
    const QRect text(row.left() + 28, row.top(), button.left() - row.left() - 36, row.height());
    painter->drawText(text, Qt::AlignVCenter | Qt::AlignLeft,
                      SyllableWrap::elided(shownName(index.data(Qt::DisplayRole).toString()),
                                           painter->fontMetrics(), text.width()));
    // The divider goes under every row except the model's last one.
    if (index.row() + 1 < index.model()->rowCount()) {
        painter->setPen(QPen(Theme::kCardLine, 1));
        painter->drawLine(row.bottomLeft(), row.bottomRight());
    }
    // Drawn after the icon, text and line, so the focus frame lies over them.
    paintFocusFrame(*painter, option, row, 4);
    painter->restore();
}

QSize BackupFileDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
    // Every row is kRowHeight tall whatever its text; the width is whatever the view offers.
    return {option.rect.width(), kRowHeight};
}

QList<RowButtonDelegate::RowButton> BackupFileDelegate::rowButtons(const QRect& rowRect,
                                                                   const QModelIndex&) const {
    return {{.rect = deleteButtonRect(rowRect),
             .icon = QStringLiteral("delete"),
             .iconSize = 16,
             .color = Theme::kError,
             .tooltip = QStringLiteral("ဖျက်မည်"),
             .key = QKeySequence(Qt::Key_Delete)}};
}

void BackupFileDelegate::clicked(int, const QModelIndex& index) {
    // The button id is ignored because the row has one button. The path is read fresh from the
    // model, so the signal carries the full path, not the shortened name.
    Q_EMIT deleteClicked(index.data(Qt::DisplayRole).toString());
}

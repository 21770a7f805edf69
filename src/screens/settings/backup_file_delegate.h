#pragma once

#include "widgets/row_button_delegate.h"

// One row of the backup screen's file list, painted: a grey file icon, the file's name (the part
// of the path after its last "/", cut with "…") and a red delete icon at the right, over a thin
// line. The model's display role holds the file's path. A click on the delete icon emits
// deleteClicked with the row's path; hovering it shows the tooltip "ဖျက်မည်".
class BackupFileDelegate : public RowButtonDelegate {
    Q_OBJECT
  public:
    static constexpr int kRowHeight = 40;

    using RowButtonDelegate::RowButtonDelegate;

    // Where the delete icon of a row lies (for hit tests, and tests that click it).
    static QRect deleteButtonRect(const QRect& row);
    // The name a path shows.
    static QString shownName(const QString& path);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // The row's one button: delete.
    QList<RowButton> rowButtons(const QRect& rowRect, const QModelIndex& index) const override;

  Q_SIGNALS:
    void deleteClicked(const QString& path);

  protected:
    void clicked(int id, const QModelIndex& index) override;
};

#pragma once

#include "services/debt_history.h"
#include "widgets/elements.h"

#include <QColor>
#include <QString>
#include <QStyledItemDelegate>

// How a kind of ledger line is shown: its chip on the row and in the detail, its label, and its
// colour (the card's border, the amount, the chip).
struct DebtKindLook {
    QString rowChip;
    QString label;
    QString detailChip;
    QColor color;
    Elements::Tone tone;  // the same colour, for widgets the theme styles

    static DebtKindLook of(DebtKind kind);
};

// The painted card of one ledger line in the history, in the kind's colour: the row chip and
// the creation time ("Mar 5, 2026 1:07 PM"), the kind's label and the amount, and the note on
// one line when there is one (a card without a note is shorter).
class DebtLineDelegate : public QStyledItemDelegate {
    Q_OBJECT
  public:
    static constexpr int kHeight = 74;
    static constexpr int kNoteHeight = 22;

    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
};

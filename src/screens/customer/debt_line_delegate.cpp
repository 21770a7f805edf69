/*
 * Paints each row of the debt history as a card in its kind's colour, and sizes the row to match.
 * DebtKindLook::of picks the texts and colour for a kind. sizeHint and paint both reach the row's
 * line through lineAt, so a row the model can't resolve gets the height of a card without a note
 * and paints nothing.
 */
#include "screens/customer/debt_line_delegate.h"

#include "screens/customer/debt_line_model.h"
#include "utils/date_text.h"
#include "utils/money_text.h"
#include "widgets/card_delegate.h"
#include "widgets/row_button_delegate.h"
#include "widgets/theme.h"

#include <QPainter>

// Payment and SaleDebt return their own look; OpeningDebt breaks out of the switch, so it and any
// value not listed share the look returned after it.
DebtKindLook DebtKindLook::of(DebtKind kind) {
    switch (kind) {
        case DebtKind::Payment:
            return {QStringLiteral("✅ ဆပ်"), QStringLiteral("ဆပ်ငွေ"), QStringLiteral("✅ ဆပ်"),
                    Theme::kSuccess, Elements::Tone::Positive};
        case DebtKind::SaleDebt:
            return {QStringLiteral("🛒 အရောင်း"), QStringLiteral("အရောင်းအကြွေး"),
                    QStringLiteral("🛒 အရောင်းအကြွေး"), Theme::kBlue,
                    Elements::Tone::Info};
        case DebtKind::OpeningDebt:
            break;
    }
    return {QStringLiteral("📝 အစ"), QStringLiteral("အစကတည်းကအကြွေး"),
            QStringLiteral("📝 အစကတည်းကအကြွေး"), Theme::kOrange, Elements::Tone::Attention};
}

namespace {

// Yields null when the index belongs to a model other than DebtLineModel or its row lies outside
// the shown rows, so callers never read past the filtered positions.
const CustomerDebt* lineAt(const QModelIndex& index) {
    const auto* model = qobject_cast<const DebtLineModel*>(index.model());
    if (!model || index.row() < 0 || index.row() >= model->shownCount())
        return nullptr;
    return &model->line(index.row());
}

}  // namespace

QSize DebtLineDelegate::sizeHint(const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
    const CustomerDebt* line = lineAt(index);
    const bool note = line && line->note && !line->note->isEmpty();
    // A row's height is the card plus Card::kGap below it, and a non-empty note adds kNoteHeight:
    // 74 becomes 96 before the gap.
    return QSize(option.rect.width(), kHeight + (note ? kNoteHeight : 0) + Card::kGap);
}

void DebtLineDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
    const CustomerDebt* line = lineAt(index);
    if (!line)
        return;
    const DebtKindLook look = DebtKindLook::of(debtKindOf(*line));
    // The gap is cut off the bottom of the row rect, which leaves blank space between cards.
    const QRect card = option.rect.adjusted(0, 0, 0, -Card::kGap);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    QColor border = look.color;
    // An alpha of 110 out of 255 makes the border a translucent line in the kind's colour.
    border.setAlpha(110);
    painter->setBrush(Theme::kPanel);
    painter->setPen(QPen(border, 1));
    // The half-pixel inset puts the 1-pixel antialiased pen on whole pixels inside the card
    // instead of straddling its edge.
    painter->drawRoundedRect(QRectF(card).adjusted(0.5, 0.5, -0.5, -0.5), Card::kRadius,
                             Card::kRadius);

    // Content sits 14 pixels in from each side and 10 from the top and bottom.
    const QRect inner = card.adjusted(14, 10, -14, -10);
    QColor chipFill = look.color;
    // 51 of 255 is one fifth opacity, a tint under chip text drawn in the full colour.
    chipFill.setAlpha(51);
    const QRect top(inner.left(), inner.top(), inner.width(), Card::kChipHeight);
    // The top row is split at its centre: the chip takes the left half and the creation time is
    // right-aligned in the right half.
    Card::paintChip(*painter, QRect(top.left(), top.top(), top.width() / 2, top.height()),
                    look.rowChip, chipFill, look.color, Qt::AlignLeft);
    Card::paintLine(*painter, QRect(top.center().x(), top.top(), top.width() / 2, top.height()),
                    DateText::monthDayYearTime(line->createdAt), Card::fontOf(11), Theme::kGrey,
                    Qt::AlignRight);

    const QRect middle(inner.left(), top.bottom() + 6, inner.width(), 26);
    // The middle row starts 6 pixels below the top row and is 26 tall; the label is on the left
    // and the bold amount on the right.
    Card::paintLine(*painter,
                    QRect(middle.left(), middle.top(), middle.width() / 2, middle.height()),
                    look.label, Card::fontOf(13), Theme::kLightGrey);
    Card::paintLine(
        *painter, QRect(middle.center().x(), middle.top(), middle.width() / 2, middle.height()),
        kyatText(line->amount), Card::fontOf(15, QFont::Bold), look.color, Qt::AlignRight);
    // This is the same test as in sizeHint, so a note is painted only when the row was given the
    // extra kNoteHeight.
    if (line->note && !line->note->isEmpty()) {
        const QRect note(inner.left(), middle.bottom() + 2, inner.width(), kNoteHeight);
        Card::paintLine(*painter, note, *line->note, Card::fontOf(12), Theme::kGrey);
    }
    // The focus frame is drawn last so it lies over the card. restore then drops the brush, pen
    // and antialiasing so they don't leak into other rows.
    RowButtonDelegate::paintFocusFrame(*painter, option, card, Card::kRadius);
    painter->restore();
}

/*
 * Paints one stock adjustment row inside CardDelegate's card and gives it one delete button. The
 * row's StockAdjustment comes from recordOf on the index and its product name from
 * ProductNameRole; textsOf turns both into the shown texts, which paintBody draws and tests read.
 * _buttonsEnabled, set from outside, greys the button through buttonColor and stops its clicks
 * through rowButtons.
 */
#include "screens/stock/adjustment_history_delegate.h"

#include "utils/date_text.h"
#include "widgets/theme.h"

#include <QApplication>
#include <QPainter>

AdjustmentHistoryDelegate::AdjustmentHistoryDelegate(QObject* parent)
    : CardDelegate({{QStringLiteral("delete"), QStringLiteral("delete"), Theme::kError,
                     QStringLiteral("ဖျက်ရန်")}},
                   kCardHeight, parent) {
    setButtonSize(36, 20);
}

QColor AdjustmentHistoryDelegate::buttonColor(int i, const QModelIndex& index) const {
    // While disabled the button is drawn in the field border colour instead of its own red.
    return _buttonsEnabled ? CardDelegate::buttonColor(i, index) : Theme::kFieldBorder;
}

QList<RowButtonDelegate::RowButton> AdjustmentHistoryDelegate::rowButtons(
    const QRect& rowRect, const QModelIndex& index) const {
    QList<RowButton> buttons = CardDelegate::rowButtons(rowRect, index);
    // Each button keeps its place and look but takes no clicks while disabled.
    for (RowButton& button : buttons)
        button.takesClicks = _buttonsEnabled;
    return buttons;
}

QString AdjustmentHistoryDelegate::badgeOf(StockDirection direction) {
    return direction == StockDirection::Increase ? QStringLiteral("📈 တိုး")
                                                 : QStringLiteral("📉 လျှော့");
}

AdjustmentHistoryDelegate::RowTexts AdjustmentHistoryDelegate::textsOf(const QModelIndex& index) {
    const StockAdjustment* found = recordOf<StockAdjustment>(index);
    // A row without an adjustment gives all-empty texts; a missing note becomes an empty text.
    if (!found)
        return {};
    const StockAdjustment& adjustment = *found;
    return {.badge = badgeOf(adjustment.direction()),
            .product = index.data(ProductNameRole).toString(),
            .quantity = QString::number(adjustment.quantity),
            .note = adjustment.note.value_or(QString()),
            .time = DateText::monthDayTime(adjustment.createdAt)};
}

void AdjustmentHistoryDelegate::paintBody(QPainter& painter, const QRect& body,
                                          const QModelIndex& index) const {
    const StockAdjustment* adjustment = recordOf<StockAdjustment>(index);
    if (!adjustment)
        return;
    const RowTexts texts = textsOf(index);
    // The direction sets the tone of both the badge's text and its fill, green for an increase,
    // red otherwise.
    const bool increase = adjustment->direction() == StockDirection::Increase;
    const QColor tone = increase ? Theme::kGreen : Theme::kError;

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(Card::fontOf(11, QFont::DemiBold));
    // One width for both badges, so the names line up.
    const int badgeWidth =
        qMax(painter.fontMetrics().horizontalAdvance(badgeOf(StockDirection::Increase)),
             painter.fontMetrics().horizontalAdvance(badgeOf(StockDirection::Decrease))) +
        16;
    // 24 high, centred on the body's middle, 12 in from its left.
    const QRect badge(body.left() + 12, body.center().y() - 12, badgeWidth, 24);
    QColor fill = tone;
    // The fill is the tone at 20% opacity, so the tone-coloured text stays readable on it.
    fill.setAlphaF(0.2);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(badge, 6, 6);
    painter.setPen(tone);
    painter.drawText(badge, Qt::AlignCenter, texts.badge);

    // Six shares after the badge: product 2, quantity 1, note 2, time 1.
    const int left = badge.right() + 12;
    // Example: body right 611 and a badge ending at 91 give left 103, width 611 − 8 − 103 = 500
    // and share 83, with the remainder 2 unused; product starts at 103 (width 158), quantity at
    // 269, note at 352, time at 518. qMax keeps the share at 0, not negative, on a very narrow
    // body.
    const int share = qMax(0, body.right() - 8 - left) / 6;
    painter.setFont(Card::fontOf(13, QFont::Medium));
    painter.setPen(Theme::kWhite);
    // Product and note lose 8 of their two shares as a gap before the next column.
    Card::paintLine(painter, QRect(left, body.top(), 2 * share - 8, body.height()), texts.product,
                    painter.font(), painter.pen().color(), Qt::AlignLeft);
    painter.setFont(Card::fontOf(13, QFont::DemiBold));
    Card::paintLine(painter, QRect(left + 2 * share, body.top(), share, body.height()),
                    texts.quantity, painter.font(), painter.pen().color(), Qt::AlignHCenter);
    painter.setFont(Card::fontOf(12));
    painter.setPen(Theme::kGrey);
    Card::paintLine(painter, QRect(left + 3 * share, body.top(), 2 * share - 8, body.height()),
                    texts.note, painter.font(), painter.pen().color(), Qt::AlignLeft);
    painter.setFont(Card::fontOf(11));
    Card::paintLine(painter, QRect(left + 5 * share, body.top(), share, body.height()), texts.time,
                    painter.font(), painter.pen().color(), Qt::AlignRight);
    // The restore undoes the font, pen, brush and antialiasing set here for the next row.
    painter.restore();
}

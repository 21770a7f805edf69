/*
 * Paints list rows as cards. Card holds shared helpers: the frame with its shadow, an initial box,
 * single elided lines, chips, and the sharing of a width among columns. CardDelegate paints in
 * order: frame, a right-aligned run of icon buttons, the body narrowed to the left of the buttons,
 * then the focus frame. The end row (EndRowRole) gets no painting and no buttons.
 * NameCardDelegate's body is an initial box beside the name.
 */
#include "widgets/card_delegate.h"

#include "utils/bounded_text.h"
#include "utils/syllable_wrap.h"
#include "widgets/record_list_model.h"
#include "widgets/theme.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>

namespace Card {

QRect cardRect(const QRect& rowRect) {
    // Each side loses kSidePadding and the bottom loses kGap, so consecutive rows show a gap
    // between their cards.
    return rowRect.adjusted(kSidePadding, 0, -kSidePadding, -kGap);
}

void paintCard(QPainter& painter, const QRect& card) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Theme::kShadow);
    // The shadow is the card's own shape moved 1.5 pixels down and drawn first, so the panel hides
    // all of it but the lower edge.
    painter.drawRoundedRect(QRectF(card).translated(0, 1.5), kRadius, kRadius);
    painter.setBrush(Theme::kPanel);
    painter.setPen(QPen(Theme::kCardBorder, 1));
    // The half-pixel inset puts the one-pixel border on whole pixels inside the card instead of
    // blurring it across two.
    painter.drawRoundedRect(QRectF(card).adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
    painter.restore();
}

void paintInitialBox(QPainter& painter, const QRect& box, const QColor& fill,
                     const QColor& letterColor, const QString& letter, int pixelSize) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(box, 12, 12);
    QFont font = QApplication::font();
    font.setPixelSize(pixelSize);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(letterColor);
    painter.drawText(box, Qt::AlignCenter, letter);
    painter.restore();
}

QString initialOf(const QString& name) {
    if (name.isEmpty())
        return {};
    // One code point, so a letter outside the basic plane is not cut in half.
    const int length = name.at(0).isHighSurrogate() && name.size() > 1 ? 2 : 1;
    return name.left(length).toUpper();
}

QFont fontOf(int pixelSize, QFont::Weight weight) {
    QFont font = QApplication::font();
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    return font;
}

QString oneLine(const QString& text) {
    QString line = text;
    // The loop takes each character by reference, so line detaches from text and text itself is
    // left unchanged.
    for (QChar& c : line) {
        // Every kind of line break becomes a blank, since elided expects a text of one line.
        if (c == u'\n' || c == u'\r' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            c = u' ';
    }
    return line;
}

void paintLine(QPainter& painter, const QRect& rect, const QString& text, const QFont& font,
               const QColor& color, Qt::Alignment alignment) {
    painter.setFont(font);
    painter.setPen(color);
    painter.drawText(
        rect, alignment | Qt::AlignVCenter,
        SyllableWrap::elided(oneLine(boundedText(text)), painter.fontMetrics(), rect.width()));
}

constexpr int kChipPadding = 8;

int chipWidth(const QString& text, int pixelSize) {
    // A pixel to spare: the Burmese fallback font's advances are not always whole pixels.
    return QFontMetrics(fontOf(pixelSize, QFont::Medium)).horizontalAdvance(boundedText(text)) +
           2 * kChipPadding + 1;
}

// Parts with a fixed width above zero keep it. Shared parts split the rest of the width in
// proportion to their shares, each raised to its minimum. For example: width 300, gap 10, shares
// 1, 1, 2 and minimums 0, 80, 0. First free is 280; part 1 would get 70, below 80, so it is pinned
// at 80. Then free is 200 over shares 3, giving widths 66, 80 and 134, which total 280.
QList<int> shareWidths(int width, const QList<WidthPart>& parts, int gap) {
    const int count = static_cast<int>(parts.size());
    QList<int> widths(count, 0);
    QList<bool> fixed(count, false);
    for (int i = 0; i < count; ++i) {
        widths[i] = parts[i].fixed;
        // A fixed width of zero marks a part that takes a share.
        fixed[i] = parts[i].fixed > 0;
    }
    // A share whose part of the free width falls below its minimum takes the minimum; the rest
    // share what is left, again until no share falls short.
    int free = 0;
    int shares = 0;
    // Each pass either pins at least one more share or ends, so there are at most count passes.
    for (bool changed = true; changed;) {
        changed = false;
        free = width - gap * qMax(0, count - 1);
        shares = 0;
        for (int i = 0; i < count; ++i) {
            if (fixed[i])
                free -= widths[i];
            else
                shares += parts[i].share;
        }
        // When fixed widths exceed the room, free is zero, and every share with a positive minimum
        // gets pinned.
        free = qMax(0, free);
        for (int i = 0; i < count && shares > 0; ++i) {
            if (!fixed[i] && free * parts[i].share / shares < parts[i].minimum) {
                widths[i] = parts[i].minimum;
                fixed[i] = true;
                changed = true;
            }
        }
    }
    // The shares split the free width with no pixel lost to rounding.
    int sharesUsed = 0;
    int freeUsed = 0;
    for (int i = 0; i < count && shares > 0; ++i) {
        if (fixed[i])
            continue;
        sharesUsed += parts[i].share;
        // Each width is the difference between two running cut points, so the widths add up to
        // exactly free. For example, free 100 over three equal shares cuts at 33, 66 and 100,
        // giving 33, 33 and 34. qint64 keeps free times sharesUsed from overflowing.
        const int until = static_cast<int>(static_cast<qint64>(free) * sharesUsed / shares);
        widths[i] = until - freeUsed;
        freeUsed = until;
    }
    // Minimums and fixed widths that do not fit all together shrink with the rest.
    const int room = qMax(0, width - gap * qMax(0, count - 1));
    int used = 0;
    for (const int w : widths)
        used += w;
    // used can exceed room only when it is above zero, so the division below never divides by
    // zero.
    if (used > room) {
        for (int& w : widths)
            w = static_cast<int>(static_cast<qint64>(w) * room / used);
    }
    return widths;
}

QList<int> shareWidths(int width, const QList<int>& shares, const QList<int>& minimums, int gap) {
    QList<WidthPart> parts;
    parts.reserve(shares.size());
    for (int i = 0; i < shares.size(); ++i)
        parts.append({.fixed = 0, .share = shares[i], .minimum = minimums.value(i)});
    return shareWidths(width, parts, gap);
}

QRect paintChip(QPainter& painter, const QRect& part, const QString& text, const QColor& fill,
                const QColor& textColor, Qt::Alignment alignment, int pixelSize) {
    constexpr int kPadding = kChipPadding;
    const QFont font = fontOf(pixelSize, QFont::Medium);
    // The chip is never wider than its part; text that does not fit is elided inside it.
    const int width = qMin(part.width(), chipWidth(text, pixelSize));
    const int left =
        alignment & Qt::AlignLeft ? part.left() : part.left() + (part.width() - width) / 2;
    const QRect chip(left, part.top() + (part.height() - kChipHeight) / 2, width, kChipHeight);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(chip, 6, 6);
    // The text gets the chip minus half the padding on each side, a little more than chipWidth
    // measured, so text that fits is not elided.
    paintLine(painter, chip.adjusted(kPadding / 2, 0, -kPadding / 2, 0), text, font, textColor,
              Qt::AlignHCenter);
    painter.restore();
    // The chip's rect is returned, so the caller can place other things beside it.
    return chip;
}

}  // namespace Card

CardDelegate::CardDelegate(QList<Button> buttons, int cardHeight, QObject* parent)
    : RowButtonDelegate(parent), _buttons(std::move(buttons)), _cardHeight(cardHeight) {}

void CardDelegate::setButtonSize(int size, int iconSize) {
    _buttonSize = size;
    _iconSize = iconSize;
}

void CardDelegate::paintFrame(QPainter& painter, const QRect& card, const QModelIndex&) const {
    Card::paintCard(painter, card);
}

QColor CardDelegate::buttonColor(int i, const QModelIndex&) const {
    return _buttons[i].color;
}

QRect CardDelegate::buttonRect(const QRect& rowRect, int i) const {
    const QRect card = Card::cardRect(rowRect);
    const int size = _buttonSize;
    const int count = static_cast<int>(_buttons.size());
    // The icon buttons' own padding reaches into the card's 16-pixel margin.
    const int right = card.right() - 16 + (_buttonSize - _iconSize) / 2;
    // Buttons line up leftwards from right, and button i starts count − i sizes from it. With two
    // buttons of 40 and right 494, button 0 spans 415–454 and button 1 spans 455–494.
    const int left = right - (count - i) * size + 1;
    return QRect(left, card.top() + (card.height() - size) / 2, size, size);
}

QSize CardDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
    return QSize(option.rect.width(), rowHeight());
}

// Only the ids "edit" and "delete" get a key; any other id gets an empty sequence.
QKeySequence CardDelegate::keyOf(const QString& id) {
    if (id == QLatin1String("edit"))
        return QKeySequence(Qt::Key_Return);
    if (id == QLatin1String("delete"))
        return QKeySequence(Qt::Key_Delete);
    return {};
}

QList<RowButtonDelegate::RowButton> CardDelegate::rowButtons(const QRect& rowRect,
                                                             const QModelIndex& index) const {
    // The end row gets no buttons, so no click or key can act on it.
    if (index.data(PagedRowsModel::EndRowRole).toBool())
        return {};
    QList<RowButton> buttons;
    buttons.reserve(_buttons.size());
    for (int i = 0; i < _buttons.size(); ++i) {
        // The id is the index into _buttons; clicked maps it back to the button's string id.
        buttons.append({.id = i,
                        .rect = buttonRect(rowRect, i),
                        .icon = _buttons[i].icon,
                        .iconSize = _iconSize,
                        .color = buttonColor(i, index),
                        .tooltip = _buttons[i].tooltip,
                        .key = keyOf(_buttons[i].id)});
    }
    return buttons;
}

void CardDelegate::clicked(int id, const QModelIndex& index) {
    // id must be an index given out by rowButtons; there is no range check.
    Q_EMIT buttonClicked(_buttons[id].id, index.row());
}

void CardDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                         const QModelIndex& index) const {
    if (index.data(PagedRowsModel::EndRowRole).toBool())
        return;  // the end row is a widget
    const QRect card = Card::cardRect(option.rect);
    paintFrame(*painter, card, index);
    // The body ends at the leftmost button's left edge; with no buttons it spans the whole card.
    int bodyRight = card.right();
    for (const RowButton& button : rowButtons(option.rect, index)) {
        bodyRight = qMin(bodyRight, button.rect.left());
        paintButton(*painter, button);
    }
    paintBody(*painter, QRect(card.topLeft(), QPoint(bodyRight, card.bottom())), index);
    // The focus frame is painted last, so it lies over the body and the buttons.
    paintFocusFrame(*painter, option, card, Card::kRadius);
}

NameCardDelegate::NameCardDelegate(const QColor& boxFill, const QColor& letterColor,
                                   QObject* parent)
    : CardDelegate({{QStringLiteral("edit"), QStringLiteral("edit"), Theme::kBlue,
                     QStringLiteral("ပြင်ဆင်ရန်")},
                    {QStringLiteral("delete"), QStringLiteral("delete"), Theme::kError,
                     QStringLiteral("ဖျက်ရန်")}},
                   66, parent),
      _boxFill(boxFill),
      _letterColor(letterColor) {}

void NameCardDelegate::paintBody(QPainter& painter, const QRect& body,
                                 const QModelIndex& index) const {
    // The name is bounded once, and both its initial and its line come from that same bounded
    // text.
    const QString name = boundedText(index.data(Qt::DisplayRole).toString());
    // The box is 50 by 50 pixels, 16 pixels in from the body's left and centred vertically.
    const QRect box(body.left() + 16, body.top() + (body.height() - 50) / 2, 50, 50);
    Card::paintInitialBox(painter, box, _boxFill, _letterColor, Card::initialOf(name), 20);
    painter.save();
    QFont font = QApplication::font();
    font.setPixelSize(16);
    font.setWeight(QFont::Medium);
    painter.setFont(font);
    painter.setPen(Theme::kWhite);
    // The name starts 17 pixels right of the box and runs to the body's right edge, which already
    // stops before the buttons.
    const QRect text(box.right() + 17, body.top(), body.right() - box.right() - 17, body.height());
    painter.drawText(
        text, Qt::AlignVCenter | Qt::AlignLeft,
        SyllableWrap::elided(Card::oneLine(name), painter.fontMetrics(), text.width()));
    painter.restore();
}

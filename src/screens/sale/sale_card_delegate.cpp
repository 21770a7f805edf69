/*
 * Paints one sale per list row as a card with five text parts and four icon buttons, all drawn by
 * the delegate. textsOf turns a row's Sale into the strings and colours, and paint lays them out.
 * buttonRect and rowButtons place the buttons, and the base class routes their clicks to clicked,
 * which re-emits them as buttonClicked. setBusy keeps the set of busy buttons. While that set is
 * not empty, one looping animation repaints the viewport so paintButton can draw a turning arc in
 * place of each busy icon.
 */
#include "screens/sale/sale_card_delegate.h"

#include "utils/bounded_text.h"
#include "utils/money.h"
#include "utils/money_text.h"
#include "widgets/card_delegate.h"
#include "widgets/record_list_model.h"
#include "widgets/theme.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QPainter>
#include <QVariantAnimation>

namespace {

// Padding inside the card before the first part.
constexpr int kInnerLeft = 12;
// Padding between the last button and the card's right edge.
constexpr int kInnerRight = 8;
// Gap between neighbouring parts, and between the last part and the buttons.
constexpr int kPartGap = 8;

// 4 × 28 + 3 × 4 = 124 px for the four buttons and the gaps between them.
int buttonsWidth() {
    return 4 * SaleCardDelegate::kButtonSize + 3 * SaleCardDelegate::kButtonGap;
}

}  // namespace

// The order must follow ButtonId, because buttonRect uses each id's value as its slot from the
// left.
const QList<SaleCardDelegate::ButtonLook>& SaleCardDelegate::buttons() {
    static const QList<ButtonLook> looks = {
        {Pdf, QStringLiteral("picture_as_pdf"), Theme::kError},
        {Print, QStringLiteral("print"), Theme::kOrange},
        {Detail, QStringLiteral("visibility"), Theme::kBlue},
        {Delete, QStringLiteral("delete"), Theme::kError},
    };
    return looks;
}

QString SaleCardDelegate::tooltipOf(ButtonId button) {
    switch (button) {
        case Pdf:
            return QStringLiteral("PDF");
        case Print:
            return QStringLiteral("Print");
        case Detail:
            return QStringLiteral("အသေးစိတ်");
        case Delete:
            return QStringLiteral("ဖျက်ရန်");
    }
    return {};
}

QKeySequence SaleCardDelegate::keyOf(ButtonId button) {
    switch (button) {
        case Pdf:
        case Print:
            return {};  // from the row's menu
        case Detail:
            return QKeySequence(Qt::Key_Return);
        case Delete:
            return QKeySequence(Qt::Key_Delete);
    }
    return {};
}

SaleCardDelegate::SaleCardDelegate(QAbstractItemView* view, QObject* parent)
    : RowButtonDelegate(parent), _view(view), _spin(new QVariantAnimation(this)) {
    _spin->setStartValue(0.0);
    _spin->setEndValue(360.0);
    _spin->setDuration(1100);
    // A loop count of -1 repeats until setBusy stops it.
    _spin->setLoopCount(-1);
    // Only the visible cards repaint, so a turning spinner costs the same on any list length.
    connect(_spin, &QVariantAnimation::valueChanged, this, [this] { _view->viewport()->update(); });
}

// A row that holds no Sale gets default-constructed texts.
SaleCardDelegate::CardTexts SaleCardDelegate::textsOf(const QModelIndex& index) {
    CardTexts texts;
    const Sale* found = recordOf<Sale>(index);
    if (!found)
        return texts;
    const Sale& sale = *found;
    texts.code = boundedText(sale.saleCode);
    texts.date = QStringLiteral("📅 ") + sale.saleDate.date().toString(QStringLiteral("dd/MM/yyyy"));
    const QString name = index.data(CustomerNameRole).toString();
    texts.customer = QStringLiteral("👤 ") + boundedText(name);
    // The placeholder name "Loading..." is drawn orange and any other name light grey.
    texts.customerColor = name == QLatin1String("Loading...") ? Theme::kOrange : Theme::kLightGrey;
    const bool retail = sale.isRetail();
    texts.typeChip = retail ? QStringLiteral("လက်လီ") : QStringLiteral("လက်ကား");
    texts.typeChipFill = retail ? Theme::kBlueTint : Theme::kOrangeTint;
    texts.typeChipColor = retail ? Theme::kLightBlue : Theme::kOrange;
    texts.total = kyatText(sale.totalAmount);
    // When isPositiveDebt holds for the balance, the chip shows the remaining amount in orange;
    // otherwise it shows the settled text in green.
    if (isPositiveDebt(sale.balance)) {
        texts.balanceChip = QStringLiteral("ကျန် ") + wholeNumberText(sale.balance);
        texts.balanceChipFill = Theme::kOrangeTint;
        texts.balanceChipColor = Theme::kOrange;
    } else {
        texts.balanceChip = QStringLiteral("ပြီးပါပြီ");
        texts.balanceChipFill = Theme::kGreenTint;
        texts.balanceChipColor = Theme::kSuccess;
    }
    return texts;
}

// The buttons are right-aligned inside the card. With card right edge R, Pdf starts at R − 8 − 124
// + 1 = R − 131, and Delete (slot 3) starts at R − 131 + 96 = R − 35 and ends at R − 8. Each
// button is centred vertically.
QRect SaleCardDelegate::buttonRect(const QRect& rowRect, ButtonId button) const {
    const QRect card = Card::cardRect(rowRect);
    const int left = card.right() - kInnerRight - buttonsWidth() + 1 +
                     static_cast<int>(button) * (kButtonSize + kButtonGap);
    return QRect(left, card.top() + (card.height() - kButtonSize) / 2, kButtonSize, kButtonSize);
}

// Nothing happens when the button is already in the wanted state. The animation is started only
// when it is not running, so marking a second button busy does not reset the turn.
void SaleCardDelegate::setBusy(ButtonId button, bool busy) {
    if (busy == _busy.contains(button))
        return;
    if (busy) {
        _busy.insert(button);
    } else {
        _busy.remove(button);
    }
    if (_busy.isEmpty()) {
        _spin->stop();
    } else if (_spin->state() != QAbstractAnimation::Running) {
        _spin->start();
    }
    // The repaint also runs when the last busy button clears, so its icon replaces the spinner at
    // once.
    _view->viewport()->update();
}

QSize SaleCardDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
    // Every card takes the full row width and the same height: 64 px plus Card::kGap between
    // cards.
    return QSize(option.rect.width(), kCardHeight + Card::kGap);
}

QList<RowButtonDelegate::RowButton> SaleCardDelegate::rowButtons(const QRect& rowRect,
                                                                 const QModelIndex& index) const {
    // A row without a sale gets no buttons, so nothing on it is hit-tested or clickable.
    if (!recordOf<Sale>(index))
        return {};
    QList<RowButton> rowButtons;
    for (const ButtonLook& look : buttons()) {
        // A busy button shows its spinner and does nothing.
        rowButtons.append({.id = look.id,
                           .rect = buttonRect(rowRect, look.id),
                           .icon = look.icon,
                           .iconSize = kButtonIconSize,
                           .color = look.color,
                           .tooltip = tooltipOf(look.id),
                           .takesClicks = !_busy.contains(look.id),
                           .key = keyOf(look.id)});
    }
    return rowButtons;
}

void SaleCardDelegate::clicked(int id, const QModelIndex& index) {
    // id arrives as one of the ButtonId values that rowButtons gave the buttons.
    Q_EMIT buttonClicked(static_cast<ButtonId>(id), index.row());
}

void SaleCardDelegate::paintButton(QPainter& painter, const RowButton& button) const {
    if (!_busy.contains(button.id)) {
        RowButtonDelegate::paintButton(painter, button);
        return;
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal stroke = 2.0;
    painter.setPen(QPen(Theme::kWhite, stroke, Qt::SolidLine, Qt::SquareCap));
    // The 14 px box is shrunk by half the stroke on each side, so the 2 px pen stays inside 14 ×
    // 14.
    const QRectF circle =
        QRectF(0, 0, 14, 14).adjusted(stroke / 2, stroke / 2, -stroke / 2, -stroke / 2);
    const QPointF centre = QRectF(button.rect).center();
    const double angle = _spin->currentValue().toDouble();
    // Qt arc angles are in sixteenths of a degree. The start moves by −angle, so the gap in the
    // 270° arc travels clockwise as the animation advances.
    painter.drawArc(circle.translated(centre - circle.center()), static_cast<int>(-angle * 16),
                    270 * 16);
    painter.restore();
}

void SaleCardDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
    // The end row holds no sale: it is a widget.
    if (!recordOf<Sale>(index))
        return;
    const QRect card = Card::cardRect(option.rect);
    Card::paintCard(*painter, card);
    painter->save();
    painter->setRenderHint(QPainter::TextAntialiasing);

    paintButtons(*painter, option.rect, index);

    const CardTexts texts = textsOf(index);
    const int bodyLeft = card.left() + kInnerLeft;
    // The text area stops kPartGap short of the first button.
    const int bodyRight = card.right() - kInnerRight - buttonsWidth() - kPartGap;
    // Shares 2, 2, 1, 1, 1; the code, the total and the balance chip keep the width they need
    // and the customer's name gives way.
    const int codeWidth =
        QFontMetrics(Card::fontOf(13, QFont::Medium)).horizontalAdvance(texts.code) + 2;
    const int totalWidth =
        QFontMetrics(Card::fontOf(13, QFont::Medium)).horizontalAdvance(texts.total) + 2;
    // Each minimum is measured with the same font the part is painted in, so the code, the total
    // and the balance chip are not cut off while space allows.
    const QList<int> widths = Card::shareWidths(
        qMax(0, bodyRight - bodyLeft + 1), {2, 2, 1, 1, 1},
        {codeWidth, 0, 0, totalWidth, Card::chipWidth(texts.balanceChip)}, kPartGap);
    QRect parts[5];
    int x = bodyLeft;
    // The parts are laid out left to right, each advancing x by its width plus kPartGap, all
    // spanning the card's full height.
    for (int i = 0; i < 5; ++i) {
        parts[i] = QRect(x, card.top(), widths[i], card.height());
        x += parts[i].width() + kPartGap;
    }

    // 1: code above date.
    const QRect codeLine(parts[0].left(), card.top() + 12, parts[0].width(), 20);
    // The code line runs from 12 to 32 px below the card's top and the date line from 34 to 50 px,
    // inside the 64 px card.
    const QRect dateLine(parts[0].left(), codeLine.bottom() + 2, parts[0].width(), 16);
    Card::paintLine(*painter, codeLine, texts.code, Card::fontOf(13, QFont::Medium), Theme::kWhite,
                    Qt::AlignLeft);
    Card::paintLine(*painter, dateLine, texts.date, Card::fontOf(10), Theme::kGrey, Qt::AlignLeft);
    // 2: customer.
    Card::paintLine(*painter, parts[1], texts.customer, Card::fontOf(12), texts.customerColor,
                    Qt::AlignLeft);
    // 3: type chip.
    Card::paintChip(*painter, parts[2], texts.typeChip, texts.typeChipFill, texts.typeChipColor);
    // 4: total, right-aligned.
    Card::paintLine(*painter, parts[3], texts.total, Card::fontOf(13, QFont::Medium),
                    Theme::kSuccess, Qt::AlignRight);
    // 5: balance chip.
    Card::paintChip(*painter, parts[4], texts.balanceChip, texts.balanceChipFill,
                    texts.balanceChipColor);
    // The focus frame is painted after the contents, so it lies on top of them.
    paintFocusFrame(*painter, option, card, Card::kRadius);
    painter->restore();
}

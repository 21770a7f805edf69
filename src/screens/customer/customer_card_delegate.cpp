/*
 * Paints each customer row as a card. textsOf derives every shown text and colour from the
 * Customer alone, and paintFrame draws the orange-tinted background for a customer who owes.
 * paintBody lays out the initial's square and four text parts by width shares, and buttonColor
 * recolours the debt button. Whether a customer owes is decided by isPositiveDebt of the balance,
 * reached in each of these.
 */
#include "screens/customer/customer_card_delegate.h"

#include "widgets/record_list_model.h"

#include "utils/money.h"
#include "utils/money_text.h"
#include "widgets/theme.h"

#include <QPainter>

namespace {

QColor withAlpha(QColor color, int alpha) {
    color.setAlpha(alpha);
    return color;
}

}  // namespace

// Button order matters: index 0 is the debt button that buttonColor recolours.
CustomerCardDelegate::CustomerCardDelegate(QObject* parent)
    : CardDelegate(
          {{QStringLiteral("debt"), QStringLiteral("account_balance_wallet"), Theme::kGrey,
            QStringLiteral("အကြွေး")},
           {QStringLiteral("edit"), QStringLiteral("edit"), Theme::kBlue, QStringLiteral("ပြင်ဆင်")},
           {QStringLiteral("delete"), QStringLiteral("delete"), Theme::kError,
            QStringLiteral("ဖျက်")}},
          kCardHeight, parent) {
    setButtonSize(28, 18);
}

CustomerCardDelegate::RowTexts CustomerCardDelegate::textsOf(const Customer& customer) {
    const bool owes = isPositiveDebt(customer.balance);
    const QString dash = QStringLiteral("-");
    return RowTexts{.initial = Card::initialOf(customer.name),
                    .name = customer.name,
                    .phone = customer.phone.isEmpty() ? dash : customer.phone,
                    .address = customer.address.isEmpty() ? dash : customer.address,
                    .balanceChip = owes ? kyatText(customer.balance) : QStringLiteral("ပြီးပါပြီ"),
                    .accent = owes ? Theme::kOrange : Theme::kSuccess,
                    .debtButton = owes ? Theme::kOrange : Theme::kGrey,
                    .tinted = owes};
}

void CustomerCardDelegate::paintFrame(QPainter& painter, const QRect& card,
                                      const QModelIndex& index) const {
    const Customer* customer = recordOf<Customer>(index);
    // A row with no customer, or with a balance that isPositiveDebt does not count as owing, gets
    // the plain card.
    if (!customer || !isPositiveDebt(customer->balance)) {
        Card::paintCard(painter, card);
        return;
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Theme::kPanel);
    painter.drawRoundedRect(QRectF(card), Card::kRadius, Card::kRadius);
    // Alpha 20 of 255 is about an 8% orange wash over the panel; the border uses 77, about 30%.
    painter.setBrush(withAlpha(Theme::kOrange, 20));
    painter.setPen(QPen(withAlpha(Theme::kOrange, 77), 1));
    // Insetting by half a pixel puts the 1-pixel pen on whole pixels instead of splitting it
    // across two.
    painter.drawRoundedRect(QRectF(card).adjusted(0.5, 0.5, -0.5, -0.5), Card::kRadius,
                            Card::kRadius);
    painter.restore();
}

QColor CustomerCardDelegate::buttonColor(int i, const QModelIndex& index) const {
    const Customer* customer = recordOf<Customer>(index);
    // Only the debt button depends on the customer; the other buttons, and rows without a record,
    // keep the base colours.
    if (i == 0 && customer)
        return textsOf(*customer).debtButton;
    return CardDelegate::buttonColor(i, index);
}

void CustomerCardDelegate::paintBody(QPainter& painter, const QRect& body,
                                     const QModelIndex& index) const {
    const Customer* customer = recordOf<Customer>(index);
    if (!customer)
        return;
    const RowTexts texts = textsOf(*customer);
    // The square is 40 x 40, 12 pixels in and centred vertically: in a 64-high body its top is (64
    // - 40) / 2 = 12 down.
    const QRect square(body.left() + 12, body.top() + (body.height() - 40) / 2, 40, 40);
    Card::paintInitialBox(painter, square, withAlpha(texts.accent, 51), texts.accent, texts.initial,
                          18);

    // Two, one, two and one shares of what is left, with a gap between the parts; the balance
    // chip keeps the width its figure needs and the name and address give way.
    constexpr int kGap = 8;
    // QRect::right() is left + width - 1, so +13 leaves a 12-pixel gap: a body at x = 0 puts the
    // square at 12..51 and the text at 64.
    const int left = square.right() + 13;
    const QList<int> widths =
        Card::shareWidths(qMax(0, body.right() - 8 - left), {2, 1, 2, 1},
                          {0, 0, 0, Card::chipWidth(texts.balanceChip)}, kGap);
    QRect parts[4];
    int x = left;
    // This assumes shareWidths answers four widths, one for each share given.
    for (int i = 0; i < 4; ++i) {
        parts[i] = QRect(x, body.top(), widths[i], body.height());
        x += widths[i] + kGap;
    }
    painter.save();
    Card::paintLine(painter, parts[0], texts.name, Card::fontOf(14, QFont::DemiBold),
                    texts.tinted ? Theme::kOrange : Theme::kWhite);
    Card::paintLine(painter, parts[1], texts.phone, Card::fontOf(12), Theme::kLightGrey,
                    Qt::AlignHCenter);
    Card::paintLine(painter, parts[2], texts.address, Card::fontOf(12), Theme::kLightGrey,
                    Qt::AlignHCenter);
    Card::paintChip(painter, parts[3], texts.balanceChip, withAlpha(texts.accent, 51),
                    texts.accent);
    painter.restore();
}

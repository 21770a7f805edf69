/*
 * Paints one product row as a card: a red-tinted frame for low stock, then an initial avatar, the
 * name over the category, the barcode, the stock with its badge, and three small prices, placed by
 * width shares. textsOf turns the row's product and the category and unit names from the model
 * roles into the painted strings, and paintBody paints from those same texts. A row holding no
 * product gets a plain frame and an empty body.
 */
#include "screens/product/product_card_delegate.h"

#include "utils/bounded_text.h"
#include "utils/money_text.h"
#include "utils/syllable_wrap.h"
#include "widgets/icons.h"
#include "widgets/theme.h"

#include <QApplication>
#include <QPainter>

namespace {

// The badge drawn after the stock of a low product.
const QString kLowBadge = QStringLiteral("ကျော်");

}  // namespace

// Each button is an id, an icon name, a color and a label, in painted order; the ids price, stock,
// edit and delete are what buttonClicked reports to the screen.
ProductCardDelegate::ProductCardDelegate(QObject* parent)
    : CardDelegate(
          {{QStringLiteral("price"), QStringLiteral("attach_money"), Theme::kGreen,
            QStringLiteral("စျေးနှုန်း")},
           {QStringLiteral("stock"), QStringLiteral("inventory_2"), Theme::kOrange,
            QStringLiteral("စတော့")},
           {QStringLiteral("edit"), QStringLiteral("edit"), Theme::kBlue, QStringLiteral("ပြင်ဆင်")},
           {QStringLiteral("delete"), QStringLiteral("delete"), Theme::kError,
            QStringLiteral("ဖျက်")}},
          kCardHeight, parent) {
    setButtonSize(kButtonSize, 18);
}

// A row whose record is not a product yields all-empty texts with tinted false.
ProductCardDelegate::CardTexts ProductCardDelegate::textsOf(const QModelIndex& index) {
    const Product* found = recordOf<Product>(index);
    if (!found)
        return {};
    const Product& product = *found;
    const bool low = product.isLowStock();
    // An empty barcode shows as "-"; the stock is the quantity, a space and the unit name, so 12
    // and "pcs" give "12 pcs"; the prices go through wholeNumberText.
    return {
        .initial = Card::initialOf(product.name),
        .name = boundedText(product.name),
        .category = boundedText(index.data(CategoryNameRole).toString()),
        .barcode = product.barcode.isEmpty() ? QStringLiteral("-") : boundedText(product.barcode),
        .stock = QString::number(product.productQty) + QLatin1Char(' ') +
                 boundedText(index.data(UnitNameRole).toString()),
        .badge = low ? kLowBadge : QString(),
        .tinted = low,
        .retail = wholeNumberText(product.retailPrice),
        .wholesale = wholeNumberText(product.wholeSalePrice),
        .purchase = wholeNumberText(product.purchasePrice)};
}

void ProductCardDelegate::paintFrame(QPainter& painter, const QRect& card,
                                     const QModelIndex& index) const {
    const Product* product = recordOf<Product>(index);
    // A row with no product, or one that is not low, gets the plain card; a low one gets the same
    // card with a red tint drawn over it.
    if (!product || !product->isLowStock()) {
        Card::paintCard(painter, card);
        return;
    }
    Card::paintCard(painter, card);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Theme::kErrorTint);
    painter.setPen(QPen(Theme::kError, 1));
    // The half-pixel inset puts the 1 px antialiased border on pixel centers, so it stays sharp
    // instead of spreading across two pixels.
    painter.drawRoundedRect(QRectF(card).adjusted(0.5, 0.5, -0.5, -0.5), Card::kRadius,
                            Card::kRadius);
    painter.restore();
}

void ProductCardDelegate::paintBody(QPainter& painter, const QRect& body,
                                    const QModelIndex& index) const {
    if (!recordOf<Product>(index))
        return;
    const CardTexts texts = textsOf(index);
    const bool low = texts.tinted;
    // The name and the stock are light red on a low card and white otherwise.
    const QColor strong = low ? Theme::kLightRed : Theme::kWhite;

    // save and restore around the whole body keep the fonts, pens and render hints set here from
    // reaching later painting.
    painter.save();
    // The 28 px avatar sits 12 px in and is centered vertically: in a 60 px body its top is 16 px
    // down.
    const QRect avatar(body.left() + 12, body.top() + (body.height() - 28) / 2, 28, 28);
    QColor avatarFill = low ? Theme::kError : Theme::kBlue;
    // Quarter alpha makes the avatar a faint wash of blue, or of red when low.
    avatarFill.setAlphaF(0.25);
    Card::paintInitialBox(painter, avatar, avatarFill, low ? Theme::kLightRed : Theme::kLightBlue,
                          texts.initial, 13);

    // Six shares after the avatar: name 2, barcode 1, stock 1, prices 2. The barcode and the
    // prices keep the width their digits need; the name gives way.
    const int left = avatar.right() + 11;
    // The prices' minimum is three columns, each as wide as the widest price plus 6 px: a widest
    // price of 40 px asks for 3 × 46 = 138 px.
    int widestPrice = 0;
    for (const QString& price : {texts.retail, texts.wholesale, texts.purchase}) {
        widestPrice = qMax(
            widestPrice, QFontMetrics(Card::fontOf(12, QFont::DemiBold)).horizontalAdvance(price));
    }
    // The barcode's minimum is its own width plus 2 px, measured in the same font it is painted
    // in.
    const int barcodeWidth = QFontMetrics(Card::fontOf(12)).horizontalAdvance(texts.barcode) + 2;
    // The width to share runs from left to 8 px short of the body's right edge, clamped at zero on
    // very narrow cards.
    const QList<int> widths = Card::shareWidths(qMax(0, body.right() - 8 - left), {2, 1, 1, 2},
                                                {0, barcodeWidth, 0, 3 * (widestPrice + 6)}, 4);
    // The name area gives back 4 px of its share, and gaps of 9, 5 and 5 px separate the areas
    // from left to right.
    const QRect nameArea(left, body.top(), widths[0] - 4, body.height());
    const QRect barcodeArea(nameArea.right() + 9, body.top(), widths[1], body.height());
    const QRect stockArea(barcodeArea.right() + 5, body.top(), widths[2], body.height());
    const QRect pricesArea(stockArea.right() + 5, body.top(), widths[3], body.height());

    // Lines are placed around the vertical middle: the name in the 20 px above it, the category in
    // 16 px starting 1 px below it.
    const int middle = body.top() + body.height() / 2;
    painter.setFont(Card::fontOf(14, QFont::Medium));
    painter.setPen(strong);
    Card::paintLine(painter, QRect(nameArea.left(), middle - 20, nameArea.width(), 20), texts.name,
                    painter.font(), painter.pen().color(), Qt::AlignLeft);
    painter.setFont(Card::fontOf(11));
    painter.setPen(Theme::kGrey);
    Card::paintLine(painter, QRect(nameArea.left(), middle + 1, nameArea.width(), 16),
                    texts.category, painter.font(), painter.pen().color(), Qt::AlignLeft);

    painter.setFont(Card::fontOf(12));
    painter.setPen(Theme::kLightGrey);
    Card::paintLine(painter, barcodeArea, texts.barcode, painter.font(), painter.pen().color(),
                    Qt::AlignHCenter);

    // Stock: a box icon, the quantity with the unit, and the badge when low.
    const QRect icon(stockArea.left(), middle - 8, 16, 16);
    Icons::paint(painter, icon, QStringLiteral("inventory_2"), 14, strong);
    int x = icon.right() + 5;
    painter.setFont(Card::fontOf(12, low ? QFont::Bold : QFont::Normal));
    painter.setPen(strong);
    QFontMetrics metrics = painter.fontMetrics();
    int badgeWidth = 0;
    QFont badgeFont = Card::fontOf(9, QFont::Bold);
    if (low)
        badgeWidth = QFontMetrics(badgeFont).horizontalAdvance(texts.badge) + 10;
    // On a low card the stock text leaves room for the badge and a 4 px gap; the width is clamped
    // at zero.
    const int stockWidth = qMax(0, stockArea.right() - x - (low ? badgeWidth + 4 : 0));
    // A stock text too wide for stockWidth is shortened by SyllableWrap::elided.
    const QString stock = SyllableWrap::elided(texts.stock, metrics, stockWidth);
    painter.drawText(QRect(x, body.top(), stockWidth, body.height()),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, stock);
    if (low) {
        // The badge follows the stock text as drawn, not the end of the area, so a short stock
        // keeps its badge right beside it.
        x += metrics.horizontalAdvance(stock) + 4;
        const QRect badge(x, middle - 9, badgeWidth, 18);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Theme::kError);
        painter.drawRoundedRect(badge, 4, 4);
        painter.setFont(badgeFont);
        painter.setPen(Theme::kWhite);
        painter.drawText(badge, Qt::AlignCenter, texts.badge);
    }

    // Three small prices: a tiny grey label over each number.
    struct Mini {
        QString label;
        QString value;
        QColor color;
    };
    const Mini minis[] = {
        {QStringLiteral("လက်လီ"), texts.retail, Theme::kGreen},
        {QStringLiteral("လက်ကား"), texts.wholesale, Theme::kOrange},
        {QStringLiteral("၀ယ်ဈေး"), texts.purchase, Theme::kError},
    };
    // The price area splits into three equal columns, each drawn 4 px narrower to leave a gap: the
    // label is 15 px tall and ends 2 px above the middle, and the value fills 18 px from the
    // middle down.
    const int column = pricesArea.width() / 3;
    for (int i = 0; i < 3; ++i) {
        const QRect area(pricesArea.left() + i * column, body.top(), column - 4, body.height());
        painter.setFont(Card::fontOf(9));
        painter.setPen(Theme::kGrey);
        Card::paintLine(painter, QRect(area.left(), middle - 17, area.width(), 15), minis[i].label,
                        painter.font(), painter.pen().color(), Qt::AlignHCenter);
        painter.setFont(Card::fontOf(12, QFont::DemiBold));
        painter.setPen(minis[i].color);
        Card::paintLine(painter, QRect(area.left(), middle, area.width(), 18), minis[i].value,
                        painter.font(), painter.pen().color(), Qt::AlignHCenter);
    }
    painter.restore();
}

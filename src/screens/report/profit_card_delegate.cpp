/*
 * Paints each sale of the profit report as a rounded card. Every paint calls textsOf, which reads
 * the screen's current data through the _data callable, so nothing is cached between paints and
 * pages appended later paint at once. textsOf turns one sale and its figures into strings and
 * colours; paint lays them out inside Card::cardRect on two lines. The first line holds the code,
 * the type badge and the date; the second holds four label and value columns. sizeHint gives every
 * row the same fixed height.
 */
#include "screens/report/profit_card_delegate.h"

#include "screens/report/components/report_table.h"
#include "services/reports/report_format.h"
#include "utils/bounded_text.h"
#include "utils/date_text.h"
#include "utils/money_text.h"
#include "utils/syllable_wrap.h"
#include "widgets/card_delegate.h"
#include "widgets/theme.h"

#include <QApplication>
#include <QPainter>

namespace {

// These labels are indexed by the same i as CardTexts::values and colors in paint, so all three
// must stay in the order takings, cost, profit, margin.
const QStringList kLabels = {QStringLiteral("ရောင်းရငွေ"), QStringLiteral("ဝယ်ရင်းစျေး"),
                             QStringLiteral("အမြတ်"), QStringLiteral("အမြတ်%")};

// Starts from the application font so the family follows the app; only the pixel size and weight
// are set here.
QFont cardFont(int pixelSize, bool bold = false) {
    QFont font = QApplication::font();
    font.setPixelSize(pixelSize);
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    return font;
}

}  // namespace

ProfitCardDelegate::ProfitCardDelegate(std::function<const ProfitReportData&()> data,
                                       QObject* parent)
    : QStyledItemDelegate(parent), _data(std::move(data)) {}

// One flag, gain, colours the card: profit shown as non-negative gives a green profit, a teal
// margin and a green border, otherwise all three use the error colour. Takings and cost keep blue
// and orange either way.
ProfitCardDelegate::CardTexts ProfitCardDelegate::textsOf(int row) const {
    const ProfitReportData& data = _data();
    const ReportSale& sale = data.saleAt(row);
    const ProfitSaleFigures figures = data.figuresOf(sale);
    const bool gain = ReportFormat::showsNonNegative(figures.profit);
    const bool retail = sale.retail;
    return CardTexts{
        boundedText(sale.saleCode),
        retail ? QStringLiteral("လက်လီ") : QStringLiteral("လက်ကား"),
        QStringLiteral("📅 ") + DateText::formatDate(sale.saleDate),
        {kyatText(sale.totalAmount), kyatText(figures.cost), kyatText(figures.profit),
         oneDecimalText(figures.margin) + QStringLiteral("%")},
        {Theme::kBlue, Theme::kOrange, gain ? Theme::kGreen : Theme::kError,
         gain ? Theme::kTeal : Theme::kError},
        gain ? Theme::kGreen : Theme::kError,
    };
}

// Width 200 is only a hint; the height is the same for every sale, kCardHeight plus Card::kGap.
QSize ProfitCardDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const {
    return {200, kCardHeight + Card::kGap};
}

void ProfitCardDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const {
    const CardTexts texts = textsOf(index.row());
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QRect card = Card::cardRect(option.rect);
    QColor border = texts.border;
    // Alpha 102 of 255 (about 40%) turns the gain or loss colour into a faint border.
    border.setAlpha(102);
    painter->setBrush(Theme::kPanel);
    painter->setPen(QPen(border, 1));
    // The half-pixel inset puts the 1 px pen on pixel centres so the stroke stays inside the
    // card's rect.
    painter->drawRoundedRect(QRectF(card).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);

    // Padding of 14 px at the sides and 8 px top and bottom; the first line is 26 px tall.
    const QRect inner = card.adjusted(14, 8, -14, -8);
    const QRect first(inner.left(), inner.top(), inner.width(), 26);
    painter->setFont(cardFont(14, true));
    painter->setPen(Theme::kWhite);
    const QFontMetrics codeMetrics = painter->fontMetrics();
    // The code gets at most half the line so the badge and the right-aligned date have room.
    const QString code = SyllableWrap::elided(texts.code, codeMetrics, first.width() / 2);
    painter->drawText(first, Qt::AlignLeft | Qt::AlignVCenter, code);
    // The badge starts 10 px after the code as drawn, possibly elided, not after the half-width
    // box.
    const int badgeLeft = first.left() + codeMetrics.horizontalAdvance(code) + 10;
    ReportRowDelegate::paintCell(
        *painter, QRect(badgeLeft, first.top(), 80, first.height()),
        ReportCell::badge(texts.type,
                          texts.type == QStringLiteral("လက်လီ") ? Theme::kBlue : Theme::kOrange),
        Qt::AlignLeft);
    painter->setFont(cardFont(12));
    painter->setPen(Theme::kGrey);
    painter->drawText(first, Qt::AlignRight | Qt::AlignVCenter, texts.date);

    // The second line fills from 6 px below the first down to the inner bottom.
    const QRect second(inner.left(), first.bottom() + 6, inner.width(),
                       inner.bottom() - first.bottom() - 6);
    // Four equal columns with three 8 px gaps: a 400 px line gives (400 - 24) / 4 = 94 px columns
    // starting at 0, 102, 204 and 306.
    const int width = (second.width() - 3 * 8) / 4;
    for (int i = 0; i < 4; ++i) {
        const QRect cell(second.left() + i * (width + 8), second.top(), width, second.height());
        painter->setFont(cardFont(11));
        painter->setPen(Theme::kGrey);
        // The label sits in the top half, aligned to its bottom; the value starts 2 px below the
        // middle and is elided to the column width.
        painter->drawText(cell.adjusted(0, 0, 0, -cell.height() / 2),
                          Qt::AlignLeft | Qt::AlignBottom, kLabels[i]);
        painter->setFont(cardFont(13, true));
        painter->setPen(texts.colors[i]);
        const QRect value = cell.adjusted(0, cell.height() / 2 + 2, 0, 0);
        painter->drawText(
            value, Qt::AlignLeft | Qt::AlignTop,
            SyllableWrap::elided(texts.values[i], painter->fontMetrics(), value.width()));
    }
    // Restores the pen, brush, font and render hint so the view's next paint starts unchanged.
    painter->restore();
}

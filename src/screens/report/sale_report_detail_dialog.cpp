/*
 * Builds the description of one sale that the SaleDetailDialog base lays out, and adds one button
 * that closes the dialog. detailOf fills the title, the customer box, four column headers, one
 * entry per SaleItem and three totals. The constructor hands that description to the base class
 * first, then names the dialog and adds the button. The lines and the totals come from the same
 * loop, so the cost and profit shown always agree with the line profits listed. The caller's
 * productName callback is called once per line.
 */
#include "screens/report/sale_report_detail_dialog.h"

#include "services/reports/report_format.h"
#include "services/reports/sale_report.h"
#include "utils/bounded_text.h"
#include "utils/date_text.h"
#include "utils/money_text.h"
#include "widgets/elements.h"

#include <QPushButton>

namespace {

using Elements::TextSize;
using Elements::Tone;
using Elements::Weight;

// The tone follows ReportFormat::showsNonNegative rather than a plain sign test, so the colour
// agrees with that check for any value.
Tone lineProfitTone(double profit) {
    return ReportFormat::showsNonNegative(profit) ? Tone::Positive : Tone::Danger;
}

}  // namespace

SaleDetail SaleReportDetailDialog::detailOf(const Sale& sale, const Customer& customer,
                                            const QList<SaleItem>& lines,
                                            const std::function<QString(qint64)>& productName) {
    SaleDetail detail;
    detail.title = {QStringLiteral("အရောင်းအသေးစိတ် - ") + boundedText(sale.saleCode),
                    {TextSize::Detail, Tone::Normal, Weight::Medium}};
    detail.customer = {
        {QStringLiteral("👤 ") + boundedText(customer.name),
         {TextSize::Body, Tone::Normal, Weight::Bold}},
        {QStringLiteral("📞 ") + boundedText(customer.phone), {TextSize::Small, Tone::Muted}},
        {QStringLiteral("📅 ") + DateText::formatDate(sale.saleDate),
         {TextSize::Small, Tone::Muted}},
    };
    detail.columns = {{QStringLiteral("ပစ္စည်းအမည်"), Qt::AlignLeft, 3},
                      {QStringLiteral("အရေအတွက်"), Qt::AlignHCenter, 1},
                      {QStringLiteral("ဈေးနှုန်း"), Qt::AlignRight, 2},
                      {QStringLiteral("စုစုပေါင်းငွေ"), Qt::AlignRight, 2}};
    // Profit is summed from the lines as they are built, and the cost total below is derived from
    // it. For example, a totalAmount of 10000 with line profits 1500 and 500 gives a profit of
    // 2000 and a shown cost of 8000.
    double profit = 0.0;
    for (const SaleItem& line : lines) {
        const double lineProfit = SaleReport::lineProfit(line);
        profit += lineProfit;
        // Each line has four cells. The total cell carries a Micro-size sub-label with the line's
        // profit, named "lineProfit" and coloured by its own sign check.
        detail.lines.append({{productName(line.productId)},
                             {QString::number(line.quantity)},
                             {wholeNumberText(line.price)},
                             {wholeNumberText(line.total),
                              Tone::Positive,
                              {QStringLiteral("မြတ်") + wholeNumberText(lineProfit),
                               {TextSize::Micro, lineProfitTone(lineProfit)},
                               QStringLiteral("lineProfit")}}});
    }
    // The cost is not read from the items: it is the sale's totalAmount minus the summed line
    // profits. The totalProfit tone uses the same check as each line.
    detail.totals = {
        {QStringLiteral("စုစုပေါင်းရောင်းငွေ"), kyatTextTight(sale.totalAmount), Tone::Normal,
         QStringLiteral("totalTakings")},
        {QStringLiteral("၀ယ်ရင်းစျေး"), kyatTextTight(sale.totalAmount - profit), Tone::Attention,
         QStringLiteral("totalCost")},
        {QStringLiteral("အမြတ်ငွေ"), kyatTextTight(profit), lineProfitTone(profit),
         QStringLiteral("totalProfit")},
    };
    detail.preferred = QSize(450, 420);
    return detail;
}

SaleReportDetailDialog::SaleReportDetailDialog(const Sale& sale, const Customer& customer,
                                               const QList<SaleItem>& lines,
                                               const std::function<QString(qint64)>& productName,
                                               QWidget* parent)
    : SaleDetailDialog(detailOf(sale, customer, lines, productName), parent) {
    setObjectName(QStringLiteral("saleReportDetailDialog"));
    // accept() closes the dialog. The sale report screen that opens it sets WA_DeleteOnClose, so
    // closing also frees it.
    QPushButton* close = Elements::textButton(QStringLiteral("ပိတ်ရန်"), Tone::Accent, this);
    close->setObjectName(QStringLiteral("closeButton"));
    addButton(close);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
}

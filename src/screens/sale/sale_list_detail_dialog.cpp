/*
 * Describes one sale for a SaleDetailDialog built from a SaleDetail, and adds that dialog's
 * buttons. detailOf turns the sale, customer and items into plain data: the title, the customer
 * lines with their object names, four column shares, one row of cells per item, the total rows,
 * the optional note and the preferred size. The constructor adds the close, PDF and Print buttons
 * in that order. The receipt buttons accept the dialog before emitting their requests.
 */
#include "screens/sale/sale_list_detail_dialog.h"

#include "utils/bounded_text.h"
#include "utils/money_text.h"
#include "widgets/elements.h"

#include <QPushButton>

namespace {

using Elements::TextSize;
using Elements::Tone;
using Elements::Weight;

}  // namespace

SaleDetail SaleListDetailDialog::detailOf(const Sale& sale, const Customer& customer,
                                          const QList<SaleItem>& items) {
    SaleDetail detail;
    // The title style matches the heading of the widget-built dialog.
    detail.title = {QStringLiteral("အရောင်းအသေးစိတ် - ") + boundedText(sale.saleCode),
                    {TextSize::Title, Tone::Normal, Weight::Medium}};
    const bool retail = sale.isRetail();
    detail.customer = {
        {QStringLiteral("ဖောက်သည်: ") + boundedText(customer.name),
         {TextSize::Body, Tone::Normal, Weight::Bold},
         QStringLiteral("detailCustomer")},
        {QStringLiteral("📞 ") + boundedText(customer.phone),
         {TextSize::Small, Tone::Muted},
         QStringLiteral("detailPhone")},
        {QStringLiteral("📅 ") + sale.saleDate.date().toString(QStringLiteral("dd/MM/yyyy")),
         {TextSize::Small, Tone::Muted},
         QStringLiteral("detailDate")},
        {QStringLiteral("🏷️ ") + (retail ? QStringLiteral("လက်လီ") : QStringLiteral("လက်ကား")),
         {TextSize::Small, retail ? Tone::Info : Tone::Attention},
         QStringLiteral("detailType")},
    };
    // The columns have no header texts. Their shares 3 : 1 : 2 : 2 give the product the widest
    // column and the quantity the narrowest.
    detail.columns = {{QString(), Qt::AlignLeft, 3},
                      {QString(), Qt::AlignHCenter, 1},
                      {QString(), Qt::AlignRight, 2},
                      {QString(), Qt::AlignRight, 2}};
    for (const SaleItem& item : items) {
        // The cells are product, quantity, price and total, in column order. Only the total cell
        // carries a tone.
        detail.lines.append({{QStringLiteral("Product ") + QString::number(item.productId)},
                             {QString::number(item.quantity)},
                             {ksText(item.price)},
                             {ksText(item.total), Tone::Positive}});
    }
    // Each total becomes a label, an amount text and a tone. A sign such as "-" is placed before
    // the " Ks" amount.
    auto add = [&detail](const QString& label, double amount, Tone tone,
                         const QString& sign = QString()) {
        detail.totals.append({label, sign + ksText(amount), tone});
    };
    add(QStringLiteral("စုစုပေါင်း"), sale.totalAmount, Tone::Normal);
    if (sale.discount > 0)
        add(QStringLiteral("လျှော့ဈေး"), sale.discount, Tone::Danger, QStringLiteral("-"));
    if (sale.otherCost > 0)
        add(QStringLiteral("အခြားစရိတ်"), sale.otherCost, Tone::Attention);
    // The net is total − discount + other cost, even when either of those two rows was left out.
    add(QStringLiteral("အသားတင်"), sale.totalAmount - sale.discount + sale.otherCost,
        Tone::Attention);
    add(QStringLiteral("ပေးငွေ"), sale.paidAmount, Tone::Info);
    if (sale.returnAmount > 0)
        add(QStringLiteral("ပြန်အမ်းငွေ"), sale.returnAmount, Tone::Positive);
    add(QStringLiteral("ကျန်ငွေ"), sale.balance, sale.balance >= 0 ? Tone::Positive : Tone::Danger);
    const QString note = sale.note.value_or(QString());
    // The note is set only when it is present and not empty.
    if (!note.isEmpty())
        detail.note = QStringLiteral("မှတ်ချက်: ") + note;
    detail.preferred = QSize(500, 500);
    return detail;
}

SaleListDetailDialog::SaleListDetailDialog(const Sale& sale, const Customer& customer,
                                           const QList<SaleItem>& items, QWidget* parent)
    : SaleDetailDialog(detailOf(sale, customer, items), parent) {
    QPushButton* closeButton = Elements::textButton(QStringLiteral("ပိတ်ရန်"), Tone::Accent, this);
    closeButton->setObjectName(QStringLiteral("closeButton"));
    _pdf = Elements::raisedButton(QStringLiteral("PDF"), Tone::Danger,
                                  QStringLiteral("picture_as_pdf"), this);
    _pdf->setObjectName(QStringLiteral("pdfButton"));
    _print = Elements::raisedButton(QStringLiteral("Print"), Tone::Attention,
                                    QStringLiteral("print"), this);
    _print->setObjectName(QStringLiteral("printButton"));
    // The buttons appear in the order they are added.
    addButton(closeButton);
    addButton(_pdf);
    addButton(_print);

    connect(closeButton, &QPushButton::clicked, this, &QDialog::accept);
    // The dialog goes first, then the receipt is made.
    connect(_pdf, &QPushButton::clicked, this, [this] {
        accept();
        Q_EMIT pdfRequested();
    });
    connect(_print, &QPushButton::clicked, this, [this] {
        accept();
        Q_EMIT printRequested();
    });
}

// Each flag acts on its own receipt button: true disables it and false enables it again.
void SaleListDetailDialog::setReceiptBusy(bool pdf, bool html) {
    _pdf->setEnabled(!pdf);
    _print->setEnabled(!html);
}

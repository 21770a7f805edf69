/*
 * Builds the whole HTML page of one receipt as a single string, with the stylesheet inlined so the
 * file needs nothing beside it. generateHtmlReceipt writes the sections in a fixed order: the shop
 * header, the receipt header, the customer, the lines table, the totals, the footer and the print
 * button. Every text that comes from stored data goes through dataText, which balances its
 * isolates, escapes it, keeps its line breaks and wraps it in a bdi element. Texts the code itself
 * makes, such as labels, numbers and formatted dates, are only escaped or are put in as they are.
 * The small helpers labelledLine and summaryRow produce the repeated markup; their value argument
 * must already be markup.
 */
#include "services/receipt_html.h"

#include "utils/money_text.h"

namespace {

// The families of the body: the usual Latin ones first, then Unicode Myanmar fonts for the
// Burmese names (the program's own, the one the set-up installs, Windows' and SIL's), so a
// browser never falls on a Zawgyi font or on boxes.
const char* const kStyle =
    R"(    body { font-family: 'Segoe UI', Arial, sans-serif, 'Noto Sans Myanmar UI', 'Noto Sans Myanmar', 'Myanmar Text', Padauk; max-width: 800px; margin: 0 auto; padding: 20px; background: #f5f5f5; }
    .receipt { background: white; border-radius: 12px; box-shadow: 0 4px 12px rgba(0,0,0,0.1); padding: 30px; }
    .shop-header { text-align: center; border-bottom: 2px solid #1a73e8; padding-bottom: 15px; margin-bottom: 20px; }
    .shop-header h1 { color: #1a73e8; margin: 0; font-size: 24px; }
    .shop-header .shop-info { color: #666; font-size: 13px; margin-top: 4px; }
    .receipt-header { display: flex; justify-content: space-between; align-items: center; margin-bottom: 20px; }
    .receipt-header .title { font-size: 18px; font-weight: bold; color: #333; }
    .receipt-header .info { text-align: right; font-size: 13px; color: #666; }
    .section { margin-bottom: 20px; }
    .section-title { font-weight: bold; font-size: 15px; color: #333; margin-bottom: 8px; }
    table { width: 100%; border-collapse: collapse; margin: 10px 0; }
    th { background: #f0f0f0; padding: 10px; text-align: left; font-weight: 600; font-size: 13px; }
    td { padding: 10px; border-bottom: 1px solid #e0e0e0; font-size: 13px; }
    .text-right { text-align: right; }
    .text-center { text-align: center; }
    .summary { margin-top: 20px; padding-top: 20px; border-top: 2px solid #e0e0e0; }
    .summary-row { display: flex; justify-content: space-between; padding: 4px 0; font-size: 14px; }
    .summary-row.total { font-weight: bold; font-size: 18px; color: #1a73e8; }
    .summary-row.balance { font-weight: bold; font-size: 16px; color: #d32f2f; }
    .summary-row.paid { color: #2e7d32; }
    .footer { margin-top: 20px; padding-top: 20px; border-top: 2px solid #e0e0e0; text-align: center; color: #666; font-size: 13px; }
    .footer .thank-you { font-size: 16px; font-weight: bold; color: #1a73e8; margin-top: 8px; }
    .badge { display: inline-block; padding: 4px 12px; border-radius: 4px; font-size: 12px; font-weight: 600; }
    .badge-retail { background: #e3f2fd; color: #1565c0; }
    .badge-wholesale { background: #f3e5f5; color: #6a1b9a; }
    @media print {
      body { background: white; padding: 0; }
      .receipt { box-shadow: none; border-radius: 0; padding: 20px; }
      .no-print { display: none; }
    }
)";

// These only indent the produced markup so the saved file is readable; browsers ignore them.
const QString kInfoIndent = QStringLiteral("        ");
const QString kSectionIndent = QStringLiteral("      ");

// A text of several lines (an address) escaped, its lines kept as <br /> as the PDF keeps them.
QString escapedLines(const QString& text) {
    QString lines = text;
    // Windows line ends are folded into "\n" first, so each typed line becomes exactly one <br />.
    // A lone "\r" is left as it is.
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // Escaping runs before the <br /> tags are inserted, so the tags themselves are never escaped.
    return htmlEscape(lines).replace(QLatin1Char('\n'), QStringLiteral("<br />"));
}

// A text from the data as it stands on the page: escaped, its lines kept, in a <bdi> of its
// own, so no direction mark in it (a right-to-left override, say) reorders the page around it.
QString dataText(const QString& text) {
    // Balancing comes first, so any isolate the text leaves open is closed inside the bdi element
    // and not after it.
    return QStringLiteral("<bdi>") + escapedLines(bidiBalanced(text)) + QStringLiteral("</bdi>");
}

// <div><strong>label</strong> value</div>, the labelled lines of the receipt; value is markup.
QString labelledLine(const QString& indent, const QString& label, const QString& value) {
    // label and value go in as given, so the caller must escape any data first, as each caller
    // here does with dataText or htmlEscape.
    return indent + QStringLiteral("<div><strong>") + label + QStringLiteral("</strong> ") + value +
           QStringLiteral("</div>\n");
}

// One total row: label and value, with the row's extra classes or its own colour.
QString summaryRow(const QString& label, const QString& value, const QString& classes = {},
                   const QString& colour = {}) {
    // Extra classes are added after "summary-row", so "total" gives class="summary-row total" and
    // picks up the .summary-row.total rule in kStyle.
    QString row = QStringLiteral("      <div class=\"summary-row");
    if (!classes.isEmpty())
        row += u' ' + classes;
    row += u'"';
    // A row with its own colour gets an inline style, which overrides the colour from its classes.
    if (!colour.isEmpty())
        row += QStringLiteral(" style=\"color: ") + colour + QStringLiteral(";\"");
    row += QStringLiteral("><span>") + label + QStringLiteral("</span><span>") + value +
           QStringLiteral("</span></div>\n");
    return row;
}

}  // namespace

QString htmlEscape(const QString& text) {
    QString escaped;
    escaped.reserve(text.size());
    // Each input character is looked at once, so an "&" already in the text becomes "&amp;" and is
    // never treated as an entity. For example, "a<b & 'c'" becomes "a&lt;b &amp; &#39;c&#39;".
    for (const QChar c : text) {
        switch (c.unicode()) {
            case u'&':
                escaped += QStringLiteral("&amp;");
                break;
            case u'<':
                escaped += QStringLiteral("&lt;");
                break;
            case u'>':
                escaped += QStringLiteral("&gt;");
                break;
            case u'"':
                escaped += QStringLiteral("&quot;");
                break;
            case u'\'':
                escaped += QStringLiteral("&#39;");
                break;
            // Every other character, including non-Latin text and the bidi marks, passes through
            // unchanged.
            default:
                escaped += c;
        }
    }
    return escaped;
}

QString generateHtmlReceipt(const ReceiptContent& content) {
    const Sale& sale = content.sale;
    const Customer& customer = content.customer;
    // A missing phone or address reads as empty, and the checks below then leave that line out.
    const QString shopPhone = content.shopInfo.value(ShopInfoKey::kPhone);
    const QString shopAddress = content.shopInfo.value(ShopInfoKey::kAddress);
    const QString note = receiptNote(sale);

    QString html;
    html += QStringLiteral("<!DOCTYPE html>\n<html>\n<head>\n  <meta charset=\"UTF-8\" />\n");
    // A title holds no markup: the code stands between isolate marks instead.
    html += QStringLiteral("  <title>Receipt ") + htmlEscape(isolatedText(sale.saleCode)) +
            QStringLiteral("</title>\n  <style>\n");
    // The stylesheet is stored as UTF-8 bytes, so it is decoded before it joins the QString.
    html += QString::fromUtf8(kStyle);
    html += QStringLiteral("  </style>\n</head>\n<body>\n  <div class=\"receipt\">\n");

    html += QStringLiteral("    <!-- Shop Header -->\n    <div class=\"shop-header\">\n");
    // The shop name falls back to the default name, so the heading is never empty.
    html += QStringLiteral("      <h1>") + dataText(receiptShopName(content.shopInfo)) +
            QStringLiteral("</h1>\n");
    if (!shopPhone.isEmpty()) {
        html += QStringLiteral("      <div class=\"shop-info\">Phone: ") + dataText(shopPhone) +
                QStringLiteral("</div>\n");
    }
    if (!shopAddress.isEmpty()) {
        html += QStringLiteral("      <div class=\"shop-info\">Address: ") + dataText(shopAddress) +
                QStringLiteral("</div>\n");
    }
    html += QStringLiteral("    </div>\n");

    html += QStringLiteral("    <!-- Receipt Header -->\n    <div class=\"receipt-header\">\n");
    html +=
        QStringLiteral("      <div class=\"title\">RECEIPT</div>\n      <div class=\"info\">\n");
    html += labelledLine(kInfoIndent, QStringLiteral("Date:"),
                         htmlEscape(formatDate12Hour(sale.saleDate)));
    html += labelledLine(kInfoIndent, QStringLiteral("Code:"), dataText(sale.saleCode));
    // The class is "badge-" followed by the escaped sale type, so it is styled only when the type
    // is "retail" or "wholesale" as kStyle spells them. The visible label comes from isRetail()
    // instead.
    html += kInfoIndent + QStringLiteral("<div><span class=\"badge badge-") +
            htmlEscape(sale.saleType) + QStringLiteral("\">") +
            (sale.isRetail() ? QStringLiteral("Retail") : QStringLiteral("Wholesale")) +
            QStringLiteral("</span></div>\n");
    html += QStringLiteral("      </div>\n    </div>\n");

    html += QStringLiteral("    <!-- Customer Info -->\n    <div class=\"section\">\n");
    html += QStringLiteral("      <div class=\"section-title\">Customer Information</div>\n");
    // The customer's name is always shown, even when it is empty, while phone and address lines
    // appear only when they are set.
    html += labelledLine(kSectionIndent, QStringLiteral("Name:"), dataText(customer.name));
    if (!customer.phone.isEmpty())
        html += labelledLine(kSectionIndent, QStringLiteral("Phone:"), dataText(customer.phone));
    if (!customer.address.isEmpty()) {
        html +=
            labelledLine(kSectionIndent, QStringLiteral("Address:"), dataText(customer.address));
    }
    html += QStringLiteral("    </div>\n");

    html += QStringLiteral(
        "    <!-- Items -->\n"
        "    <div class=\"section\">\n"
        "      <div class=\"section-title\">Items</div>\n"
        "      <table>\n"
        "        <thead>\n"
        "          <tr>\n"
        "            <th style=\"width:35%\">Product</th>\n"
        "            <th style=\"width:15%\" class=\"text-center\">Qty</th>\n"
        "            <th style=\"width:25%\" class=\"text-right\">Price</th>\n"
        "            <th style=\"width:25%\" class=\"text-right\">Total</th>\n"
        "          </tr>\n"
        "        </thead>\n"
        "        <tbody>\n");
    // Lines appear in the order the caller gave. A product with no known name shows as "Product
    // #<id>".
    for (const SaleItem& item : content.items) {
        // The quantity is a number formatted here, so it needs no escaping.
        html += QStringLiteral("          <tr><td>") +
                dataText(productCellText(content.productNames, item.productId)) +
                QStringLiteral("</td><td class=\"text-center\">") + QString::number(item.quantity) +
                QStringLiteral("</td><td class=\"text-right\">") + ksText(item.price) +
                QStringLiteral("</td><td class=\"text-right\"><strong>") + ksText(item.total) +
                QStringLiteral("</strong></td></tr>\n");
    }
    html += QStringLiteral("        </tbody>\n      </table>\n    </div>\n");

    html += QStringLiteral("    <!-- Summary -->\n    <div class=\"summary\">\n");
    html += summaryRow(QStringLiteral("Total"), ksText(sale.totalAmount));
    // Discount and other cost rows appear only when positive, with a sign in front. Net amount and
    // paid always appear, so a sale with neither still shows total, net amount and paid.
    if (sale.discount > 0) {
        html += summaryRow(QStringLiteral("Discount"), u'-' + ksText(sale.discount), {},
                           QStringLiteral("#d32f2f"));
    }
    if (sale.otherCost > 0) {
        html += summaryRow(QStringLiteral("Other Cost"), u'+' + ksText(sale.otherCost), {},
                           QStringLiteral("#e65100"));
    }
    html +=
        summaryRow(QStringLiteral("Net Amount"), ksText(netAmount(sale)), QStringLiteral("total"));
    html += summaryRow(QStringLiteral("Paid"), ksText(sale.paidAmount), QStringLiteral("paid"));
    // Balance and return are shown only when above zero, so a sale paid exactly shows neither.
    if (sale.balance > 0) {
        html +=
            summaryRow(QStringLiteral("Balance"), ksText(sale.balance), QStringLiteral("balance"));
    }
    if (sale.returnAmount > 0) {
        html += summaryRow(QStringLiteral("Return"), ksText(sale.returnAmount), {},
                           QStringLiteral("#2e7d32"));
    }
    html += QStringLiteral("    </div>\n");

    html += QStringLiteral("    <!-- Footer -->\n    <div class=\"footer\">\n");
    // The note line appears only when the note is not empty. The thank-you line always appears.
    if (!note.isEmpty())
        html += labelledLine(kSectionIndent, QStringLiteral("Note:"), dataText(note));
    html += QStringLiteral("      <div class=\"thank-you\">Thank you for your purchase!</div>\n");
    html += QStringLiteral("    </div>\n");

    // The button calls the browser's print dialog. Its no-print class hides it under the @media
    // print rule, so it never appears on paper.
    html += QStringLiteral(
        "    <!-- Print Button -->\n"
        "    <div class=\"no-print\" style=\"text-align: center; margin-top: 20px;\">\n"
        "      <button onclick=\"window.print()\" style=\"padding: 12px 30px; background: "
        "#1a73e8; color: white; border: none; border-radius: 8px; font-size: 16px; cursor: "
        "pointer;\">Print Receipt</button>\n"
        "    </div>\n");
    html += QStringLiteral("  </div>\n</body>\n</html>\n");
    return html;
}

/*
 * Small pieces of text and arithmetic that both receipt formats share, so the HTML and PDF
 * receipts show the same shop name, product labels, net amount, note and date. The two bidi
 * helpers keep any direction marks inside a text from the data from leaking into the receipt
 * around it.
 */
#include "services/receipt_content.h"

QString receiptShopName(const ShopInfo& shopInfo) {
    const QString name = shopInfo.value(ShopInfoKey::kName);
    // An empty stored name, whether saved empty or never saved, falls back to the fixed default
    // name.
    return name.isEmpty() ? QStringLiteral("Zento POS") : name;
}

QString productCellText(const ProductNames& names, qint64 productId) {
    const auto found = names.constFind(productId);
    if (found != names.constEnd())
        return *found;
    return QStringLiteral("Product #") + QString::number(productId);
}

double netAmount(const Sale& sale) {
    // Example: total 1000, discount 100 and other cost 50 give 950. Paid amount and balance take
    // no part here.
    return sale.totalAmount - sale.discount + sale.otherCost;
}

QString receiptNote(const Sale& sale) {
    return sale.note.value_or(QString());
}

QString bidiBalanced(const QString& text) {
    QString balanced;
    balanced.reserve(text.size());
    // The counter never goes below zero, because a closing mark with nothing open is skipped
    // before it is counted.
    int open = 0;  // isolates opened in the text and not yet closed
    for (const QChar c : text) {
        switch (c.unicode()) {
            case 0x2066:  // LEFT-TO-RIGHT ISOLATE
            case 0x2067:  // RIGHT-TO-LEFT ISOLATE
            case 0x2068:  // FIRST STRONG ISOLATE
                ++open;
                break;
            case 0x2069:  // POP DIRECTIONAL ISOLATE
                // The unmatched closing mark is dropped, and continue skips the append below.
                if (open == 0)
                    continue;
                --open;
                break;
            default:
                break;
        }
        balanced += c;
    }
    // Example: "a", a closing mark, then an opening mark and "b": the closing mark is dropped, the
    // opening mark raises open to 1, and one closing mark is appended at the end.
    balanced += QString(open, QChar(0x2069));
    return balanced;
}

QString isolatedText(const QString& text) {
    return QChar(0x2068) + bidiBalanced(text) + QChar(0x2069);
}

QString formatDate12Hour(const LocalDateTime& dateTime) {
    const QDate date = dateTime.date();
    const QTime time = dateTime.time();
    const int hour = time.hour();
    // Example: hour 0 gives 12 (AM), 9 gives 09 (AM), 12 gives 12 (PM) and 13 gives 01 (PM).
    const int hour12 = hour % 12 == 0 ? 12 : hour % 12;
    const auto twoDigits = [](int value) {
        return QStringLiteral("%1").arg(value, 2, 10, QChar(u'0'));
    };
    return QStringLiteral("%1/%2/%3 %4:%5 %6")
        .arg(twoDigits(date.day()), twoDigits(date.month()),
             QStringLiteral("%1").arg(date.year(), 4, 10, QChar(u'0')), twoDigits(hour12),
             twoDigits(time.minute()), hour < 12 ? QStringLiteral("AM") : QStringLiteral("PM"));
}

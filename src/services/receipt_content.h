#pragma once

#include "models/customer.h"
#include "models/sale.h"
#include "models/sale_item.h"
#include "services/shop_info.h"
#include "utils/local_date_time.h"

#include <QHash>
#include <QList>
#include <QString>

// The names of the products the caller knows, by product id. The sale entry screen knows all
// of them; the sale list knows none, and its receipts show "Product #<id>".
using ProductNames = QHash<qint64, QString>;

// Everything one receipt shows, HTML or PDF: the sale as the caller read it, its lines in the
// order given, its customer and the shop information of that moment.
struct ReceiptContent {
    Customer customer;
    QList<SaleItem> items;
    Sale sale;
    ShopInfo shopInfo;
    ProductNames productNames;
};

// The stored shop name, or "Zento POS" when none is stored.
QString receiptShopName(const ShopInfo& shopInfo);

// The text of a line's product cell: the known name, else "Product #<id>".
QString productCellText(const ProductNames& names, qint64 productId);

// What the customer owes for the sale before payment: total - discount + other cost.
double netAmount(const Sale& sale);

// The note when the sale has one that is not empty, else "".
QString receiptNote(const Sale& sale);

// A text from the data made safe to stand among the receipt's own texts: any U+2069 POP
// DIRECTIONAL ISOLATE that closes no isolate opened before it in the text is dropped, and each
// isolate the text leaves open is closed at its end, so it can never end or hold open an isolate
// around it. The HTML receipt puts it in a <bdi>.
QString bidiBalanced(const QString& text);
// The balanced text between U+2068 FIRST STRONG ISOLATE and U+2069 POP DIRECTIONAL ISOLATE: its
// direction marks (a right-to-left override, say) reorder nothing outside it, and its direction
// is its own first strong letter's. The PDF receipt draws every text from the data so.
QString isolatedText(const QString& text);

// "dd/MM/yyyy hh:mm AM|PM" in the sale's local time: the hour runs 12, 01 ... 11, with "AM"
// for the hours 0 to 11 and "PM" for 12 to 23.
QString formatDate12Hour(const LocalDateTime& dateTime);

// The HTML receipt built from hostile texts: the shop's name, phone and address, the customer's,
// product names, the sale code, the sale type and the note, each any bytes, with amounts and
// dates at their limits. Every text must reach the page escaped: each is given a marker that
// holds the characters markup is made of, and the page must never hold the marker raw.
#include "services/receipt_html.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdlib>
#include <limits>

namespace {

// A text from data as the page would receive it, opened by the marker.
const QString kMarker = QStringLiteral("<zz\"zz'zz&zz>");
const QString kRawMarkers[] = {QStringLiteral("<zz"), QStringLiteral("zz\"zz"),
                               QStringLiteral("zz'zz"), QStringLiteral("zz&zz"),
                               QStringLiteral("zz>")};

QString hostileText(FuzzedDataProvider& data) {
    const std::string bytes = data.ConsumeRandomLengthString(80);
    return kMarker + QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

double amount(FuzzedDataProvider& data) {
    if (data.ConsumeBool())
        return data.ConsumeFloatingPoint<double>();
    return data.PickValueInArray({0.0, -0.0, 1500.0, -2.5, 1e300,
                                  std::numeric_limits<double>::infinity(),
                                  std::numeric_limits<double>::quiet_NaN()});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    FuzzedDataProvider data(bytes, size);
    ReceiptContent content;
    content.shopInfo = {{ShopInfoKey::kName, hostileText(data)},
                        {ShopInfoKey::kPhone, hostileText(data)},
                        {ShopInfoKey::kAddress, hostileText(data)}};
    content.customer.name = hostileText(data);
    content.customer.phone = hostileText(data);
    content.customer.address = hostileText(data);
    content.sale.saleCode = hostileText(data);
    content.sale.saleType = data.ConsumeBool() ? QStringLiteral("retail") : hostileText(data);
    content.sale.note = hostileText(data);
    if (data.ConsumeBool()) {  // else the invalid date a record starts with
        // Any day of the years 1 to 9999, any microsecond of it.
        content.sale.saleDate = LocalDateTime(
            QDate::fromJulianDay(data.ConsumeIntegralInRange<qint64>(1721426, 5373484)),
            data.ConsumeIntegralInRange<qint64>(0, 86400LL * 1000000 - 1));
    }
    content.sale.totalAmount = amount(data);
    content.sale.discount = amount(data);
    content.sale.otherCost = amount(data);
    content.sale.paidAmount = amount(data);
    content.sale.returnAmount = amount(data);
    content.sale.balance = amount(data);
    const int lines = data.ConsumeIntegralInRange(0, 6);
    for (int i = 0; i < lines; ++i) {
        const qint64 productId = data.ConsumeIntegral<qint64>();
        if (data.ConsumeBool())
            content.productNames.insert(productId, hostileText(data));
        content.items.append(SaleItem{.productId = productId,
                                      .quantity = data.ConsumeIntegral<qint64>(),
                                      .price = amount(data),
                                      .total = amount(data)});
    }

    const QString page = generateHtmlReceipt(content);
    for (const QString& raw : kRawMarkers) {
        if (page.contains(raw))
            std::abort();  // a text from data became markup
    }
    return 0;
}

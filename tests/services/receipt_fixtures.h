#pragma once

#include "models/customer.h"
#include "models/sale.h"
#include "models/sale_item.h"
#include "services/receipt_content.h"

#include <QDate>
#include <QTime>

// Burmese texts for the receipts: every one must shape and embed.
inline const QString kBurmeseCustomer = QStringLiteral("ဖောက်သည်");
inline const QString kBurmeseShop = QStringLiteral("ဆိုင်အချက်အလက်");
inline const QString kBurmeseNote = QStringLiteral("မှတ်ချက်");

// A cash sale of two lines at 00:05 on 3 March 2026, paid exactly: no discount, other cost,
// balance, return or note.
inline Sale plainSale() {
    return Sale{.id = 41,
                .customerId = 7,
                .saleCode = QStringLiteral("SL-1772470000000"),
                .saleDate = LocalDateTime::fromDateTime(QDate(2026, 3, 3), QTime(0, 5)),
                .saleType = QStringLiteral("retail"),
                .totalAmount = 5500,
                .paidAmount = 5500};
}

inline QList<SaleItem> twoLines() {
    return {SaleItem{.saleId = 41, .productId = 3, .quantity = 2, .price = 1500, .total = 3000},
            SaleItem{.saleId = 41, .productId = 9, .quantity = 1, .price = 2500, .total = 2500}};
}

inline ProductNames twoProductNames() {
    return {{3, QStringLiteral("Green Tea")}};
}

inline Customer fullCustomer() {
    return Customer{.id = 7,
                    .name = QStringLiteral("Aung Aung"),
                    .phone = QStringLiteral("09-123456"),
                    .address = QStringLiteral("No. 5, Bogyoke Road")};
}

// The placeholder the screens use for a customer they do not know.
inline Customer walkInCustomer() {
    return Customer{.id = 0, .name = QStringLiteral("Walk-in Customer")};
}

inline ShopInfo fullShopInfo() {
    return {{ShopInfoKey::kName, QStringLiteral("Golden Tea Shop")},
            {ShopInfoKey::kPhone, QStringLiteral("09-777888")},
            {ShopInfoKey::kAddress, QStringLiteral("12 Market Street")}};
}

inline ReceiptContent plainReceipt() {
    return {fullCustomer(), twoLines(), plainSale(), fullShopInfo(), twoProductNames()};
}

#pragma once

#include "utils/local_date_time.h"

#include <QList>
#include <QString>

#include <span>

// One line of a sale as the sale and profit reports use it: what it sold, at what price and
// cost, and its stored total.
struct ReportSaleLine {
    qint64 productId = 0;
    qint64 quantity = 0;
    double price = 0.0;
    double purchasePrice = 0.0;
    double total = 0.0;

    bool operator==(const ReportSaleLine& other) const = default;
};

Q_DECLARE_TYPEINFO(ReportSaleLine, Q_PRIMITIVE_TYPE);

// One sale as the sale and profit reports use it, and where its lines stand in the read.
struct ReportSale {
    qint64 id = 0;
    qint64 customerId = 0;
    QString saleCode{};
    LocalDateTime saleDate{};
    double totalAmount = 0.0;
    double balance = 0.0;
    qsizetype firstLine = 0;  // its lines are ReportSales::lines[firstLine, firstLine + lineCount)
    int lineCount = 0;
    bool retail = false;  // sold at retail prices (else wholesale)

    bool operator==(const ReportSale& other) const = default;
};

Q_DECLARE_TYPEINFO(ReportSale, Q_RELOCATABLE_TYPE);

// Selected sales, newest first, with their lines in one list: sale by sale in the sales' order,
// each sale's lines in id order.
struct ReportSales {
    QList<ReportSale> sales;
    QList<ReportSaleLine> lines;

    std::span<const ReportSaleLine> linesOf(const ReportSale& sale) const {
        return {lines.constData() + sale.firstLine, static_cast<std::size_t>(sale.lineCount)};
    }
};

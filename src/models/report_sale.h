#pragma once

#include "utils/local_date_time.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>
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

// Which sales the sale and profit reports read: those of some days (whole days by the day bounds
// of the sale queries; no day: every sale), one customer's, or those with a line of one product
// (each once); then, with a code query, only those whose sale code holds it, case aside.
struct ReportSaleChoice {
    enum class By { Days, Customer, Product };

    By by = By::Days;
    std::optional<QDate> from{};
    std::optional<QDate> to{};
    qint64 id = 0;  // the customer or the product
    QString codeQuery{};

    static ReportSaleChoice days(const std::optional<QDate>& from, const std::optional<QDate>& to) {
        return {.by = By::Days, .from = from, .to = to};
    }
    static ReportSaleChoice customer(qint64 id) { return {.by = By::Customer, .id = id}; }
    static ReportSaleChoice product(qint64 id) { return {.by = By::Product, .id = id}; }
    // One text per choice: two choices of the same text select the same sales.
    QString key() const;
};

// What the sale and profit reports total over a choice of sales, counted by the data store: the
// sales, their stored total amounts, and over the lines of those sales their number, their
// profit ((price - purchase price) x quantity) and their cost (purchase price x quantity).
struct ReportSaleTotals {
    qint64 sales = 0;
    double totalAmount = 0.0;
    qint64 lines = 0;
    double profit = 0.0;
    double cost = 0.0;

    bool operator==(const ReportSaleTotals& other) const = default;
};

// A customer as the sale report names it in its rows and its detail dialog and offers it in its
// picker, and a product as its picker and the dialog's lines name it: no more than those use.
struct ReportCustomer {
    std::optional<qint64> id{};  // as a record's, though always read
    QString name{};
    QString phone{};
};
struct ReportProduct {
    std::optional<qint64> id{};
    QString name{};
    qint64 productQty = 0;
};

// Every customer (newest first) and every product (in name order), for the names and the
// pickers.
struct ReportNames {
    QList<ReportCustomer> customers;
    QList<ReportProduct> products;
};

// A page of the sale report with the names its rows and their detail dialogs need: its sales'
// customers and its lines' products (those that are stored), read with it.
struct ReportSalePage {
    ReportSales sales;
    ReportNames names;
};

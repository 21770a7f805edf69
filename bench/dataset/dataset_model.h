#pragma once

#include "dataset.h"

#include <QtGlobal>

#include <string>
#include <vector>

// The shop's history as plain rows in memory, built by playing three years of trade in time
// order, before anything is written. Times are local wall-clock microseconds since
// 1970-01-01T00:00 (no zone), the way the program stores them.
namespace DatasetModel {

struct CategoryRow {
    std::string name;
    qint64 created = 0;
};

struct ProductRow {
    qint64 categoryId = 0;
    qint64 unitId = 0;
    std::string name;
    std::string barcode;
    qint64 qty = 0;
    qint64 alertQty = 0;
    double retailPrice = 0;
    double wholeSalePrice = 0;
    double purchasePrice = 0;
    qint64 created = 0;
    qint64 updated = 0;
};

struct CustomerRow {
    std::string name;
    std::string phone;
    std::string address;
    double balance = 0;
    qint64 created = 0;
    qint64 updated = 0;
};

struct SaleRow {
    qint64 customerId = 0;
    std::string code;
    qint64 saleDate = 0;
    bool wholesale = false;
    double totalAmount = 0;
    double discount = 0;
    double otherCost = 0;
    double paidAmount = 0;
    double returnAmount = 0;
    double balance = 0;
    bool hasNote = false;
    qint64 created = 0;
    qint64 updated = 0;
};

struct SaleItemRow {
    qint64 saleId = 0;
    qint64 productId = 0;
    qint64 quantity = 0;
    double price = 0;
    double purchasePrice = 0;
    double total = 0;
    qint64 created = 0;
};

struct DebtRow {
    qint64 customerId = 0;
    bool payment = false;
    double amount = 0;
    std::string note;
    bool hasNote = false;
    qint64 saleId = 0;  // 0: none
    qint64 created = 0;
};

struct ExpenseRow {
    std::string name;
    double price = 0;
    std::string description;
    qint64 created = 0;
};

struct AdjustmentRow {
    qint64 productId = 0;
    bool increase = false;
    qint64 quantity = 0;
    std::string note;
    bool hasNote = false;
    qint64 created = 0;
};

// Every table's rows in id order: the row at index i has id i + 1.
struct Shop {
    std::vector<CategoryRow> categories;
    std::vector<CategoryRow> units;
    std::vector<ProductRow> products;
    std::vector<CustomerRow> customers;
    std::vector<SaleRow> sales;
    std::vector<SaleItemRow> saleItems;
    std::vector<DebtRow> debts;
    std::vector<ExpenseRow> expenses;
    std::vector<AdjustmentRow> adjustments;
    int creditSales = 0;
    int openingDebts = 0;
    int payments = 0;
};

Shop build(const DatasetSize& size, quint64 seed, QDate lastDay);

// "2026-03-05T13:07:09.123" or "2026-03-05T13:07:09.123456": the stored form of a local time.
// out must hold 27 bytes; answers the length written.
int formatTime(qint64 localMicros, char* out);

}  // namespace DatasetModel

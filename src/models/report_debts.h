#pragma once

#include "models/customer_debt.h"

#include <QDate>
#include <QList>

#include <optional>

// Which ledger lines the debt report reads: those of the stored customers (one, or all), of
// one kind (all; opening debts without a sale id above 0; debts left by credit sales; payments)
// and of some days (by the day rule: strictly after the from-day's midnight, strictly before the
// midnight that ends the to-day).
struct ReportDebtChoice {
    enum class Kind { All, Opening, Sale, Payment };

    std::optional<qint64> customerId{};
    Kind kind = Kind::All;
    std::optional<QDate> from{};
    std::optional<QDate> to{};

    // One text per choice: two choices of the same text select the same lines.
    QString key() const;
};

// What the debt report totals over a choice of lines, counted by the data store: the lines, and
// the amounts of the opening debts, the sale debts and the payments (a line of another type
// counts in none).
struct ReportDebtTotals {
    qint64 lines = 0;
    double opening = 0.0;
    double saleDebt = 0.0;
    double paid = 0.0;

    bool operator==(const ReportDebtTotals& other) const = default;
};

// A page of lines, newest first, and how many stored lines the page went through to find them
// (lines a day either side of the days are read and left out): where the next page starts.
struct ReportDebtPage {
    QList<CustomerDebt> lines;
    int passed = 0;
};

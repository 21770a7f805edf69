#pragma once

#include <QString>
#include <QtGlobal>

// A sale of one customer that still has a balance, as the ledger reports it: the sale's id and
// code, and what it still owes (total_amount - discount + other_cost - paid_amount, above 0).
struct UnpaidSale {
    qint64 id = 0;
    QString saleCode{};
    double balance = 0.0;

    bool operator==(const UnpaidSale& other) const = default;
};

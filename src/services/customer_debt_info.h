#pragma once

#include "models/customer_debt.h"
#include "models/unpaid_sale.h"

#include <QList>
#include <QString>

// What a payment is about to settle, worked out from the customer's ledger lines and unpaid
// sales as the debt screen read them: the confirmation dialog's title and its blue box.
struct CustomerDebtInfo {
    bool hasOpeningDebt = false;  // a line of type "opening" without a sale
    bool hasSaleDebt = false;     // at least one unpaid sale
    double totalSaleDebt = 0.0;   // the unpaid sales' balances
    // Every opening line without a sale, over all time; payments are not subtracted.
    double totalOpeningDebt = 0.0;

    static CustomerDebtInfo of(const QList<CustomerDebt>& debts,
                               const QList<UnpaidSale>& unpaidSales);

    // Whether a payment has anything to settle.
    bool hasDebt() const { return hasOpeningDebt || hasSaleDebt; }
    // The confirmation's title: both kinds, sale debt only, or opening debt only.
    QString confirmationTitle() const;
};

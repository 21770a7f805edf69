/*
 * Sums a customer's debts in two passes: ledger lines of type "opening" without a sale id go to
 * the opening total, and unpaid sales with a positive balance go to the sale total, each pass
 * setting its flag. The title is then chosen from the two flags; with neither set it still falls
 * to the opening-only title.
 */
#include "services/customer_debt_info.h"

#include "utils/money.h"

CustomerDebtInfo CustomerDebtInfo::of(const QList<CustomerDebt>& debts,
                                      const QList<UnpaidSale>& unpaidSales) {
    CustomerDebtInfo info;
    for (const CustomerDebt& debt : debts) {
        if (debt.type == QLatin1String("opening") && !debt.saleId) {
            info.hasOpeningDebt = true;
            info.totalOpeningDebt += debt.amount;
        }
    }
    for (const UnpaidSale& sale : unpaidSales) {
        const double balance = sale.balance;
        // The store lists only real debts; the same rule here keeps a hand-made list honest.
        if (!isPositiveDebt(balance))
            continue;
        info.hasSaleDebt = true;
        info.totalSaleDebt += balance;
    }
    return info;
}

QString CustomerDebtInfo::confirmationTitle() const {
    if (hasSaleDebt && hasOpeningDebt)
        return QStringLiteral("အကြွေးအားလုံးဆပ်ရန် အတည်ပြုချက်");
    if (hasSaleDebt)
        return QStringLiteral("အရောင်းအကြွေးဆပ်ရန် အတည်ပြုချက်");
    return QStringLiteral("အစကတည်းက အကြွေးဆပ်ရန် အတည်ပြုချက်");
}

#pragma once

#include "models/customer.h"
#include "models/customer_debt.h"
#include "utils/day_range.h"

#include <QFuture>
#include <QHash>
#include <QList>

#include <optional>

// The debt report's summary of the lines shown.
struct DebtSummary {
    double opening = 0.0;   // opening debts
    double saleDebt = 0.0;  // debts left by credit sales
    double paid = 0.0;      // payments
    double balance = 0.0;   // opening + sale debt - paid, from the lines, never the customers
};

// The lines shown, newest first, with their figures.
struct DebtReportRows {
    QList<CustomerDebt> debts;
    DebtSummary summary;
};

// What the screen's full load reads: every customer and every stored customer's lines.
struct DebtReportRead {
    QList<Customer> customers;
    QList<CustomerDebt> lines;
};

// The debt report's filters, selection and figures.
class DebtReport {
  public:
    // What a ledger line is, by its type and sale id.
    enum class Kind {
        Payment,   // type "payment"
        SaleDebt,  // type "opening" with a sale id above 0
        Opening    // any other line: an opening debt (no sale id, or one of 0 or below)
    };
    // The type chips.
    enum class TypeFilter { All, Opening, Sale, Payment };

    TypeFilter type = TypeFilter::All;
    std::optional<qint64> customerId;
    DayRange days;

    bool isActive() const { return type != TypeFilter::All || customerId || days.isSet(); }
    void reset() {
        type = TypeFilter::All;
        customerId.reset();
        days = {};
    }

    static Kind kindOf(const CustomerDebt& line);
    // Whether the chip keeps the line. "opening" keeps exactly the opening-debt kind, so a sale id
    // below 0 (no sale) is an opening debt both in the totals and under the chip.
    static bool keeps(TypeFilter type, const CustomerDebt& line);

    // The lines of the picked customer, or of every stored customer (customer by customer,
    // newest first) in one statement; then selected here.
    QFuture<DebtReportRows> loadDebts() const;
    // The lines of every stored customer, as the screen holds them.
    static QFuture<QList<CustomerDebt>> loadEveryLine();
    // Every customer (newest first) and every line (loadEveryLine) read together; one result,
    // the first failure if either fails.
    static QFuture<DebtReportRead> loadWithCustomers();
    // The lines of every stored customer that the picked customer, the chip and the days keep,
    // as loadDebts selects them: what a filter change shows, without a read.
    DebtReportRows select(const QList<CustomerDebt>& everyLine) const;
    static DebtReportRows select(QList<CustomerDebt> lines, TypeFilter type, const DayRange& days);
    static DebtSummary summarise(const QList<CustomerDebt>& lines);

    // The full load's customers, for the picker and the rows' names.
    void setCustomers(QList<Customer> customers);
    const QList<Customer>& customers() const { return _customers; }
    // The name, or "Unknown" for a customer that is not among them.
    QString customerName(qint64 customerId) const;

  private:
    QList<Customer> _customers;
    QHash<qint64, qsizetype> _customerAt;
};

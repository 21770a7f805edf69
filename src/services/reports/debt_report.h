#pragma once

#include "models/customer.h"
#include "models/customer_debt.h"
#include "models/report_debts.h"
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

// The lines shown, newest first, as far as read (a page at a time), and the figures of every
// line the filters keep (counted by the data store).
struct DebtReportRows {
    QList<CustomerDebt> debts;
    DebtSummary summary;
    qint64 lineCount = 0;  // every line the filters keep, read or not
    int passed = 0;        // the stored lines the pages read went through
    bool more = false;     // further lines to read

    void setTotals(const ReportDebtTotals& totals);
    // A page read after the last line (a page that went through fewer stored lines than limit
    // was the last).
    void append(const ReportDebtPage& page, int limit);
};

// What the screen's full load reads: every customer, and the first page of lines with the
// figures.
struct DebtReportRead {
    QList<Customer> customers;
    DebtReportRows rows;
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

    // The lines a page holds.
    static constexpr int kPageSize = 100;

    // The data store's choice of the filters.
    ReportDebtChoice choice() const;
    // The figures of the lines of the picked customer, or of every stored customer, that the
    // chip and the days keep, and the first page of them (limit -1: every line), newest first;
    // with the totals known already (the same filters earlier), only the page.
    QFuture<DebtReportRows> loadDebts(int limit = -1,
                                      std::optional<ReportDebtTotals> known = std::nullopt) const;
    // The two parts of loadDebts on their own, for a screen that shows the page before the
    // figures are counted: the first page (no figures), and the figures (known: those, read no
    // more).
    QFuture<DebtReportRows> loadFirstPage(int limit = kPageSize) const;
    QFuture<ReportDebtTotals> loadTotals(
        std::optional<ReportDebtTotals> known = std::nullopt) const;
    // Every customer and the first page (no figures), read together.
    QFuture<DebtReportRead> loadCustomersAndFirstPage() const;
    // The page of lines after the last line of rows.
    QFuture<ReportDebtPage> loadMore(const DebtReportRows& rows, int limit = kPageSize) const;
    // Every customer (newest first) and loadDebts of a page, read together; one result, the
    // first failure if either fails.
    QFuture<DebtReportRead> loadWithCustomers() const;
    // The lines the chip and the days keep, newest first, and their figures, worked out in
    // memory: what the data store's reads give, for lines already read.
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

/*
 * Sorts customer ledger lines into report kinds, reads them from the data store a page at a time
 * with their counted figures, and selects and sums lines already read in memory. loadDebts joins
 * loadFirstPage and loadTotals through ReadsInto, and both customer loads join getAll with one of
 * those. Paging state lives in DebtReportRows: append adds a page and moves passed forward, and
 * loadMore reads from passed, so each page must be appended before the next is asked for.
 */
#include "services/reports/debt_report.h"

#include "repositories/customer_repository.h"
#include "services/debt_history.h"
#include "services/reports/id_index.h"
#include "services/reports/report_days.h"
#include "utils/reads_into.h"
#include "utils/shared_list.h"

#include <algorithm>

// A line with no readable type, or a type other than payment or opening, falls to Opening here;
// summarise then leaves it out of every figure.
DebtReport::Kind DebtReport::kindOf(const CustomerDebt& line) {
    const std::optional<DebtLineType> type = lineTypeOf(line);
    if (type == DebtLineType::Payment)
        return Kind::Payment;
    if (type == DebtLineType::Opening && line.saleId.value_or(0) > 0)
        return Kind::SaleDebt;
    return Kind::Opening;
}

bool DebtReport::keeps(TypeFilter type, const CustomerDebt& line) {
    const bool opening = lineTypeOf(line) == DebtLineType::Opening;
    switch (type) {
        case TypeFilter::All:
            return true;
        case TypeFilter::Opening:
            // Testing below 1 rather than equal to 0 keeps a missing, zero or negative sale id
            // under this chip, the exact complement of the sale chip among opening lines.
            return opening && line.saleId.value_or(0) < 1;
        case TypeFilter::Sale:
            return opening && line.saleId.value_or(0) > 0;
        case TypeFilter::Payment:
            return lineTypeOf(line) == DebtLineType::Payment;
    }
    return true;
}

void DebtReportRows::setTotals(const ReportDebtTotals& totals) {
    lineCount = totals.lines;
    summary.opening = totals.opening;
    summary.saleDebt = totals.saleDebt;
    summary.paid = totals.paid;
    // The balance is worked from the counted totals, e.g. opening 50 + sale debt 30 - paid 20 =
    // 60.
    summary.balance = totals.opening + totals.saleDebt - totals.paid;
}

void DebtReportRows::append(const ReportDebtPage& page, int limit) {
    debts.append(page.lines);
    passed += page.passed;
    // A page that went through as many stored lines as asked may have followers: with limit 100,
    // 100 passed sets more, 37 passed clears it, and limit -1 never sets it.
    more = limit >= 0 && page.passed >= limit;
}

ReportDebtChoice DebtReport::choice() const {
    using Kind = ReportDebtChoice::Kind;
    // Indexed by the TypeFilter value, so this array must list its kinds in TypeFilter's order
    // (All, Opening, Sale, Payment); reordering either enum breaks the mapping.
    const Kind kinds[] = {Kind::All, Kind::Opening, Kind::Sale, Kind::Payment};
    return ReportDebtChoice{.customerId = customerId,
                            .kind = kinds[static_cast<int>(type)],
                            .from = days.from,
                            .to = days.to};
}

QFuture<DebtReportRows> DebtReport::loadDebts(int limit,
                                              std::optional<ReportDebtTotals> known) const {
    // Each handler fills its own fields, so the result does not depend on which read finishes
    // first.
    return ReadsInto<DebtReportRows>()
        .add(loadTotals(known),
             [](DebtReportRows& rows, const ReportDebtTotals& totals) { rows.setTotals(totals); })
        .add(loadFirstPage(limit),
             [](DebtReportRows& rows, const DebtReportRows& page) {
                 // Only the lines and paging are copied: the page has no figures, and copying its
                 // summary or lineCount would wipe what setTotals wrote.
                 rows.debts = page.debts;
                 rows.passed = page.passed;
                 rows.more = page.more;
             })
        .gathered();
}

QFuture<DebtReportRows> DebtReport::loadFirstPage(int limit) const {
    return CustomerRepository()
        .getReportDebts(choice(), 0, limit)
        .then([limit](const ReportDebtPage& page) {
            DebtReportRows rows;
            rows.append(page, limit);
            return rows;
        });
}

QFuture<ReportDebtTotals> DebtReport::loadTotals(std::optional<ReportDebtTotals> known) const {
    if (known)
        return QtFuture::makeReadyFuture(*known);
    return CustomerRepository().getReportDebtTotals(choice());
}

QFuture<ReportDebtPage> DebtReport::loadMore(const DebtReportRows& rows, int limit) const {
    // Resumes after the stored lines already passed, not after the lines kept; the caller appends
    // the page with the same limit to keep passed and more right.
    return CustomerRepository().getReportDebts(choice(), rows.passed, limit);
}

QFuture<DebtReportRead> DebtReport::loadWithCustomers() const {
    return ReadsInto<DebtReportRead>()
        .add(CustomerRepository().getAll(-1),
             [](DebtReportRead& read, const QList<Customer>& customers) {
                 read.customers = customers;
             })
        .add(loadDebts(kPageSize),
             [](DebtReportRead& read, const DebtReportRows& rows) { read.rows = rows; })
        .gathered();
}

QFuture<DebtReportRead> DebtReport::loadCustomersAndFirstPage() const {
    return ReadsInto<DebtReportRead>()
        .add(CustomerRepository().getAll(-1),
             [](DebtReportRead& read, const QList<Customer>& customers) {
                 read.customers = customers;
             })
        .add(loadFirstPage(kPageSize),
             [](DebtReportRead& read, const DebtReportRows& rows) { read.rows = rows; })
        .gathered();
}

DebtReportRows DebtReport::select(QList<CustomerDebt> lines, TypeFilter type,
                                  const DayRange& days) {
    // The lines still share their items with the read's future: neither step copies them all.
    SharedList::keepOnly(lines, [&](const CustomerDebt& line) {
        return ReportDays::holdsRecord(days, line.createdAt) && keeps(type, line);
    });
    SharedList::sortStable(lines, [](const CustomerDebt& a, const CustomerDebt& b) {
        return a.createdAt > b.createdAt;
    });
    DebtReportRows rows;
    // lineCount, passed and more stay at their defaults: these figures cover only the lines given.
    rows.summary = summarise(lines);
    rows.debts = std::move(lines);
    return rows;
}

DebtSummary DebtReport::summarise(const QList<CustomerDebt>& lines) {
    DebtSummary summary;
    for (const CustomerDebt& line : lines) {
        switch (kindOf(line)) {
            case Kind::Payment:
                summary.paid += line.amount;
                break;
            case Kind::SaleDebt:
                summary.saleDebt += line.amount;
                break;
            case Kind::Opening:
                // A line of a type other than the two counts nowhere.
                if (lineTypeOf(line) == DebtLineType::Opening)
                    summary.opening += line.amount;
                break;
        }
    }
    summary.balance = summary.opening + summary.saleDebt - summary.paid;
    return summary;
}

void DebtReport::setCustomers(QList<Customer> customers) {
    _customers = std::move(customers);
    // The index holds positions into _customers, so it is rebuilt whenever the list is replaced.
    _customerAt = indexById(_customers);
}

QString DebtReport::customerName(qint64 customerId) const {
    const auto at = _customerAt.constFind(customerId);
    return at != _customerAt.cend() ? _customers[*at].name : QStringLiteral("Unknown");
}

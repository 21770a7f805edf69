#pragma once

#include "models/customer_debt.h"
#include "models/unpaid_sale.h"
#include "utils/day_range.h"

#include <QFuture>

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

// How a ledger line is shown, tested in this order: a payment; the unpaid part of a sale (a
// sale id of 1 or more); any other line is opening debt carried in.
enum class DebtKind { Payment, SaleDebt, OpeningDebt };
DebtKind debtKindOf(const CustomerDebt& debt);

// The type a ledger line is stored with: opening debt (the unpaid part of a sale too) or a
// payment.
enum class DebtLineType { Opening, Payment };
// "opening" or "payment", as the type column holds it.
QString typeText(DebtLineType type);
// The line's type; none for a word other than the two (the column holds only those; a line
// made in memory may hold another).
std::optional<DebtLineType> lineTypeOf(const CustomerDebt& debt);

// The history's filters. Both days are whole days and included; they are not checked against
// each other (a from-day after the to-day leaves no line).
struct DebtHistoryFilter {
    QString searchQuery{};  // the note filter as typed; empty: no filter
    DayRange days{};
    std::optional<DebtLineType> type{};  // none: every type

    bool isActive() const { return !searchQuery.isEmpty() || days.isSet() || type; }
};

// A customer's ledger lines, read once, filtered in memory as often as the filter changes (the
// note filter runs at every keystroke). What each test needs of a line, its lower-cased note
// and its day, is worked out once when the lines are set, so a filter over thousands of lines
// compares texts and numbers only.
// What the debt page reads in one go: the customer's ledger lines, newest first, and the
// unpaid sales a payment would settle.
struct DebtRead {
    QList<CustomerDebt> lines;
    QList<UnpaidSale> unpaidSales;
};

class DebtHistory {
  public:
    // Both reads of one customer queued at once; one result, the first failure if either fails.
    static QFuture<DebtRead> read(qint64 customerId);

    void setLines(QList<CustomerDebt> lines);
    const QList<CustomerDebt>& lines() const { return _lines; }

    // The positions in lines() of the lines that pass every filter, in their order.
    QList<int> filtered(const DebtHistoryFilter& filter) const;

  private:
    struct Key {
        QString lowerNote;  // empty when the line has no note
        qint64 day;         // Julian day of the creation time
    };
    QList<CustomerDebt> _lines;
    QList<Key> _keys;
};

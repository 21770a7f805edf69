/*
 * Reads a customer's ledger lines and unpaid sales together, maps each line's stored type word to
 * a line type, and filters the lines in memory. setLines must run before filtered, which reads
 * _keys at each line's position; it works out each lower-cased note and Julian day once, so every
 * filter pass compares only texts and numbers.
 */
#include "services/debt_history.h"

#include "repositories/customer_repository.h"
#include "utils/reads_into.h"

QString typeText(DebtLineType type) {
    return type == DebtLineType::Payment ? QStringLiteral("payment") : QStringLiteral("opening");
}

std::optional<DebtLineType> lineTypeOf(const CustomerDebt& debt) {
    for (const DebtLineType type : {DebtLineType::Opening, DebtLineType::Payment}) {
        if (debt.type == typeText(type))
            return type;
    }
    return std::nullopt;
}

QFuture<DebtRead> DebtHistory::read(qint64 customerId) {
    CustomerRepository customers;
    return ReadsInto<DebtRead>()
        .add(customers.getCustomerDebts(customerId, -1),
             [](DebtRead& read, const QList<CustomerDebt>& lines) { read.lines = lines; })
        .add(customers.getUnpaidSales(customerId),
             [](DebtRead& read, const QList<UnpaidSale>& unpaid) { read.unpaidSales = unpaid; })
        .gathered();
}

DebtKind debtKindOf(const CustomerDebt& debt) {
    if (lineTypeOf(debt) == DebtLineType::Payment)
        return DebtKind::Payment;
    // A sale id of 0 or below counts as opening debt, like a line with no sale.
    if (debt.saleId && *debt.saleId >= 1)
        return DebtKind::SaleDebt;
    return DebtKind::OpeningDebt;
}

void DebtHistory::setLines(QList<CustomerDebt> lines) {
    _lines = std::move(lines);
    _keys.clear();
    _keys.reserve(_lines.size());
    for (const CustomerDebt& line : _lines) {
        _keys.append(
            Key{line.note.value_or(QString()).toLower(), line.createdAt.date().toJulianDay()});
    }
}

QList<int> DebtHistory::filtered(const DebtHistoryFilter& filter) const {
    // Both sides are lower-cased, so "Rice" finds a note holding "rice".
    const QString query = filter.searchQuery.toLower();
    const QString type = filter.type ? typeText(*filter.type) : QString();
    // The 0 is never compared, because each day test first checks that its bound is set.
    const qint64 from = filter.days.from ? filter.days.from->toJulianDay() : 0;
    const qint64 to = filter.days.to ? filter.days.to->toJulianDay() : 0;
    QList<int> shown;
    shown.reserve(_lines.size());
    for (int i = 0; i < _lines.size(); ++i) {
        const Key& key = _keys.at(i);
        // The stored word is compared, so a line with an unknown type word is hidden whenever a
        // type is chosen.
        if (filter.type && _lines.at(i).type != type)
            continue;
        if (!query.isEmpty() && !key.lowerNote.contains(query))
            continue;
        if (filter.days.from && key.day < from)
            continue;
        if (filter.days.to && key.day > to)
            continue;
        shown.append(i);
    }
    return shown;
}

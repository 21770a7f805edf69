#include "services/debt_history.h"

#include "repositories/customer_repository.h"

#include <variant>

QString typeText(DebtLineType type) {
    return type == DebtLineType::Payment ? QStringLiteral("payment") : QStringLiteral("opening");
}

QFuture<DebtRead> DebtHistory::read(qint64 customerId) {
    CustomerRepository customers;
    QFuture<QList<CustomerDebt>> lines = customers.getCustomerDebts(customerId, -1);
    QFuture<QList<UnpaidSale>> unpaid = customers.getUnpaidSales(customerId);
    // Qt answers the two futures as a list of variants, in the order given.
    using Done = std::variant<QFuture<QList<CustomerDebt>>, QFuture<QList<UnpaidSale>>>;
    return QtFuture::whenAll(lines, unpaid).then([](const QList<Done>& done) {
        // result() rethrows a read's failure.
        return DebtRead{std::get<0>(done.at(0)).result(), std::get<1>(done.at(1)).result()};
    });
}

DebtKind debtKindOf(const CustomerDebt& debt) {
    if (debt.type == QLatin1String("payment"))
        return DebtKind::Payment;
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
    const QString query = filter.searchQuery.toLower();
    const QString type = filter.type ? typeText(*filter.type) : QString();
    const qint64 from = filter.fromDate ? filter.fromDate->toJulianDay() : 0;
    const qint64 to = filter.toDate ? filter.toDate->toJulianDay() : 0;
    QList<int> shown;
    shown.reserve(_lines.size());
    for (int i = 0; i < _lines.size(); ++i) {
        const Key& key = _keys.at(i);
        if (filter.type && _lines.at(i).type != type)
            continue;
        if (!query.isEmpty() && !key.lowerNote.contains(query))
            continue;
        if (filter.fromDate && key.day < from)
            continue;
        if (filter.toDate && key.day > to)
            continue;
        shown.append(i);
    }
    return shown;
}

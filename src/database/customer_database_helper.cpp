#include "database/customer_database_helper.h"

#include "database/sqlite/sqlite_columns.h"
#include "database/sqlite/sqlite_raw_statement.h"
#include "database/stored_amounts.h"
#include "models/store_messages.h"
#include "utils/console.h"
#include "utils/money.h"

#include <QLocale>

#include <algorithm>
#include <functional>

using namespace TableRows;

namespace {

const QString kCustomers = QStringLiteral("customers");
const QString kDebts = QStringLiteral("customer_debts");

const QString kSaleCount =
    QStringLiteral("SELECT COUNT(*) as count FROM sales WHERE customer_id = ?");
const QString kUpdateDetails = QStringLiteral(
    "UPDATE customers SET name = ?, phone = ?, address = ?, updated_at = ? WHERE id = ?");
const QString kDeleteDebts = QStringLiteral("DELETE FROM customer_debts WHERE customer_id = ?");
const QString kDeleteCustomer = QStringLiteral("DELETE FROM customers WHERE id = ?");

const QString kSelectDebts = QStringLiteral(
    "SELECT * FROM customer_debts WHERE customer_id = ? ORDER BY id DESC LIMIT ? OFFSET 0");
const QString kSelectDebtsOfAllCustomers = QStringLiteral(
    "SELECT d.* FROM customers c JOIN customer_debts d ON d.customer_id = c.id "
    "ORDER BY c.id DESC, d.id DESC");
const QString kSelectUnpaidSales = QStringLiteral(
    "SELECT s.id, s.sale_code, (s.total_amount - s.discount + s.other_cost - s.paid_amount) as "
    "balance FROM sales s WHERE s.customer_id = ? AND (s.total_amount - s.discount + "
    "s.other_cost - s.paid_amount) > 0 ORDER BY s.id ASC");

const QString kSelectCustomerBalance = QStringLiteral("SELECT balance FROM customers WHERE id = ?");
const QString kSelectOwingSales = QStringLiteral(
    "SELECT id, balance, sale_code FROM sales WHERE customer_id = ? AND balance > 0 ORDER BY id "
    "ASC");
const QString kSelectOpeningDebt = QStringLiteral(
    "SELECT COALESCE(SUM(amount), 0) as total_opening FROM customer_debts WHERE customer_id = ? "
    "AND type = 'opening' AND sale_id IS NULL");
const QString kSelectSaleAmounts = QStringLiteral(
    "SELECT total_amount, discount, other_cost, paid_amount FROM sales WHERE id = ?");
const QString kWriteSalePayment =
    QStringLiteral("UPDATE sales SET paid_amount = ?, balance = ?, updated_at = ? WHERE id = ?");

// The lines a statement of "d.*" reads, as CustomerDebt::fromMap makes them (the same refusals),
// straight from SQLite's values: the report reads every line of the shop, and through Rows each
// line's two times were first made into texts and every value was found by its name.
QList<CustomerDebt> readDebtLines(SqliteConnection& db, const QString& sql,
                                  const SqlParams& params = {}, int* passed = nullptr,
                                  const std::function<bool(const CustomerDebt&)>& keep = {}) {
    SqliteRawStatement select(db.handle(), sql);
    select.bind(params);
    const SqliteColumns line(select.get());
    const int id = line.indexOf("id");
    const int customer = line.indexOf("customer_id");
    const int type = line.indexOf("type");
    const int amount = line.indexOf("amount");
    const int note = line.indexOf("note");
    const int sale = line.indexOf("sale_id");
    const int created = line.indexOf("created_at");
    const int updated = line.indexOf("updated_at");
    QList<CustomerDebt> lines;
    while (select.step()) {
        CustomerDebt& read = lines.emplace_back(
            CustomerDebt{.createdAt = LocalDateTime(), .updatedAt = LocalDateTime()});
        read.id = line.optionalInteger(id, "id");
        read.customerId = line.integer(customer, "customer_id");
        const SqliteColumns::Text typeText = line.text(type, "type");
        const QStringList& words = CustomerDebt::types();
        const auto word = std::find_if(words.cbegin(), words.cend(),
                                       [&typeText](const QString& w) { return typeText.is(w); });
        read.type = word != words.cend() ? *word : typeText.toString();
        read.amount = line.real(amount, "amount");
        if (const std::optional<SqliteColumns::Text> text = line.optionalText(note, "note"))
            read.note = text->toString();
        read.saleId = line.optionalInteger(sale, "sale_id");
        read.createdAt = line.dateTime(created, "created_at");
        read.updatedAt = line.dateTime(updated, "updated_at");
        if (passed)
            ++*passed;
        if (keep && !keep(read))
            lines.removeLast();
    }
    return lines;
}

// The debt report's lines: those of stored customers, of the choice's customer and kind, stored
// a day either side of its days (as text: a time in another form than the program's still falls
// inside, one after a blank sorts before any digit); the day rule then decides on the time read.
std::pair<QString, SqlParams> reportDebtWhere(const ReportDebtChoice& choice) {
    // A unary + keeps the planner off an index for a condition, so that the lines are walked by
    // idx_customer_debts_created_at in the order shown and a page stops after its lines, where
    // SQLite, without statistics, would rather read every line by customer and sort them all.
    // The kind comes first: SQLite tests the conditions in their order, and a line of another
    // kind is then left without looking its customer up (a third of a kind's count).
    QString where;
    using Kind = ReportDebtChoice::Kind;
    switch (choice.kind) {
        case Kind::All:
            break;
        case Kind::Opening:
            where = QStringLiteral(
                "+d.type = 'opening' AND (+d.sale_id IS NULL OR +d.sale_id < 1) AND ");
            break;
        case Kind::Sale:
            where = QStringLiteral("+d.type = 'opening' AND +d.sale_id > 0 AND ");
            break;
        case Kind::Payment:
            where = QStringLiteral("+d.type = 'payment' AND ");
            break;
    }
    where += QStringLiteral("+d.customer_id IN (SELECT id FROM customers)");
    SqlParams params;
    if (choice.customerId) {
        where += QStringLiteral(" AND d.customer_id = ?");
        params.append(*choice.customerId);
    }
    if (choice.from || choice.to) {
        where +=
            QStringLiteral(" AND ((d.created_at >= ? AND d.created_at < ?) OR d.created_at < '0')");
        params.append(choice.from ? choice.from->addDays(-1).toString(Qt::ISODate)
                                  : QStringLiteral("0"));
        params.append(choice.to ? choice.to->addDays(2).toString(Qt::ISODate)
                                : QStringLiteral("A"));
    }
    return {where, params};
}

// The day rule on a line's time.
std::function<bool(const LocalDateTime&)> reportDebtDays(const ReportDebtChoice& choice) {
    const std::optional<LocalDateTime> after =
        choice.from ? std::optional(LocalDateTime(*choice.from, 0)) : std::nullopt;
    const std::optional<LocalDateTime> before =
        choice.to ? std::optional(LocalDateTime(choice.to->addDays(1), 0)) : std::nullopt;
    return [after, before](const LocalDateTime& time) {
        return (!after || time > *after) && (!before || time < *before);
    };
}

// Spreads a payment over the customer's sales that still owe, oldest first, raising each one's
// paid amount (never above its net amount). Answers what is left of the payment.
double payOwingSales(SqliteConnection& db, qint64 customerId, double amount) {
    const auto toDouble = &CustomerDatabaseHelper::_toDouble;
    double remaining = amount;
    for (const Row& owing : db.query(kSelectOwingSales, {customerId})) {
        if (!isPositiveDebt(remaining))
            break;
        const double owed = toDouble(owing.value(u"balance"));
        if (!isPositiveDebt(owed))
            continue;
        const double pay = std::min(remaining, owed);
        const SqlValue saleId = owing.value(u"id");
        const Rows amounts = db.query(kSelectSaleAmounts, {saleId});
        if (amounts.isEmpty())
            continue;
        const Row& sale = amounts.first();
        const double net = toDouble(sale.value(u"total_amount")) -
                           toDouble(sale.value(u"discount")) + toDouble(sale.value(u"other_cost"));
        const double paid = std::min(toDouble(sale.value(u"paid_amount")) + pay, net);
        db.execute(kWriteSalePayment, {StoredAmounts::keptAmount(paid),
                                       StoredAmounts::keptAmount(net - paid), nowText(), saleId});
        remaining -= pay;
    }
    return remaining;
}

}  // namespace

CustomerDatabaseHelper& CustomerDatabaseHelper::instance() {
    static CustomerDatabaseHelper helper;
    return helper;
}

CustomerDatabaseHelper::CustomerDatabaseHelper()
    : PlainTable(BaseDatabaseHelper::instance(), kCustomers,
                 {QStringLiteral("name"), QStringLiteral("phone"), QStringLiteral("address")}) {}

double CustomerDatabaseHelper::_toDouble(const SqlValue& value) {
    return sqlToReal(value);
}

QFuture<int> CustomerDatabaseHelper::updateDetails(const Customer& customer) {
    const SqlParams params{customer.name, customer.phone, customer.address,
                           customer.updatedAt.toIsoString(), customer.id.value_or(0)};
    return _dbHelper.run(
        [params](SqliteConnection& db) { return db.execute(kUpdateDetails, params); });
}

QFuture<bool> CustomerDatabaseHelper::hasSales(qint64 customerId) {
    return isUsed(customerId, kSaleCount);
}

QFuture<int> CustomerDatabaseHelper::remove(qint64 customerId) {
    return _dbHelper.transaction([customerId](SqliteConnection& db) {
        // Checked inside the deleting transaction: a sale stored after the screen's own check
        // can never be left without its customer.
        if (count(db.queryValue(kSaleCount, {customerId})) > 0)
            throw AppException(StoreMessages::kCustomerHasSales);
        db.execute(kDeleteDebts, {customerId});
        return db.execute(kDeleteCustomer, {customerId});
    });
}

QFuture<QList<CustomerDebt>> CustomerDatabaseHelper::getCustomerDebts(qint64 customerId,
                                                                      int limit) {
    return _dbHelper.read([customerId, limit](SqliteConnection& db) {
        return records<CustomerDebt>(db, kSelectDebts, {customerId, qint64{limit}});
    });
}

QFuture<QList<CustomerDebt>> CustomerDatabaseHelper::getDebtsOfAllCustomers() {
    return _dbHelper.read(
        [](SqliteConnection& db) { return readDebtLines(db, kSelectDebtsOfAllCustomers); });
}

QFuture<QList<UnpaidSale>> CustomerDatabaseHelper::getUnpaidSales(qint64 customerId) {
    return _dbHelper.read([customerId](SqliteConnection& db) {
        const Rows rows = db.query(kSelectUnpaidSales, {customerId});
        QList<UnpaidSale> unpaid;
        unpaid.reserve(rows.size());
        for (const Row& row : rows) {
            // The query keeps debts above 0; a residue of binary sums owes nothing.
            const double balance = _toDouble(row.value(u"balance"));
            if (!isPositiveDebt(balance))
                continue;
            unpaid.append(UnpaidSale{.id = sqlToInt(row.value(u"id")),
                                     .saleCode = sqlToText(row.value(u"sale_code")),
                                     .balance = balance});
        }
        return unpaid;
    });
}

QFuture<void> CustomerDatabaseHelper::makePayment(qint64 customerId,
                                                  const std::optional<QString>& note,
                                                  double amount) {
    return _dbHelper.transaction([customerId, note, amount](SqliteConnection& db) {
        const Rows customer = db.query(kSelectCustomerBalance, {customerId});
        if (customer.isEmpty()) {
            throw std::runtime_error(
                QStringLiteral("Customer %1 not found").arg(customerId).toStdString());
        }
        const double balance = _toDouble(customer.first().value(u"balance"));
        if (balance < amount)
            throw AppException(StoreMessages::paymentAboveBalance(balance));

        // Read before anything is written, as the payment is spread below.
        const double openingDebt = _toDouble(db.queryValue(kSelectOpeningDebt, {customerId}));
        StoredAmounts::moveBalance(db, customerId, -amount);

        double remaining = payOwingSales(db, customerId, amount);
        // Opening debt has no row of its own to settle; only the payment line records it.
        if (isPositiveDebt(remaining) && isPositiveDebt(openingDebt))
            remaining -= std::min(remaining, openingDebt);

        const CustomerDebt payment{.customerId = customerId,
                                   .type = QStringLiteral("payment"),
                                   .amount = amount,
                                   .note = note.value_or(StoreMessages::kPaymentNote)};
        db.insert(kDebts, payment.toMap());

        if (isPositiveDebt(remaining)) {
            consoleLine(QStringLiteral("Warning: Remaining amount after payment: ") +
                        QString::number(remaining, 'g', QLocale::FloatingPointShortest));
        }
    });
}

QFuture<void> CustomerDatabaseHelper::addOpeningDebt(qint64 customerId,
                                                     const std::optional<QString>& note,
                                                     double amount) {
    return _dbHelper.transaction([customerId, note, amount](SqliteConnection& db) {
        const CustomerDebt opening{.customerId = customerId,
                                   .type = QStringLiteral("opening"),
                                   .amount = StoredAmounts::keptAmount(amount),
                                   .note = note};
        db.insert(kDebts, opening.toMap());
        StoredAmounts::moveBalance(db, customerId, amount);
    });
}

QFuture<ReportDebtPage> CustomerDatabaseHelper::getReportDebts(const ReportDebtChoice& choice,
                                                               int offset, int limit) {
    return _dbHelper.read([choice, offset, limit](SqliteConnection& db) {
        auto [where, params] = reportDebtWhere(choice);
        params.append(qint64{limit});
        params.append(qint64{offset});
        const auto inDays = reportDebtDays(choice);
        ReportDebtPage page;
        page.lines = readDebtLines(
            db,
            QStringLiteral("SELECT d.* FROM customer_debts d WHERE ") + where +
                QStringLiteral(" ORDER BY d.created_at DESC, d.customer_id DESC, d.id DESC LIMIT "
                               "? OFFSET ?"),
            params, &page.passed,
            [&inDays](const CustomerDebt& line) { return inDays(line.createdAt); });
        return page;
    });
}

QFuture<ReportDebtTotals> CustomerDatabaseHelper::getReportDebtTotals(
    const ReportDebtChoice& choice) {
    return _dbHelper.read([choice](SqliteConnection& db) {
        const auto [where, params] = reportDebtWhere(choice);
        const auto inDays = reportDebtDays(choice);
        ReportDebtTotals totals;
        SqliteTransaction view(db, SqliteTransaction::Mode::Deferred);
        // The lines stored well inside the days (from the day after the from-day to before the
        // to-day, as text: whatever the form of their time, it falls inside) are counted by
        // SQLite; only those of the days at either end (and a time in no form the text bounds
        // know) are read here and judged by the day rule on the time read. Without days every
        // line is inside.
        const bool days = choice.from || choice.to;
        const QString inside = QStringLiteral("(d.created_at >= ? AND d.created_at < ?)");
        const SqlParams insideBounds{
            choice.from ? choice.from->addDays(1).toString(Qt::ISODate) : QStringLiteral("0"),
            choice.to ? choice.to->toString(Qt::ISODate) : QStringLiteral("A")};
        SqlParams counted = params;
        if (days)
            counted.append(insideBounds);
        const Rows sums =
            db.query(QStringLiteral(
                         "SELECT COUNT(*), TOTAL(CASE WHEN d.type = 'payment' THEN d.amount END), "
                         "TOTAL(CASE WHEN d.type = 'opening' AND COALESCE(d.sale_id, 0) > 0 THEN "
                         "d.amount END), TOTAL(CASE WHEN d.type = 'opening' AND "
                         "COALESCE(d.sale_id, 0) <= 0 THEN d.amount END) FROM customer_debts d "
                         "WHERE ") +
                         where + (days ? QStringLiteral(" AND ") + inside : QString()),
                     counted);
        totals.lines = sqlToInt(sums.first().at(0));
        totals.paid = sqlTotalToReal(sums.first().at(1));
        totals.saleDebt = sqlTotalToReal(sums.first().at(2));
        totals.opening = sqlTotalToReal(sums.first().at(3));
        if (!days) {
            view.commit();
            return totals;
        }
        SqlParams edges = params;
        edges.append(insideBounds);
        SqliteRawStatement select(
            db.handle(),
            QStringLiteral("SELECT d.type, d.amount, d.sale_id, d.created_at FROM customer_debts "
                           "d WHERE ") +
                where + QStringLiteral(" AND NOT ") + inside);
        select.bind(edges);
        const SqliteColumns line(select.get());
        while (select.step()) {
            const SqliteColumns::Text type = line.text(0, "type");
            const double amount = line.real(1, "amount");
            const std::optional<qint64> saleId = line.optionalInteger(2, "sale_id");
            if (!inDays(line.dateTime(3, "created_at")))
                continue;
            ++totals.lines;
            if (type.is(QStringLiteral("payment")))
                totals.paid += amount;
            else if (type.is(QStringLiteral("opening")))
                (saleId.value_or(0) > 0 ? totals.saleDebt : totals.opening) += amount;
        }
        view.commit();
        return totals;
    });
}

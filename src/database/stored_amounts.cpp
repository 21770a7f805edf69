/*
 * Moves a product's stock and a customer's balance on the given connection, and checks that each
 * new value fits before its UPDATE runs. raiseStock and lowerStock both go through writeStock:
 * stockOf reads the stock, overflow-checked arithmetic moves it, and the UPDATE writes it with the
 * current time. moveBalance does the same for balances, with finiteness checks in place of
 * overflow checks.
 */
#include "database/stored_amounts.h"

#include "database/plain_table.h"
#include "database/sqlite/sqlite_connection.h"
#include "models/store_messages.h"
#include "utils/app_exception.h"

#include <cmath>

namespace StoredAmounts {

namespace {

const QString kSelectStock = QStringLiteral("SELECT product_qty FROM products WHERE id = ?");
const QString kSetStock =
    QStringLiteral("UPDATE products SET product_qty = ?, updated_at = ? WHERE id = ?");
const QString kSelectStoredBalance = QStringLiteral("SELECT balance FROM customers WHERE id = ?");
const QString kSetBalance =
    QStringLiteral("UPDATE customers SET balance = ?, updated_at = ? WHERE id = ?");

// Shared refusal for a stored stock that is no whole number and for a move that leaves 64 bits.
[[noreturn]] void stockDoesNotFit() {
    throw AppException(StoreMessages::kStockDoesNotFit);
}

bool writeStock(SqliteConnection& db, const SqlValue& productId, qint64 quantity, bool raise) {
    const std::optional<qint64> stock = stockOf(db, productId);
    if (!stock)
        return false;
    const qint64 moved = raise ? raisedStock(*stock, quantity) : loweredStock(*stock, quantity);
    db.execute(kSetStock, {moved, TableRows::nowText(), productId});
    return true;
}

}  // namespace

std::optional<qint64> stockOf(SqliteConnection& db, const SqlValue& productId) {
    const Rows rows = db.query(kSelectStock, {productId});
    if (rows.isEmpty())
        return std::nullopt;
    const SqlValue& stock = rows.first().at(0);
    // A NULL stock counts as 0, so a product with no quantity stored can still be moved.
    if (isNull(stock))
        return 0;
    // Any other stored kind, a real or a text, refuses rather than being rounded.
    if (const auto* whole = std::get_if<qint64>(&stock))
        return *whole;
    stockDoesNotFit();
}

qint64 raisedStock(qint64 stock, qint64 quantity) {
    qint64 result = 0;
    // __builtin_add_overflow reports whether the true sum leaves qint64; for example,
    // 9223372036854775807 plus 1 refuses instead of wrapping to a negative stock.
    if (__builtin_add_overflow(stock, quantity, &result))
        stockDoesNotFit();
    return result;
}

qint64 loweredStock(qint64 stock, qint64 quantity) {
    qint64 result = 0;
    if (__builtin_sub_overflow(stock, quantity, &result))
        stockDoesNotFit();
    return result;
}

bool raiseStock(SqliteConnection& db, const SqlValue& productId, qint64 quantity) {
    return writeStock(db, productId, quantity, true);
}

bool lowerStock(SqliteConnection& db, const SqlValue& productId, qint64 quantity) {
    return writeStock(db, productId, quantity, false);
}

double keptAmount(double amount) {
    if (!std::isfinite(amount))
        throw AppException(StoreMessages::kAmountDoesNotFit);
    return amount;
}

void requireFinite(const Row& row) {
    for (const SqlValue& value : row.values()) {
        if (const auto* real = std::get_if<double>(&value))
            keptAmount(*real);
    }
}

bool moveBalance(SqliteConnection& db, qint64 customerId, double change) {
    const Rows rows = db.query(kSelectStoredBalance, {customerId});
    if (rows.isEmpty())
        return false;
    // change is checked before the addition and the sum after it, so two finite values that
    // overflow together, such as 1e308 + 1e308, still refuse before anything is written.
    const double balance = keptAmount(sqlToReal(rows.first().at(0)) + keptAmount(change));
    db.execute(kSetBalance, {balance, TableRows::nowText(), customerId});
    return true;
}

}  // namespace StoredAmounts

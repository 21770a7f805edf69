#pragma once

#include "models/row.h"
#include "models/sql_value.h"

#include <QtGlobal>

#include <optional>

class SqliteConnection;

// What the data store can keep, checked inside the writing transaction before anything is
// written: a stock is a whole number within 64 bits (an INTEGER column never receives a real,
// which every later read of the products would refuse), and an amount is a finite real. A result
// that does not fit refuses with StoreMessages::kStockDoesNotFit or kAmountDoesNotFit (an
// AppException), so the transaction rolls back whole.
namespace StoredAmounts {

// The stock of the product as stored, or none when there is no such product. A stored value that
// is no whole number (a file written by another program) refuses: it cannot be moved exactly.
std::optional<qint64> stockOf(SqliteConnection& db, const SqlValue& productId);

// The stock raised or lowered by quantity; a result past 64 bits refuses.
qint64 raisedStock(qint64 stock, qint64 quantity);
qint64 loweredStock(qint64 stock, qint64 quantity);

// Writes the product's stock raised (or lowered) by quantity, and its update time. Answers
// false, writing nothing, when there is no such product.
bool raiseStock(SqliteConnection& db, const SqlValue& productId, qint64 quantity);
bool lowerStock(SqliteConnection& db, const SqlValue& productId, qint64 quantity);

// The amount itself, refused when it is not finite.
double keptAmount(double amount);
// Every real of the row (a record's toMap), refused when one is not finite.
void requireFinite(const Row& row);

// Writes the customer's balance moved by change (either sign) and its update time; a balance
// that would not be finite refuses. Answers false, writing nothing, when there is no such
// customer.
bool moveBalance(SqliteConnection& db, qint64 customerId, double change);

}  // namespace StoredAmounts

// The write operations. Each is durable (SQLite's default synchronous setting, a real COMMIT),
// and each iteration is undone, untimed and on the connection that wrote it, so every iteration
// meets the same shop and each connection keeps its own cache warm.
#include "bench_bodies.h"
#include "bench_pairs.h"

#include "database/base_database_helper.h"
#include "models/store_messages.h"
#include "repositories/customer_repository.h"
#include "repositories/sale_repository.h"
#include "repositories/stock_adjustment_repository.h"

#include <algorithm>

using BenchBodies::settle;
using BenchBodies::Statements;
using BenchPairs::Kind;

namespace {

// Passed only in the credit sale pair's descriptor; the payment and stock decrease pairs register
// without it.
constexpr double kCreditSaleLimitMs = 15.0;

// Maps the program's value type to the baseline's: integers, reals and text keep their kind (text
// becomes std::string), and anything else becomes a default RawValue, the same value columnsOf
// pushes for a NULL column.
RawValue rawValue(const SqlValue& value) {
    if (const auto* integer = std::get_if<qint64>(&value))
        return *integer;
    if (const auto* real = std::get_if<double>(&value))
        return *real;
    if (const auto* text = std::get_if<QString>(&value))
        return text->toStdString();
    return {};
}

// The inverse of rawValue, used when the recorded undo statements run through the program's
// connection; a default RawValue becomes an empty SqlValue.
SqlParams sqlParams(const RawParams& params) {
    SqlParams converted;
    for (const RawValue& value : params) {
        if (const auto* integer = std::get_if<qint64>(&value))
            converted.append(SqlValue{*integer});
        else if (const auto* real = std::get_if<double>(&value))
            converted.append(SqlValue{*real});
        else if (const auto* text = std::get_if<std::string>(&value))
            converted.append(SqlValue{QString::fromStdString(*text)});
        else
            converted.append(SqlValue{});
    }
    return converted;
}

// The INSERT that the program's connection makes of a record's map: every key in order, a "?"
// per value and the literal NULL for none.
std::pair<std::string, RawParams> insertOf(const char* table, const Row& row) {
    std::string columns;
    std::string values;
    RawParams params;
    for (int i = 0; i < row.size(); ++i) {
        if (i > 0) {
            columns += ", ";
            values += ", ";
        }
        columns += row.key(i).toStdString();
        // A null value is written into the SQL as NULL and gets no parameter, so parameter
        // positions shift against column positions. For keys id (null), name ("x"), qty (3) in the
        // row's own order, this gives "INSERT INTO t (id, name, qty) VALUES (NULL, ?, ?)" with
        // params {"x", 3}. The index writes in rawSale and rawPayment rely on this shift.
        if (isNull(row.at(i))) {
            values += "NULL";
        } else {
            values += '?';
            params.push_back(rawValue(row.at(i)));
        }
    }
    return {std::string("INSERT INTO ") + table + " (" + columns + ") VALUES (" + values + ")",
            params};
}

// Current local time in ISO text, the form the baseline writes into updated_at and the debt line
// times.
std::string nowText() {
    return LocalDateTime::now().toIsoString().toStdString();
}

double realAt(sqlite3_stmt* statement, int column) {
    return sqlite3_column_double(statement, column);
}

// The statements that put back what one operation changed, read before the first iteration:
// rows added to a table go (and its id counter with them), changed columns get their values
// back.
class Undo {
  public:
    // Records the table's AUTOINCREMENT counter as it is now. The undo deletes every row above it
    // and then sets the counter back. Without the reset, SQLite would keep counting up, and each
    // iteration would get new ids. If the table has no sqlite_sequence row yet, highest stays 0:
    // the DELETE then removes every row with a positive id, and the UPDATE matches nothing.
    void newRowsOf(const char* table) {
        RawDatabase& db = *bench().raw;
        qint64 highest = 0;
        db.each(db.prepare("SELECT seq FROM sqlite_sequence WHERE name = ?"), {table},
                [&](sqlite3_stmt* row) { highest = sqlite3_column_int64(row, 0); });
        _statements.push_back(
            {std::string("DELETE FROM ") + table + " WHERE id > ?", {RawValue{highest}}});
        _statements.push_back(
            {"UPDATE sqlite_sequence SET seq = ? WHERE name = ?", {highest, table}});
    }

    // Snapshots the current values of the given columns for one row and turns them into an UPDATE
    // that writes them back. For customers, id 7, {"balance", "updated_at"} it builds "UPDATE
    // customers SET balance = ?, updated_at = ? WHERE id = ?" with params {old balance, old stamp,
    // 7}.
    void columnsOf(const char* table, qint64 id, const std::vector<std::string>& columns) {
        RawDatabase& db = *bench().raw;
        std::string select = "SELECT ";
        std::string assign;
        for (std::size_t i = 0; i < columns.size(); ++i) {
            select += (i > 0 ? ", " : "") + columns[i];
            assign += (i > 0 ? ", " : "") + columns[i] + " = ?";
        }
        select += std::string(" FROM ") + table + " WHERE id = ?";
        RawParams values;
        db.each(db.prepare(select), {id}, [&](sqlite3_stmt* row) {
            for (int i = 0; i < static_cast<int>(columns.size()); ++i) {
                // Integers, reals and NULLs keep their storage class when restored; any other
                // column type is copied as text of its full byte length.
                switch (sqlite3_column_type(row, i)) {
                    case SQLITE_INTEGER:
                        values.push_back(qint64{sqlite3_column_int64(row, i)});
                        break;
                    case SQLITE_FLOAT:
                        values.push_back(sqlite3_column_double(row, i));
                        break;
                    case SQLITE_NULL:
                        values.push_back(RawValue{});
                        break;
                    default:
                        values.push_back(
                            std::string(reinterpret_cast<const char*>(sqlite3_column_text(row, i)),
                                        sqlite3_column_bytes(row, i)));
                }
            }
        });
        // The id goes last to match the trailing WHERE id = ?.
        values.push_back(id);
        _statements.push_back(
            {std::string("UPDATE ") + table + " SET " + assign + " WHERE id = ?", values});
    }

    // Undoes through the program's connection, as one transaction.
    void throughProgram() const {
        // The lambda captures a copy of the statements, and they run in the order they were
        // recorded, all inside one program transaction.
        settle(BaseDatabaseHelper::instance().transaction(
            [statements = _statements](SqliteConnection& db) {
                for (const auto& [sql, params] : statements)
                    db.execute(QString::fromStdString(sql), sqlParams(params));
            }));
    }

    // Undoes through the baseline's connection, as one transaction.
    void throughBaseline() const {
        RawDatabase& db = *bench().raw;
        // IMMEDIATE takes the write lock at BEGIN, as the baseline's timed writes do.
        db.script("BEGIN IMMEDIATE");
        for (const auto& [sql, params] : _statements)
            db.execute(sql, params);
        db.script("COMMIT");
    }

  private:
    Statements _statements;
};

// Runs op every iteration and the undo of it untimed.
template <typename Op, typename Restore>
void timedWithUndo(benchmark::State& state, Op op, Restore restore) {
    for (auto _ : state) {
        op();
        // Only op is timed; the undo runs with the clock paused, so the next iteration starts from
        // the same rows and counters.
        state.PauseTiming();
        restore();
        state.ResumeTiming();
    }
}

// Shared by the credit sale and stock decrease baselines; parameters are quantity, stamp and
// product id.
const char* kLowerStock =
    "UPDATE products SET product_qty = product_qty - ?, updated_at = ? WHERE id = ?";

// A credit sale of five lines, as the sale entry stores it.
void addCreditSaleCase() {
    RawDatabase& db = *bench().raw;
    // Falls back to customer 1 when the summary reports no customer with unpaid sales.
    const qint64 customerId = std::max<qint64>(1, bench().summary.mostUnpaidCustomerId);
    const int products = bench().summary.written.products;
    QList<SaleItem> items;
    double total = 0;
    for (int line = 1; line <= 5; ++line) {
        const qint64 productId = std::max(1, products * line / 6);
        double price = 0, cost = 0;
        // A product that is not found leaves price and cost at 0.
        db.each(db.prepare("SELECT retail_price, purchase_price FROM products WHERE id = ?"),
                {productId}, [&](sqlite3_stmt* row) {
                    price = realAt(row, 0);
                    cost = realAt(row, 1);
                });
        // Line n sells n units, so a sale moves 15 units in all.
        const qint64 quantity = line;
        items.append(SaleItem{.saleId = 0,
                              .productId = productId,
                              .quantity = quantity,
                              .price = price,
                              .purchasePrice = cost,
                              .total = price * static_cast<double>(quantity)});
        total += price * static_cast<double>(quantity);
    }
    const LocalDateTime now = LocalDateTime::now();
    // Built once, before any iteration, so every iteration inserts the same code and date. Half
    // the total, rounded down, is paid: a total of 101.5 gives paidAmount 50 and balance 51.5.
    const Sale sale{.customerId = customerId,
                    .saleCode = QStringLiteral("SL-%1").arg(now.toQDateTime().toMSecsSinceEpoch()),
                    .saleDate = now,
                    .saleType = QStringLiteral("retail"),
                    .totalAmount = total,
                    .discount = 0,
                    .otherCost = 0,
                    .paidAmount = std::floor(total / 2),
                    .returnAmount = 0,
                    .balance = total - std::floor(total / 2),
                    .note = std::nullopt,
                    .createdAt = now,
                    .updatedAt = now};
    // With discount and otherCost at 0, this equals the sale's balance, e.g. 51.5 in the example
    // above.
    const double debt = sale.totalAmount - sale.discount + sale.otherCost - sale.paidAmount;

    // Captured before the first iteration. It is shared through a pointer, so the copies of it
    // held by both bodies restore the same snapshot.
    auto undo = std::make_shared<Undo>();
    for (const char* table : {"sales", "sale_items", "customer_debts"})
        undo->newRowsOf(table);
    for (const SaleItem& item : items)
        undo->columnsOf("products", item.productId, {"product_qty", "updated_at"});
    undo->columnsOf("customers", customerId, {"balance", "updated_at"});

    // The baseline: the statements insertSaleWithDebt issues, values made in advance.
    const auto saleInsert = insertOf("sales", sale.toMap());
    std::vector<std::pair<std::string, RawParams>> itemInserts;
    for (const SaleItem& item : items)
        itemInserts.push_back(insertOf("sale_items", item.toMap()));
    // The baseline writes this line through its prepared insert, but rawSale overwrites its note,
    // sale and time parameters in each run.
    const CustomerDebt debtLine{.customerId = customerId,
                                .type = QStringLiteral("opening"),
                                .amount = debt,
                                .note = QStringLiteral("note"),
                                .saleId = 1};
    const auto debtInsert = insertOf("customer_debts", debtLine.toMap());
    // The debt note text the baseline writes: the message prefix followed by the sale code.
    const std::string noteText = (StoreMessages::kSaleDebtNotePrefix + sale.saleCode).toStdString();

    auto rawSale = [=]() {
        RawDatabase& db = *bench().raw;
        // One stamp per run, shared by every update and the debt line's two time columns.
        const std::string stamp = nowText();
        db.script("BEGIN IMMEDIATE");
        db.execute(saleInsert.first, saleInsert.second);
        // Read straight after the sale insert, before the item inserts change the last rowid.
        const qint64 saleId = db.lastInsertRowId();
        for (std::size_t i = 0; i < itemInserts.size(); ++i) {
            RawParams params = itemInserts[i].second;
            params[0] = saleId;  // sale_id comes first after the literal NULL id
            db.execute(itemInserts[i].first, params);
            // Each line's stock is lowered right after its item row is written.
            db.execute(kLowerStock, {items[static_cast<qsizetype>(i)].quantity, stamp,
                                     items[static_cast<qsizetype>(i)].productId});
        }
        db.execute("UPDATE customers SET balance = balance + ?, updated_at = ? WHERE id = ?",
                   {debt, stamp, customerId});
        RawParams debtParams = debtInsert.second;  // customer, type, amount, note, sale, times
        debtParams[3] = noteText;
        debtParams[4] = saleId;
        debtParams[5] = stamp;
        debtParams[6] = stamp;
        db.execute(debtInsert.first, debtParams);
        db.script("COMMIT");
    };

    // The first body times the repository call and the second times the raw statements; both undo
    // through their own connection.
    BenchPairs::add(
        {"sales.createCompleteSaleWithDebt(5 lines, credit)", Kind::Write, kCreditSaleLimitMs},
        [=](benchmark::State& state) {
            timedWithUndo(
                state, [&] { settle(SaleRepository().createCompleteSaleWithDebt(sale, items)); },
                [&] { undo->throughProgram(); });
        },
        [=](benchmark::State& state) {
            timedWithUndo(state, rawSale, [&] { undo->throughBaseline(); });
        });
}

// A payment that settles the customer's twenty oldest unpaid sales.
void addPaymentCase() {
    RawDatabase& db = *bench().raw;
    const qint64 customerId = bench().summary.mostUnpaidCustomerId;
    // With no customer holding an unpaid sale, this case is not registered.
    if (customerId == 0)
        return;
    double amount = 0;
    std::vector<qint64> settled;
    // The amount is the exact sum of the twenty oldest unpaid balances, so paying oldest first
    // clears exactly those sales. Balances 10 and 20.5 give an amount of 30.5.
    db.each(db.prepare("SELECT id, balance FROM sales WHERE customer_id = ? AND balance > 0 "
                       "ORDER BY id ASC LIMIT 20"),
            {customerId}, [&](sqlite3_stmt* row) {
                settled.push_back(sqlite3_column_int64(row, 0));
                amount += realAt(row, 1);
            });

    // A payment adds one debt line, and changes the customer's balance and the paid amount,
    // balance and stamp of each settled sale.
    auto undo = std::make_shared<Undo>();
    undo->newRowsOf("customer_debts");
    undo->columnsOf("customers", customerId, {"balance", "updated_at"});
    for (qint64 sale : settled)
        undo->columnsOf("sales", sale, {"paid_amount", "balance", "updated_at"});

    const CustomerDebt payment{.customerId = customerId,
                               .type = QStringLiteral("payment"),
                               .amount = amount,
                               .note = StoreMessages::kPaymentNote};
    const auto paymentInsert = insertOf("customer_debts", payment.toMap());

    auto rawPayment = [=]() {
        RawDatabase& db = *bench().raw;
        db.script("BEGIN IMMEDIATE");
        double balance = 0;
        db.each(db.prepare("SELECT balance FROM customers WHERE id = ?"), {customerId},
                [&](sqlite3_stmt* row) { balance = realAt(row, 0); });
        // Refuses a payment above the customer's balance by throwing, before anything is written.
        if (balance < amount)
            throw std::runtime_error("payment above the balance");
        // Total opening debt not tied to a sale, read before the balance changes.
        double opening = 0;
        db.each(db.prepare("SELECT COALESCE(SUM(amount), 0) as total_opening FROM "
                           "customer_debts WHERE customer_id = ? AND type = 'opening' AND "
                           "sale_id IS NULL"),
                {customerId}, [&](sqlite3_stmt* row) { opening = realAt(row, 0); });
        db.execute("UPDATE customers SET balance = balance - ?, updated_at = ? WHERE id = ?",
                   {amount, nowText(), customerId});
        std::vector<std::pair<qint64, double>> owing;
        // Reads every unpaid sale, not just the twenty, oldest first.
        db.each(db.prepare("SELECT id, balance, sale_code FROM sales WHERE customer_id = ? AND "
                           "balance > 0 ORDER BY id ASC"),
                {customerId}, [&](sqlite3_stmt* row) {
                    owing.emplace_back(sqlite3_column_int64(row, 0), realAt(row, 1));
                });
        double remaining = amount;
        // Pays each sale up to what it owes. With 30.5 to spread, a sale owing 10 takes 10
        // (leaving 20.5), the next owing 20.5 takes the rest, and the loop stops at zero.
        for (const auto& [saleId, owed] : owing) {
            if (remaining <= 0)
                break;
            if (owed <= 0)
                continue;
            const double pay = std::min(remaining, owed);
            double net = 0, paid = 0;
            db.each(db.prepare("SELECT total_amount, discount, other_cost, paid_amount FROM "
                               "sales WHERE id = ?"),
                    {saleId}, [&](sqlite3_stmt* row) {
                        // The sale's net is total minus discount plus other cost; paid is capped
                        // at net, so the stored balance never goes below zero.
                        net = realAt(row, 0) - realAt(row, 1) + realAt(row, 2);
                        paid = std::min(realAt(row, 3) + pay, net);
                    });
            db.execute("UPDATE sales SET paid_amount = ?, balance = ?, updated_at = ? WHERE id = ?",
                       {paid, net - paid, nowText(), saleId});
            remaining -= pay;
        }
        if (remaining > 0 && opening > 0)
            remaining -= std::min(remaining, opening);
        RawParams params = paymentInsert.second;  // customer, type, amount, note, times
        // Both time columns get the same stamp.
        params[4] = params[5] = nowText();
        db.execute(paymentInsert.first, params);
        db.script("COMMIT");
    };

    BenchPairs::add(
        {"customers.makePayment(20 unpaid sales)", Kind::Write},
        [=](benchmark::State& state) {
            timedWithUndo(
                state,
                [&] { settle(CustomerRepository().makePayment(customerId, std::nullopt, amount)); },
                [&] { undo->throughProgram(); });
        },
        [=](benchmark::State& state) {
            timedWithUndo(state, rawPayment, [&] { undo->throughBaseline(); });
        });
}

// A stock decrease of the product with the most stock.
void addStockDecreaseCase() {
    RawDatabase& db = *bench().raw;
    // Stays 1 if the products table is empty.
    qint64 productId = 1;
    // Picks the product with the most stock, so a one-unit decrease passes the stock check unless
    // every product is at zero.
    db.each(db.prepare("SELECT id FROM products ORDER BY product_qty DESC LIMIT 1"), {},
            [&](sqlite3_stmt* row) { productId = sqlite3_column_int64(row, 0); });
    const StockAdjustment adjustment{.productId = productId,
                                     .status = QStringLiteral("decrease"),
                                     .quantity = 1,
                                     .note = QStringLiteral("Damaged")};
    auto undo = std::make_shared<Undo>();
    undo->newRowsOf("stock_adjustments");
    undo->columnsOf("products", productId, {"product_qty", "updated_at"});
    const auto adjustmentInsert = insertOf("stock_adjustments", adjustment.toMap());

    auto rawDecrease = [=]() {
        RawDatabase& db = *bench().raw;
        db.script("BEGIN IMMEDIATE");
        db.execute(adjustmentInsert.first, adjustmentInsert.second);
        qint64 stock = 0;
        db.each(db.prepare("SELECT product_qty FROM products WHERE id = ?"), {productId},
                [&](sqlite3_stmt* row) { stock = sqlite3_column_int64(row, 0); });
        // The check runs after the adjustment row is inserted, inside the same transaction.
        if (stock < adjustment.quantity)
            throw std::runtime_error("stock too low");
        db.execute(kLowerStock, {adjustment.quantity, nowText(), productId});
        db.script("COMMIT");
    };

    BenchPairs::add(
        {"stock.insertStockAdjustment(decrease)", Kind::Write},
        [=](benchmark::State& state) {
            timedWithUndo(
                state, [&] { settle(StockAdjustmentRepository().create(adjustment)); },
                [&] { undo->throughProgram(); });
        },
        [=](benchmark::State& state) {
            timedWithUndo(state, rawDecrease, [&] { undo->throughBaseline(); });
        });
}

}  // namespace

// Registers the three write pairs; the payment pair is left out when no customer has an unpaid
// sale.
void registerWriteCases() {
    addCreditSaleCase();
    addPaymentCase();
    addStockDecreaseCase();
}

// The five reports' loads as their screens start them, each beside the same statements
// straight through SQLite: an opening (the full load, no filter) and a filter change.
#include "bench_bodies.h"
#include "bench_pairs.h"

#include "database/sale_database_helper.h"
#include "repositories/customer_repository.h"
#include "services/reports/debt_report.h"
#include "services/reports/expense_report.h"
#include "services/reports/profit_report.h"
#include "services/reports/sale_report.h"
#include "services/reports/stock_movement_report.h"

using BenchBodies::settle;
using BenchPairs::Kind;

namespace {

// The goals of the reports: an opening to rows within a second, a filter change within 300 ms.
constexpr double kReportOpeningLimitMs = 1000.0;
// These limits travel in each pair's description beside its name and kind; an opening gets a
// second, a filter change 300 ms.
constexpr double kFilterLimitMs = 300.0;

// The sale and profit reports' statements: the totals of the sales and of their lines (every
// line straight through for every sale, by the index for some), and the first page of sales with
// its lines.
const char* kTotalOfSales = "SELECT COUNT(*), SUM(total_amount) FROM sales";
// SUM skips lines whose product is NULL and answers NULL when no rows match, unlike the
// TOTAL/COALESCE forms the totals cases use.
const char* kTotalOfLines =
    "SELECT COUNT(*), SUM((price - purchase_price) * quantity), SUM(purchase_price * quantity) "
    "FROM sale_items";
const char* kTotalOfSalesByRange =
    "SELECT COUNT(*), SUM(total_amount) FROM sales WHERE sale_date >= ? AND sale_date <= ?";
// A line counts when its sale's date falls in the range; it is selected through the sales
// subquery, not by any date of its own.
const char* kTotalOfLinesByRange =
    "SELECT COUNT(*), SUM((price - purchase_price) * quantity), SUM(purchase_price * quantity) "
    "FROM sale_items WHERE sale_id IN (SELECT id FROM sales WHERE sale_date >= ? AND sale_date "
    "<= ?)";
// The page is a fixed 100 sales, newest first.
const char* kFirstPage =
    "SELECT id, customer_id, sale_code, sale_date, sale_type, total_amount, balance FROM sales "
    "ORDER BY id DESC LIMIT 100";
// The lines of those same 100 sales, ordered by sale and then by line, so each sale's lines come
// together.
const char* kFirstPageLines =
    "SELECT sale_id, product_id, quantity, price, purchase_price, total FROM sale_items WHERE "
    "sale_id IN (SELECT id FROM sales ORDER BY id DESC LIMIT 100) ORDER BY sale_id, id";
const char* kFirstPageByRange =
    "SELECT id, customer_id, sale_code, sale_date, sale_type, total_amount, balance FROM sales "
    "WHERE sale_date >= ? AND sale_date <= ? ORDER BY id DESC LIMIT 100";
// Both placeholders appear once each, inside the subquery, so this takes the same two-value params
// as the other by-range statements.
const char* kFirstPageLinesByRange =
    "SELECT sale_id, product_id, quantity, price, purchase_price, total FROM sale_items WHERE "
    "sale_id IN (SELECT id FROM sales WHERE sale_date >= ? AND sale_date <= ? ORDER BY id DESC "
    "LIMIT 100) ORDER BY sale_id, id";
// In SQLite, LIMIT -1 means no limit: every customer is read.
const char* kAllCustomers = "SELECT * FROM customers ORDER BY id DESC LIMIT -1 OFFSET 0";
const char* kAllProducts = "SELECT * FROM products ORDER BY name ASC";
const char* kAllExpenses = "SELECT * FROM expenses ORDER BY id DESC LIMIT -1 OFFSET 0";

// `toStdString` yields UTF-8, matching the text `RawDatabase::bind` passes to SQLite.
std::string text(const QString& value) {
    return value.toStdString();
}

// Ours: a load as the screen starts it, awaited.
template <typename Load>
BenchPairs::Body oursLoad(Load load) {
    // The untimed first call runs before timing starts, so first-use costs stay out of the
    // measured loop.
    return [load](benchmark::State& state) {
        benchmark::DoNotOptimize(load());  // warm-up, untimed
        for (auto _ : state)
            benchmark::DoNotOptimize(load());
    };
}

// The baseline of a load: once per iteration, measured on the baseline connection.
template <typename Once>
BenchPairs::Body rawLoad(Once once) {
    return [once](benchmark::State& state) {
        // The warm-up call prepares each statement once and leaves it cached in `RawDatabase`, so
        // the timed iterations only bind, step and reset.
        RawDatabase& db = *bench().raw;
        benchmark::DoNotOptimize(once(db));  // warm-up, untimed
        for (auto _ : state)
            benchmark::DoNotOptimize(once(db));
    };
}

// The totals of the sales and their lines, then the first page of sales and its lines.
qint64 rawTotalsAndPage(RawDatabase& db, bool byRange, const RawParams& params) {
    // Without a range, `params` is ignored and the four statements without placeholders run; the
    // result adds up their `readAll` checksums.
    if (!byRange) {
        return db.readAll(kTotalOfSales) + db.readAll(kTotalOfLines) + db.readAll(kFirstPage) +
               db.readAll(kFirstPageLines);
    }
    return db.readAll(kTotalOfSalesByRange, params) + db.readAll(kTotalOfLinesByRange, params) +
           db.readAll(kFirstPageByRange, params) + db.readAll(kFirstPageLinesByRange, params);
}

// The last 30 days, as a shop keeper picks a month.
DayRange lastMonth() {
    const QDate today = QDate::currentDate();
    // Today and the 29 days before it make 30 days inclusive: if today is the 30th, the range
    // starts on the 1st.
    return DayRange{today.addDays(-29), today};
}

RawParams rangeParams(const DayRange& days) {
    // Both ends are dereferenced, so the range must have from and to set; `lastMonth` always sets
    // them.
    return {text(SaleDatabaseHelper::startOfDay(*days.from)),
            text(SaleDatabaseHelper::endOfDay(*days.to))};
}

void addSaleReportCases() {
    BenchPairs::add({"sale report opening (all)", Kind::Read, kReportOpeningLimitMs}, oursLoad([] {
                        // The customer count and the line count are summed so the load's result is
                        // used.
                        const SaleReportRead read = settle(SaleReport::loadEvery({}));
                        return read.names.customers.size() + read.rows.lineCount;
                    }),
                    rawLoad([](RawDatabase& db) {
                        // Customers, then products by name, then the sale totals and first page
                        // without a range.
                        return db.readAll(kAllCustomers) + db.readAll(kAllProducts) +
                               rawTotalsAndPage(db, false, {});
                    }));
    // Only the days are set; every other filter keeps its default.
    SaleReportFilters month;
    month.days = lastMonth();
    BenchPairs::add({"sale report filter change (one month)", Kind::Read, kFilterLimitMs},
                    oursLoad([month] { return settle(SaleReport::loadRows(month)).lineCount; }),
                    rawLoad([params = rangeParams(month.days)](RawDatabase& db) {
                        // The bound text is computed once at registration, in the capture, not on
                        // each iteration.
                        return rawTotalsAndPage(db, true, params);
                    }));
}

void addProfitReportCases() {
    const char* expenseTotal = "SELECT COUNT(*), SUM(price) FROM expenses";
    // Strict comparisons on `created_at`: the lower bound excludes the exact first moment, and the
    // upper bound is the start of the day after `to`.
    const char* expenseTotalByRange =
        "SELECT COUNT(*), SUM(price) FROM expenses WHERE created_at > ? AND created_at < ?";
    BenchPairs::add({"profit report opening (all)", Kind::Read, kReportOpeningLimitMs},
                    oursLoad([] { return settle(ProfitReport::load({})).summary.totalCost; }),
                    rawLoad([expenseTotal](RawDatabase& db) {
                        return rawTotalsAndPage(db, false, {}) + db.readAll(expenseTotal);
                    }));
    const DayRange month = lastMonth();
    BenchPairs::add(
        {"profit report filter change (one month)", Kind::Read, kFilterLimitMs},
        oursLoad([month] { return settle(ProfitReport::load(month)).summary.totalCost; }),
        rawLoad([expenseTotalByRange, params = rangeParams(month),
                 days = RawParams{text(SaleDatabaseHelper::startOfDay(*month.from)),
                                  text(SaleDatabaseHelper::startOfDay(month.to->addDays(1)))}](
                    RawDatabase& db) {
            // With `days` ending at the start of the day after `to`, the strict < still reads
            // every expense on the last day: if `to` is today, the bound is the start of tomorrow.
            return rawTotalsAndPage(db, true, params) + db.readAll(expenseTotalByRange, days);
        }));
}

void addDebtAndExpenseReportCases() {
    // The figures of the lines of stored customers, and their first page, newest first.
    const char* debtFigures =
        "SELECT type, amount, sale_id, created_at FROM customer_debts d WHERE d.customer_id IN "
        "(SELECT id FROM customers)";
    // Newest first, with ties broken by customer and then by line id, so the 100 lines are a fixed
    // set.
    const char* debtPage =
        "SELECT d.* FROM customer_debts d WHERE d.customer_id IN (SELECT id FROM customers) "
        "ORDER BY d.created_at DESC, d.customer_id DESC, d.id DESC LIMIT 100";
    const char* paymentFigures =
        "SELECT type, amount, sale_id, created_at FROM customer_debts d WHERE d.customer_id IN "
        "(SELECT id FROM customers) AND d.type = 'payment'";
    const char* paymentPage =
        "SELECT d.* FROM customer_debts d WHERE d.customer_id IN (SELECT id FROM customers) AND "
        "d.type = 'payment' ORDER BY d.created_at DESC, d.customer_id DESC, d.id DESC LIMIT 100";
    BenchPairs::add({"debt report opening (all)", Kind::Read, kReportOpeningLimitMs}, oursLoad([] {
                        const DebtReportRead read = settle(DebtReport().loadWithCustomers());
                        return read.customers.size() + read.rows.debts.size();
                    }),
                    rawLoad([=](RawDatabase& db) {
                        return db.readAll(kAllCustomers) + db.readAll(debtFigures) +
                               db.readAll(debtPage);
                    }));
    DebtReport payments;
    payments.type = DebtReport::TypeFilter::Payment;
    BenchPairs::add({"debt report filter change (payments)", Kind::Read, kFilterLimitMs},
                    oursLoad([payments] {
                        // Only the debt lines are reloaded, at the report's page size; customers
                        // are not read again.
                        return settle(payments.loadDebts(DebtReport::kPageSize)).debts.size();
                    }),
                    rawLoad([=](RawDatabase& db) {
                        return db.readAll(paymentFigures) + db.readAll(paymentPage);
                    }));

    // One baseline body serves both expense cases, so the search is set against reading every
    // expense, with no filter in the SQL.
    auto rawExpenses = rawLoad([](RawDatabase& db) { return db.readAll(kAllExpenses); });
    BenchPairs::add({"expense report opening (all)", Kind::Read, kReportOpeningLimitMs},
                    oursLoad([] { return settle(ExpenseReport().loadExpenses()).size(); }),
                    rawExpenses);
    ExpenseReport search;
    search.searchQuery = QStringLiteral("shop");
    BenchPairs::add({"expense report filter change (search)", Kind::Read, kFilterLimitMs},
                    oursLoad([search] { return settle(search.loadExpenses()).size(); }),
                    rawExpenses);
}

void addStockReportCases() {
    // The screen's one read: the movements of the range's days, from four plain statements (the
    // times a day either side, by the indexes on them).
    const char* products = "SELECT id, name, product_qty FROM products";
    // Half-open ranges: >= the lower date and < the upper one.
    const char* sales =
        "SELECT id, sale_code, sale_date FROM sales WHERE sale_date >= ? AND sale_date < ? ORDER "
        "BY id DESC";
    const char* lines =
        "SELECT sale_id, product_id, quantity FROM sale_items WHERE sale_id IN (SELECT id FROM "
        "sales WHERE sale_date >= ? AND sale_date < ?) ORDER BY id ASC";
    const char* adjustments =
        "SELECT status, quantity, note, created_at, product_id FROM stock_adjustments WHERE "
        "created_at >= ? AND created_at < ? ORDER BY id DESC";
    // The report's default range is used as it stands; `from` and `to` are read from it below.
    const StockMovementReport week;
    // The bounds are widened to whole dates, from a day before `from` to two days after `to`'s
    // date. With `to` on day D, the bound D+2 under the strict < still reads every time on D+1.
    const RawParams between{text(week.from.date().addDays(-1).toString(Qt::ISODate)),
                            text(week.to.date().addDays(2).toString(Qt::ISODate))};
    BenchPairs::add({"stock movement report opening (7 days read and shown)", Kind::Read,
                     kReportOpeningLimitMs},
                    oursLoad([week] { return settle(week.load()).size(); }),
                    rawLoad([=](RawDatabase& db) {
                        // Products are read unfiltered, as the report's names need every product.
                        return db.readAll(products) + db.readAll(sales, between) +
                               db.readAll(lines, between) + db.readAll(adjustments, between);
                    }));
    // What the screen does at a change of the status, the source or the search: select from
    // what it holds.
    StockMovementReport out = week;
    // Each copy changes one filter of the same week, so all three selections run over the same
    // held movements.
    out.status = StockMovementReport::StatusFilter::Out;
    StockMovementReport search = week;
    search.searchQuery = QStringLiteral("12");
    BenchPairs::addNote(
        "stock movement report filter changes, in memory (out, a search, every movement again)",
        "StockMovementReport::select over the 7 days' movements held by the screen: its "
        "decreases, a search of the product name, then every movement again; no data store read",
        [=](benchmark::State& state) {
            // The movements are loaded once before timing starts, so only `select` is measured.
            const auto held = settle(StockMovementReport::loadMovements(week.days()));
            for (auto _ : state) {
                // Each iteration runs three selections, in this order: decreases, the search, then
                // every movement.
                for (const StockMovementReport* report : {&out, &search, &week})
                    benchmark::DoNotOptimize(report->select(held).size());
            }
        });
}

// The totals each report counts after its first page is painted, as its screen asks for them,
// beside statements straight through SQLite that count the same figures (a search's test of
// a code or a product's name there is SQLite's own instr: digits have no case).
void addTotalsCases() {
    // TOTAL answers 0.0 on no rows, and COALESCE counts a missing purchase price as 0, so the sums
    // never turn NULL.
    const char* sales = "SELECT COUNT(*), TOTAL(total_amount) FROM sales";
    const char* lines =
        "SELECT COUNT(*), TOTAL((price - COALESCE(purchase_price, 0)) * quantity), "
        "TOTAL(COALESCE(purchase_price, 0) * quantity) FROM sale_items";
    BenchPairs::add(
        {"sale report totals (every sale)", Kind::Read, kReportOpeningLimitMs},
        oursLoad([] { return settle(SaleReport::loadTotals({})).lines; }),
        rawLoad([=](RawDatabase& db) { return db.readAll(sales) + db.readAll(lines); }));
    SaleReportFilters code;
    code.searchQuery = QStringLiteral("12");
    // instr gives the 1-based position of '12' in the code, or 0 when it is absent; > 0 means the
    // code contains it.
    const char* salesOfCode =
        "SELECT COUNT(*), TOTAL(total_amount) FROM sales WHERE instr(sale_code, '12') > 0";
    const char* linesOfCode =
        "SELECT COUNT(*), TOTAL((price - COALESCE(purchase_price, 0)) * quantity), "
        "TOTAL(COALESCE(purchase_price, 0) * quantity) FROM sale_items WHERE sale_id IN (SELECT "
        "id FROM sales WHERE instr(sale_code, '12') > 0)";
    BenchPairs::add({"sale report totals (search \"12\")", Kind::Read, kFilterLimitMs},
                    oursLoad([code] { return settle(SaleReport::loadTotals(code)).lines; }),
                    rawLoad([=](RawDatabase& db) {
                        return db.readAll(salesOfCode) + db.readAll(linesOfCode);
                    }));
    // MIN and MAX are read as well, so every figure the baseline counts is computed, not only the
    // sum.
    const char* expenses = "SELECT COUNT(*), TOTAL(price), MIN(price), MAX(price) FROM expenses";
    BenchPairs::add({"profit report totals (every day)", Kind::Read, kReportOpeningLimitMs},
                    oursLoad([] { return settle(ProfitReport::loadTotals({})).sales.lines; }),
                    rawLoad([=](RawDatabase& db) {
                        // The sale and line statements are the same as in the sale totals, plus
                        // the expense figures.
                        return db.readAll(sales) + db.readAll(lines) + db.readAll(expenses);
                    }));
    DebtReport payments;
    payments.type = DebtReport::TypeFilter::Payment;
    // The lines of stored customers, read straight through (a unary + keeps the planner off
    // the customers' index).
    const char* paid =
        "SELECT COUNT(*), TOTAL(amount) FROM customer_debts WHERE +type = 'payment' AND "
        "+customer_id IN (SELECT id FROM customers)";
    // The baseline reads every payment line without an index, while ours answers through
    // `loadTotals` of the filtered report.
    BenchPairs::add({"debt report totals (payments)", Kind::Read, kFilterLimitMs},
                    oursLoad([payments] { return settle(payments.loadTotals()).lines; }),
                    rawLoad([=](RawDatabase& db) { return db.readAll(paid); }));
    StockMovementReport history;
    // The range runs from the year 2000 to today, so the totals cover every stored movement.
    history.pickRange(QDate(2000, 1, 1), QDate::currentDate());
    // Every sale line counts as stock out; no date bound applies.
    const char* sold = "SELECT SUM(quantity) FROM sale_items";
    // The first column sums increases. The ELSE branch takes every other status, NULL included, so
    // those all count as decreases.
    const char* adjusted =
        "SELECT SUM(CASE WHEN status = 'increase' THEN quantity END), SUM(CASE WHEN status = "
        "'increase' THEN NULL ELSE quantity END) FROM stock_adjustments";
    BenchPairs::add(
        {"stock movement totals (the whole history)", Kind::Read, kFilterLimitMs},
        oursLoad([history] { return settle(history.loadTotals()).out; }),
        rawLoad([=](RawDatabase& db) { return db.readAll(sold) + db.readAll(adjusted); }));
    StockMovementReport searched = history;
    searched.searchQuery = QStringLiteral("12");
    // Restricted to products whose name contains '12', tested case-sensitively by instr, as in the
    // sale search.
    const char* soldOfSearched =
        "SELECT SUM(quantity) FROM sale_items WHERE product_id IN (SELECT id FROM products WHERE "
        "instr(name, '12') > 0)";
    const char* adjustedOfSearched =
        "SELECT SUM(CASE WHEN status = 'increase' THEN quantity END), SUM(CASE WHEN status = "
        "'increase' THEN NULL ELSE quantity END) FROM stock_adjustments WHERE product_id IN "
        "(SELECT id FROM products WHERE instr(name, '12') > 0)";
    BenchPairs::add(
        {"stock movement totals (the whole history, search \"12\")", Kind::Read, kFilterLimitMs},
        oursLoad([searched] { return settle(searched.loadTotals()).out; }),
        rawLoad([=](RawDatabase& db) {
            return db.readAll(soldOfSearched) + db.readAll(adjustedOfSearched);
        }));
}

}  // namespace

// Registers the report pairs and the one in-memory note, in the order they are listed.
void registerReportCases() {
    addSaleReportCases();
    addProfitReportCases();
    addDebtAndExpenseReportCases();
    addStockReportCases();
    addTotalsCases();
}

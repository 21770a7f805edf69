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
constexpr double kOpeningLimitMs = 1000.0;
constexpr double kFilterLimitMs = 300.0;

const char* kAllSales = "SELECT * FROM sales ORDER BY id DESC LIMIT -1 OFFSET 0";
const char* kSalesByRange =
    "SELECT * FROM sales WHERE sale_date >= ? AND sale_date <= ? ORDER BY id DESC LIMIT -1 "
    "OFFSET 0";
const char* kItemsOfSales =
    "SELECT * FROM sale_items WHERE sale_id IN (SELECT value FROM json_each(?)) "
    "ORDER BY sale_id ASC, id ASC";
const char* kAllCustomers = "SELECT * FROM customers ORDER BY id DESC LIMIT -1 OFFSET 0";
const char* kAllProducts = "SELECT * FROM products ORDER BY name ASC";
const char* kAllExpenses = "SELECT * FROM expenses ORDER BY id DESC LIMIT -1 OFFSET 0";

std::string text(const QString& value) {
    return value.toStdString();
}

// Ours: a load as the screen starts it, awaited.
template <typename Load>
BenchPairs::Body oursLoad(Load load) {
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
        RawDatabase& db = *bench().raw;
        benchmark::DoNotOptimize(once(db));  // warm-up, untimed
        for (auto _ : state)
            benchmark::DoNotOptimize(once(db));
    };
}

// The sales of one statement, then their lines with the ids as one JSON array.
qint64 rawSalesWithLines(RawDatabase& db, const char* salesSql, const RawParams& params) {
    std::string ids = "[";
    qint64 sum = 0;
    db.each(db.prepare(salesSql), params, [&](sqlite3_stmt* row) {
        if (ids.size() > 1)
            ids += ',';
        ids += std::to_string(sqlite3_column_int64(row, 0));
        sum += RawDatabase::touchRow(row);
    });
    ids += ']';
    return sum + db.readAll(kItemsOfSales, {ids});
}

// The last 30 days, as a shop keeper picks a month.
DayRange lastMonth() {
    const QDate today = QDate::currentDate();
    return DayRange{today.addDays(-29), today};
}

RawParams rangeParams(const DayRange& days) {
    return {text(SaleDatabaseHelper::startOfDay(*days.from)),
            text(SaleDatabaseHelper::endOfDay(*days.to))};
}

void addSaleReportCases() {
    BenchPairs::add({"sale report opening (all)", Kind::Read, kOpeningLimitMs}, oursLoad([] {
                        const QFuture<SaleReportNames> names = SaleReport::loadNames();
                        const SaleReportRows rows = settle(SaleReport::loadRows({}));
                        return settle(names).customers.size() + rows.items.size();
                    }),
                    rawLoad([](RawDatabase& db) {
                        return db.readAll(kAllCustomers) + db.readAll(kAllProducts) +
                               rawSalesWithLines(db, kAllSales, {});
                    }));
    SaleReportFilters month;
    month.days = lastMonth();
    BenchPairs::add({"sale report filter change (one month)", Kind::Read, kFilterLimitMs},
                    oursLoad([month] { return settle(SaleReport::loadRows(month)).items.size(); }),
                    rawLoad([params = rangeParams(month.days)](RawDatabase& db) {
                        return rawSalesWithLines(db, kSalesByRange, params);
                    }));
    // What the screen does at a filter change: select from every sale its opening read.
    BenchPairs::addNote(
        "sale report filter change, in memory (one month, then every sale again)",
        "SaleReport::select over every sale and line held by the screen: the month's rows, then "
        "the filter cleared (the held rows shared); no data store read",
        [month](benchmark::State& state) {
            const SaleReportRows every = settle(SaleReport::loadRows({}));
            for (auto _ : state) {
                benchmark::DoNotOptimize(SaleReport::select(every, month).items.size());
                benchmark::DoNotOptimize(SaleReport::select(every, {}).items.size());
            }
        });
}

void addProfitReportCases() {
    auto raw = [](const char* salesSql, RawParams params) {
        return rawLoad([salesSql, params](RawDatabase& db) {
            return rawSalesWithLines(db, salesSql, params) + db.readAll(kAllExpenses);
        });
    };
    BenchPairs::add({"profit report opening (all)", Kind::Read, kOpeningLimitMs},
                    oursLoad([] { return settle(ProfitReport::load({})).items.size(); }),
                    raw(kAllSales, {}));
    const DayRange month = lastMonth();
    BenchPairs::add({"profit report filter change (one month)", Kind::Read, kFilterLimitMs},
                    oursLoad([month] { return settle(ProfitReport::load(month)).items.size(); }),
                    raw(kSalesByRange, rangeParams(month)));
    BenchPairs::addNote(
        "profit report change of days, in memory (one month, then every day again)",
        "ProfitReport::select over every sale, line and expense held by the screen; no data "
        "store read",
        [month](benchmark::State& state) {
            const ProfitReportData every = settle(ProfitReport::load({}));
            for (auto _ : state) {
                benchmark::DoNotOptimize(ProfitReport::select(every, month).items.size());
                benchmark::DoNotOptimize(ProfitReport::select(every, {}).items.size());
            }
        });
}

void addDebtAndExpenseReportCases() {
    const char* allDebts =
        "SELECT d.* FROM customers c JOIN customer_debts d ON d.customer_id = c.id "
        "ORDER BY c.id DESC, d.id DESC";
    BenchPairs::add({"debt report opening (all)", Kind::Read, kOpeningLimitMs}, oursLoad([] {
                        const QFuture<QList<Customer>> customers = CustomerRepository().getAll(-1);
                        const DebtReportRows rows = settle(DebtReport().loadDebts());
                        return settle(customers).size() + rows.debts.size();
                    }),
                    rawLoad([allDebts](RawDatabase& db) {
                        return db.readAll(kAllCustomers) + db.readAll(allDebts);
                    }));
    DebtReport payments;
    payments.type = DebtReport::TypeFilter::Payment;
    BenchPairs::add({"debt report filter change (payments)", Kind::Read, kFilterLimitMs},
                    oursLoad([payments] { return settle(payments.loadDebts()).debts.size(); }),
                    rawLoad([allDebts](RawDatabase& db) { return db.readAll(allDebts); }));

    auto rawExpenses = rawLoad([](RawDatabase& db) { return db.readAll(kAllExpenses); });
    BenchPairs::add({"expense report opening (all)", Kind::Read, kOpeningLimitMs},
                    oursLoad([] { return settle(ExpenseReport().loadExpenses()).expenses.size(); }),
                    rawExpenses);
    ExpenseReport search;
    search.searchQuery = QStringLiteral("shop");
    BenchPairs::add({"expense report filter change (search)", Kind::Read, kFilterLimitMs},
                    oursLoad([search] { return settle(search.loadExpenses()).expenses.size(); }),
                    rawExpenses);
}

void addStockReportCases() {
    const char* saleMovements =
        "SELECT s.sale_code, s.sale_date, si.quantity, p.id AS product_id, p.name, "
        "p.product_qty FROM sales s JOIN sale_items si ON si.sale_id = s.id "
        "LEFT JOIN products p ON p.id = si.product_id "
        "WHERE substr(s.sale_date, 1, 10) BETWEEN ? AND ? OR s.sale_date NOT GLOB '[0-9]*' "
        "ORDER BY s.id DESC, si.id ASC";
    const char* adjustmentMovements =
        "SELECT sa.status, sa.quantity, sa.note, sa.created_at, p.name, p.product_qty "
        "FROM stock_adjustments sa LEFT JOIN products p ON sa.product_id = p.id "
        "WHERE substr(sa.created_at, 1, 10) BETWEEN ? AND ? OR sa.created_at NOT GLOB '[0-9]*' "
        "ORDER BY sa.id DESC";
    auto add = [&](const char* name, double limitMs, const StockMovementReport& report) {
        const int margin = StockMovementReport::kWindowMarginDays;
        const RawParams window = {text(report.from.date().addDays(-margin).toString(Qt::ISODate)),
                                  text(report.to.date().addDays(margin).toString(Qt::ISODate))};
        BenchPairs::add({name, Kind::Read, limitMs},
                        oursLoad([report] { return settle(report.load()).movements.size(); }),
                        rawLoad([=](RawDatabase& db) {
                            return db.readAll(saleMovements, window) +
                                   db.readAll(adjustmentMovements, window);
                        }));
    };
    const StockMovementReport week;
    add("stock movement report opening (7 days)", kOpeningLimitMs, week);
    StockMovementReport out = week;
    out.status = StockMovementReport::StatusFilter::Out;
    add("stock movement report filter change (out, 7 days)", kFilterLimitMs, out);
    StockMovementReport years;
    years.pickRange(QDate(2020, 1, 1), QDate::currentDate());
    add("stock movement report range change (every day)", kOpeningLimitMs, years);
}

}  // namespace

void registerReportCases() {
    addSaleReportCases();
    addProfitReportCases();
    addDebtAndExpenseReportCases();
    addStockReportCases();
}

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
constexpr double kFilterLimitMs = 300.0;

// The sale and profit reports' statements: the sales, then their lines (every line of the table
// straight through for every sale, by the index for some).
const char* kAllSales =
    "SELECT id, customer_id, sale_code, sale_date, sale_type, total_amount, balance FROM sales "
    "ORDER BY id DESC";
const char* kReportSalesByRange =
    "SELECT id, customer_id, sale_code, sale_date, sale_type, total_amount, balance FROM sales "
    "WHERE sale_date >= ? AND sale_date <= ? ORDER BY id DESC";
const char* kEveryLine =
    "SELECT sale_id, product_id, quantity, price, purchase_price, total FROM sale_items ORDER BY "
    "id";
const char* kLinesByRange =
    "SELECT sale_id, product_id, quantity, price, purchase_price, total FROM sale_items WHERE "
    "sale_id IN (SELECT id FROM sales WHERE sale_date >= ? AND sale_date <= ?) ORDER BY sale_id, "
    "id";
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

// The sales of one statement, then the lines of another.
qint64 rawSalesWithLines(RawDatabase& db, const char* salesSql, const char* linesSql,
                         const RawParams& params) {
    return db.readAll(salesSql, params) + db.readAll(linesSql, params);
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
    BenchPairs::add({"sale report opening (all)", Kind::Read, kReportOpeningLimitMs}, oursLoad([] {
                        const QFuture<SaleReportNames> names = SaleReport::loadNames();
                        const SaleReportRows rows = SaleReport::select(
                            std::make_shared<const ReportSales>(settle(SaleReport::loadRows({}))),
                            {});
                        return settle(names).customers.size() + rows.lineCount;
                    }),
                    rawLoad([](RawDatabase& db) {
                        return db.readAll(kAllCustomers) + db.readAll(kAllProducts) +
                               rawSalesWithLines(db, kAllSales, kEveryLine, {});
                    }));
    SaleReportFilters month;
    month.days = lastMonth();
    BenchPairs::add({"sale report filter change (one month)", Kind::Read, kFilterLimitMs},
                    oursLoad([month] { return settle(SaleReport::loadRows(month)).lines.size(); }),
                    rawLoad([params = rangeParams(month.days)](RawDatabase& db) {
                        return rawSalesWithLines(db, kReportSalesByRange, kLinesByRange, params);
                    }));
    // What the screen does at a filter change: select from every sale its opening read.
    BenchPairs::addNote(
        "sale report filter change, in memory (one month, then every sale again)",
        "SaleReport::select over every sale and line held by the screen: the month's rows, then "
        "the filter cleared (the held rows shared); no data store read",
        [month](benchmark::State& state) {
            const auto every =
                std::make_shared<const ReportSales>(settle(SaleReport::loadRows({})));
            for (auto _ : state) {
                benchmark::DoNotOptimize(SaleReport::select(every, month).lineCount);
                benchmark::DoNotOptimize(SaleReport::select(every, {}).lineCount);
            }
        });
}

void addProfitReportCases() {
    auto raw = [](const char* salesSql, const char* linesSql, RawParams params) {
        return rawLoad([salesSql, linesSql, params](RawDatabase& db) {
            return rawSalesWithLines(db, salesSql, linesSql, params) + db.readAll(kAllExpenses);
        });
    };
    // A load as the screen applies it: read, then its figures.
    auto load = [](const DayRange& days) {
        return ProfitReport::summarise(
                   std::make_shared<const ProfitReportRead>(settle(ProfitReport::load(days))), days)
            .summary.totalCost;
    };
    BenchPairs::add({"profit report opening (all)", Kind::Read, kReportOpeningLimitMs},
                    oursLoad([load] { return load({}); }), raw(kAllSales, kEveryLine, {}));
    const DayRange month = lastMonth();
    BenchPairs::add({"profit report filter change (one month)", Kind::Read, kFilterLimitMs},
                    oursLoad([load, month] { return load(month); }),
                    raw(kReportSalesByRange, kLinesByRange, rangeParams(month)));
    BenchPairs::addNote(
        "profit report change of days, in memory (one month, then every day again)",
        "ProfitReport::select over every sale, line and expense held by the screen; no data "
        "store read",
        [month](benchmark::State& state) {
            const auto every =
                std::make_shared<const ProfitReportRead>(settle(ProfitReport::load({})));
            for (auto _ : state) {
                benchmark::DoNotOptimize(ProfitReport::select(every, month).summary.totalCost);
                benchmark::DoNotOptimize(ProfitReport::select(every, {}).summary.totalCost);
            }
        });
}

void addDebtAndExpenseReportCases() {
    const char* allDebts =
        "SELECT d.* FROM customers c JOIN customer_debts d ON d.customer_id = c.id "
        "ORDER BY c.id DESC, d.id DESC";
    BenchPairs::add({"debt report opening (all)", Kind::Read, kReportOpeningLimitMs}, oursLoad([] {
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
    // The screen's one read: every movement of the shop, from four plain statements.
    const char* products = "SELECT id, name, product_qty FROM products";
    const char* sales = "SELECT id, sale_code, sale_date FROM sales ORDER BY id DESC";
    const char* lines = "SELECT sale_id, product_id, quantity FROM sale_items ORDER BY id ASC";
    const char* adjustments =
        "SELECT status, quantity, note, created_at, product_id FROM stock_adjustments "
        "ORDER BY id DESC";
    const StockMovementReport week;
    BenchPairs::add({"stock movement report opening (every movement read, 7 days shown)",
                     Kind::Read, kReportOpeningLimitMs},
                    oursLoad([week] { return settle(week.load()).size(); }),
                    rawLoad([=](RawDatabase& db) {
                        return db.readAll(products) + db.readAll(sales) + db.readAll(lines) +
                               db.readAll(adjustments);
                    }));
    // What the screen does at every filter change, the range too: select from what it holds.
    StockMovementReport years;
    years.pickRange(QDate(2020, 1, 1), QDate::currentDate());
    StockMovementReport out = years;
    out.status = StockMovementReport::StatusFilter::Out;
    StockMovementReport search = years;
    search.searchQuery = QStringLiteral("12");
    BenchPairs::addNote(
        "stock movement report filter changes, in memory (every day, out, a search, 7 days)",
        "StockMovementReport::select over every movement held by the screen: the whole history, "
        "its decreases, a search of the product name, then the 7 days again; no data store read",
        [=](benchmark::State& state) {
            const auto held = settle(StockMovementReport::loadMovements());
            for (auto _ : state) {
                for (const StockMovementReport* report : {&years, &out, &search, &week})
                    benchmark::DoNotOptimize(report->select(held).size());
            }
        });
}

}  // namespace

void registerReportCases() {
    addSaleReportCases();
    addProfitReportCases();
    addDebtAndExpenseReportCases();
    addStockReportCases();
}

// The read operations: each list's first page and a search, single records, the whole sale list,
// the dashboard's load and the sale queries by date.
#include "bench_bodies.h"
#include "bench_pairs.h"

#include "database/base_database_helper.h"
#include "database/plain_table.h"
#include "database/sale_database_helper.h"
#include "repositories/category_repository.h"
#include "repositories/customer_repository.h"
#include "repositories/expense_repository.h"
#include "repositories/product_repository.h"
#include "repositories/sale_repository.h"
#include "repositories/unit_repository.h"
#include "services/dashboard_figures.h"
#include "services/debt_history.h"

#include <limits>
#include <memory>

using BenchBodies::ours;
using BenchBodies::raw;
using BenchBodies::settle;
using BenchBodies::Statements;
using BenchPairs::Kind;

namespace {

// A list screen's page, and the absolute limit of its first page.
constexpr int kPage = 10;
constexpr double kFirstPageLimitMs = 2.0;
constexpr double kDashboardLimitMs = 400.0;

RawValue like(const char* text) {
    return std::string("%") + text + "%";
}

RawValue utf8(const QString& text) {
    return text.toStdString();
}

// The page and the search of one list screen. The search text is what a shop keeper types:
// part of a name, or a few digits of a sale code.
struct ListCase {
    const char* list;
    const char* table;
    const char* searchCondition;
    int searchColumns;
    const char* searchText;
};

template <typename Repository, typename Page, typename Search>
void addList(const ListCase& list, Page page, Search search) {
    const std::string name = list.list;
    const QString text = QString::fromUtf8(list.searchText);
    BenchPairs::add(
        {name + ".getAll(10)", Kind::Read, kFirstPageLimitMs},
        ours([page] { return page(Repository(), kPage, 0); }),
        raw({{std::string("SELECT * FROM ") + list.table + " ORDER BY id DESC LIMIT ? OFFSET ?",
              {qint64{kPage}, qint64{0}}}}));
    RawParams params(list.searchColumns, like(list.searchText));
    params.push_back(qint64{kPage});
    BenchPairs::add({name + ".search", Kind::Read},
                    ours([search, text] { return search(Repository(), text, kPage); }),
                    raw({{std::string("SELECT * FROM ") + list.table + " WHERE " +
                              list.searchCondition + " ORDER BY id DESC LIMIT ? OFFSET 0",
                          params}}));
}

void addListCases() {
    auto getAll = [](auto repository, int limit, int offset) {
        return repository.getAll(limit, offset);
    };
    auto search = [](auto repository, const QString& text, int limit) {
        return repository.search(text, limit);
    };
    addList<CategoryRepository>({"categories", "categories", "name LIKE ?", 1, "Care"}, getAll,
                                search);
    addList<UnitRepository>({"units", "units", "name LIKE ?", 1, "b"}, getAll, search);
    addList<ProductRepository>({"products", "products", "name LIKE ? OR barcode LIKE ?", 2, "Rice"},
                               getAll, search);
    addList<CustomerRepository>(
        {"customers", "customers", "name LIKE ? OR phone LIKE ? OR address LIKE ?", 3, "Aung"},
        getAll, search);
    addList<ExpenseRepository>(
        {"expenses", "expenses", "name LIKE ? OR description LIKE ?", 2, "Shop"}, getAll, search);
    addList<SaleRepository>(
        {"sales", "sales", "sale_code LIKE ?", 1, "999"},
        [](SaleRepository repository, int limit, int offset) {
            return repository.getAllSales(limit, offset);
        },
        [](SaleRepository repository, const QString& text, int limit) {
            return repository.searchSales(text, limit);
        });
}

void addRecordCases() {
    // A record from the middle of each table: neither the newest nor the oldest page.
    const qint64 product = bench().summary.written.products / 2;
    const qint64 sale = bench().summary.written.sales / 2;
    BenchPairs::add({"products.getById", Kind::Read},
                    ours([product] { return ProductRepository().getById(product); }),
                    raw({{"SELECT * FROM products WHERE id = ?", {product}}}));
    BenchPairs::add({"sales.getSaleById", Kind::Read},
                    ours([sale] { return SaleRepository().getSaleById(sale); }),
                    raw({{"SELECT * FROM sales WHERE id = ?", {sale}}}));
    BenchPairs::add({"sales.getSaleItems", Kind::Read},
                    ours([sale] { return SaleRepository().getSaleItems(sale); }),
                    raw({{"SELECT * FROM sale_items WHERE sale_id = ? ORDER BY id ASC", {sale}}}));
}

const char* kSalesByRange =
    "SELECT * FROM sales WHERE sale_date >= ? AND sale_date <= ? ORDER BY id DESC LIMIT ? "
    "OFFSET 0";

void addSaleCases() {
    BenchPairs::add(
        {"sales.getAllSales(-1)", Kind::Read},
        ours([] { return SaleRepository().getAllSales(-1, 0); }),
        raw({{"SELECT * FROM sales ORDER BY id DESC LIMIT ? OFFSET ?", {qint64{-1}, qint64{0}}}}));

    const QDate today = QDate::currentDate();
    struct Range {
        const char* name;
        QDate from;
    };
    for (const Range& range : {Range{"sales.getSalesByDateRange(month)", today.addMonths(-1)},
                               Range{"sales.getSalesByDateRange(year)", today.addYears(-1)}}) {
        const QDate from = range.from.addDays(1);
        BenchPairs::add({range.name, Kind::Read}, ours([from, today] {
                            return SaleRepository().getSalesByDateRange(from, today, -1);
                        }),
                        raw({{kSalesByRange,
                              {utf8(SaleDatabaseHelper::startOfDay(from)),
                               utf8(SaleDatabaseHelper::endOfDay(today)), qint64{-1}}}}));
    }
}

// The dashboard's whole load as the dashboard issues it, its five reads queued at once: the
// products and customers counted, the sales counted and summed (all of them, each month of this
// year, today), the five newest sales, and the expenses summed by name.
void addDashboardCase() {
    const QDate today = QDate::currentDate();
    auto load = [today] { return settle(DashboardFigures::read(today)).sales.count; };
    const std::string sums =
        "SELECT COUNT(*), TOTAL(total_amount) FROM sales WHERE sale_date >= ? AND sale_date <= ?";
    Statements statements = {
        {"SELECT COUNT(*) as count FROM products", {}},
        {"SELECT COUNT(*) as count FROM customers", {}},
        {"SELECT COUNT(*), TOTAL(total_amount) FROM sales", {}},
    };
    for (int month = 1; month <= 12; ++month) {
        const QDate first(today.year(), month, 1);
        statements.push_back(
            {sums,
             {utf8(SaleDatabaseHelper::startOfDay(first)),
              utf8(SaleDatabaseHelper::endOfDay(first.addMonths(1).addDays(-1)))}});
    }
    statements.push_back(
        {sums,
         {utf8(SaleDatabaseHelper::startOfDay(today)), utf8(SaleDatabaseHelper::endOfDay(today))}});
    statements.push_back({"SELECT * FROM sales ORDER BY id DESC LIMIT ? OFFSET ?",
                          {qint64{DashboardFigures::kRecentSales}, qint64{0}}});
    statements.push_back(
        {"SELECT e.name, TOTAL(e.price), TOTAL(CASE WHEN ABS(e.price) <= ?1 THEN e.price / "
         "s.largest END), MAX(CASE WHEN ABS(e.price) <= ?1 THEN e.id END), s.largest FROM "
         "expenses e, (SELECT MAX(ABS(price)) AS largest FROM expenses WHERE ABS(price) <= ?1) s "
         "GROUP BY e.name",
         {std::numeric_limits<double>::max()}});
    BenchPairs::add(
        {"dashboard load", Kind::Read, kDashboardLimitMs},
        [load](benchmark::State& state) {
            benchmark::DoNotOptimize(load());  // warm-up, untimed
            for (auto _ : state)
                benchmark::DoNotOptimize(load());
        },
        raw(statements));
}

// What one task costs on its way to the worker thread and back, with no SQL at all.
void addHandOffNotes() {
    auto empty = [] {
        return BaseDatabaseHelper::instance().run([](SqliteConnection&) { return 0; });
    };
    BenchPairs::addNote("hand-off, caller sleeps until the answer",
                        "an empty task queued to the worker and awaited with QFuture::result(): "
                        "includes the system waking the waiting thread",
                        [empty](benchmark::State& state) {
                            for (auto _ : state)
                                benchmark::DoNotOptimize(await(empty()));
                        });
    BenchPairs::addNote("hand-off, caller watches for the answer",
                        "the same with the wait every case above uses: the queue and the worker "
                        "alone",
                        [empty](benchmark::State& state) {
                            for (auto _ : state)
                                benchmark::DoNotOptimize(settle(empty()));
                        });
}

// A first page read and made into records by the program's own code, but inside one task on the
// database thread, with no hand-off and nothing crossing to the caller: set beside its pair, it
// splits ours into the reading and what the round trip adds.
template <typename Record>
void addPageOnDatabaseThreadNote(const char* table) {
    const QString sql = QStringLiteral("SELECT * FROM %1 ORDER BY id DESC LIMIT ? OFFSET ?")
                            .arg(QLatin1String(table));
    BenchPairs::addNote(
        std::string(table) + ".getAll(10) on the database thread",
        "the page read and made records as ours does, inside one task on the "
        "worker: no queue, no future, no records handed to another processor",
        [sql](benchmark::State& state) {
            await(BaseDatabaseHelper::instance().run([&](SqliteConnection& db) {
                const SqlParams page = {qint64{kPage}, qint64{0}};
                for (auto _ : state)
                    benchmark::DoNotOptimize(TableRows::records<Record>(db, sql, page));
            }));
        });
}

// The customer debt screen's reads for the customer who owes on the most sales.
void addLedgerCases() {
    const qint64 customer = bench().summary.mostUnpaidCustomerId;
    BenchPairs::add({"customers.getCustomerDebts(-1)", Kind::Read}, ours([customer] {
                        return CustomerRepository().getCustomerDebts(customer, -1);
                    }),
                    raw({{"SELECT * FROM customer_debts WHERE customer_id = ? ORDER BY id DESC "
                          "LIMIT ? OFFSET 0",
                          {customer, qint64{-1}}}}));
    BenchPairs::add({"customers.getUnpaidSales", Kind::Read},
                    ours([customer] { return CustomerRepository().getUnpaidSales(customer); }),
                    raw({{"SELECT s.id, s.sale_code, (s.total_amount - s.discount + s.other_cost - "
                          "s.paid_amount) as balance FROM sales s WHERE s.customer_id = ? AND "
                          "(s.total_amount - s.discount + s.other_cost - s.paid_amount) > 0 "
                          "ORDER BY s.id ASC",
                          {customer}}}));

    // The debt screen's history filters in memory at every keystroke of its note filter. As the
    // worst case, every ledger line of the shop stands for one customer's history.
    const auto lines = std::make_shared<QList<CustomerDebt>>(
        settle(BaseDatabaseHelper::instance().run([](SqliteConnection& db) {
            return TableRows::records<CustomerDebt>(
                db, QStringLiteral("SELECT * FROM customer_debts ORDER BY id DESC"));
        })));
    const std::string count = std::to_string(lines->size());
    BenchPairs::addNote("debt history: " + count + " lines set",
                        "the lines read once made ready for filtering (each note lower-cased, "
                        "each day worked out), on the screen's thread when a load arrives",
                        [lines](benchmark::State& state) {
                            for (auto _ : state) {
                                DebtHistory history;
                                history.setLines(*lines);
                                benchmark::DoNotOptimize(history.lines().size());
                            }
                        });
    auto history = std::make_shared<DebtHistory>();
    history->setLines(*lines);
    BenchPairs::addNote("debt history: one keystroke over " + count + " lines",
                        "the note filter of one letter with a type and a from-day, as each "
                        "keystroke runs it, over lines already set",
                        [history](benchmark::State& state) {
                            const DebtHistoryFilter filter{
                                .searchQuery = QStringLiteral("a"),
                                .days = {.from = QDate::currentDate().addYears(-2)},
                                .type = DebtLineType::Payment};
                            for (auto _ : state)
                                benchmark::DoNotOptimize(history->filtered(filter));
                        });
}

// The sale report's reading of a period: its sales, then every sale's lines, one sale after
// the other.
void addReportCase(const char* name, int days) {
    const QDate today = QDate::currentDate();
    const QDate from = today.addDays(1 - days);
    auto report = [from, today] {
        const QList<Sale> sales = settle(SaleRepository().getSalesByDateRange(from, today, -1));
        std::size_t lines = 0;
        for (const Sale& sale : sales)
            lines += settle(SaleRepository().getSaleItems(*sale.id)).size();
        return lines;
    };
    const RawParams range = {utf8(SaleDatabaseHelper::startOfDay(from)),
                             utf8(SaleDatabaseHelper::endOfDay(today)), qint64{-1}};
    auto rawReport = [range](benchmark::State& state) {
        RawDatabase& db = *bench().raw;
        sqlite3_stmt* sales = db.prepare(kSalesByRange);
        sqlite3_stmt* items =
            db.prepare("SELECT * FROM sale_items WHERE sale_id = ? ORDER BY id ASC");
        auto once = [&] {
            std::vector<qint64> ids;
            qint64 sum = 0;
            db.each(sales, range, [&](sqlite3_stmt* row) {
                ids.push_back(sqlite3_column_int64(row, 0));
                sum += RawDatabase::touchRow(row);
            });
            for (qint64 id : ids)
                sum += db.readAll(items, {id});
            return sum;
        };
        benchmark::DoNotOptimize(once());  // warm-up, untimed
        for (auto _ : state)
            benchmark::DoNotOptimize(once());
    };
    BenchPairs::add(
        {name, Kind::Read},
        [report](benchmark::State& state) {
            benchmark::DoNotOptimize(report());  // warm-up, untimed
            for (auto _ : state)
                benchmark::DoNotOptimize(report());
        },
        rawReport);
}

}  // namespace

void registerReadCases() {
    addHandOffNotes();
    addPageOnDatabaseThreadNote<Category>("categories");
    addPageOnDatabaseThreadNote<Customer>("customers");
    // The same page as customers.getAll(10), its records kept while the timing runs and freed
    // outside it, a thousand pages at a time: splits ours's cost on the caller's processor into
    // the read and the freeing of what it was handed.
    BenchPairs::addNote(
        "customers.getAll(10), each page freed outside the timing",
        "ours as its row measures it, but the pages handed over are freed a thousand at a time "
        "with the timing paused: what the caller's freeing of ten records adds to its row",
        [](benchmark::State& state) {
            constexpr std::size_t kHeld = 1024;
            std::vector<QList<Customer>> held;
            held.reserve(kHeld);
            for (auto _ : state) {
                held.push_back(settle(CustomerRepository().getAll(kPage)));
                if (held.size() == kHeld) {
                    state.PauseTiming();
                    held.clear();
                    state.ResumeTiming();
                }
            }
        });
    addListCases();
    addRecordCases();
    addSaleCases();
    addDashboardCase();
    addLedgerCases();
    addReportCase("sale report reads (one day)", 1);
}

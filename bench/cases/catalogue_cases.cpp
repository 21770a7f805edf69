// The catalogue screens' loads as they start them: the product list's opening (the names of the
// categories and units, the count and the first page) and a category filter, and the stock
// adjustment history's opening (every product and every adjustment) with its filtering in memory.
#include "bench_bodies.h"
#include "bench_pairs.h"

#include "database/plain_table.h"
#include "repositories/product_repository.h"
#include "services/stock_history.h"
#include "services/stock_history_filter.h"

using BenchBodies::raw;
using BenchBodies::settle;
using BenchBodies::Statements;
using BenchPairs::Kind;

namespace {

// First rows of a screen within 300 ms.
constexpr double kListOpeningLimitMs = 300.0;

template <typename Load>
BenchPairs::Body timed(Load load) {
    return [load](benchmark::State& state) {
        benchmark::DoNotOptimize(load());  // warm-up, untimed
        for (auto _ : state)
            benchmark::DoNotOptimize(load());
    };
}

// The product list's opening: the categories and units (they name the cards), the count and the
// first page, which the screen reads in one task.
void addProductListCases() {
    auto opening = [] {
        const ProductListOpening read = settle(ProductRepository().getListOpening(10));
        return read.categories->size() + read.units->size() + static_cast<std::size_t>(read.count) +
               read.rows.size();
    };
    BenchPairs::add(
        {"product list opening", Kind::Read, kListOpeningLimitMs}, timed(opening),
        raw({{"SELECT * FROM categories ORDER BY id DESC LIMIT ? OFFSET ?",
              {qint64{-1}, qint64{0}}},
             {"SELECT * FROM units ORDER BY id DESC LIMIT ? OFFSET ?", {qint64{-1}, qint64{0}}},
             {"SELECT COUNT(*) as count FROM products", {}},
             {"SELECT * FROM products ORDER BY id DESC LIMIT ? OFFSET ?",
              {qint64{10}, qint64{0}}}}));
    // A category chosen with show-all on: every product of the category.
    BenchPairs::add({"products.getByCategory(-1)", Kind::Read, kListOpeningLimitMs},
                    timed([] { return settle(ProductRepository().getByCategory(1, -1)).size(); }),
                    raw({{"SELECT * FROM products WHERE category_id = ? ORDER BY id DESC LIMIT ? "
                          "OFFSET 0",
                          {qint64{1}, qint64{-1}}}}));
}

// The stock screen's two whole-table reads, as the repositories run them.
const char* kEveryProduct = "SELECT * FROM products ORDER BY id DESC LIMIT ? OFFSET ?";
const char* kEveryAdjustment = "SELECT * FROM stock_adjustments ORDER BY id DESC LIMIT ? OFFSET ?";

// The history as the screen holds it once its reads are in: the products named, every
// adjustment kept.
StockHistory heldHistory(const QList<Product>& products, QList<StockAdjustment> adjustments) {
    StockHistory history;
    history.setProducts(products);
    history.setAdjustments(std::move(adjustments));
    return history;
}

// What the opening shows: every row, each named.
std::size_t shownRows(const StockHistory& history) {
    return static_cast<std::size_t>(history.filtered(StockHistoryFilter{}).size() +
                                    history.names().size());
}

void addStockHistoryCases() {
    const std::string onWorker = "stock history opening on the database thread";
    // As the screen opens: both reads queued at once, the products named, every row shown.
    auto opening = [] {
        StockScreenRead read = settle(StockHistory::read(true));
        return shownRows(heldHistory(read.products, std::move(*read.adjustments)));
    };
    BenchPairs::Pair pair{"stock history opening", Kind::Read, kListOpeningLimitMs};
    pair.onWorkerNote = onWorker;
    BenchPairs::add(pair, timed(opening),
                    raw({{kEveryProduct, {qint64{-1}, qint64{0}}},
                         {kEveryAdjustment, {qint64{-1}, qint64{0}}}}));

    // The same reads made into the same records by the repositories' own code, named and
    // filtered, and freed, inside one task on the worker: ours without the hand-off.
    BenchPairs::addNote(
        onWorker,
        "every product and every adjustment read and made records as ours does, named and "
        "filtered, and freed, inside one task on the worker: no queue, no future, no records "
        "read or freed on another processor",
        [](benchmark::State& state) {
            await(BaseDatabaseHelper::instance().run([&](SqliteConnection& db) {
                const SqlParams every = {qint64{-1}, qint64{0}};
                const QString products = QString::fromLatin1(kEveryProduct);
                const QString adjustments = QString::fromLatin1(kEveryAdjustment);
                for (auto _ : state) {
                    benchmark::DoNotOptimize(shownRows(
                        heldHistory(TableRows::records<Product>(db, products, every),
                                    TableRows::records<StockAdjustment>(db, adjustments, every))));
                }
            }));
        });

    // A filter change reads nothing: the rows held are filtered again and named by hash.
    BenchPairs::addNote(
        "stock history filter change",
        "every adjustment held filtered by one product, the decreases and a month of days, and "
        "each row kept named through the product hash; no data store read",
        [](benchmark::State& state) {
            StockScreenRead read = settle(StockHistory::read(true));
            const StockHistory history = heldHistory(read.products, std::move(*read.adjustments));
            StockHistoryFilter filter;
            filter.productId =
                history.adjustments().isEmpty() ? 1 : history.adjustments().first().productId;
            filter.direction = StockDirection::Decrease;
            filter.days.from = QDate::currentDate().addMonths(-1);
            for (auto _ : state) {
                qsizetype named = 0;
                for (const StockAdjustment& adjustment : history.filtered(filter))
                    named += history.productName(adjustment.productId).size();
                benchmark::DoNotOptimize(named);
                // And the filter cleared again: every row.
                benchmark::DoNotOptimize(history.filtered(StockHistoryFilter{}).size());
            }
        });
}

}  // namespace

void registerCatalogueCases() {
    addProductListCases();
    addStockHistoryCases();
}

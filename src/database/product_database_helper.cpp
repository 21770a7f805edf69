/*
 * Runs the product and stock-adjustment statements through the shared database helper. Plain reads
 * go through _dbHelper.read, single writes through run, and stock changes that touch two tables
 * through transaction, so a throw inside leaves nothing written. The class is the PlainTable of
 * products itself and holds a second PlainTable for stock_adjustments, which it uses for its page,
 * its table name and its delete by id. Stock levels are moved by StoredAmounts, never by SQL
 * arithmetic.
 */
#include "database/product_database_helper.h"

#include "database/category_database_helper.h"
#include "database/unit_database_helper.h"
#include "utils/error_text.h"

#include "database/stored_amounts.h"
#include "models/store_messages.h"

using namespace TableRows;

namespace {

const QString kProducts = QStringLiteral("products");
const QString kAdjustments = QStringLiteral("stock_adjustments");

const QString kSelectByName = QStringLiteral("SELECT * FROM products ORDER BY name ASC LIMIT ?");
const QString kSelectAllByName = QStringLiteral("SELECT * FROM products ORDER BY name ASC");
const QString kSelectById = QStringLiteral("SELECT * FROM products WHERE id = ?");
const QString kSelectByCategory = QStringLiteral(
    "SELECT * FROM products WHERE category_id = ? ORDER BY id DESC LIMIT ? OFFSET 0");
const QString kSetQty =
    QStringLiteral("UPDATE products SET product_qty = ?, updated_at = ? WHERE id = ?");
const QString kSetPrices = QStringLiteral(
    "UPDATE products SET retail_price = ?, whole_sale_price = ?, purchase_price = ? WHERE id = ?");
const QString kSetDetails = QStringLiteral(
    "UPDATE products SET category_id = ?, unit_id = ?, name = ?, barcode = ?, alert_qty = ?, "
    "updated_at = ? WHERE id = ?");

const QString kSelectAdjustmentById =
    QStringLiteral("SELECT * FROM stock_adjustments WHERE id = ?");
const QString kSelectHistory = QStringLiteral(
    "SELECT sa.*, p.name as product_name, p.barcode as product_barcode, "
    "p.product_qty as current_qty FROM stock_adjustments sa "
    "LEFT JOIN products p ON sa.product_id = p.id ORDER BY sa.id DESC LIMIT ? OFFSET ?");
}  // namespace

ProductDatabaseHelper& ProductDatabaseHelper::instance() {
    // A function-local static: constructed once, on the first call, and then shared by every
    // caller.
    static ProductDatabaseHelper helper;
    return helper;
}

// The base is built first, so _dbHelper is already bound when _adjustments takes it; products are
// searched by name and barcode, adjustments by no column.
ProductDatabaseHelper::ProductDatabaseHelper()
    : PlainTable(BaseDatabaseHelper::instance(), kProducts,
                 {QStringLiteral("name"), QStringLiteral("barcode")}),
      _adjustments(_dbHelper, kAdjustments, {}) {}

QFuture<QList<Product>> ProductDatabaseHelper::getAllProducts(int limit) {
    return _dbHelper.read([limit](SqliteConnection& db) {
        // A limit of -1 picks the statement with no LIMIT; any other value is bound, so 20 gives
        // the first 20 names.
        return limit == -1 ? records<Product>(db, kSelectAllByName)
                           : records<Product>(db, kSelectByName, {qint64{limit}});
    });
}

QFuture<std::optional<Product>> ProductDatabaseHelper::getById(qint64 id) {
    return _dbHelper.read(
        [id](SqliteConnection& db) { return firstRecord<Product>(db.query(kSelectById, {id})); });
}

QFuture<QList<Product>> ProductDatabaseHelper::getByCategory(qint64 categoryId, int limit) {
    return _dbHelper.read([categoryId, limit](SqliteConnection& db) {
        return records<Product>(db, kSelectByCategory, {categoryId, qint64{limit}});
    });
}

QFuture<int> ProductDatabaseHelper::updateProductQty(qint64 productId, qint64 quantity) {
    return _dbHelper.run([productId, quantity](SqliteConnection& db) {
        // The quantity replaces the stored stock: a stock of 10 and a quantity of 3 leave 3, not
        // 13.
        return db.execute(kSetQty, {quantity, nowText(), productId});
    });
}

QFuture<int> ProductDatabaseHelper::updatePrices(qint64 productId, double retailPrice,
                                                 double wholeSalePrice, double purchasePrice) {
    return _dbHelper.run([=](SqliteConnection& db) {
        using StoredAmounts::keptAmount;
        // Each price passes through StoredAmounts::keptAmount before it is bound, in the order of
        // kSetPrices' placeholders.
        return db.execute(kSetPrices, {keptAmount(retailPrice), keptAmount(wholeSalePrice),
                                       keptAmount(purchasePrice), productId});
    });
}

QFuture<int> ProductDatabaseHelper::updateDetails(const Product& product) {
    // The values follow kSetDetails' placeholders exactly; a product with no id binds 0 for the
    // WHERE.
    const SqlParams params{product.categoryId,    product.unitId,   product.name,
                           product.barcode,       product.alertQty, product.updatedAt.toIsoString(),
                           product.id.value_or(0)};
    return _dbHelper.run(
        [params](SqliteConnection& db) { return db.execute(kSetDetails, params); });
}

QFuture<int> ProductDatabaseHelper::remove(qint64 id) {
    return removeById(id);
}

QFuture<QList<StockAdjustment>> ProductDatabaseHelper::getAllStockAdjustments(int limit) {
    return _adjustments.getAll(limit, 0);
}

QFuture<std::optional<StockAdjustment>> ProductDatabaseHelper::getStockAdjustmentById(qint64 id) {
    return _dbHelper.read([id](SqliteConnection& db) {
        return firstRecord<StockAdjustment>(db.query(kSelectAdjustmentById, {id}));
    });
}

QFuture<QList<StockAdjustmentHistoryItem>> ProductDatabaseHelper::getStockAdjustmentHistory(
    int limit) {
    return _dbHelper.read([limit](SqliteConnection& db) -> QList<StockAdjustmentHistoryItem> {
        // The lambda's declared return type turns the joined rows into history items; the offset
        // is always 0.
        return db.query(kSelectHistory, {qint64{limit}, qint64{0}});
    });
}

QFuture<qint64> ProductDatabaseHelper::insertStockAdjustment(const StockAdjustment& adjustment) {
    return _dbHelper.transaction([adjustment](SqliteConnection& db) {
        // The row is inserted before the stock is checked, so a later throw in this transaction
        // drops it too.
        const qint64 id = db.insert(kAdjustments, adjustment.toMap());
        // The new stock is worked out here, not in SQL: SQLite turns an integer sum past 64 bits
        // into a real, which the INTEGER column would then keep.
        if (adjustment.status == QLatin1String("increase")) {
            StoredAmounts::raiseStock(db, adjustment.productId, adjustment.quantity);
        } else if (adjustment.status == QLatin1String("decrease")) {
            // Only a decrease reads the stock first; an increase is raised without a check, and
            // any other status stores the row alone.
            const std::optional<qint64> stock = StoredAmounts::stockOf(db, adjustment.productId);
            if (!stock) {
                throw std::runtime_error(
                    QStringLiteral("Product %1 not found").arg(adjustment.productId).toStdString());
            }
            // With a stock of 5, a decrease of 7 is refused here.
            if (*stock < adjustment.quantity)
                throw AppException(StoreMessages::stockTooLow(*stock));
            StoredAmounts::lowerStock(db, adjustment.productId, adjustment.quantity);
        }
        return id;
    });
}

QFuture<int> ProductDatabaseHelper::deleteStockAdjustment(qint64 id) {
    return _adjustments.removeById(id);
}

QFuture<StockAdjustment> ProductDatabaseHelper::undoStockAdjustment(qint64 id) {
    return _dbHelper.transaction([this, id](SqliteConnection& db) {
        const std::optional<StockAdjustment> adjustment =
            firstRecord<StockAdjustment>(db.query(kSelectAdjustmentById, {id}));
        if (!adjustment)
            throw AppException(StoreMessages::kAdjustmentNotFound);
        const std::optional<qint64> stock = StoredAmounts::stockOf(db, adjustment->productId);
        if (!stock)
            throw AppException(StoreMessages::kProductNotFound);
        if (adjustment->status == QLatin1String("increase")) {
            // With a stock of 3, undoing an increase of 5 would give -2, so it is refused and
            // nothing changes.
            if (StoredAmounts::loweredStock(*stock, adjustment->quantity) < 0)
                throw AppException(StoreMessages::kStockWouldBeNegative);
            StoredAmounts::lowerStock(db, adjustment->productId, adjustment->quantity);
        } else {
            // Every status other than "increase" is treated as a decrease and put back.
            StoredAmounts::raiseStock(db, adjustment->productId, adjustment->quantity);
        }
        // The row is deleted last, after the stock has moved.
        db.remove(_adjustments.table(), QStringLiteral("id = ?"), {id});
        return *adjustment;
    });
}

QFuture<ProductListOpening> ProductDatabaseHelper::getListOpening(int limit) {
    return _dbHelper.read([this, limit](SqliteConnection& db) {
        // One deferred read transaction, so the names, the count and the page all see the same
        // state of the tables.
        SqliteTransaction view(db, SqliteTransaction::Mode::Deferred);
        ProductListOpening opening;
        // A name list that cannot be read stays out, its reason kept.
        const auto readNames = [&opening](auto& names, auto read) {
            try {
                names = read();
            } catch (...) {
                opening.errors << errorText(std::current_exception());
            }
        };
        readNames(opening.categories,
                  [&db] { return CategoryDatabaseHelper::instance().pageIn(db, -1); });
        readNames(opening.units, [&db] { return UnitDatabaseHelper::instance().pageIn(db, -1); });
        opening.count = countIn(db);
        opening.rows = pageIn(db, limit);
        // Committed only after every read has finished.
        view.commit();
        return opening;
    });
}

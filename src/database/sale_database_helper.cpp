#include "database/sale_database_helper.h"

#include "database/store_messages.h"
#include "database/stored_amounts.h"
#include "models/customer_debt.h"
#include "models/record_fields.h"
#include "utils/money.h"

#include <QFuture>
#include <QHash>

using namespace TableRows;

namespace {

const QString kSales = QStringLiteral("sales");
const QString kSaleItems = QStringLiteral("sale_items");
const QString kDebts = QStringLiteral("customer_debts");

const QString kSelectById = QStringLiteral("SELECT * FROM sales WHERE id = ?");
const QString kSelectItems =
    QStringLiteral("SELECT * FROM sale_items WHERE sale_id = ? ORDER BY id ASC");
const QString kSelectBefore =
    QStringLiteral("SELECT * FROM sales WHERE sale_date <= ? ORDER BY id DESC LIMIT ? OFFSET 0");
const QString kSelectAfter =
    QStringLiteral("SELECT * FROM sales WHERE sale_date >= ? ORDER BY id DESC LIMIT ? OFFSET 0");
const QString kSelectRange = QStringLiteral(
    "SELECT * FROM sales WHERE sale_date >= ? AND sale_date <= ? ORDER BY id DESC LIMIT ? "
    "OFFSET 0");
// The ids travel as one bound JSON array, so one prepared statement serves every list, however
// long (one "?" per id would prepare a new statement per length and stop at SQLite's limit of
// bound values).
const QString kSelectByIds = QStringLiteral(
    "SELECT * FROM sales WHERE id IN (SELECT value FROM json_each(?)) ORDER BY id DESC");
const QString kSelectIdsByProduct = QStringLiteral(
    "SELECT sale_id FROM sale_items WHERE product_id = ? ORDER BY sale_id DESC LIMIT -1 OFFSET 0");
const QString kSelectByCustomer =
    QStringLiteral("SELECT * FROM sales WHERE customer_id = ? ORDER BY id DESC LIMIT -1 OFFSET 0");
// The lines of the listed sales, read in the order of idx_sale_items_sale_id (sale, then line
// id), so SQLite sorts nothing; the caller puts the sales in the list's order.
const QString kSelectItemsOfSales = QStringLiteral(
    "SELECT * FROM sale_items WHERE sale_id IN (SELECT value FROM json_each(?)) "
    "ORDER BY sale_id ASC, id ASC");
// The day window is compared on the date part of the text; texts that begin with no digit are
// always read (a blank before the date, say), for the caller to place or leave.
const QString kSelectSaleMovements = QStringLiteral(
    "SELECT s.sale_code, s.sale_date, si.quantity, p.id AS product_id, p.name, p.product_qty "
    "FROM sales s JOIN sale_items si ON si.sale_id = s.id "
    "LEFT JOIN products p ON p.id = si.product_id "
    "WHERE substr(s.sale_date, 1, 10) BETWEEN ? AND ? OR s.sale_date NOT GLOB '[0-9]*' "
    "ORDER BY s.id DESC, si.id ASC");
const QString kSelectAlertProducts = QStringLiteral(
    "SELECT * FROM products WHERE product_qty <= alert_qty AND alert_qty > 0 ORDER BY "
    "product_qty ASC");

const QString kDeleteSaleDebts = QStringLiteral("DELETE FROM customer_debts WHERE sale_id = ?");
const QString kDeleteItems = QStringLiteral("DELETE FROM sale_items WHERE sale_id = ?");
const QString kDeleteSale = QStringLiteral("DELETE FROM sales WHERE id = ?");

// The ids as one JSON array, "[3,1,2]".
QString idsJson(const QList<qint64>& ids) {
    QString json;
    json.reserve(ids.size() * 8 + 2);
    json += QLatin1Char('[');
    for (qsizetype i = 0; i < ids.size(); ++i) {
        if (i > 0)
            json += QLatin1Char(',');
        json += QString::number(ids[i]);
    }
    json += QLatin1Char(']');
    return json;
}

// What a sale still owes by its amounts.
double debtOf(const Sale& sale) {
    return sale.totalAmount - sale.discount + sale.otherCost - sale.paidAmount;
}

}  // namespace

SaleDatabaseHelper& SaleDatabaseHelper::instance() {
    static SaleDatabaseHelper helper;
    return helper;
}

SaleDatabaseHelper::SaleDatabaseHelper()
    : _dbHelper(BaseDatabaseHelper::instance()),
      _sales(_dbHelper, kSales, {QStringLiteral("sale_code")}) {}

QString SaleDatabaseHelper::startOfDay(const QDate& date) {
    return LocalDateTime(date, 0).toIsoString();
}

QString SaleDatabaseHelper::endOfDay(const QDate& date) {
    constexpr qint64 kLastMillisecond = (24LL * 3600 * 1000 - 1) * 1000;  // 23:59:59.999
    return LocalDateTime(date, kLastMillisecond).toIsoString();
}

QFuture<QList<Sale>> SaleDatabaseHelper::getAllSales(int limit, int offset) {
    return _sales.getAll(limit, offset);
}

QFuture<int> SaleDatabaseHelper::getSaleCount() {
    return _sales.getCount();
}

QFuture<QList<Sale>> SaleDatabaseHelper::searchSales(const QString& text, int limit) {
    return _sales.search(text, limit);
}

QFuture<int> SaleDatabaseHelper::getSearchCount(const QString& text) {
    return _sales.getSearchCount(text);
}

QFuture<std::optional<Sale>> SaleDatabaseHelper::getSaleById(qint64 id) {
    return _dbHelper.run(
        [id](SqliteConnection& db) { return firstRecord<Sale>(db.query(kSelectById, {id})); });
}

QFuture<QList<SaleItem>> SaleDatabaseHelper::getSaleItems(qint64 saleId) {
    return _dbHelper.run(
        [saleId](SqliteConnection& db) { return records<SaleItem>(db, kSelectItems, {saleId}); });
}

QFuture<QList<Sale>> SaleDatabaseHelper::getSalesBeforeDate(const QDate& date, int limit) {
    return _dbHelper.run([end = endOfDay(date), limit](SqliteConnection& db) {
        return records<Sale>(db, kSelectBefore, {end, qint64{limit}});
    });
}

QFuture<QList<Sale>> SaleDatabaseHelper::getSalesAfterDate(const QDate& date, int limit) {
    return _dbHelper.run([start = startOfDay(date), limit](SqliteConnection& db) {
        return records<Sale>(db, kSelectAfter, {start, qint64{limit}});
    });
}

QFuture<QList<Sale>> SaleDatabaseHelper::getSalesByDateRange(const QDate& from, const QDate& to,
                                                             int limit) {
    return _dbHelper.run(
        [start = startOfDay(from), end = endOfDay(to), limit](SqliteConnection& db) {
            return records<Sale>(db, kSelectRange, {start, end, qint64{limit}});
        });
}

QFuture<QList<Sale>> SaleDatabaseHelper::getSalesByIds(const QList<qint64>& ids) {
    if (ids.isEmpty())
        return QtFuture::makeReadyFuture(QList<Sale>{});
    return _dbHelper.run([json = idsJson(ids)](SqliteConnection& db) {
        return records<Sale>(db, kSelectByIds, {json});
    });
}

QFuture<QList<qint64>> SaleDatabaseHelper::getSaleIdsByProduct(qint64 productId) {
    return _dbHelper.run([productId](SqliteConnection& db) {
        const Rows rows = db.query(kSelectIdsByProduct, {productId});
        QList<qint64> ids;
        ids.reserve(rows.size());
        for (const Row& row : rows)
            ids.append(sqlToInt(row.at(0)));
        return ids;
    });
}

QFuture<QList<Sale>> SaleDatabaseHelper::getSalesByCustomer(qint64 customerId) {
    return _dbHelper.run([customerId](SqliteConnection& db) {
        return records<Sale>(db, kSelectByCustomer, {customerId});
    });
}

QFuture<QList<Product>> SaleDatabaseHelper::getAlertProducts() {
    return _dbHelper.run(
        [](SqliteConnection& db) { return records<Product>(db, kSelectAlertProducts); });
}

QFuture<QList<SaleItem>> SaleDatabaseHelper::getSaleItemsOfSales(const QList<qint64>& saleIds) {
    if (saleIds.isEmpty())
        return QtFuture::makeReadyFuture(QList<SaleItem>{});
    return _dbHelper.run([saleIds, json = idsJson(saleIds)](SqliteConnection& db) {
        const QList<SaleItem> read = records<SaleItem>(db, kSelectItemsOfSales, {json});
        // Where each sale's lines stand in what was read, then the sales in the list's order.
        QHash<qint64, std::pair<qsizetype, qsizetype>> runs;  // sale id -> first line, count
        runs.reserve(saleIds.size());
        for (qsizetype i = 0; i < read.size(); ++i) {
            auto& run = runs[read[i].saleId];
            if (run.second == 0)
                run.first = i;
            ++run.second;
        }
        QList<SaleItem> lines;
        lines.reserve(read.size());
        for (const qint64 id : saleIds) {
            const auto run = runs.constFind(id);
            if (run == runs.cend())
                continue;
            for (qsizetype k = run->first; k < run->first + run->second; ++k)
                lines.append(read[k]);
        }
        return lines;
    });
}

QFuture<QList<StockMovement>> SaleDatabaseHelper::getSaleMovements(const QDate& firstDay,
                                                                   const QDate& lastDay) {
    const QString from = firstDay.toString(Qt::ISODate);
    const QString to = lastDay.toString(Qt::ISODate);
    return _dbHelper.run([from, to](SqliteConnection& db) {
        static const QString kUnknown = QStringLiteral("Unknown");
        QList<StockMovement> movements;
        movements.reserve(256);
        db.each(kSelectSaleMovements, {from, to}, [&movements](const Row& row) {
            const bool productGone = isNull(row.at(3));
            const SqlValue& date = row.at(1);
            const auto* dateText = std::get_if<QString>(&date);
            movements.append(StockMovement{
                .productName = productGone ? kUnknown : sqlToText(row.at(4)),
                .direction = StockDirection::Decrease,
                .quantity = sqlToInt(row.at(2)),
                .source = StockMovement::Source::Sale,
                .note = StockMovement::kSaleNotePrefix + sqlToText(row.at(0)),
                .createdAt = dateText ? LocalDateTime::parse(*dateText) : std::nullopt,
                .currentQty = productGone ? 0 : sqlToInt(row.at(5))});
        });
        return movements;
    });
}

QFuture<qint64> SaleDatabaseHelper::insertSaleWithDebt(const Sale& sale,
                                                       const QList<SaleItem>& items) {
    return _dbHelper.transaction([sale, items](SqliteConnection& db) {
        const Row saleRow = sale.toMap();
        StoredAmounts::requireFinite(saleRow);
        const double debt = StoredAmounts::keptAmount(debtOf(sale));
        const qint64 saleId = db.insert(kSales, saleRow);
        for (const SaleItem& item : items) {
            SaleItem line = item;
            line.saleId = saleId;
            const Row lineRow = line.toMap();
            StoredAmounts::requireFinite(lineRow);
            db.insert(kSaleItems, lineRow);
            // No floor: the stock may go below 0 (but not past 64 bits).
            StoredAmounts::lowerStock(db, item.productId, item.quantity);
        }
        if (isPositiveDebt(debt)) {
            StoredAmounts::moveBalance(db, sale.customerId, debt);
            const CustomerDebt line{.customerId = sale.customerId,
                                    .type = QStringLiteral("opening"),
                                    .amount = debt,
                                    .note = StoreMessages::kSaleDebtNotePrefix + sale.saleCode,
                                    .saleId = saleId};
            db.insert(kDebts, line.toMap());
        }
        return saleId;
    });
}

QFuture<int> SaleDatabaseHelper::deleteSaleWithRestore(qint64 saleId) {
    return _dbHelper.transaction([saleId](SqliteConnection& db) {
        const std::optional<Sale> sale = firstRecord<Sale>(db.query(kSelectById, {saleId}));
        if (!sale)
            throw AppException(StoreMessages::kSaleNotFound);

        for (const Row& line : db.query(kSelectItems, {saleId})) {
            // A product that is gone has nothing to give back to.
            StoredAmounts::raiseStock(db, line.value(u"product_id"),
                                      RecordFields::readInt(line, u"quantity"));
        }

        // The debt as payments have left it (they raise paid_amount).
        const double debt = debtOf(*sale);
        if (isPositiveDebt(debt)) {
            StoredAmounts::moveBalance(db, sale->customerId, -debt);
            db.execute(kDeleteSaleDebts, {saleId});
        }
        db.execute(kDeleteItems, {saleId});
        return db.execute(kDeleteSale, {saleId});
    });
}

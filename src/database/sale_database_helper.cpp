#include "database/sale_database_helper.h"

#include "database/base_database_helper.h"
#include "database/sqlite/sqlite_columns.h"
#include "database/sqlite/sqlite_raw_statement.h"
#include "database/stored_amounts.h"
#include "models/customer_debt.h"
#include "models/record_fields.h"
#include "models/store_messages.h"
#include "utils/money.h"

#include <QFuture>
#include <QHash>

#include <algorithm>
#include <functional>
#include <limits>
#include <vector>

using namespace TableRows;

namespace {

const QString kSales = QStringLiteral("sales");
const QString kSaleItems = QStringLiteral("sale_items");
const QString kDebtTable = QStringLiteral("customer_debts");

const QString kSelectSaleById = QStringLiteral("SELECT * FROM sales WHERE id = ?");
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
// The reports' sales: the columns they use, newest first, those of one of the WHERE clauses below
// (none: every sale).
const QString kReportSales = QStringLiteral(
    "SELECT id, customer_id, sale_code, sale_date, sale_type, total_amount, balance FROM sales");
const QString kReportSalesOrder = QStringLiteral(" ORDER BY id DESC");
// Their lines, in id order within each sale: for every sale the whole table read straight
// through; for some, those of the sales read (their ids as one JSON array) by
// idx_sale_items_sale_figures.
const QString kReportLines = QStringLiteral(
    "SELECT sale_id, product_id, quantity, price, purchase_price, total FROM sale_items");
const QString kEveryReportLine = kReportLines + QStringLiteral(" ORDER BY id");
const QString kReportLinesOf =
    kReportLines +
    QStringLiteral(" WHERE sale_id IN (SELECT value FROM json_each(?)) ORDER BY sale_id, id");
// The totals' reads by days or of every sale, counted by SQLite: the chosen sales' count, amounts
// and lowest and highest ids (from the dashboard's covering idx_sales_sale_date); then their
// lines' count, profit and cost. When the chosen ids run without a gap from the lowest to the
// highest (every sale of a shop whose sales were never deleted, or the sales of some days), the
// lines are those of that range of idx_sale_items_sale_figures, read from the index alone (the
// whole index when the range holds every line); otherwise those whose sale is among the chosen,
// each chosen sale's lines found by the index.
const QString kTotalSales =
    QStringLiteral("SELECT COUNT(*), TOTAL(total_amount), MIN(id), MAX(id) FROM sales");
// Every sale: the lowest and highest ids each found at an end of the table, not by a comparison
// per sale (a seventh of the million sales' pass).
const QString kTotalEverySale = QStringLiteral(
    "SELECT COUNT(*), TOTAL(total_amount), (SELECT MIN(id) FROM sales), (SELECT MAX(id) FROM "
    "sales) FROM sales");
const QString kTotalLines = QStringLiteral(
    "SELECT COUNT(*), TOTAL((price - COALESCE(purchase_price, 0)) * quantity), "
    "TOTAL(COALESCE(purchase_price, 0) * quantity) FROM sale_items");
const QString kTotalLinesOfRange =
    kTotalLines + QStringLiteral(" WHERE sale_id >= ? AND sale_id <= ?");
// Whether a range of sale ids holds every line's sale id, found at the ends of the index on
// them (and no line without one): then every line is summed with no test of its sale id per line
// (a third of the pass over three million lines).
const QString kSpanHoldsEveryLine = QStringLiteral(
    "SELECT COALESCE((SELECT MIN(sale_id) FROM sale_items) >= ? AND (SELECT MAX(sale_id) FROM "
    "sale_items) <= ? AND NOT EXISTS (SELECT 1 FROM sale_items WHERE sale_id IS NULL), 0)");
bool spanHoldsEveryLine(SqliteConnection& db, qint64 lowest, qint64 highest) {
    return sqlToInt(db.queryValue(kSpanHoldsEveryLine, {lowest, highest})) != 0;
}
const QString kTotalLinesOfChosen =
    kTotalLines + QStringLiteral(" WHERE sale_id IN (SELECT id FROM sales");
// A choice of a customer, a product or a code is totalled in one pass: each chosen sale as the
// choice finds it (a search: from idx_sales_sale_code_amount alone, a fifth of the sales' pages,
// every code of the shop tested once), then its lines from idx_sale_items_sale_figures, a sale
// with no line once with NULLs. The sale is the outer side of the join, so its lines come
// together after it; they are added up as they come, as TOTAL adds them.
const QString kChosenSalesAndLines = QStringLiteral(
    "SELECT s.id, s.total_amount, si.sale_id IS NOT NULL, "
    "(si.price - COALESCE(si.purchase_price, 0)) * si.quantity, "
    "COALESCE(si.purchase_price, 0) * si.quantity "
    "FROM (SELECT id, total_amount FROM sales%1) AS s "
    "LEFT JOIN sale_items AS si ON si.sale_id = s.id");
enum ChosenSaleColumn { kChosenId, kChosenAmount, kChosenHasLine, kChosenProfit, kChosenCost };
// The places of kReportSales's columns, and of kReportLines's. The reports read every sale and
// line of the shop, straight from SQLite's values: through Rows, the values' lookups by name and
// the texts made for the times and types cost a third again over SQLite's own work.
enum ReportSaleColumn {
    kSaleId,
    kSaleCustomer,
    kSaleCode,
    kSaleDate,
    kSaleType,
    kSaleTotal,
    kSaleBalance
};
enum ReportLineColumn {
    kLineSale,
    kLineProduct,
    kLineQuantity,
    kLinePrice,
    kLinePurchasePrice,
    kLineTotal
};
const QString kWhereFrom = QStringLiteral("sale_date >= ?");
const QString kWhereTo = QStringLiteral("sale_date <= ?");
const QString kWhereRange = QStringLiteral("sale_date >= ? AND sale_date <= ?");
const QString kWhereCustomer = QStringLiteral("customer_id = ?");
const QString kWhereProduct =
    QStringLiteral("id IN (SELECT sale_id FROM sale_items WHERE product_id = ?)");
const QString kWhereCode = QStringLiteral("holds_text(sale_code, ?)");
const QString kWhereBelow = QStringLiteral("id < ?");

// The WHERE of a choice (empty: every sale) and its values, in their order.
std::pair<QString, SqlParams> whereOf(const ReportSaleChoice& choice) {
    QStringList parts;
    SqlParams params;
    using By = ReportSaleChoice::By;
    if (choice.by == By::Customer) {
        parts.append(kWhereCustomer);
        params.append(choice.id);
    } else if (choice.by == By::Product) {
        parts.append(kWhereProduct);
        params.append(choice.id);
    } else if (choice.from && choice.to) {
        parts.append(kWhereRange);
        params.append(SaleDatabaseHelper::startOfDay(*choice.from));
        params.append(SaleDatabaseHelper::endOfDay(*choice.to));
    } else if (choice.from) {
        parts.append(kWhereFrom);
        params.append(SaleDatabaseHelper::startOfDay(*choice.from));
    } else if (choice.to) {
        parts.append(kWhereTo);
        params.append(SaleDatabaseHelper::endOfDay(*choice.to));
    }
    if (!choice.codeQuery.isEmpty()) {
        parts.append(kWhereCode);
        params.append(choice.codeQuery);
    }
    return {parts.join(QStringLiteral(" AND ")), params};
}

// The ids as one JSON array, "[3,1,2]".
QString idsAsJson(const QList<qint64>& ids) {
    QString json = QStringLiteral("[");
    json.reserve(ids.size() * 8 + 2);
    for (qsizetype i = 0; i < ids.size(); ++i) {
        if (i > 0)
            json += QLatin1Char(',');
        json += QString::number(ids[i]);
    }
    return json + QLatin1Char(']');
}

// Places lines under their owners, stably: the owners in their order, each owner's lines in the
// order they came. ownerOf(i) is the owner of lines[i], in [0, ownerCount). Gives back where each
// owner's run starts, and after the last run the number of lines.
template <typename Lines, typename OwnerOf>
std::vector<qsizetype> placeUnderOwners(Lines& lines, qsizetype ownerCount, OwnerOf ownerOf) {
    const auto count = static_cast<qsizetype>(lines.size());
    std::vector<qsizetype> runStart(static_cast<std::size_t>(ownerCount) + 1, 0);
    for (qsizetype i = 0; i < count; ++i)
        ++runStart[static_cast<std::size_t>(ownerOf(i)) + 1];
    for (std::size_t k = 1; k < runStart.size(); ++k)
        runStart[k] += runStart[k - 1];
    std::vector<qsizetype> next(runStart.begin(), runStart.end() - 1);
    Lines placed(lines.size());
    for (qsizetype i = 0; i < count; ++i) {
        const auto owner = static_cast<std::size_t>(ownerOf(i));
        placed[next[owner]++] = std::move(lines[i]);
    }
    lines = std::move(placed);
    return runStart;
}

// The sales of the choice (below belowId, at most limit of them), then their lines, placed sale
// by sale in the sales' order. Lines whose sale was not selected (or is gone) are left out.
ReportSales readReportSales(SqliteConnection& db, const ReportSaleChoice& choice,
                            std::optional<qint64> belowId, int limit) {
    ReportSales read;
    QList<qint64> ids;  // descending, as the sales come
    auto [where, params] = whereOf(choice);
    const bool everySale = where.isEmpty() && !belowId && limit < 0;
    if (belowId) {
        where = where.isEmpty() ? kWhereBelow : where + QStringLiteral(" AND ") + kWhereBelow;
        params.append(*belowId);
    }
    params.append(limit);
    const QString salesSql =
        (where.isEmpty() ? kReportSales : kReportSales + QStringLiteral(" WHERE ") + where) +
        kReportSalesOrder + QStringLiteral(" LIMIT ?");
    SqliteRawStatement sales(db.handle(), salesSql);
    sales.bind(params);
    const SqliteColumns sale(sales.get());
    while (sales.step()) {
        ReportSale& added = read.sales.emplace_back();
        added.id = sale.integer(kSaleId, "id");
        added.customerId = sale.integer(kSaleCustomer, "customer_id");
        added.saleCode = sale.text(kSaleCode, "sale_code").toString();
        added.saleDate = sale.dateTime(kSaleDate, "sale_date");
        added.retail = sale.text(kSaleType, "sale_type").is(Sale::kRetail);
        added.totalAmount = sale.real(kSaleTotal, "total_amount");
        added.balance = sale.real(kSaleBalance, "balance");
        ids.append(added.id);
    }
    if (read.sales.isEmpty())
        return read;

    // The lines as they come, each with the place of its sale; then a stable placement by sale.
    QList<ReportSaleLine> lines;
    QList<qsizetype> owners;
    lines.reserve(read.sales.size() * 3);
    owners.reserve(read.sales.size() * 3);
    qint64 lastSale = 0;
    qsizetype owner = -1;
    SqliteRawStatement lineRows(db.handle(), everySale ? kEveryReportLine : kReportLinesOf);
    if (!everySale)
        lineRows.bind({idsAsJson(ids)});
    const SqliteColumns line(lineRows.get());
    while (lineRows.step()) {
        const qint64 saleId = line.integer(kLineSale, "sale_id");
        if (owner < 0 || saleId != lastSale) {
            lastSale = saleId;
            const auto at = std::lower_bound(ids.cbegin(), ids.cend(), saleId, std::greater<>());
            owner = at != ids.cend() && *at == saleId ? at - ids.cbegin() : -1;
        }
        if (owner < 0)
            continue;
        lines.append(
            ReportSaleLine{.productId = line.integer(kLineProduct, "product_id"),
                           .quantity = line.integer(kLineQuantity, "quantity"),
                           .price = line.real(kLinePrice, "price"),
                           .purchasePrice = line.realOr(kLinePurchasePrice, "purchase_price", 0),
                           .total = line.real(kLineTotal, "total")});
        owners.append(owner);
    }
    const std::vector<qsizetype> runStart =
        placeUnderOwners(lines, read.sales.size(), [&owners](qsizetype i) { return owners[i]; });
    for (qsizetype i = 0; i < read.sales.size(); ++i) {
        const auto at = static_cast<std::size_t>(i);
        read.sales[i].firstLine = runStart[at];
        read.sales[i].lineCount = static_cast<int>(runStart[at + 1] - runStart[at]);
    }
    read.lines = std::move(lines);
    return read;
}

// The stock movements' statements: each table read on its own in the order of its key (no sort,
// no join), joined by id in memory.
const QString kSelectMovementProducts =
    QStringLiteral("SELECT id, name, product_qty FROM products");
const QString kSelectMovementSales =
    QStringLiteral("SELECT id, sale_code, sale_date FROM sales ORDER BY id DESC");
const QString kSelectMovementLines =
    QStringLiteral("SELECT sale_id, product_id, quantity FROM sale_items ORDER BY id ASC");
const QString kSelectMovementAdjustments = QStringLiteral(
    "SELECT status, quantity, note, created_at, product_id FROM stock_adjustments "
    "ORDER BY id DESC");
// Those of some days, by idx_sales_sale_date and idx_stock_adjustments_created_at: stored from
// one text to another (each a day, see getStockMovements), or before any digit (a time stored
// after a blank), the lines by their sales' ids. The unary + keeps the planner from walking the
// whole table in id order to spare a sort of the days' few rows (a million sales read for a
// week's).
const QString kSelectMovementSalesBetween = QStringLiteral(
    "SELECT id, sale_code, sale_date FROM sales WHERE (sale_date >= ? AND sale_date < ?) OR "
    "sale_date < '0' ORDER BY +id DESC");
const QString kSelectMovementLinesOf = QStringLiteral(
    "SELECT sale_id, product_id, quantity FROM sale_items WHERE sale_id IN (SELECT value FROM "
    "json_each(?)) ORDER BY id ASC");
const QString kSelectMovementAdjustmentsBetween = QStringLiteral(
    "SELECT status, quantity, note, created_at, product_id FROM stock_adjustments WHERE "
    "(created_at >= ? AND created_at < ?) OR created_at < '0' ORDER BY +id DESC");

std::optional<QString> optionalText(const SqlValue& value) {
    if (isNull(value))
        return std::nullopt;
    return sqlToText(value);
}

std::optional<LocalDateTime> timeOf(const SqlValue& value) {
    const auto* text = std::get_if<QString>(&value);
    return text ? LocalDateTime::parse(*text) : std::nullopt;
}

// The condition is Product::isOnAlertList: keep the two alike.
const QString kSelectAlertProducts = QStringLiteral(
    "SELECT * FROM products WHERE product_qty <= alert_qty AND alert_qty > 0 ORDER BY "
    "product_qty ASC");

const QString kDeleteSaleDebts = QStringLiteral("DELETE FROM customer_debts WHERE sale_id = ?");
const QString kDeleteItems = QStringLiteral("DELETE FROM sale_items WHERE sale_id = ?");
const QString kDeleteSale = QStringLiteral("DELETE FROM sales WHERE id = ?");

// What a sale still owes by its amounts.
double debtOf(const Sale& sale) {
    return sale.totalAmount - sale.discount + sale.otherCost - sale.paidAmount;
}

// The totals of the sales that chosen (a WHERE, or empty) keeps, in kChosenSalesAndLines's one
// pass.
ReportSaleTotals totalsOfChosen(SqliteConnection& db, const QString& chosen,
                                const SqlParams& params) {
    ReportSaleTotals totals;
    SqliteRawStatement rows(db.handle(), kChosenSalesAndLines.arg(chosen));
    rows.bind(params);
    const SqliteColumns row(rows.get());
    std::optional<qint64> lastSale;
    while (rows.step()) {
        const qint64 sale = row.integer(kChosenId, "id");
        if (sale != lastSale) {
            lastSale = sale;
            ++totals.sales;
            totals.totalAmount += row.summand(kChosenAmount);
        }
        if (row.integer(kChosenHasLine, "sale_id") != 0) {
            ++totals.lines;
            totals.profit += row.summand(kChosenProfit);
            totals.cost += row.summand(kChosenCost);
        }
    }
    return totals;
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

QFuture<QList<Sale>> SaleDatabaseHelper::searchSales(const QString& text, int limit, int offset) {
    return _sales.search(text, limit, offset);
}

QFuture<int> SaleDatabaseHelper::getSearchCount(const QString& text) {
    return _sales.getSearchCount(text);
}

QFuture<std::optional<Sale>> SaleDatabaseHelper::getSaleById(qint64 id) {
    return _dbHelper.read(
        [id](SqliteConnection& db) { return firstRecord<Sale>(db.query(kSelectSaleById, {id})); });
}

QFuture<QList<SaleItem>> SaleDatabaseHelper::getSaleItems(qint64 saleId) {
    return _dbHelper.read(
        [saleId](SqliteConnection& db) { return records<SaleItem>(db, kSelectItems, {saleId}); });
}

QFuture<QList<Sale>> SaleDatabaseHelper::getSalesBeforeDate(const QDate& date, int limit) {
    return _dbHelper.read([end = endOfDay(date), limit](SqliteConnection& db) {
        return records<Sale>(db, kSelectBefore, {end, qint64{limit}});
    });
}

QFuture<QList<Sale>> SaleDatabaseHelper::getSalesAfterDate(const QDate& date, int limit) {
    return _dbHelper.read([start = startOfDay(date), limit](SqliteConnection& db) {
        return records<Sale>(db, kSelectAfter, {start, qint64{limit}});
    });
}

QFuture<QList<Sale>> SaleDatabaseHelper::getSalesByDateRange(const QDate& from, const QDate& to,
                                                             int limit) {
    return _dbHelper.read(
        [start = startOfDay(from), end = endOfDay(to), limit](SqliteConnection& db) {
            return records<Sale>(db, kSelectRange, {start, end, qint64{limit}});
        });
}

QFuture<QList<Sale>> SaleDatabaseHelper::getSalesByIds(const QList<qint64>& ids) {
    if (ids.isEmpty())
        return QtFuture::makeReadyFuture(QList<Sale>{});
    return _dbHelper.read([json = idsAsJson(ids)](SqliteConnection& db) {
        return records<Sale>(db, kSelectByIds, {json});
    });
}

QFuture<QList<qint64>> SaleDatabaseHelper::getSaleIdsByProduct(qint64 productId) {
    return _dbHelper.read([productId](SqliteConnection& db) {
        const Rows rows = db.query(kSelectIdsByProduct, {productId});
        QList<qint64> ids;
        ids.reserve(rows.size());
        for (const Row& row : rows)
            ids.append(sqlToInt(row.at(0)));
        return ids;
    });
}

QFuture<QList<Sale>> SaleDatabaseHelper::getSalesByCustomer(qint64 customerId) {
    return _dbHelper.read([customerId](SqliteConnection& db) {
        return records<Sale>(db, kSelectByCustomer, {customerId});
    });
}

QFuture<QList<Product>> SaleDatabaseHelper::getAlertProducts() {
    return _dbHelper.read(
        [](SqliteConnection& db) { return records<Product>(db, kSelectAlertProducts); });
}

QFuture<ReportSales> SaleDatabaseHelper::getReportSales(const ReportSaleChoice& choice,
                                                        std::optional<qint64> belowId, int limit) {
    return _dbHelper.read([choice, belowId, limit](SqliteConnection& db) {
        return readReportSales(db, choice, belowId, limit);
    });
}

QFuture<ReportSaleTotals> SaleDatabaseHelper::getReportSaleTotals(const ReportSaleChoice& choice) {
    return _dbHelper.read([choice](SqliteConnection& db) {
        const auto [where, params] = whereOf(choice);
        const QString chosen = where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where;
        // Days alone choose ids that run without a gap, nearly always: their lines are a range.
        // Any other choice is one statement, itself one read.
        if (choice.by != ReportSaleChoice::By::Days || !choice.codeQuery.isEmpty())
            return totalsOfChosen(db, chosen, params);
        ReportSaleTotals totals;
        // One read: the sales and their lines as they stand at one moment.
        SqliteTransaction view(db, SqliteTransaction::Mode::Deferred);
        const Rows sales =
            db.query(where.isEmpty() ? kTotalEverySale : kTotalSales + chosen, params);
        totals.sales = sqlToInt(sales.first().at(0));
        totals.totalAmount = sqlTotalToReal(sales.first().at(1));
        if (totals.sales == 0) {
            view.commit();
            return totals;
        }
        const qint64 lowest = sqlToInt(sales.first().at(2));
        const qint64 highest = sqlToInt(sales.first().at(3));
        const bool range = highest - lowest + 1 == totals.sales;
        const bool everyLine = range && spanHoldsEveryLine(db, lowest, highest);
        const Rows lines = everyLine ? db.query(kTotalLines)
                           : range
                               ? db.query(kTotalLinesOfRange, {lowest, highest})
                               : db.query(kTotalLinesOfChosen + chosen + QLatin1Char(')'), params);
        totals.lines = sqlToInt(lines.first().at(0));
        totals.profit = sqlTotalToReal(lines.first().at(1));
        totals.cost = sqlTotalToReal(lines.first().at(2));
        view.commit();
        return totals;
    });
}

namespace {

// The orders of CustomerRepository::getAll and ProductRepository::getAllProducts.
const QString kReportCustomers =
    QStringLiteral("SELECT id, name, phone FROM customers ORDER BY id DESC");
const QString kReportProducts =
    QStringLiteral("SELECT id, name, product_qty FROM products ORDER BY name ASC");
const QString kReportCustomersOf = QStringLiteral(
    "SELECT id, name, phone FROM customers WHERE id IN (SELECT value FROM json_each(?)) ORDER BY "
    "id DESC");
const QString kReportProductsOf = QStringLiteral(
    "SELECT id, name, product_qty FROM products WHERE id IN (SELECT value FROM json_each(?)) "
    "ORDER BY name ASC");

// The names of getReportNames, of every customer and product or (ids given) of those only.
ReportNames readReportNames(SqliteConnection& db, const QList<qint64>* customerIds = nullptr,
                            const QList<qint64>* productIds = nullptr) {
    ReportNames names;
    {
        SqliteRawStatement customers(db.handle(),
                                     customerIds ? kReportCustomersOf : kReportCustomers);
        if (customerIds)
            customers.bind({idsAsJson(*customerIds)});
        const SqliteColumns customer(customers.get());
        while (customers.step()) {
            ReportCustomer& read = names.customers.emplace_back();
            read.id = customer.integer(0, "id");
            read.name = customer.text(1, "name").toString();
            if (const std::optional<SqliteColumns::Text> phone = customer.optionalText(2, "phone"))
                read.phone = phone->toString();
        }
    }
    SqliteRawStatement products(db.handle(), productIds ? kReportProductsOf : kReportProducts);
    if (productIds)
        products.bind({idsAsJson(*productIds)});
    const SqliteColumns product(products.get());
    while (products.step()) {
        ReportProduct& read = names.products.emplace_back();
        read.id = product.integer(0, "id");
        read.name = product.text(1, "name").toString();
        read.productQty = product.integer(2, "product_qty");
    }
    return names;
}

}  // namespace

QFuture<ReportNames> SaleDatabaseHelper::getReportNames() {
    return _dbHelper.read([](SqliteConnection& db) {
        SqliteTransaction view(db, SqliteTransaction::Mode::Deferred);
        ReportNames names = readReportNames(db);
        view.commit();
        return names;
    });
}

QFuture<ReportSalePage> SaleDatabaseHelper::getReportSalePage(const ReportSaleChoice& choice,
                                                              int limit) {
    return _dbHelper.read([choice, limit](SqliteConnection& db) {
        SqliteTransaction view(db, SqliteTransaction::Mode::Deferred);
        ReportSalePage page;
        page.sales = readReportSales(db, choice, std::nullopt, limit);
        QList<qint64> customerIds;
        QList<qint64> productIds;
        for (const ReportSale& sale : page.sales.sales)
            customerIds.append(sale.customerId);
        for (const ReportSaleLine& line : page.sales.lines)
            productIds.append(line.productId);
        page.names = readReportNames(db, &customerIds, &productIds);
        view.commit();
        return page;
    });
}

QFuture<std::shared_ptr<const StockMovementTable>> SaleDatabaseHelper::getStockMovements(
    const std::optional<std::pair<QDate, QDate>>& days) {
    // The stored texts from the day before the first day to the day after the last: a time in
    // another form than the program's (a blank for the T, a zone) sorts apart from the others
    // as text but still falls in between; what the report shows is then judged by the time read.
    const SqlParams between = days ? SqlParams{days->first.addDays(-1).toString(Qt::ISODate),
                                               days->second.addDays(2).toString(Qt::ISODate)}
                                   : SqlParams{};
    return _dbHelper.read([between](SqliteConnection& db) {
        const bool some = !between.isEmpty();
        using Entry = StockMovementTable::Entry;
        SqliteTransaction view(db, SqliteTransaction::Mode::Deferred);
        auto shared = std::make_shared<StockMovementTable>();
        StockMovementTable& table = *shared;
        QHash<qint64, qint32> productAt;  // product id -> its index in the table
        db.each(kSelectMovementProducts, {}, [&](const Row& row) {
            productAt.insert(
                sqlToInt(row.at(0)),
                table.addProduct({optionalText(row.at(1)),
                                  isNull(row.at(2)) ? std::nullopt
                                                    : std::optional<qint64>(sqlToInt(row.at(2)))}));
        });
        auto productOf = [&productAt](const SqlValue& id) {
            return isNull(id) ? -1 : productAt.value(sqlToInt(id), -1);
        };

        // The sales with a time, newest (highest id) first; their lines are then placed sale by
        // sale, each sale's in id order.
        struct SaleAt {
            qint64 id;
            qint64 time;
            qint32 code;
        };
        std::vector<SaleAt> sales;
        db.each(some ? kSelectMovementSalesBetween : kSelectMovementSales, between,
                [&](const Row& row) {
                    if (const std::optional<LocalDateTime> time = timeOf(row.at(2))) {
                        sales.push_back({sqlToInt(row.at(0)), StockMovementTable::timeKey(*time),
                                         table.addSaleCode(sqlToText(row.at(1)))});
                    }
                });
        // Ids ascending, to find a line's sale; each line read in id order lands in its sale's
        // run, so the runs keep the lines' order.
        std::vector<std::pair<qint64, qint32>> byId;  // sale id -> its place in sales
        byId.reserve(sales.size());
        for (qsizetype i = static_cast<qsizetype>(sales.size()) - 1; i >= 0; --i)
            byId.emplace_back(sales[i].id, static_cast<qint32>(i));
        if (!std::is_sorted(byId.begin(), byId.end()))
            std::sort(byId.begin(), byId.end());
        struct Line {
            qint32 sale;
            qint32 product;
            qint64 quantity;
        };
        std::vector<Line> lines;
        QList<qint64> saleIds;
        if (some) {
            saleIds.reserve(static_cast<qsizetype>(byId.size()));
            for (const auto& [id, at] : byId)
                saleIds.append(id);
        }
        db.each(some ? kSelectMovementLinesOf : kSelectMovementLines,
                some ? SqlParams{idsAsJson(saleIds)} : SqlParams{}, [&](const Row& row) {
                    const qint64 saleId = sqlToInt(row.at(0));
                    const auto found = std::lower_bound(byId.begin(), byId.end(), saleId,
                                                        [](const std::pair<qint64, qint32>& sale,
                                                           qint64 id) { return sale.first < id; });
                    if (isNull(row.at(0)) || found == byId.end() || found->first != saleId)
                        return;  // a line of a sale that is gone, or whose time is no date-time
                    lines.push_back({found->second, productOf(row.at(1)), sqlToInt(row.at(2))});
                });
        placeUnderOwners(lines, static_cast<qsizetype>(sales.size()),
                         [&lines](qsizetype i) { return lines[static_cast<std::size_t>(i)].sale; });

        table.reserve(static_cast<qsizetype>(lines.size()) + 1024);
        for (const Line& line : lines) {
            const SaleAt& sale = sales[static_cast<std::size_t>(line.sale)];
            table.add(Entry{.time = sale.time,
                            .quantity = line.quantity,
                            .product = line.product,
                            .origin = sale.code,
                            .direction = StockDirection::Decrease,
                            .source = StockMovement::Source::Sale});
        }
        const qsizetype saleLines = table.size();
        db.each(some ? kSelectMovementAdjustmentsBetween : kSelectMovementAdjustments, between,
                [&](const Row& row) {
                    const std::optional<LocalDateTime> time = timeOf(row.at(3));
                    if (!time)
                        return;
                    table.add(Entry{.time = StockMovementTable::timeKey(*time),
                                    .quantity = sqlToInt(row.at(1)),
                                    .product = productOf(row.at(4)),
                                    .origin = table.addAdjustment({optionalText(row.at(2))}),
                                    .direction = directionOf(sqlToText(row.at(0))),
                                    .source = StockMovement::Source::Adjustment});
                });
        view.commit();
        table.sortNewestFirst(saleLines);
        return std::shared_ptr<const StockMovementTable>(std::move(shared));
    });
}

namespace {

// A movement of a page as read, with what places it among the others: newest first; of equal
// times the sale lines first, the newest sale first and its lines in id order, then the newest
// adjustment first (getStockMovements' order).
struct PagedMovement {
    qint64 time = 0;
    bool sale = true;
    qint64 id = 0;      // the sale's or the adjustment's
    qint64 lineId = 0;  // a sale line's
    qint64 quantity = 0;
    StockDirection direction = StockDirection::Decrease;
    bool productKnown = false;
    StockMovementTable::Product product{};
    std::optional<QString> note{};  // a sale's code, or the adjustment's note
};

bool comesFirst(const PagedMovement& a, const PagedMovement& b) {
    if (a.time != b.time)
        return a.time > b.time;
    if (a.sale != b.sale)
        return a.sale;
    if (a.id != b.id)
        return a.id > b.id;
    return a.lineId < b.lineId;
}

const QString kMovementSaleLines = QStringLiteral(
    "SELECT s.id, s.sale_code, s.sale_date, si.id, si.quantity, p.id, p.name, p.product_qty FROM "
    "sales s JOIN sale_items si ON si.sale_id = s.id LEFT JOIN products p ON p.id = "
    "si.product_id WHERE ");
// The same with the sales read first (CROSS JOIN keeps SQLite to that order): those whose
// times are unusual, by their partial index, rather than every line scanned for its sale.
const QString kMovementUnusualSaleLines = QStringLiteral(
    "SELECT s.id, s.sale_code, s.sale_date, si.id, si.quantity, p.id, p.name, p.product_qty FROM "
    "sales s CROSS JOIN sale_items si ON si.sale_id = s.id LEFT JOIN products p ON p.id = "
    "si.product_id WHERE ");
const QString kMovementAdjustments = QStringLiteral(
    "SELECT a.id, a.status, a.quantity, a.note, a.created_at, p.id, p.name, p.product_qty FROM "
    "stock_adjustments a LEFT JOIN products p ON p.id = a.product_id WHERE ");
const QString kMovementSaleSum = QStringLiteral(
    "SELECT SUM(si.quantity) FROM sales s JOIN sale_items si ON si.sale_id = s.id WHERE ");
// With no search or a search by product, the range's sales are counted first, beside every sale
// of the table (counted from its pages) and its lowest and highest ids: when the range holds
// every sale, those are the range's too, else they are found among the range's sales. When they
// run without a gap (every sale, the sales of some days: nearly always), their lines are that
// span of sale ids, read from an index alone in place of a look-up per sale (and, searched, of
// each line's sale for its time).
const QString kMovementSaleCount = QStringLiteral(
    "SELECT COUNT(*), (SELECT COUNT(*) FROM sales), (SELECT MIN(id) FROM sales), (SELECT MAX(id) "
    "FROM sales) FROM sales s WHERE ");
const QString kMovementSaleSpan = QStringLiteral("SELECT MIN(s.id), MAX(s.id) FROM sales s WHERE ");
// Before that, with every stored time in the program's form: whether the range holds the
// earliest and the latest time stored, and so every sale; each figure from an end of its index
// or the table's pages, so a range of the whole history counts no sale.
const QString kMovementEverySaleWithin = QStringLiteral(
    "SELECT COALESCE((SELECT MIN(sale_date) FROM sales) >= ?1 AND (SELECT MAX(sale_date) FROM "
    "sales) <= ?2, 0), (SELECT COUNT(*) FROM sales), (SELECT MIN(id) FROM sales), (SELECT MAX(id) "
    "FROM sales)");
// The range's sales by their times alone (a search is of the lines): counted by the index on them.
const QString kMovementSaleTimes = QStringLiteral("s.sale_date >= ? AND s.sale_date <= ?");
// The lines of a span of sale ids, and of a search by product the lines of those products in the
// span: from an index alone (the search's from idx_sale_items_product_quantities, each product's
// span of sales one range of it).
const QString kMovementLinesOfSpan = QStringLiteral(
    "SELECT SUM(si.quantity) FROM sale_items si WHERE si.sale_id >= ? AND si.sale_id <= ?");
const QString kMovementEveryLine = QStringLiteral("SELECT SUM(quantity) FROM sale_items");
const QString kMovementAdjustmentSums = QStringLiteral(
    "SELECT SUM(CASE WHEN a.status = 'increase' THEN a.quantity END), SUM(CASE WHEN a.status = "
    "'increase' THEN NULL ELSE a.quantity END) FROM stock_adjustments a WHERE ");

// The conditions of a choice but its range, for each source, and their parameters.
struct MovementFilters {
    bool sales = false;
    bool adjustments = false;
    QString saleWhere;  // %1 before the lines' product id: see saleSearch
    QString adjustmentWhere;
    SqlParams saleParams;
    SqlParams adjustmentParams;
    // The sale lines are searched by their products' ids alone (no "Unknown"): their sum is
    // read by product, and so is a page when they are few.
    bool byProduct = false;
    bool fewSaleLines = false;
    // The condition on the sales' times: by the index on them, or (read by product) not.
    QString saleTimes(bool page) const {
        return byProduct && (!page || fewSaleLines)
                   ? QStringLiteral("+s.sale_date >= ? AND +s.sale_date <= ?")
                   : QStringLiteral("s.sale_date >= ? AND s.sale_date <= ?");
    }
    // The search of the sale lines; walking the sales by time (a page of a search of many
    // lines), the index on the lines' product ids is kept out, or SQLite would read every
    // searched line by it and sort them all for the page.
    QString saleSearch(bool page) const {
        if (saleWhere.isEmpty())
            return saleWhere;
        return saleWhere.arg(page && byProduct && !fewSaleLines ? QStringLiteral("+") : QString());
    }
    // The same for lines found by their sales (those of the unusual times): the product index,
    // which holds the sale ids too, would otherwise be probed once per sale and searched product.
    QString saleSearchBySale() const {
        return saleWhere.isEmpty() ? saleWhere : saleWhere.arg(QStringLiteral("+"));
    }
};

// A search whose products hold at most one sale line in this many reads their lines by product
// and sorts them; a search of more finds a page's worth soon along the sales by time.
constexpr qint64 kFewSearchedLinesPer = 100;

const QString kSearchedProducts =
    QStringLiteral("SELECT id FROM products WHERE holds_text(name, ?)");
const QString kLinesOfProducts = QStringLiteral(
    "SELECT COUNT(*) FROM sale_items WHERE product_id IN (SELECT value FROM json_each(?))");
const QString kLinesAbout = QStringLiteral("SELECT MAX(id) FROM sale_items");

// The search is judged once per product, here, and the sources then read the ids found. A page
// also needs to know whether the searched products hold few lines (the totals do not).
MovementFilters filtersOf(SqliteConnection& db, const StockMovementChoice& choice, bool page) {
    MovementFilters filters;
    filters.sales = choice.sales && choice.direction != StockDirection::Increase;
    filters.adjustments = choice.adjustments;
    if (choice.direction == StockDirection::Increase)
        filters.adjustmentWhere += QStringLiteral(" AND a.status = 'increase'");
    else if (choice.direction == StockDirection::Decrease)
        filters.adjustmentWhere += QStringLiteral(" AND a.status IS NOT 'increase'");
    if (!choice.search.isEmpty()) {
        QList<qint64> ids;
        db.each(kSearchedProducts, {choice.search},
                [&ids](const Row& row) { ids.append(sqlToInt(row.at(0))); });
        const QString json = idsAsJson(ids);
        // A sale line's product that is gone reads as "Unknown"; an adjustment's has no name.
        const bool unknown = QStringLiteral("Unknown").contains(choice.search, Qt::CaseInsensitive);
        if (ids.isEmpty() && !unknown)
            filters.sales = false;
        if (ids.isEmpty())
            filters.adjustments = false;
        if (filters.sales) {
            filters.saleWhere +=
                unknown
                    ? QStringLiteral(
                          " AND (%1si.product_id IN (SELECT value FROM json_each(?)) "
                          "OR NOT EXISTS (SELECT 1 FROM products known WHERE "
                          "known.id = si.product_id))")
                    : QStringLiteral(" AND %1si.product_id IN (SELECT value FROM json_each(?))");
            filters.saleParams.append(json);
            filters.byProduct = !unknown;
            filters.fewSaleLines =
                page && !unknown &&
                sqlToInt(db.queryValue(kLinesOfProducts, {json})) * kFewSearchedLinesPer <=
                    sqlToInt(db.queryValue(kLinesAbout));
        }
        if (filters.adjustments) {
            filters.adjustmentWhere +=
                QStringLiteral(" AND a.product_id IN (SELECT value FROM json_each(?))");
            filters.adjustmentParams.append(json);
        }
    }
    return filters;
}

std::optional<qint64> storedStock(const SqlValue& value) {
    return isNull(value) ? std::nullopt : std::optional<qint64>(sqlToInt(value));
}

PagedMovement saleLineOf(const Row& row, qint64 time) {
    PagedMovement movement{.time = time,
                           .sale = true,
                           .id = sqlToInt(row.at(0)),
                           .lineId = sqlToInt(row.at(3)),
                           .quantity = sqlToInt(row.at(4)),
                           .productKnown = !isNull(row.at(5)),
                           .note = sqlToText(row.at(1))};
    if (movement.productKnown)
        movement.product = {optionalText(row.at(6)), storedStock(row.at(7))};
    return movement;
}

PagedMovement adjustmentOf(const Row& row, qint64 time) {
    PagedMovement movement{.time = time,
                           .sale = false,
                           .id = sqlToInt(row.at(0)),
                           .quantity = sqlToInt(row.at(2)),
                           .direction = directionOf(sqlToText(row.at(1))),
                           .productKnown = !isNull(row.at(5)),
                           .note = optionalText(row.at(3))};
    if (movement.productKnown)
        movement.product = {optionalText(row.at(6)), storedStock(row.at(7))};
    return movement;
}

// The movements of the choice whose times are stored in another form than the program's,
// whatever their time (few: their own partial index finds them); those in the range are
// added to into, and the ids of every one read to ids (of sales and of adjustments).
void readUnusual(SqliteConnection& db, const StockMovementChoice& choice,
                 const MovementFilters& filters, std::vector<PagedMovement>& into,
                 QList<qint64>* saleIds, QList<qint64>* adjustmentIds) {
    const qint64 first = StockMovementTable::timeKey(choice.from);
    const qint64 last = StockMovementTable::timeKey(choice.to);
    auto inRange = [&](const SqlValue& value) -> std::optional<qint64> {
        const std::optional<LocalDateTime> time = timeOf(value);
        if (!time)
            return std::nullopt;
        const qint64 key = StockMovementTable::timeKey(*time);
        return key >= first && key <= last ? std::optional<qint64>(key) : std::nullopt;
    };
    if (filters.sales) {
        db.each(kMovementUnusualSaleLines +
                    BaseDatabaseHelper::unusualTime(QStringLiteral("s.sale_date")) +
                    filters.saleSearchBySale(),
                filters.saleParams, [&](const Row& row) {
                    if (saleIds)
                        saleIds->append(sqlToInt(row.at(0)));
                    if (const std::optional<qint64> time = inRange(row.at(2)))
                        into.push_back(saleLineOf(row, *time));
                });
    }
    if (filters.adjustments) {
        db.each(kMovementAdjustments +
                    BaseDatabaseHelper::unusualTime(QStringLiteral("a.created_at")) +
                    filters.adjustmentWhere,
                filters.adjustmentParams, [&](const Row& row) {
                    if (adjustmentIds)
                        adjustmentIds->append(sqlToInt(row.at(0)));
                    if (const std::optional<qint64> time = inRange(row.at(4)))
                        into.push_back(adjustmentOf(row, *time));
                });
    }
}

// The usual times' bounds as text: in the program's form, text and time order alike.
SqlParams boundsOf(const StockMovementChoice& choice) {
    return {choice.from.toIsoString(), choice.to.toIsoString()};
}

}  // namespace

QFuture<std::pair<std::shared_ptr<const StockMovementTable>, bool>>
SaleDatabaseHelper::getStockMovementPage(const StockMovementChoice& choice, int limit) {
    return _dbHelper.read([choice, limit](SqliteConnection& db) {
        const MovementFilters filters = filtersOf(db, choice, /*page=*/true);
        const SqlParams bounds = boundsOf(choice);
        // One more than asked: whether more follow.
        const qint64 wanted = qint64{limit} + 1;
        std::vector<PagedMovement> read;
        SqliteTransaction view(db, SqliteTransaction::Mode::Deferred);
        if (filters.sales) {
            SqlParams params = bounds + filters.saleParams;
            params.append(wanted);
            db.each(kMovementSaleLines + filters.saleTimes(true) + QStringLiteral(" AND ") +
                        BaseDatabaseHelper::usualTime(QStringLiteral("s.sale_date")) +
                        filters.saleSearch(true) +
                        QStringLiteral(" ORDER BY s.sale_date DESC, s.id DESC, si.id ASC LIMIT ?"),
                    params, [&](const Row& row) {
                        if (const std::optional<LocalDateTime> time = timeOf(row.at(2)))
                            read.push_back(saleLineOf(row, StockMovementTable::timeKey(*time)));
                    });
        }
        if (filters.adjustments) {
            SqlParams params = bounds + filters.adjustmentParams;
            params.append(wanted);
            db.each(kMovementAdjustments +
                        QStringLiteral("a.created_at >= ? AND a.created_at <= ? AND ") +
                        BaseDatabaseHelper::usualTime(QStringLiteral("a.created_at")) +
                        filters.adjustmentWhere +
                        QStringLiteral(" ORDER BY a.created_at DESC, a.id DESC LIMIT ?"),
                    params, [&](const Row& row) {
                        if (const std::optional<LocalDateTime> time = timeOf(row.at(4)))
                            read.push_back(adjustmentOf(row, StockMovementTable::timeKey(*time)));
                    });
        }
        readUnusual(db, choice, filters, read, nullptr, nullptr);
        view.commit();

        std::sort(read.begin(), read.end(), comesFirst);
        const bool more = static_cast<qint64>(read.size()) > limit;
        if (more)
            read.resize(static_cast<std::size_t>(limit));
        auto table = std::make_shared<StockMovementTable>();
        table->reserve(static_cast<qsizetype>(read.size()));
        for (PagedMovement& movement : read) {
            StockMovementTable::Entry entry{
                .time = movement.time,
                .quantity = movement.quantity,
                .product =
                    movement.productKnown ? table->addProduct(std::move(movement.product)) : -1,
                .direction = movement.direction,
                .source = movement.sale ? StockMovement::Source::Sale
                                        : StockMovement::Source::Adjustment};
            entry.origin = movement.sale ? table->addSaleCode(movement.note.value_or(QString()))
                                         : table->addAdjustment({std::move(movement.note)});
            table->add(entry);
        }
        return std::pair<std::shared_ptr<const StockMovementTable>, bool>(std::move(table), more);
    });
}

QFuture<StockMovementTotals> SaleDatabaseHelper::getStockMovementTotals(
    const StockMovementChoice& choice) {
    return _dbHelper.read([choice](SqliteConnection& db) {
        const MovementFilters filters = filtersOf(db, choice, /*page=*/false);
        const SqlParams bounds = boundsOf(choice);
        StockMovementTotals totals;
        SqliteTransaction view(db, SqliteTransaction::Mode::Deferred);
        // The unusual times first: they are judged here, and left out of the sums by text.
        std::vector<PagedMovement> unusual;
        QList<qint64> saleIds;
        QList<qint64> adjustmentIds;
        readUnusual(db, choice, filters, unusual, &saleIds, &adjustmentIds);
        for (const PagedMovement& movement : unusual)
            (movement.direction == StockDirection::Increase ? totals.in : totals.out) +=
                movement.quantity;
        auto notAmong = [](const QString& column, const QList<qint64>& ids, SqlParams& params) {
            if (ids.isEmpty())
                return QString();
            params.append(idsAsJson(ids));
            return QStringLiteral(" AND %1 NOT IN (SELECT value FROM json_each(?))").arg(column);
        };
        if (filters.sales) {
            SqlParams params = bounds;
            const QString left = notAmong(QStringLiteral("s.id"), saleIds, params);
            std::optional<SqlValue> sum;
            // The range's sales, whatever the search: when they run without a gap, the lines
            // are those of that span of sale ids (a search by product: those of its products).
            if (filters.saleWhere.isEmpty() || filters.byProduct) {
                const QString where = kMovementSaleTimes + left;
                const Row whole =
                    saleIds.isEmpty() ? db.query(kMovementEverySaleWithin, bounds).first() : Row();
                const bool within = !whole.isEmpty() && sqlToInt(whole.at(0)) != 0;
                const Row counted =
                    within ? whole : db.query(kMovementSaleCount + where, params).first();
                const qint64 count = sqlToInt(counted.at(within ? 1 : 0));
                if (count == 0) {
                    sum = sqlNull();
                } else {
                    const bool every = within || count == sqlToInt(counted.at(1));
                    const Row span =
                        every ? counted : db.query(kMovementSaleSpan + where, params).first();
                    const qint64 lowest = sqlToInt(span.at(every ? 2 : 0));
                    const qint64 highest = sqlToInt(span.at(every ? 3 : 1));
                    if (highest - lowest + 1 == count) {
                        const bool everyLine =
                            filters.saleWhere.isEmpty() && spanHoldsEveryLine(db, lowest, highest);
                        sum = everyLine
                                  ? db.queryValue(kMovementEveryLine)
                                  : db.queryValue(kMovementLinesOfSpan + filters.saleSearch(false),
                                                  SqlParams{lowest, highest} + filters.saleParams);
                    }
                }
            }
            if (!sum) {
                sum = db.queryValue(
                    kMovementSaleSum + filters.saleTimes(false) + left + filters.saleSearch(false),
                    params + filters.saleParams);
            }
            totals.out += isNull(*sum) ? 0 : sqlToInt(*sum);
        }
        if (filters.adjustments) {
            SqlParams params = bounds;
            const QString left = notAmong(QStringLiteral("a.id"), adjustmentIds, params);
            params += filters.adjustmentParams;
            const Rows sums =
                db.query(kMovementAdjustmentSums +
                             QStringLiteral("a.created_at >= ? AND a.created_at <= ?") + left +
                             filters.adjustmentWhere,
                         params);
            const Row& row = sums.first();
            totals.in += isNull(row.at(0)) ? 0 : sqlToInt(row.at(0));
            totals.out += isNull(row.at(1)) ? 0 : sqlToInt(row.at(1));
        }
        view.commit();
        return totals;
    });
}

namespace {

const QString kNewestSaleCode =
    QStringLiteral("SELECT sale_code FROM sales ORDER BY id DESC LIMIT 1");
const QString kCodeIsStored =
    QStringLiteral("SELECT EXISTS (SELECT 1 FROM sales WHERE sale_code = ?)");

// The code of a new sale, inside the transaction that stores it (see insertNewSale). The newest
// code's time has at most 18 digits, so the time counted on from it never leaves 64 bits.
QString newSaleCode(SqliteConnection& db, qint64 now) {
    qint64 time = now;
    const std::optional<qint64> newest =
        Sale::timeOfCode(sqlToText(db.queryValue(kNewestSaleCode)));
    if (newest && *newest >= time)
        time = *newest + 1;
    // Older or restored sales may hold codes past the newest one's (idx_sales_sale_code).
    while (sqlToInt(db.queryValue(kCodeIsStored, {Sale::codeAt(time)})) != 0)
        ++time;
    return Sale::codeAt(time);
}

// Stores the sale, its lines, their stock and its debt; answers the new sale's id.
qint64 storeSale(SqliteConnection& db, const Sale& sale, const QList<SaleItem>& items) {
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
        db.insert(kDebtTable, line.toMap());
    }
    return saleId;
}

}  // namespace

QFuture<qint64> SaleDatabaseHelper::insertSaleWithDebt(const Sale& sale,
                                                       const QList<SaleItem>& items) {
    return _dbHelper.transaction(
        [sale, items](SqliteConnection& db) { return storeSale(db, sale, items); });
}

QFuture<Sale> SaleDatabaseHelper::insertNewSale(const Sale& sale, const QList<SaleItem>& items,
                                                qint64 now) {
    return _dbHelper.transaction([sale, items, now](SqliteConnection& db) {
        Sale stored = sale;
        stored.saleCode = newSaleCode(db, now);
        stored.id = storeSale(db, stored, items);
        return stored;
    });
}

QFuture<int> SaleDatabaseHelper::deleteSaleWithRestore(qint64 saleId) {
    return _dbHelper.transaction([saleId](SqliteConnection& db) {
        const std::optional<Sale> sale = firstRecord<Sale>(db.query(kSelectSaleById, {saleId}));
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

namespace {

// Both read idx_sales_sale_date alone: every sale, or those of some days.
const QString kSelectSaleSums = QStringLiteral("SELECT COUNT(*), TOTAL(total_amount) FROM sales");
const QString kSelectSaleSumsOfDays = QStringLiteral(
    "SELECT COUNT(*), TOTAL(total_amount) FROM sales WHERE sale_date >= ? AND sale_date <= ?");

}  // namespace

QFuture<SaleSums> SaleDatabaseHelper::getSaleSums(int year, const QDate& day) {
    return _dbHelper.run([year, day](SqliteConnection& db) {
        SaleSums totals;
        SqliteTransaction read(db, SqliteTransaction::Mode::Deferred);
        const Rows every = db.query(kSelectSaleSums);
        totals.count = sqlToInt(every.first().at(0));
        totals.revenue = sqlTotalToReal(every.first().at(1));
        // A month at a time: each a range of the index, where one grouping by month would sort
        // the year's sales.
        for (int month = 1; month <= 12; ++month) {
            const QDate first(year, month, 1);
            const Rows ofMonth =
                db.query(kSelectSaleSumsOfDays,
                         {startOfDay(first), endOfDay(first.addMonths(1).addDays(-1))});
            totals.months[month - 1] = sqlTotalToReal(ofMonth.first().at(1));
        }
        const Rows ofDay = db.query(kSelectSaleSumsOfDays, {startOfDay(day), endOfDay(day)});
        totals.todayCount = sqlToInt(ofDay.first().at(0));
        read.commit();
        return totals;
    });
}

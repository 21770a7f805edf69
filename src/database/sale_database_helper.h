#pragma once

#include "database/plain_table.h"
#include "models/dashboard_sums.h"
#include "models/product.h"
#include "models/report_sale.h"
#include "models/sale.h"
#include "models/sale_item.h"
#include "models/stock_movement_table.h"

#include <QDate>

#include <memory>

// Every statement on `sales` and `sale_items`, the after-sale low-stock read, and the two sale
// transactions, which also move product stock and customer debt.
//
// Date queries compare sale_date as text with the bounds of whole days: from 00:00:00.000 of the
// first day to 23:59:59.999 of the last, both included.
class SaleDatabaseHelper {
  public:
    static SaleDatabaseHelper& instance();

    QFuture<QList<Sale>> getAllSales(int limit, int offset = 0);
    QFuture<int> getSaleCount();
    // Sales whose sale code contains the text.
    QFuture<QList<Sale>> searchSales(const QString& text, int limit, int offset = 0);
    QFuture<int> getSearchCount(const QString& text);
    QFuture<std::optional<Sale>> getSaleById(qint64 id);
    // The sale's lines in id order.
    QFuture<QList<SaleItem>> getSaleItems(qint64 saleId);
    QFuture<QList<Sale>> getSalesBeforeDate(const QDate& date, int limit);
    QFuture<QList<Sale>> getSalesAfterDate(const QDate& date, int limit);
    QFuture<QList<Sale>> getSalesByDateRange(const QDate& from, const QDate& to, int limit);
    // Those sales, newest first, each once; ids of missing sales find nothing.
    QFuture<QList<Sale>> getSalesByIds(const QList<qint64>& ids);
    // The sale id of every line of the product, highest first (a sale with two such lines
    // appears twice).
    QFuture<QList<qint64>> getSaleIdsByProduct(qint64 productId);
    QFuture<QList<Sale>> getSalesByCustomer(qint64 customerId);
    // Products at or below their alert quantity whose alert quantity is above 0, lowest stock
    // first.
    QFuture<QList<Product>> getAlertProducts();

    // The sale and profit reports' reads.
    //
    // The sales of the choice with their lines, newest first, each sale's lines in id order;
    // only those below belowId when given, and at most limit of them (-1: all): a page of the
    // report, read in two statements however many sales it holds. Only the columns the reports
    // use, each read as the sale and line records read it (and refused where they refuse).
    QFuture<ReportSales> getReportSales(const ReportSaleChoice& choice = {},
                                        std::optional<qint64> belowId = std::nullopt,
                                        int limit = -1);
    // The totals of the choice's sales and of their lines, counted on the database thread
    // without a record: a few bytes whatever the shop's age. Every value is read as the records
    // read it, so what a record refuses the totals refuse too.
    QFuture<ReportSaleTotals> getReportSaleTotals(const ReportSaleChoice& choice);
    // Every customer, newest first, and every product, in name order, with only the columns
    // the sale report names and picks them by, in one read (as the records read those columns,
    // and refused where they refuse).
    QFuture<ReportNames> getReportNames();
    // getReportSales with the names of the page's customers and products (as getReportNames
    // reads them, those ids only), in one read: a page's worth of names however large the shop.
    QFuture<ReportSalePage> getReportSalePage(const ReportSaleChoice& choice, int limit);
    // Every stock movement of the shop, in one read transaction: a decrease for every line of
    // every stored sale at the sale's date (a line whose product is gone named "Unknown" with
    // stock 0), and every stock adjustment with its product's name and present stock (none when
    // the product is gone); newest first, of equal times the sale lines first, newest sale
    // first with its lines in id order, then the newest adjustment first. A movement whose
    // time is no date-time is in no range and is left out. Four plain statements (products,
    // sales, lines, adjustments) joined here, so SQLite sorts nothing and no text is made per
    // line.
    //
    // With days, only the movements of those days (first to last, whole) are asked for, by the
    // indexes on the sales' and adjustments' times: the rows read are a day either side of them,
    // for the caller to judge by the times read.
    QFuture<std::shared_ptr<const StockMovementTable>> getStockMovements(
        const std::optional<std::pair<QDate, QDate>>& days = std::nullopt);
    // The first limit movements that the choice keeps, in getStockMovements' order, and
    // whether more follow: each source read newest first by the index on its time with a
    // LIMIT, the few times stored in another form (BaseDatabaseHelper::unusualTime) read by
    // their own index and judged by the time read, merged here. A page's cost, however long
    // the range.
    QFuture<std::pair<std::shared_ptr<const StockMovementTable>, bool>> getStockMovementPage(
        const StockMovementChoice& choice, int limit);
    // The quantities in and out of every movement the choice keeps, summed by SQLite.
    QFuture<StockMovementTotals> getStockMovementTotals(const StockMovementChoice& choice);

    // The dashboard's figures of the sales, summed by SQLite in one read transaction: the count
    // and the total of every sale, the year's totals by month, and the count of the day's
    // sales (see SaleSums). No row is held.
    QFuture<SaleSums> getSaleSums(int year, const QDate& day);

    // Stores the sale, its lines and their stock decreases, and its unpaid part as customer
    // debt, in one transaction; answers the new sale's id. Any failure keeps nothing.
    QFuture<qint64> insertSaleWithDebt(const Sale& sale, const QList<SaleItem>& items);
    // Stores a new sale as insertSaleWithDebt does, under a code made in the same transaction:
    // "SL-" and now (milliseconds since the epoch), or, when now is not later than the newest
    // sale's code (the clock held still or set back), one past that code; and always past any
    // code already stored, so no two sales share one, however the clock goes or however many
    // saves are queued. Answers the sale as stored, with its id and code.
    QFuture<Sale> insertNewSale(const Sale& sale, const QList<SaleItem>& items, qint64 now);
    // Gives back the sale's stock and its unpaid debt, then deletes its lines and the sale, in
    // one transaction. A missing sale is refused with AppException.
    QFuture<int> deleteSaleWithRestore(qint64 saleId);

    // The stored text bounds of a day, as the date queries compare them.
    static QString startOfDay(const QDate& date);
    static QString endOfDay(const QDate& date);

  private:
    SaleDatabaseHelper();

    BaseDatabaseHelper& _dbHelper;
    PlainTable<Sale> _sales;
};

/*
 * Forwards each sale call to the shared SaleDatabaseHelper instance and returns its future
 * unchanged, except createCompleteSaleWithDebt, which narrows the helper's result to
 * QFuture<void>. Listing, searching, date ranges, reports and stock movements all pass their
 * arguments through as given. When a caller leaves out an argument, the helper receives the
 * header's default for it.
 */
#include "repositories/sale_repository.h"

QFuture<QList<Sale>> SaleRepository::getAllSales(int limit, int offset) {
    return _helper->getAllSales(limit, offset);
}

QFuture<int> SaleRepository::getSaleCount() {
    return _helper->getSaleCount();
}

QFuture<QList<Sale>> SaleRepository::searchSales(const QString& text, int limit, int offset) {
    return _helper->searchSales(text, limit, offset);
}

QFuture<int> SaleRepository::getSearchCount(const QString& text) {
    return _helper->getSearchCount(text);
}

QFuture<std::optional<Sale>> SaleRepository::getSaleById(qint64 id) {
    return _helper->getSaleById(id);
}

QFuture<QList<SaleItem>> SaleRepository::getSaleItems(qint64 saleId) {
    return _helper->getSaleItems(saleId);
}

QFuture<QList<Sale>> SaleRepository::getSalesBeforeDate(const QDate& date, int limit) {
    return _helper->getSalesBeforeDate(date, limit);
}

QFuture<QList<Sale>> SaleRepository::getSalesAfterDate(const QDate& date, int limit) {
    return _helper->getSalesAfterDate(date, limit);
}

// from and to go through as given; this class never checks that from is not after to.
QFuture<QList<Sale>> SaleRepository::getSalesByDateRange(const QDate& from, const QDate& to,
                                                         int limit) {
    return _helper->getSalesByDateRange(from, to, limit);
}

// An empty ids list is passed on as is, and what it yields is up to the helper.
QFuture<QList<Sale>> SaleRepository::getSalesByIds(const QList<qint64>& ids) {
    return _helper->getSalesByIds(ids);
}

QFuture<QList<qint64>> SaleRepository::getSaleIdsByProduct(qint64 productId) {
    return _helper->getSaleIdsByProduct(productId);
}

QFuture<QList<Sale>> SaleRepository::getSalesByCustomer(qint64 customerId) {
    return _helper->getSalesByCustomer(customerId);
}

QFuture<QList<Product>> SaleRepository::getAlertProducts() {
    return _helper->getAlertProducts();
}

QFuture<void> SaleRepository::createCompleteSaleWithDebt(const Sale& sale,
                                                         const QList<SaleItem>& items) {
    // Same outcome, exception included; the new id is not passed on.
    return QFuture<void>(_helper->insertSaleWithDebt(sale, items));
}

// now is the caller's clock reading, passed in rather than read here, so the caller fixes the
// moment the sale's code is built from.
QFuture<Sale> SaleRepository::createNewSale(const Sale& sale, const QList<SaleItem>& items,
                                            qint64 now) {
    return _helper->insertNewSale(sale, items, now);
}

QFuture<int> SaleRepository::deleteSaleWithRestore(qint64 saleId) {
    return _helper->deleteSaleWithRestore(saleId);
}

// belowId and limit go through untouched; with the header's defaults, that means no lower id bound
// and a limit of -1.
QFuture<ReportSales> SaleRepository::getReportSales(const ReportSaleChoice& choice,
                                                    std::optional<qint64> belowId, int limit) {
    return _helper->getReportSales(choice, belowId, limit);
}

QFuture<ReportSaleTotals> SaleRepository::getReportSaleTotals(const ReportSaleChoice& choice) {
    return _helper->getReportSaleTotals(choice);
}

QFuture<ReportNames> SaleRepository::getReportNames() {
    return _helper->getReportNames();
}

QFuture<ReportSalePage> SaleRepository::getReportSalePage(const ReportSaleChoice& choice,
                                                          int limit) {
    return _helper->getReportSalePage(choice, limit);
}

// When days is left at the header's nullopt default, nullopt is what is passed on; it is not
// replaced with a range.
QFuture<std::shared_ptr<const StockMovementTable>> SaleRepository::getStockMovements(
    const std::optional<std::pair<QDate, QDate>>& days) {
    return _helper->getStockMovements(days);
}

// Both year and day are passed on; this class does not relate one to the other.
QFuture<SaleSums> SaleRepository::getSaleSums(int year, const QDate& day) {
    return _helper->getSaleSums(year, day);
}

QFuture<std::pair<std::shared_ptr<const StockMovementTable>, bool>>
SaleRepository::getStockMovementPage(const StockMovementChoice& choice, int limit) {
    return _helper->getStockMovementPage(choice, limit);
}

QFuture<StockMovementTotals> SaleRepository::getStockMovementTotals(
    const StockMovementChoice& choice) {
    return _helper->getStockMovementTotals(choice);
}

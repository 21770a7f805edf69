#pragma once

#include "database/sale_database_helper.h"

// The screens' way to the sales: one per screen, forwarding every call unchanged
// (createCompleteSaleWithDebt answers nothing; the sale entry reads the newest sale back).
class SaleRepository {
  public:
    QFuture<QList<Sale>> getAllSales(int limit, int offset = 0);
    QFuture<int> getSaleCount();
    QFuture<QList<Sale>> searchSales(const QString& text, int limit, int offset = 0);
    QFuture<int> getSearchCount(const QString& text);
    QFuture<std::optional<Sale>> getSaleById(qint64 id);
    QFuture<QList<SaleItem>> getSaleItems(qint64 saleId);
    QFuture<QList<Sale>> getSalesBeforeDate(const QDate& date, int limit);
    QFuture<QList<Sale>> getSalesAfterDate(const QDate& date, int limit);
    QFuture<QList<Sale>> getSalesByDateRange(const QDate& from, const QDate& to, int limit);
    QFuture<QList<Sale>> getSalesByIds(const QList<qint64>& ids);
    QFuture<QList<qint64>> getSaleIdsByProduct(qint64 productId);
    QFuture<QList<Sale>> getSalesByCustomer(qint64 customerId);
    QFuture<QList<Product>> getAlertProducts();
    QFuture<ReportSales> getReportSales(const ReportSaleChoice& choice = {},
                                        std::optional<qint64> belowId = std::nullopt,
                                        int limit = -1);
    QFuture<ReportSaleTotals> getReportSaleTotals(const ReportSaleChoice& choice);
    QFuture<ReportNames> getReportNames();
    QFuture<ReportSalePage> getReportSalePage(const ReportSaleChoice& choice, int limit);
    QFuture<std::shared_ptr<const StockMovementTable>> getStockMovements(
        const std::optional<std::pair<QDate, QDate>>& days = std::nullopt);
    QFuture<std::pair<std::shared_ptr<const StockMovementTable>, bool>> getStockMovementPage(
        const StockMovementChoice& choice, int limit);
    QFuture<StockMovementTotals> getStockMovementTotals(const StockMovementChoice& choice);
    QFuture<SaleSums> getSaleSums(int year, const QDate& day);

    QFuture<void> createCompleteSaleWithDebt(const Sale& sale, const QList<SaleItem>& items);
    // The same for a new sale, under a code of its own made as it is stored from now (the
    // milliseconds since the epoch; see SaleDatabaseHelper::insertNewSale); answers the sale
    // as stored.
    QFuture<Sale> createNewSale(const Sale& sale, const QList<SaleItem>& items, qint64 now);
    QFuture<int> deleteSaleWithRestore(qint64 saleId);

  private:
    SaleDatabaseHelper* _helper = &SaleDatabaseHelper::instance();
};

/*
 * Reads the sales a report selects and then their lines. salesOfDays picks one repository read
 * according to which day bounds are set. withLines chains the optional keep filter and a single
 * read of the lines onto that future. unwrap then flattens the nested future into one result.
 */
#include "services/reports/report_reads.h"

#include "repositories/sale_repository.h"

namespace ReportReads {

QFuture<QList<Sale>> salesOfDays(const DayRange& days) {
    SaleRepository sales;
    if (days.from && days.to)
        return sales.getSalesByDateRange(*days.from, *days.to, -1);
    if (days.to)
        return sales.getSalesBeforeDate(*days.to, -1);
    if (days.from)
        return sales.getSalesAfterDate(*days.from, -1);
    return sales.getAllSales(-1);
}

QFuture<SalesWithLines> withLines(QFuture<QList<Sale>> selected,
                                  std::function<QList<Sale>(QList<Sale>)> keep) {
    // The continuations run where the previous read finished, on the database thread, so the
    // caller's thread only receives the result.
    return selected
        .then([keep = std::move(keep)](QList<Sale> sales) {
            if (keep)
                sales = keep(std::move(sales));
            // A sale without an id adds 0, so the list of ids keeps the same count and order as
            // the sales.
            QList<qint64> ids;
            ids.reserve(sales.size());
            for (const Sale& sale : sales)
                ids.append(sale.id.value_or(0));
            return SaleRepository().getSaleItemsOfSales(ids).then(
                [sales = std::move(sales)](QList<SaleItem> items) mutable {
                    return SalesWithLines{std::move(sales), std::move(items)};
                });
        })
        .unwrap();
}

}  // namespace ReportReads

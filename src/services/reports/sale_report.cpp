/*
 * Holds the sale report's filters, rows and names, and builds its reads on the sale repository.
 * choiceOf turns the filters into the store's choice, which every read takes. loadRows combines
 * the totals and the first page into one SaleReportRows, and loadMore asks for the page below the
 * last sale read. append merges each page so that line offsets stay valid. setNames must run
 * before customerOf and productName, which find names through hashes from id to list position.
 */
#include "services/reports/sale_report.h"

#include "repositories/customer_repository.h"
#include "repositories/product_repository.h"
#include "repositories/sale_repository.h"
#include "services/reports/id_index.h"
#include "services/reports/report_days.h"
#include "services/reports/report_format.h"
#include "utils/reads_into.h"

bool SaleReportFilters::isActive() const {
    return mode != Mode::All || days.isSet() || customerId || productId || !searchQuery.isEmpty();
}

// Switching to Customer or Product keeps both picks, so returning to an earlier mode finds its
// pick still set.
void SaleReportFilters::chooseMode(Mode chosen) {
    mode = chosen;
    if (chosen == Mode::All) {
        customerId.reset();
        productId.reset();
    }
}

void SaleReportFilters::pickCustomer(qint64 id) {
    customerId = id;
    mode = Mode::Customer;
}

void SaleReportFilters::pickProduct(qint64 id) {
    productId = id;
    mode = Mode::Product;
}

void SaleReportRows::setTotals(const ReportSaleTotals& totals) {
    totalSales = totals.totalAmount;
    totalProfit = totals.profit;
    saleCount = static_cast<int>(totals.sales);
    lineCount = totals.lines;
}

void SaleReportRows::append(const ReportSales& page, int limit) {
    const qsizetype linesBefore = read.lines.size();
    for (ReportSale sale : page.sales) {
        // firstLine indexes the page's own lines. Shifting it by the lines already held points it
        // into read.lines once the page's lines are appended after them: with 40 lines held, a
        // firstLine of 3 becomes 43.
        sale.firstLine += linesBefore;
        read.sales.append(std::move(sale));
    }
    read.lines.append(page.lines);
    // more is true only for a limited read that came back full. With limit 100, a page of 100
    // sales sets it and a page of 99 clears it; limit -1 never sets it.
    more = limit >= 0 && page.sales.size() >= limit;
}

double SaleReportRows::profitOf(const ReportSale& sale) const {
    double profit = 0.0;
    for (const ReportSaleLine& line : read.linesOf(sale))
        profit += SaleReport::lineProfit(line);
    return profit;
}

// Fields that the report row does not carry keep their default values in the record; the retail
// flag picks the stored sale type.
Sale SaleReportRows::recordOf(const ReportSale& sale) const {
    return Sale{.id = sale.id,
                .customerId = sale.customerId,
                .saleCode = sale.saleCode,
                .saleDate = sale.saleDate,
                .saleType = sale.retail ? Sale::kRetail : Sale::kWholesale,
                .totalAmount = sale.totalAmount,
                .balance = sale.balance};
}

QList<SaleItem> SaleReportRows::lineRecordsOf(const ReportSale& sale) const {
    QList<SaleItem> records;
    for (const ReportSaleLine& line : read.linesOf(sale)) {
        // Every line record takes the sale's id as its saleId, since the report line does not
        // carry one.
        records.append(SaleItem{.saleId = sale.id,
                                .productId = line.productId,
                                .quantity = line.quantity,
                                .price = line.price,
                                .purchasePrice = line.purchasePrice,
                                .total = line.total});
    }
    return records;
}

ReportSaleChoice SaleReport::choiceOf(const SaleReportFilters& filters) {
    using Mode = SaleReportFilters::Mode;
    // A mode uses its pick only when one is set. Customer mode without a customer falls back to
    // the days, as does Product mode without a product. The code query is added to whichever
    // choice results.
    ReportSaleChoice choice = filters.mode == Mode::Customer && filters.customerId
                                  ? ReportSaleChoice::customer(*filters.customerId)
                              : filters.mode == Mode::Product && filters.productId
                                  ? ReportSaleChoice::product(*filters.productId)
                                  : ReportSaleChoice::days(filters.days.from, filters.days.to);
    choice.codeQuery = filters.searchQuery;
    return choice;
}

QFuture<SaleReportRows> SaleReport::loadRows(const SaleReportFilters& filters, int limit,
                                             std::optional<ReportSaleTotals> known) {
    // The totals and the first page are added as two reads. Each has a lambda that copies its
    // result into the single SaleReportRows that gathered delivers.
    return ReadsInto<SaleReportRows>()
        .add(loadTotals(filters, known),
             [](SaleReportRows& rows, const ReportSaleTotals& totals) { rows.setTotals(totals); })
        .add(loadFirstPage(filters, limit),
             [](SaleReportRows& rows, const SaleReportRows& page) {
                 // This lambda writes only the rows and more, and the totals lambda writes only
                 // the totals fields, so the two results never overwrite each other.
                 rows.read = page.read;
                 rows.more = page.more;
             })
        .gathered();
}

QFuture<SaleReportRows> SaleReport::loadFirstPage(const SaleReportFilters& filters, int limit) {
    return SaleRepository()
        .getReportSales(choiceOf(filters), std::nullopt, limit)
        .then([limit](const ReportSales& page) {
            SaleReportRows rows;
            // No lines precede the first page, so append leaves its line offsets as the store gave
            // them.
            rows.append(page, limit);
            return rows;
        });
}

QFuture<ReportSaleTotals> SaleReport::loadTotals(const SaleReportFilters& filters,
                                                 std::optional<ReportSaleTotals> known) {
    // With known totals nothing is counted; the ready future still gives loadRows its second
    // result.
    if (known)
        return QtFuture::makeReadyFuture(*known);
    return SaleRepository().getReportSaleTotals(choiceOf(filters));
}

QFuture<ReportSales> SaleReport::loadMore(const SaleReportFilters& filters,
                                          const SaleReportRows& rows, int limit) {
    // With no sale read yet, below is empty and the read starts from the top, as loadFirstPage
    // does.
    const std::optional<qint64> below =
        rows.read.sales.isEmpty() ? std::nullopt : std::optional(rows.read.sales.last().id);
    return SaleRepository().getReportSales(choiceOf(filters), below, limit);
}

QFuture<SaleReportNames> SaleReport::loadNames() {
    return SaleRepository().getReportNames();
}

// The rows are read with loadRows' default limit, kPageSize, and the totals are counted afresh.
QFuture<SaleReportRead> SaleReport::loadEvery(const SaleReportFilters& filters) {
    return ReadsInto<SaleReportRead>()
        .add(loadNames(),
             [](SaleReportRead& read, const SaleReportNames& names) { read.names = names; })
        .add(loadRows(filters),
             [](SaleReportRead& read, const SaleReportRows& rows) { read.rows = rows; })
        .gathered();
}

QFuture<SaleReportRead> SaleReport::loadFirstPageWithItsNames(const SaleReportFilters& filters) {
    return SaleRepository()
        .getReportSalePage(choiceOf(filters), kPageSize)
        .then([](const ReportSalePage& page) {
            SaleReportRead read;
            read.names = page.names;
            // The page was asked for kPageSize sales, so the same limit decides whether more
            // follow.
            read.rows.append(page.sales, kPageSize);
            return read;
        });
}

// The hashes hold positions in _names' lists, so they are rebuilt from the new lists whenever the
// names are replaced.
void SaleReport::setNames(SaleReportNames names) {
    _names = std::move(names);
    _customerAt = indexById(_names.customers);
    _productAt = indexById(_names.products);
}

Customer SaleReport::customerOf(qint64 customerId) const {
    const auto at = _customerAt.constFind(customerId);
    if (at != _customerAt.cend()) {
        const ReportCustomer& found = _names.customers[*at];
        return Customer{.id = found.id, .name = found.name, .phone = found.phone};
    }
    // Any id the hash does not hold gets this placeholder.
    return Customer{.id = 0, .name = QStringLiteral("Walk-in")};
}

QString SaleReport::productName(qint64 productId) const {
    const auto at = _productAt.constFind(productId);
    if (at != _productAt.cend())
        return _names.products[*at].name;
    // For example, product 42 missing from the names shows as "ID:42".
    return QStringLiteral("ID:") + QString::number(productId);
}

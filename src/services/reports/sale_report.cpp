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

double SaleReportRows::profitOf(const ReportSale& sale) const {
    double profit = 0.0;
    for (const ReportSaleLine& line : read->linesOf(sale))
        profit += SaleReport::lineProfit(line);
    return profit;
}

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
    for (const ReportSaleLine& line : read->linesOf(sale)) {
        records.append(SaleItem{.saleId = sale.id,
                                .productId = line.productId,
                                .quantity = line.quantity,
                                .price = line.price,
                                .purchasePrice = line.purchasePrice,
                                .total = line.total});
    }
    return records;
}

QFuture<ReportSales> SaleReport::loadRows(const SaleReportFilters& filters) {
    using Mode = SaleReportFilters::Mode;
    SaleRepository sales;
    QFuture<ReportSales> selected =
        filters.mode == Mode::Customer && filters.customerId
            ? sales.getReportSalesOfCustomer(*filters.customerId)
        : filters.mode == Mode::Product && filters.productId
            ? sales.getReportSalesWithProduct(*filters.productId)
            : sales.getReportSalesOfDays(filters.days.from, filters.days.to);
    if (filters.searchQuery.isEmpty())
        return selected;
    // The search runs where the read finished, on the database thread.
    return selected.then([query = filters.searchQuery](ReportSales read) {
        ReportSales kept;
        for (const ReportSale& sale : read.sales) {
            if (!ReportFormat::containsQuery(sale.saleCode, query))
                continue;
            ReportSale moved = sale;
            moved.firstLine = kept.lines.size();
            for (const ReportSaleLine& line : read.linesOf(sale))
                kept.lines.append(line);
            kept.sales.append(std::move(moved));
        }
        return kept;
    });
}

QFuture<SaleReportNames> SaleReport::loadNames() {
    return CustomerRepository()
        .getAll(-1)
        .then([](QList<Customer> customers) {
            return ProductRepository().getAllProducts(-1).then(
                [customers = std::move(customers)](QList<Product> products) mutable {
                    return SaleReportNames{std::move(customers), std::move(products)};
                });
        })
        .unwrap();
}

QFuture<SaleReportRead> SaleReport::loadEvery() {
    return ReadsInto<SaleReportRead>()
        .add(loadNames(),
             [](SaleReportRead& read, const SaleReportNames& names) { read.names = names; })
        .add(loadRows({}),
             [](SaleReportRead& read, const ReportSales& every) { read.every = every; })
        .gathered();
}

void SaleReport::setNames(SaleReportNames names) {
    _names = std::move(names);
    _customerAt = indexById(_names.customers);
    _productAt = indexById(_names.products);
}

Customer SaleReport::customerOf(qint64 customerId) const {
    const auto at = _customerAt.constFind(customerId);
    if (at != _customerAt.cend())
        return _names.customers[*at];
    return Customer{.id = 0, .name = QStringLiteral("Walk-in")};
}

QString SaleReport::productName(qint64 productId) const {
    const auto at = _productAt.constFind(productId);
    if (at != _productAt.cend())
        return _names.products[*at].name;
    return QStringLiteral("ID:") + QString::number(productId);
}

SaleReportRows SaleReport::select(std::shared_ptr<const ReportSales> read,
                                  const SaleReportFilters& filters) {
    using Mode = SaleReportFilters::Mode;
    const std::optional<qint64> customer =
        filters.mode == Mode::Customer ? filters.customerId : std::nullopt;
    const std::optional<qint64> product =
        filters.mode == Mode::Product ? filters.productId : std::nullopt;
    const DayRange& days = filters.days;
    const QString& query = filters.searchQuery;

    auto holdsProduct = [&](const ReportSale& sale) {
        for (const ReportSaleLine& line : read->linesOf(sale)) {
            if (line.productId == *product)
                return true;
        }
        return false;
    };
    // The first branch that applies, as loadRows has it.
    auto selected = [&](const ReportSale& sale) {
        if (customer)
            return sale.customerId == *customer;
        if (product)
            return holdsProduct(sale);
        return ReportDays::holdsSale(days, sale.saleDate);
    };

    SaleReportRows rows;
    rows.rows.reserve(read->sales.size());
    for (qsizetype i = 0; i < read->sales.size(); ++i) {
        const ReportSale& sale = read->sales[i];
        if (!selected(sale) || !ReportFormat::containsQuery(sale.saleCode, query))
            continue;
        rows.rows.append(i);
        rows.totalSales += sale.totalAmount;
        for (const ReportSaleLine& line : read->linesOf(sale))
            rows.totalProfit += lineProfit(line);
        rows.lineCount += sale.lineCount;
    }
    rows.saleCount = static_cast<int>(rows.rows.size());
    rows.read = std::move(read);
    return rows;
}

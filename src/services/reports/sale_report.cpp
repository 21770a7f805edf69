#include "services/reports/sale_report.h"

#include "repositories/customer_repository.h"
#include "repositories/product_repository.h"
#include "repositories/sale_repository.h"
#include "services/reports/id_index.h"
#include "services/reports/report_days.h"
#include "services/reports/report_format.h"
#include "services/reports/report_reads.h"
#include "utils/reads_into.h"

#include <QSet>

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

SaleRowFigures SaleReportRows::figuresOf(const Sale& sale) const {
    return figures.value(sale.id.value_or(0));
}

QList<SaleItem> SaleReportRows::linesOf(const Sale& sale) const {
    const SaleRowFigures figures = figuresOf(sale);
    return items.mid(figures.firstLine, figures.lineCount);
}

namespace {

// The first branch that applies: a picked customer in its mode, a picked product in its mode
// (a sale with two lines of it once), else the days.
QFuture<QList<Sale>> selectedSales(const SaleReportFilters& filters) {
    using Mode = SaleReportFilters::Mode;
    SaleRepository sales;
    if (filters.mode == Mode::Customer && filters.customerId)
        return sales.getSalesByCustomer(*filters.customerId);
    if (filters.mode == Mode::Product && filters.productId) {
        return sales.getSaleIdsByProduct(*filters.productId)
            .then([](QList<qint64> ids) { return SaleRepository().getSalesByIds(ids); })
            .unwrap();
    }
    return ReportReads::salesOfDays(filters.days);
}

}  // namespace

QFuture<SaleReportRows> SaleReport::loadRows(const SaleReportFilters& filters) {
    const QString query = filters.searchQuery;
    return ReportReads::withLines(
               selectedSales(filters),
               [query](QList<Sale> sales) { return matchingCode(std::move(sales), query); })
        .then([](SalesWithLines read) {
            return summarise(std::move(read.sales), std::move(read.items));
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
             [](SaleReportRead& read, const SaleReportRows& every) { read.every = every; })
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

SaleReportRows SaleReport::select(const SaleReportRows& every, const SaleReportFilters& filters) {
    using Mode = SaleReportFilters::Mode;
    const std::optional<qint64> customer =
        filters.mode == Mode::Customer ? filters.customerId : std::nullopt;
    const std::optional<qint64> product =
        filters.mode == Mode::Product ? filters.productId : std::nullopt;
    const DayRange& days = filters.days;
    const QString& query = filters.searchQuery;
    if (!customer && !product && !days.isSet() && query.isEmpty())
        return every;

    QSet<qint64> ofProduct;
    if (product) {
        for (const SaleItem& line : every.items) {
            if (line.productId == *product)
                ofProduct.insert(line.saleId);
        }
    }
    // The first branch that applies, as loadRows has it.
    auto selected = [&](const Sale& sale) {
        if (customer)
            return sale.customerId == *customer;
        if (product)
            return ofProduct.contains(sale.id.value_or(0));
        return ReportDays::holdsSale(days, sale.saleDate);
    };

    QList<Sale> sales;
    QList<SaleItem> items;
    for (const Sale& sale : every.sales) {
        if (!selected(sale) || !ReportFormat::containsQuery(sale.saleCode, query))
            continue;
        sales.append(sale);
        const SaleRowFigures figures = every.figuresOf(sale);
        for (qsizetype i = figures.firstLine; i < figures.firstLine + figures.lineCount; ++i)
            items.append(every.items[i]);
    }
    return summarise(std::move(sales), std::move(items));
}

QList<Sale> SaleReport::matchingCode(QList<Sale> sales, const QString& query) {
    if (query.isEmpty())
        return sales;
    sales.removeIf(
        [&query](const Sale& sale) { return !ReportFormat::containsQuery(sale.saleCode, query); });
    return sales;
}

double SaleReport::lineProfit(const SaleItem& line) {
    return (line.price - line.purchasePrice) * static_cast<double>(line.quantity);
}

SaleReportRows SaleReport::summarise(QList<Sale> sales, QList<SaleItem> items) {
    SaleReportRows rows;
    rows.figures.reserve(sales.size());
    for (const Sale& sale : sales) {
        rows.totalSales += sale.totalAmount;
        rows.figures.insert(sale.id.value_or(0), SaleRowFigures{});
    }
    // The lines come sale by sale, so each sale's lines are one run of the list.
    for (qsizetype i = 0; i < items.size(); ++i) {
        const SaleItem& line = items[i];
        const double profit = lineProfit(line);
        rows.totalProfit += profit;
        SaleRowFigures& figures = rows.figures[line.saleId];
        if (figures.lineCount == 0)
            figures.firstLine = i;
        ++figures.lineCount;
        figures.profit += profit;
    }
    rows.saleCount = static_cast<int>(sales.size());
    rows.sales = std::move(sales);
    rows.items = std::move(items);
    return rows;
}

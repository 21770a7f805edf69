#pragma once

#include "models/customer.h"
#include "models/product.h"
#include "models/sale.h"
#include "models/sale_item.h"
#include "utils/day_range.h"

#include <QFuture>
#include <QHash>
#include <QList>

#include <optional>

// What the sale report selects by: the mode of its chips, the picks, the days and the search on
// the sale code.
struct SaleReportFilters {
    enum class Mode { All, Customer, Product };

    Mode mode = Mode::All;
    std::optional<qint64> customerId{};
    std::optional<qint64> productId{};
    DayRange days{};
    QString searchQuery{};

    // Any filter off its starting value: a mode other than all, a day, a pick or a query.
    bool isActive() const;
    // A chip: "all" clears both picks; the other modes keep them.
    void chooseMode(Mode chosen);
    // A pick also switches to its mode.
    void pickCustomer(qint64 id);
    void pickProduct(qint64 id);
    void reset() { *this = {}; }
    // The customer picker shows in the modes all and customer, the product picker in all and
    // product.
    bool showsCustomerPicker() const { return mode != Mode::Product; }
    bool showsProductPicker() const { return mode != Mode::Customer; }
};

// A table row's own figures, worked out once per load.
struct SaleRowFigures {
    qsizetype firstLine = 0;  // the sale's lines are items[firstLine, firstLine + lineCount)
    int lineCount = 0;
    double profit = 0.0;  // the sum of (price - purchase price) x quantity over its lines
};

// One row load: the selected sales (newest first), their lines (sale by sale in that order,
// each sale's in id order) and the figures.
struct SaleReportRows {
    QList<Sale> sales;
    QList<SaleItem> items;
    QHash<qint64, SaleRowFigures> figures;  // by sale id
    double totalSales = 0.0;   // the sales' stored total amounts (before discount, other cost)
    double totalProfit = 0.0;  // the line profits of every line
    int saleCount = 0;

    SaleRowFigures figuresOf(const Sale& sale) const;
    QList<SaleItem> linesOf(const Sale& sale) const;
};

// Everything the full load reads besides the rows.
struct SaleReportNames {
    QList<Customer> customers;  // newest first
    QList<Product> products;    // in name order
};

// What the screen's full load reads: the names and every sale with its lines.
struct SaleReportRead {
    SaleReportNames names;
    SaleReportRows every;
};

// The sale report's selection, filters and totals, which its screen paints: the filters as
// they stand, the names of the last full load (looked up by id in hashes) and the loads.
class SaleReport {
  public:
    SaleReportFilters filters;

    // The row load: the sales the filters select, those whose code holds the query, and their
    // lines, in three statements at most however many sales there are.
    static QFuture<SaleReportRows> loadRows(const SaleReportFilters& filters);
    // Every customer and every product, for the names and the pickers.
    static QFuture<SaleReportNames> loadNames();
    // The names and every row (loadRows with no filter) read together; one result, the first
    // failure if either fails.
    static QFuture<SaleReportRead> loadEvery();

    void setNames(SaleReportNames names);
    const QList<Customer>& customers() const { return _names.customers; }
    const QList<Product>& products() const { return _names.products; }
    // The sale's customer, or a placeholder with id 0, the name "Walk-in" and no phone.
    Customer customerOf(qint64 customerId) const;
    // The product's name, or "ID:" followed by the id for a product that is gone.
    QString productName(qint64 productId) const;

    // The rows the filters select from every sale and line of a full load (loadRows with no
    // filter): the same branches, order, lines and figures as loadRows, worked out in memory
    // with nothing read. A filter change of the screen is this; with nothing to select by it
    // answers every row itself (shared, not copied).
    static SaleReportRows select(const SaleReportRows& every, const SaleReportFilters& filters);
    // The sales whose sale code, lower-cased, contains the query lower-cased, in their order.
    static QList<Sale> matchingCode(QList<Sale> sales, const QString& query);
    // The figures of the selected sales and their lines.
    static SaleReportRows summarise(QList<Sale> sales, QList<SaleItem> items);
    // (price - purchase price) x quantity: below 0 for a line sold under its cost.
    static double lineProfit(const SaleItem& line);

  private:
    SaleReportNames _names;
    QHash<qint64, qsizetype> _customerAt;
    QHash<qint64, qsizetype> _productAt;
};

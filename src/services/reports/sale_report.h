#pragma once

#include "models/customer.h"
#include "models/product.h"
#include "models/report_sale.h"
#include "models/sale.h"
#include "models/sale_item.h"
#include "utils/day_range.h"

#include <QFuture>
#include <QHash>
#include <QList>

#include <memory>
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

// The rows a load shows: where each stands in the sales read (held once, shared by every
// selection from it), and their totals.
struct SaleReportRows {
    std::shared_ptr<const ReportSales> read = std::make_shared<const ReportSales>();
    QList<qsizetype> rows;     // positions in read->sales, in its order (newest first)
    double totalSales = 0.0;   // the sales' stored total amounts (before discount, other cost)
    double totalProfit = 0.0;  // the line profits of every line, line after line
    int saleCount = 0;
    qsizetype lineCount = 0;

    const ReportSale& saleAt(qsizetype row) const { return read->sales[rows[row]]; }
    // The sum of (price - purchase price) x quantity over the sale's lines, in their order.
    double profitOf(const ReportSale& sale) const;
    // What the detail dialog shows of a sale: the sale and its lines as records.
    Sale recordOf(const ReportSale& sale) const;
    QList<SaleItem> lineRecordsOf(const ReportSale& sale) const;
};

// Everything the full load reads besides the rows.
struct SaleReportNames {
    QList<Customer> customers;  // newest first
    QList<Product> products;    // in name order
};

// What the screen's full load reads: the names and every sale with its lines.
struct SaleReportRead {
    SaleReportNames names;
    ReportSales every;
};

// The sale report's selection, filters and totals, which its screen paints: the filters as
// they stand, the names of the last full load (looked up by id in hashes) and the loads.
class SaleReport {
  public:
    SaleReportFilters filters;

    // The store's selection: the sales the filters' branch selects (see select), those whose
    // code holds the query, and their lines, in two statements however many sales there are.
    static QFuture<ReportSales> loadRows(const SaleReportFilters& filters);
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

    // The rows the filters select from the sales read: a picked customer in its mode, a picked
    // product in its mode (a sale with two lines of it once), else the days; then those whose
    // code holds the query. Nothing is read: a filter change of the screen is this over every
    // sale of its full load, and the rows of loadRows(filters) are select(read, {}).
    static SaleReportRows select(std::shared_ptr<const ReportSales> read,
                                 const SaleReportFilters& filters);
    // (price - purchase price) x quantity: below 0 for a line sold under its cost. For a line
    // of the report and a line record alike.
    template <typename Line>
    static double lineProfit(const Line& line) {
        return (line.price - line.purchasePrice) * static_cast<double>(line.quantity);
    }

  private:
    SaleReportNames _names;
    QHash<qint64, qsizetype> _customerAt;
    QHash<qint64, qsizetype> _productAt;
};

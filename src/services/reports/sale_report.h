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

// The rows a report shows, read a page at a time as the list is scrolled, and the totals of
// every sale the filters select (counted by the data store, not from the rows).
struct SaleReportRows {
    ReportSales read;          // the rows read so far, newest first, with their lines
    double totalSales = 0.0;   // the sales' stored total amounts (before discount, other cost)
    double totalProfit = 0.0;  // the line profits of every line of those sales
    int saleCount = 0;         // every sale selected, read or not
    qsizetype lineCount = 0;
    bool more = false;  // further rows to read below the last one read

    qsizetype shown() const { return read.sales.size(); }
    const ReportSale& saleAt(qsizetype row) const { return read.sales[row]; }
    void setTotals(const ReportSaleTotals& totals);
    // A page read after the last row: its sales follow, its lines after theirs. A page shorter
    // than asked for (limit) was the last.
    void append(const ReportSales& page, int limit);
    // The sum of (price - purchase price) x quantity over the sale's lines, in their order.
    double profitOf(const ReportSale& sale) const;
    // What the detail dialog shows of a sale: the sale and its lines as records.
    Sale recordOf(const ReportSale& sale) const;
    QList<SaleItem> lineRecordsOf(const ReportSale& sale) const;
};

// Everything the full load reads besides the rows.
using SaleReportNames = ReportNames;

// What the screen's full load reads: the names, the totals and the first page of rows.
struct SaleReportRead {
    SaleReportNames names;
    SaleReportRows rows;
};

// The sale report's selection, filters and totals, which its screen paints: the filters as
// they stand, the names of the last full load (looked up by id in hashes) and the loads.
class SaleReport {
  public:
    SaleReportFilters filters;

    // The rows a page holds: about what a window shows several times over.
    static constexpr int kPageSize = 100;

    // The data store's choice of the filters: a picked customer in its mode, a picked product
    // in its mode (a sale with two lines of it once), else the days; then those whose code
    // holds the query, case aside.
    static ReportSaleChoice choiceOf(const SaleReportFilters& filters);
    // The totals of the filters' sales and the first page of their rows (limit -1: every row),
    // read together; with the totals known already (the same filters earlier), only the page.
    static QFuture<SaleReportRows> loadRows(const SaleReportFilters& filters, int limit = kPageSize,
                                            std::optional<ReportSaleTotals> known = std::nullopt);
    // The two parts of loadRows on their own, for a screen that shows the page before the totals
    // are counted: the first page (no totals), and the totals (known: those, read no more).
    static QFuture<SaleReportRows> loadFirstPage(const SaleReportFilters& filters,
                                                 int limit = kPageSize);
    static QFuture<ReportSaleTotals> loadTotals(
        const SaleReportFilters& filters, std::optional<ReportSaleTotals> known = std::nullopt);
    // The page of rows after the last row of rows.
    static QFuture<ReportSales> loadMore(const SaleReportFilters& filters,
                                         const SaleReportRows& rows, int limit = kPageSize);
    // Every customer and every product, for the names and the pickers.
    static QFuture<SaleReportNames> loadNames();
    // The names and the rows of the filters read together; one result, the first failure if
    // either fails.
    static QFuture<SaleReportRead> loadEvery(const SaleReportFilters& filters);
    // The first page (no totals) with the names of its customers and products only, in one
    // read: what a full load paints first.
    static QFuture<SaleReportRead> loadFirstPageWithItsNames(const SaleReportFilters& filters);

    void setNames(SaleReportNames names);
    const QList<ReportCustomer>& customers() const { return _names.customers; }
    const QList<ReportProduct>& products() const { return _names.products; }
    // The sale's customer, or a placeholder with id 0, the name "Walk-in" and no phone.
    Customer customerOf(qint64 customerId) const;
    // The product's name, or "ID:" followed by the id for a product that is gone.
    QString productName(qint64 productId) const;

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

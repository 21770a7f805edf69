// On a shop with volume, the reports' reads (one statement each) give exactly the rows, in the
// order, that reading record by record gives: every sale's lines one sale after the other, a
// product read per line, a ledger read per customer.
#include "dataset/dataset.h"

#include "repositories/customer_repository.h"
#include "repositories/product_repository.h"
#include "repositories/sale_repository.h"
#include "repositories/stock_adjustment_repository.h"
#include "services/reports/debt_report.h"
#include "services/reports/sale_report.h"
#include "services/reports/stock_movement_report.h"
#include "support/await.h"
#include "support/test_folders.h"

#include <QDir>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class ReportRoadsTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        folders = new TestFolders;
        QDir().mkpath(folders->documents());
        Dataset::generate(folders->databasePath(), DatasetSize::quick(), 3);
    }
    static void TearDownTestSuite() {
        delete folders;
        folders = nullptr;
    }

    // Every sale's lines, one read per sale in the sales' order.
    static QList<SaleItem> linesOneByOne(const QList<Sale>& sales) {
        QList<SaleItem> lines;
        for (const Sale& sale : sales)
            lines.append(await(SaleRepository().getSaleItems(*sale.id)));
        return lines;
    }

    static TestFolders* folders;
};

TestFolders* ReportRoadsTest::folders = nullptr;

TEST_F(ReportRoadsTest, TheSaleReportsLinesAreThoseOfOneReadPerSale) {
    const QList<Sale> all = await(SaleRepository().getAllSales(-1));
    ASSERT_EQ(all.size(), DatasetSize::quick().sales);
    const SaleReportRows rows = await(SaleReport::loadRows({}));
    EXPECT_EQ(rows.sales, all);
    EXPECT_EQ(rows.items, linesOneByOne(all));

    // The product mode: the product on the most lines.
    const SaleItem& some = rows.items[rows.items.size() / 2];
    SaleReportFilters product;
    product.pickProduct(some.productId);
    const SaleReportRows ofProduct = await(SaleReport::loadRows(product));
    const QList<Sale> selected = await(SaleRepository().getSalesByIds(
        await(SaleRepository().getSaleIdsByProduct(some.productId))));
    EXPECT_EQ(ofProduct.sales, selected);
    EXPECT_EQ(ofProduct.items, linesOneByOne(selected));
    double profit = 0;
    for (const SaleItem& line : linesOneByOne(selected))
        profit += (line.price - line.purchasePrice) * static_cast<double>(line.quantity);
    EXPECT_DOUBLE_EQ(ofProduct.totalProfit, profit);
}

TEST_F(ReportRoadsTest, TheDebtReportsLinesAreThoseOfOneReadPerCustomer) {
    QList<CustomerDebt> oneByOne;
    for (const Customer& customer : await(CustomerRepository().getAll(-1)))
        oneByOne.append(await(CustomerRepository().getCustomerDebts(*customer.id, -1)));
    ASSERT_FALSE(oneByOne.isEmpty());
    EXPECT_EQ(await(CustomerRepository().getDebtsOfAllCustomers()), oneByOne);
    EXPECT_EQ(await(DebtReport().loadDebts()).debts,
              DebtReport::select(oneByOne, DebtReport::TypeFilter::All, {}).debts);
}

// Movements as the report's steps build them: every sale, its lines, the product of each line
// read by id, then the whole adjustment history.
QList<StockMovement> movementsRecordByRecord() {
    QList<StockMovement> movements;
    for (const Sale& sale : await(SaleRepository().getAllSales(-1))) {
        for (const SaleItem& line : await(SaleRepository().getSaleItems(*sale.id))) {
            const std::optional<Product> product =
                await(ProductRepository().getById(line.productId));
            movements.append(
                StockMovement{.productName = product ? product->name : QStringLiteral("Unknown"),
                              .direction = StockDirection::Decrease,
                              .quantity = line.quantity,
                              .source = StockMovement::Source::Sale,
                              .note = StockMovement::kSaleNotePrefix + sale.saleCode,
                              .createdAt = sale.saleDate,
                              .currentQty = product ? product->productQty : 0});
        }
    }
    for (const Row& row : await(StockAdjustmentRepository().getHistory(-1))) {
        auto optionalText = [&row](const char16_t* key) -> std::optional<QString> {
            const SqlValue value = row.value(key);
            return isNull(value) ? std::nullopt : std::optional<QString>(sqlToText(value));
        };
        const SqlValue stock = row.value(u"current_qty");
        movements.append(StockMovement{
            .productName = optionalText(u"product_name"),
            .direction = directionOf(sqlToText(row.value(u"status"))),
            .quantity = sqlToInt(row.value(u"quantity")),
            .source = StockMovement::Source::Adjustment,
            .note = optionalText(u"note"),
            .createdAt = LocalDateTime::parse(sqlToText(row.value(u"created_at"))),
            .currentQty = isNull(stock) ? std::nullopt : std::optional<qint64>(sqlToInt(stock))});
    }
    return movements;
}

TEST_F(ReportRoadsTest, TheStockReportsMovementsAreThoseBuiltRecordByRecord) {
    // A product that was sold and adjusted is deleted, so "Unknown" rows are compared too.
    const SaleItem line = await(SaleRepository().getSaleItems(
                                    await(SaleRepository().getAllSales(1)).first().id.value()))
                              .first();
    await(ProductRepository().remove(line.productId));

    const QList<StockMovement> everything = movementsRecordByRecord();
    StockMovementReport week;  // the last 7 days up to now
    StockMovementReport years;
    years.pickRange(QDate(2020, 1, 1), QDate::currentDate());
    StockMovementReport soldOnly = years;
    soldOnly.source = StockMovementReport::SourceFilter::Sale;
    soldOnly.searchQuery = QStringLiteral("unknown");
    for (const StockMovementReport* report : {&week, &years, &soldOnly}) {
        const StockReportRows fast = await(report->load());
        const StockReportRows slow = report->select(everything);
        EXPECT_FALSE(fast.movements.isEmpty());
        EXPECT_EQ(fast.movements, slow.movements);
        EXPECT_EQ(fast.totalIn, slow.totalIn);
        EXPECT_EQ(fast.totalOut, slow.totalOut);
    }
}

}  // namespace

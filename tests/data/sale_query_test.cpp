// Reading sales: pages, search, day bounds compared as text, and the selections of the reports.
#include "data_store_fixture.h"

#include "repositories/sale_repository.h"

#include <QSet>

namespace {

// Every text passed here is a valid timestamp, so the parsed optional is taken directly without a
// check.
LocalDateTime at(const char* text) {
    return *LocalDateTime::parse(QString::fromLatin1(text));
}

// Each sale is retail with a total of 1000.0, and its code is SL-1 unless a code is given, so
// tests can vary only the moment or the customer.
Sale saleOn(const char* date, qint64 customerId = 1, const QString& code = QStringLiteral("SL-1")) {
    return Sale{.customerId = customerId,
                .saleCode = code,
                .saleDate = at(date),
                .saleType = QStringLiteral("retail"),
                .totalAmount = 1000.0};
}

// The ids keep the order the repository answered in, so each expectation also checks ordering; a
// sale without an id shows as -1.
QList<qint64> ids(const QList<Sale>& sales) {
    QList<qint64> result;
    for (const Sale& sale : sales)
        result.append(sale.id.value_or(-1));
    return result;
}

class SaleQueryTest : public DataStoreTest {
  protected:
    SaleRepository repo;

    // The sale goes in as a raw row through the fixture, so only the repository's reads are under
    // test.
    static qint64 addSale(const Sale& sale) {
        return insertRow(QStringLiteral("sales"), sale.toMap());
    }
};

TEST_F(SaleQueryTest, DayBoundsCoverWholeDaysAsStoredText) {
    EXPECT_EQ(SaleDatabaseHelper::startOfDay(QDate(2026, 3, 5)),
              QStringLiteral("2026-03-05T00:00:00.000"));
    EXPECT_EQ(SaleDatabaseHelper::endOfDay(QDate(2026, 3, 5)),
              QStringLiteral("2026-03-05T23:59:59.999"));

    // Compared as text, "…23:59:59.999500" sorts after the end bound "…23:59:59.999". So sale 1
    // falls outside "5 March only" and "before 5 March", yet it still counts as after 5 March.
    addSale(saleOn("2026-03-05T23:59:59.999500"));  // 1: sorts after the day's end bound
    addSale(saleOn("2026-03-05T23:59:59.998"));     // 2
    addSale(saleOn("2026-03-05T08:00:00.000"));     // 3
    addSale(saleOn("2026-03-04T23:59:59.999"));     // 4
    addSale(saleOn("2026-03-06T00:00:00.000"));     // 5

    const QDate mar4(2026, 3, 4), mar5(2026, 3, 5), mar6(2026, 3, 6);
    struct Case {
        const char* what;
        QFuture<QList<Sale>> result;
        QList<qint64> expected;
    };
    // Both bounds include the whole named day. Before means up to that day's end and after means
    // from its midnight. Results come newest id first, not by date: {4, 3, 2} although sale 2 is
    // the latest. A limit of -1 takes all rows, a positive limit keeps the first rows of that
    // order, and a reversed range finds nothing.
    const Case cases[] = {
        {"before 5 March", repo.getSalesBeforeDate(mar5, -1), {4, 3, 2}},
        {"after 5 March", repo.getSalesAfterDate(mar5, -1), {5, 3, 2, 1}},
        {"5 March only", repo.getSalesByDateRange(mar5, mar5, -1), {3, 2}},
        {"4 to 6 March", repo.getSalesByDateRange(mar4, mar6, -1), {5, 4, 3, 2, 1}},
        {"4 to 6 March, two", repo.getSalesByDateRange(mar4, mar6, 2), {5, 4}},
        {"before 5 March, one", repo.getSalesBeforeDate(mar5, 1), {4}},
        {"from after to", repo.getSalesByDateRange(mar6, mar4, -1), {}},
        {"after 7 March", repo.getSalesAfterDate(QDate(2026, 3, 7), -1), {}},
    };
    // All the futures were started while the array was built; they are awaited here one by one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ids(await(c.result)), c.expected);
    }
}

TEST_F(SaleQueryTest, PagesSearchAndSingleReads) {
    for (int i = 1; i <= 12; ++i) {
        addSale(saleOn("2026-01-01T10:00:00.000", 1,
                       QStringLiteral("SL-17000000%1").arg(i, 2, 10, QLatin1Char('0'))));
    }
    // The first argument is the limit and the second the offset. Sorted newest first, 12 down to
    // 1, skipping 10 leaves ids 2 and 1.
    EXPECT_EQ(ids(await(repo.getAllSales(10, 10))), (QList<qint64>{2, 1}));
    EXPECT_EQ(ids(await(repo.getAllSales(1))),
              QList<qint64>{12});  // how the sale entry finds its sale
    EXPECT_EQ(await(repo.getSaleCount()), 12);

    // After the dash, codes 10 to 12 read "17" followed by six zeros and "1", which contains the
    // search text. Codes 01 to 09 have seven zeros there, so they do not match.
    EXPECT_EQ(ids(await(repo.searchSales(QStringLiteral("-170000001"), -1))),
              (QList<qint64>{12, 11, 10}));
    EXPECT_EQ(await(repo.getSearchCount(QStringLiteral("-170000001"))), 3);
    // The search ignores case: "sl-" matches every "SL-" code, and the limit of 2 keeps the newest
    // two.
    EXPECT_EQ(ids(await(repo.searchSales(QStringLiteral("sl-"), 2))), (QList<qint64>{12, 11}));
    // An empty search counts every sale.
    EXPECT_EQ(await(repo.getSearchCount(QString())), 12);

    const std::optional<Sale> sale = await(repo.getSaleById(4));
    ASSERT_TRUE(sale.has_value());
    EXPECT_EQ(sale->saleCode, QStringLiteral("SL-1700000004"));
    // An unknown id answers an empty optional.
    EXPECT_FALSE(await(repo.getSaleById(40)).has_value());
}

TEST_F(SaleQueryTest, SelectionsByIdsProductAndCustomer) {
    // Customers alternate, so customer 1 owns sales 1, 3, 5 and 7.
    for (qint64 customer : {1, 2, 1, 2, 1, 2, 1})
        addSale(saleOn("2026-01-01T10:00:00.000", customer));
    EXPECT_EQ(ids(await(repo.getSalesByCustomer(1))), (QList<qint64>{7, 5, 3, 1}));
    EXPECT_EQ(ids(await(repo.getSalesByCustomer(9))), QList<qint64>{});

    QFuture<QList<Sale>> none = repo.getSalesByIds({});
    EXPECT_TRUE(none.isFinished());  // answered at once, without a statement
    EXPECT_TRUE(await(none).isEmpty());
    // Repeated and unknown ids are dropped, and each found sale appears once, newest id first.
    EXPECT_EQ(ids(await(repo.getSalesByIds({3, 1, 3, 99, 6}))), (QList<qint64>{6, 3, 1}));

    // More ids than SQLite takes bound values in one statement (250 000 on this platform).
    QList<qint64> many;
    // No sale has an id from 1000 to 5999. Id 2 is placed after all 300 000 of them, so finding it
    // shows the whole list was searched.
    for (qint64 i = 0; i < 300000; ++i)
        many.append(1000 + i % 5000);
    many.append(2);
    EXPECT_EQ(ids(await(repo.getSalesByIds(many))), QList<qint64>{2});

    // Lines of product 4 on sale 7 (twice) and sale 3; the sales themselves need not exist.
    for (const auto& [saleId, productId] : {std::pair{7, 4}, {3, 4}, {7, 4}, {5, 8}}) {
        insertRow(QStringLiteral("sale_items"),
                  SaleItem{.saleId = saleId, .productId = productId, .quantity = 1}.toMap());
    }
    // There is one entry per line, not per sale, so sale 7 appears twice. The answer is ordered by
    // sale id descending, not by line id.
    EXPECT_EQ(await(repo.getSaleIdsByProduct(4)), (QList<qint64>{7, 7, 3}));
    // A product with no sale lines gives an empty list.
    EXPECT_EQ(await(repo.getSaleIdsByProduct(5)), QList<qint64>{});
}

TEST_F(SaleQueryTest, SaleItemsInIdOrder) {
    for (qint64 saleId : {2, 1, 2}) {
        insertRow(QStringLiteral("sale_items"), SaleItem{.saleId = saleId,
                                                         .productId = 10 + saleId,
                                                         .quantity = 3,
                                                         .price = 500.0,
                                                         .purchasePrice = 300.0,
                                                         .total = 1500.0}
                                                    .toMap());
    }
    const QList<SaleItem> items = await(repo.getSaleItems(2));
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0].id, 1);
    EXPECT_EQ(items[1].id, 3);
    EXPECT_EQ(items[1].total, 1500.0);
    // A sale with no lines answers an empty list.
    EXPECT_TRUE(await(repo.getSaleItems(9)).isEmpty());
}

TEST_F(SaleQueryTest, AlertProductsAreAtOrBelowAPositiveAlertLowestFirst) {
    struct Stock {
        const char* name;
        qint64 qty;
        qint64 alert;
    };
    for (const Stock& s :
         {Stock{"zero alert, none left", 0, 0}, Stock{"empty", 0, 1}, Stock{"plenty", 6, 5},
          Stock{"oversold", -2, 5}, Stock{"at alert", 5, 5}}) {
        Product product = makeProduct(QString::fromLatin1(s.name), s.qty);
        product.alertQty = s.alert;
        insertProduct(product);
    }
    QStringList names;
    for (const Product& product : await(repo.getAlertProducts()))
        names.append(product.name);
    EXPECT_EQ(names, (QStringList{"oversold", "empty", "at alert"}));
}

TEST_F(SaleQueryTest, AlertReadAndProductRuleAgreeOnTheEdges) {
    struct Edge {
        const char* name;
        qint64 qty;
        qint64 alert;
        bool low;
        bool listed;
    };
    // Low stock only needs the quantity at or below the alert, for example -3 <= -1. Being listed
    // also needs an alert above zero.
    const Edge edges[] = {
        {"zero alert, none left", 0, 0, true, false},
        {"zero alert, oversold", -1, 0, true, false},
        {"zero alert, in stock", 1, 0, false, false},
        {"equal", 5, 5, true, true},
        {"below", 4, 5, true, true},
        {"above", 6, 5, false, false},
        {"negative alert", -3, -1, true, false},
    };
    QStringList byRule;
    for (const Edge& e : edges) {
        Product product = makeProduct(QString::fromLatin1(e.name), e.qty);
        product.alertQty = e.alert;
        EXPECT_EQ(product.isLowStock(), e.low) << e.name;
        EXPECT_EQ(product.isOnAlertList(), e.listed) << e.name;
        insertProduct(product);
        if (product.isOnAlertList())
            byRule.append(product.name);
    }
    QStringList listed;
    for (const Product& product : await(repo.getAlertProducts()))
        listed.append(product.name);
    // The same products, the read's lowest quantity first.
    EXPECT_EQ(listed, (QStringList{"below", "equal"}));
    // The two are compared as sets because the rule loop follows insertion order while the read
    // orders by quantity.
    EXPECT_EQ(QSet<QString>(listed.begin(), listed.end()),
              QSet<QString>(byRule.begin(), byRule.end()));
}

}  // namespace

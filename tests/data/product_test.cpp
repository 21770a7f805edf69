// Products: the reads beyond the plain list, the stock write, and the plain delete.
#include "data_store_fixture.h"

#include "models/record_fields.h"
#include "repositories/category_repository.h"
#include "repositories/product_repository.h"
#include "repositories/unit_repository.h"

#include <QDir>
#include <QStringList>

namespace {

const LocalDateTime kProductLongAgo =
    *LocalDateTime::parse(QStringLiteral("2020-01-01T00:00:00.000"));

QStringList names(const QList<Product>& products) {
    QStringList result;
    for (const Product& product : products)
        result.append(product.name);
    return result;
}

class ProductTest : public DataStoreTest {
  protected:
    ProductRepository repo;

    qint64 add(const QString& name, const QString& barcode, qint64 categoryId = 1) {
        Product product = makeProduct(name, 0, categoryId);
        product.barcode = barcode;
        return await(repo.create(product));
    }
};

TEST_F(ProductTest, SearchMatchesNameOrBarcode) {
    add(QStringLiteral("Soap"), QStringLiteral("8850001112223"));
    add(QStringLiteral("Rice 890"), QStringLiteral("4000000000001"));
    add(QStringLiteral("ဆပ်ပြာ"), QStringLiteral("8901234567890"));
    add(QStringLiteral("Milk"), QString());

    struct Case {
        QString text;
        QStringList expected;  // newest first
    };
    const Case cases[] = {
        {QStringLiteral("890"), {"ဆပ်ပြာ", "Rice 890"}},  // barcode of one, name of the other
        {QStringLiteral("88500"), {"Soap"}},
        {QStringLiteral("soap"), {"Soap"}},
        {QStringLiteral("ဆပ်"), {"ဆပ်ပြာ"}},
        {QStringLiteral("4_0"), {"Rice 890"}},
        {QString(), {"Milk", "ဆပ်ပြာ", "Rice 890", "Soap"}},
        {QStringLiteral("tea"), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(names(await(repo.search(c.text, -1))), c.expected);
        EXPECT_EQ(await(repo.getSearchCount(c.text)), c.expected.size());
    }
    EXPECT_EQ(names(await(repo.search(QStringLiteral("890"), 1))), QStringList{"ဆပ်ပြာ"});
}

TEST_F(ProductTest, ListsByNameByCategoryAndById) {
    add(QStringLiteral("apple"), {}, 1);
    add(QStringLiteral("Zebra"), {}, 2);
    add(QStringLiteral("ကော်ဖီ"), {}, 1);
    add(QStringLiteral("Apple"), {}, 1);

    // Name order is SQLite's text order, by code point: capitals before small letters.
    EXPECT_EQ(names(await(repo.getAllProducts(-1))),
              (QStringList{"Apple", "Zebra", "apple", "ကော်ဖီ"}));
    EXPECT_EQ(names(await(repo.getAllProducts(2))), (QStringList{"Apple", "Zebra"}));

    EXPECT_EQ(names(await(repo.getByCategory(1, -1))), (QStringList{"Apple", "ကော်ဖီ", "apple"}));
    EXPECT_EQ(names(await(repo.getByCategory(1, 2))), (QStringList{"Apple", "ကော်ဖီ"}));
    EXPECT_EQ(names(await(repo.getByCategory(3, -1))), QStringList{});

    EXPECT_EQ(names(await(repo.getAll(-1))), (QStringList{"Apple", "ကော်ဖီ", "Zebra", "apple"}));
    EXPECT_EQ(names(await(repo.getAll(2, 1))), (QStringList{"ကော်ဖီ", "Zebra"}));
    EXPECT_EQ(await(repo.getCount()), 4);

    const std::optional<Product> zebra = await(repo.getById(2));
    ASSERT_TRUE(zebra.has_value());
    EXPECT_EQ(zebra->name, QStringLiteral("Zebra"));
    EXPECT_EQ(zebra->categoryId, 2);
    EXPECT_FALSE(await(repo.getById(99)).has_value());
}

TEST_F(ProductTest, UpdateWritesEveryColumnAndUpdateProductQtySetsTheStockOutright) {
    Product product = makeProduct(QStringLiteral("Soap"), 4);
    product.createdAt = product.updatedAt = kProductLongAgo;
    const qint64 id = await(repo.create(product));

    Product edited = product.copyWith(2000.0, 1800.0, 1200.5);
    edited.id = id;
    edited.barcode = QStringLiteral("0000000000000");
    EXPECT_EQ(await(repo.update(edited)), 1);
    EXPECT_EQ(await(repo.getById(id)), edited);

    const LocalDateTime before = LocalDateTime::now();
    EXPECT_EQ(await(repo.updateProductQty(id, 10)), 1);
    const Product stocked = *await(repo.getById(id));
    EXPECT_EQ(stocked.productQty, 10);
    EXPECT_GE(stocked.updatedAt, before);           // the stock write is stamped now
    EXPECT_EQ(stocked.createdAt, kProductLongAgo);  // and touches nothing else
    EXPECT_EQ(stocked.retailPrice, 2000.0);

    EXPECT_EQ(await(repo.updateProductQty(id, -3)), 1);
    EXPECT_EQ(await(repo.getById(id))->productQty, -3);
    EXPECT_EQ(await(repo.updateProductQty(99, 10)), 0);
}

// The price dialog and the product form write only their own columns: a stock change made after
// they read the product survives their save.
TEST_F(ProductTest, PricesOnlyAndDetailsOnlyUpdatesKeepTheStockWrittenMeanwhile) {
    Product product = makeProduct(QStringLiteral("Soap"), 4);
    product.alertQty = 2;
    product.createdAt = product.updatedAt = kProductLongAgo;
    const qint64 id = await(repo.create(product));
    product.id = id;
    // A sale lowers the stock while the dialog or form holds the old copy.
    ASSERT_EQ(await(repo.updateProductQty(id, 1)), 1);
    const Product afterSale = *await(repo.getById(id));

    EXPECT_EQ(await(repo.updatePrices(id, 2000.0, 1800.5, -3.0)), 1);
    Product expected = afterSale.copyWith(2000.0, 1800.5, -3.0);
    EXPECT_EQ(await(repo.getById(id)), expected);  // stock, times and details as stored

    Product edited = product;  // the old copy: stock 4, the old prices
    edited.name = QStringLiteral("Soap bar");
    edited.barcode = QStringLiteral("0000000000000");
    edited.categoryId = 7;
    edited.unitId = 8;
    edited.alertQty = -2;
    edited.updatedAt = LocalDateTime::now();
    EXPECT_EQ(await(repo.updateDetails(edited)), 1);
    expected.name = edited.name;
    expected.barcode = edited.barcode;
    expected.categoryId = 7;
    expected.unitId = 8;
    expected.alertQty = -2;
    expected.updatedAt = edited.updatedAt;
    EXPECT_EQ(await(repo.getById(id)), expected);  // stock 1, new prices, created long ago

    EXPECT_EQ(await(repo.updatePrices(99, 1.0, 1.0, 1.0)), 0);
    edited.id = 99;
    EXPECT_EQ(await(repo.updateDetails(edited)), 0);
}

TEST_F(ProductTest, DeleteIsPlainAndLeavesOtherTablesAlone) {
    const qint64 id = add(QStringLiteral("Soap"), {});
    insertRow(QStringLiteral("stock_adjustments"),
              StockAdjustment{.productId = id, .status = QStringLiteral("increase"), .quantity = 2}
                  .toMap());
    const auto adjustments = tableSnapshot(QStringLiteral("stock_adjustments"));

    EXPECT_EQ(await(repo.remove(id)), 1);
    EXPECT_EQ(await(repo.remove(id)), 0);
    EXPECT_FALSE(await(repo.getById(id)).has_value());
    EXPECT_EQ(tableSnapshot(QStringLiteral("stock_adjustments")), adjustments);
}

}  // namespace

// The product list's opening read: the names, the count and the first rows in one task. A name
// that cannot be read leaves only its list out, and says why; a product that cannot be read
// fails the read, as the page alone would.
TEST(ProductListOpeningTest, ANameThatCannotBeReadLeavesOnlyItsListOut) {
    struct Case {
        const char* what;
        const char* damage;  // SQL run on the shop before the read
        bool categories;
        bool units;
        bool fails;
    };
    const Case cases[] = {
        {"every row readable", "", true, true, false},
        {"a category's time is no time", "UPDATE categories SET created_at = 'soon' WHERE id = 2",
         false, true, false},
        {"a unit's time is no time", "UPDATE units SET updated_at = 'x'", true, false, false},
        {"both", "UPDATE categories SET created_at = 'x'; UPDATE units SET created_at = 'x'", false,
         false, false},
        {"a product's time is no time", "UPDATE products SET created_at = 'x' WHERE id = 3", true,
         true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestFolders folders;  // a shop of its own
        QDir().mkpath(folders.documents());
        ProductRepository repo;
        for (const char* name : {"Rice", "Oil", "Tea"}) {
            await(CategoryRepository().create(Category{.name = QString::fromUtf8(name)}));
            await(repo.create(makeProduct(QString::fromUtf8(name), 1, 1)));
        }
        await(UnitRepository().create(Unit{.name = QStringLiteral("kg")}));
        if (*c.damage)
            await(BaseDatabaseHelper::instance().run(
                [&c](SqliteConnection& db) { db.executeScript(QString::fromUtf8(c.damage)); }));
        QFuture<ProductListOpening> read = repo.getListOpening(2);
        if (c.fails) {
            EXPECT_THROW(await(read), RecordFormatError);
            continue;
        }
        const ProductListOpening opening = await(read);
        EXPECT_EQ(opening.categories.has_value(), c.categories);
        EXPECT_EQ(opening.units.has_value(), c.units);
        EXPECT_EQ(opening.errors.size(), int(!c.categories) + int(!c.units));
        for (const QString& error : opening.errors)
            EXPECT_TRUE(error.contains(QStringLiteral("not an ISO-8601 date-time")))
                << error.toStdString();
        EXPECT_EQ(opening.count, 3);
        EXPECT_EQ(names(opening.rows), (QStringList{"Tea", "Oil"}));
    }
}

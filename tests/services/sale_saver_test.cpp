/*
 * Runs SaleSaver end to end on a real database file, with a RecordingOpener in place of the
 * desktop and a clock the test controls. The fixture turns each signal the saver emits into a
 * short text in `steps`. Each test can then state the whole order of a save: the store, the read
 * back, the optional receipt, the low-stock check and `done`. Database work runs through
 * BaseDatabaseHelper's queue and receipts through the global thread pool. Tests therefore wait for
 * a step or for isSaving() to fall, and drain both queues before checking that nothing more
 * arrived.
 */
#include "services/sale_saver.h"

#include "recording_opener.h"
#include "support/await.h"
#include "support/shop_rows.h"
#include "support/test_folders.h"

#include "database/base_database_helper.h"
#include "repositories/customer_repository.h"
#include "repositories/product_repository.h"
#include "repositories/sale_repository.h"

#include <QFile>
#include <QTest>
#include <QThreadPool>

#include <gtest/gtest.h>

namespace {

// Drives a SaleSaver on a real database file and writes down every step it reports, in order.
// Its clock reads `now`: 100 ms after the epoch unless a test moves it, so a first sale is
// stored as "SL-100".
class SaleSaverTest : public ::testing::Test {
  protected:
    // Declared before the saver, so it is constructed before the saver and destroyed after it.
    TestFolders folders;
    // Shared with the saver; the tests read back what it recorded. By default every answer is true
    // and every scheme can be opened.
    std::shared_ptr<RecordingOpener> opener = std::make_shared<RecordingOpener>();
    qint64 now = 100;
    // The clock lambda reads `now` on each call, so a test can move `now` after construction and
    // the next sale code follows it.
    SaleSaver saver{opener, nullptr, [this] { return now; }};
    QStringList steps;
    QList<Product> low;
    QString pdfPath;

    // Every connection uses the saver as its context object, so the lambdas run on the test's
    // thread and are dropped along with the saver.
    SaleSaverTest() {
        using R = SaleSaver::Receipt;
        auto kind = [](R r) {
            return r == R::Pdf ? QStringLiteral("pdf") : QStringLiteral("html");
        };
        QObject::connect(&saver, &SaleSaver::storeFailed, &saver,
                         [this](const QString& e) { steps << QStringLiteral("storeFailed ") + e; });
        QObject::connect(&saver, &SaleSaver::stored, &saver, [this](const Sale& sale) {
            steps << QStringLiteral("stored ") + sale.saleCode;
        });
        QObject::connect(&saver, &SaleSaver::readBackFailed, &saver,
                         [this](const QString&) { steps << QStringLiteral("readBackFailed"); });
        QObject::connect(&saver, &SaleSaver::receiptStarted, &saver,
                         [this, kind](R r) { steps << QStringLiteral("started ") + kind(r); });
        QObject::connect(&saver, &SaleSaver::receiptWritten, &saver,
                         [this, kind](R r, const QString& path) {
                             steps << QStringLiteral("written ") + kind(r);
                             // Keeps the path of the last receipt written, for the PDF test to
                             // check.
                             pdfPath = path;
                         });
        QObject::connect(
            &saver, &SaleSaver::receiptFailed, &saver,
            [this, kind](R r, const QString&) { steps << QStringLiteral("failed ") + kind(r); });
        QObject::connect(&saver, &SaleSaver::receiptSaleMissing, &saver,
                         [this, kind](R r) { steps << QStringLiteral("missing ") + kind(r); });
        QObject::connect(&saver, &SaleSaver::receiptFinished, &saver,
                         [this, kind](R r) { steps << QStringLiteral("finished ") + kind(r); });
        QObject::connect(&saver, &SaleSaver::stockRunningLow, &saver,
                         [this](const QList<Product>& products) {
                             steps << QStringLiteral("low");
                             // Keeps the products last reported low, so a test can check which
                             // ones and at what stock.
                             low = products;
                         });
        QObject::connect(&saver, &SaleSaver::finished, &saver,
                         [this] { steps << QStringLiteral("done"); });
    }

    // Runs raw SQL through the same queue the saver uses and waits for it, so a trigger is in
    // place before the next save is queued.
    static void executeScript(const QString& sql) {
        await(BaseDatabaseHelper::instance().run(
            [sql](SqliteConnection& db) { db.executeScript(sql); }));
    }

    // Spins the event loop until the step appears, for up to 5 seconds; it returns false on
    // timeout.
    bool waitForStep(const QString& step) {
        return QTest::qWaitFor([&] { return steps.contains(step); }, 5000);
    }

    // Lets every step already on its way arrive: the data store's queue and the background pool
    // run dry and their answers are delivered, once for each step a save can take in turn.
    static void settleSteps() {
        // One round is not enough: signals delivered in one round can queue database or pool work
        // that only the next round drains.
        for (int step = 0; step < 4; ++step) {
            await(BaseDatabaseHelper::instance().run([](SqliteConnection&) {}));
            QThreadPool::globalInstance()->waitForDone();
            QCoreApplication::sendPostedEvents();
        }
    }

    // A customer and two products: soap (plenty) and tea (one above its alert quantity).
    struct Shop {
        Customer customer;
        qint64 soap;
        qint64 tea;
    };
    // Tea starts at 4 with an alert of 3, so selling one leaves 3, which counts as low. Soap at 50
    // never does.
    Shop someShop() {
        Shop shop;
        shop.customer = Customer{.name = QStringLiteral("Daw Mya"),
                                 .phone = QStringLiteral("09 777"),
                                 .address = QStringLiteral("Yangon")};
        shop.customer.id = await(CustomerRepository().create(shop.customer));
        ProductRepository products;
        shop.soap = await(products.create(Product{.categoryId = 1,
                                                  .unitId = 1,
                                                  .name = QStringLiteral("Soap"),
                                                  .productQty = 50,
                                                  .retailPrice = 1500}));
        shop.tea = await(products.create(Product{.categoryId = 1,
                                                 .unitId = 1,
                                                 .name = QStringLiteral("Tea"),
                                                 .productQty = 4,
                                                 .alertQty = 3,
                                                 .retailPrice = 500}));
        saver.setCustomers({shop.customer});
        // The products handed over are read back after creation, so they carry the ids the
        // database assigned.
        saver.setProducts(await(products.getAll(-1)));
        return shop;
    }

    // The sale code is left empty; the saver assigns one, as the "stored SL-100" steps show.
    static Sale saleOf(qint64 customerId, double total, double paid) {
        return Sale{.customerId = customerId,
                    .saleDate = LocalDateTime::now(),
                    .saleType = QStringLiteral("retail"),
                    .totalAmount = total,
                    .paidAmount = paid,
                    .balance = total - paid};
    }

    static SaleItem lineOf(qint64 productId, qint64 quantity, double price) {
        return SaleItem{.productId = productId,
                        .quantity = quantity,
                        .price = price,
                        .total = static_cast<double>(quantity) * price};
    }

    // Returns an empty text when the file cannot be opened, so a missing receipt fails the
    // contains checks that follow.
    static QString readFile(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
};

TEST_F(SaleSaverTest, ASaveStoresReadsBackChecksTheStockAndEnds) {
    const Shop shop = someShop();
    // Soap 2 x 1500 plus tea 1 x 500 make the 3500 total, paid in full.
    saver.save(saleOf(*shop.customer.id, 3500, 3500),
               {lineOf(shop.soap, 2, 1500), lineOf(shop.tea, 1, 500)}, false);
    // isSaving is already true when save returns, before any queued work has run.
    EXPECT_TRUE(saver.isSaving());
    ASSERT_TRUE(waitForStep(QStringLiteral("done")));

    // No receipt steps appear, because none was asked for. "low" comes after the store, with tea
    // at 4 - 1 = 3 against its alert of 3.
    EXPECT_EQ(steps, (QStringList{QStringLiteral("stored SL-100"), QStringLiteral("low"),
                                  QStringLiteral("done")}));
    EXPECT_FALSE(saver.isSaving());
    const QList<Sale> stored = await(SaleRepository().getAllSales(-1));
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(saver.lastSaleId(), stored.first().id);
    ASSERT_EQ(low.size(), 1);
    EXPECT_EQ(low.first().name, QStringLiteral("Tea"));
    EXPECT_EQ(low.first().productQty, 3);
    EXPECT_TRUE(opener->urls().isEmpty()) << "no receipt was asked for";
}

TEST_F(SaleSaverTest, SaveAndPrintWritesTheHtmlReceiptBeforeTheStockCheck) {
    const Shop shop = someShop();
    // Printing is asked for here. Soap stays well above its alert, so no "low" step appears, and
    // the receipt steps fall between the store and done.
    saver.save(saleOf(*shop.customer.id, 3000, 1000), {lineOf(shop.soap, 2, 1500)}, true);
    ASSERT_TRUE(waitForStep(QStringLiteral("done")));

    EXPECT_EQ(steps, (QStringList{QStringLiteral("stored SL-100"), QStringLiteral("started html"),
                                  QStringLiteral("written html"), QStringLiteral("finished html"),
                                  QStringLiteral("done")}));
    ASSERT_EQ(opener->urls().size(), 1);
    // The receipt reached the opener as a local file URL. Its text must carry both the customer's
    // name and the product's name.
    const QString receipt = readFile(opener->urls().first().toLocalFile());
    EXPECT_TRUE(receipt.contains(QStringLiteral("Daw Mya")));
    EXPECT_TRUE(receipt.contains(QStringLiteral("Soap")));
    EXPECT_FALSE(saver.isWriting(SaleSaver::Receipt::Html));
}

TEST_F(SaleSaverTest, AFailedStoreStopsTheRoadAndStoresNothing) {
    const Shop shop = someShop();
    // Every item insert aborts. The empty sales table checked afterwards shows that the sale row
    // does not survive without its items.
    executeScript(
        QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON sale_items BEGIN "
                       "SELECT RAISE(ABORT, 'disk I/O'); END"));
    saver.save(saleOf(*shop.customer.id, 1500, 1500), {lineOf(shop.soap, 1, 1500)}, true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !saver.isSaving(); }, 5000));
    settleSteps();  // nothing further arrives

    // Only storeFailed arrives, carrying the database's message: there is no read back, no
    // receipt, no stock check and no done.
    ASSERT_EQ(steps.size(), 1);
    EXPECT_TRUE(steps.first().startsWith(QStringLiteral("storeFailed ")));
    EXPECT_TRUE(steps.first().contains(QStringLiteral("disk I/O")));
    EXPECT_TRUE(await(SaleRepository().getAllSales(-1)).isEmpty());
    EXPECT_EQ(saver.lastSaleId(), std::nullopt);

    // Once the store works, the same saver stores the sale.
    executeScript(QStringLiteral("DROP TRIGGER refuse"));
    steps.clear();
    // After a failure the same saver is not stuck, since isSaving is already false.
    saver.save(saleOf(*shop.customer.id, 1500, 1500), {lineOf(shop.soap, 1, 1500)}, false);
    ASSERT_TRUE(waitForStep(QStringLiteral("done")));
    EXPECT_EQ(await(SaleRepository().getAllSales(-1)).size(), 1);
}

TEST_F(SaleSaverTest, ASaleStoredButNotReadBackGoesOnWithoutItsReceipt) {
    const Shop shop = someShop();
    // The sale commits, but the newest sale cannot be read back.
    executeScript(
        QStringLiteral("CREATE TRIGGER unreadable AFTER INSERT ON sales BEGIN UPDATE "
                       "sales SET total_amount = 'unreadable' WHERE id = NEW.id; END"));
    saver.save(saleOf(*shop.customer.id, 1500, 1500), {lineOf(shop.soap, 1, 1500)}, true);
    ASSERT_TRUE(waitForStep(QStringLiteral("done")));

    // Reading back fails, so the requested receipt is skipped and lastSaleId stays empty, yet the
    // save still ends with done.
    EXPECT_EQ(steps, (QStringList{QStringLiteral("stored SL-100"), QStringLiteral("readBackFailed"),
                                  QStringLiteral("done")}));
    EXPECT_EQ(saver.lastSaleId(), std::nullopt);
    EXPECT_TRUE(opener->urls().isEmpty());
}

TEST_F(SaleSaverTest, ACancelledSaveTakesNoStepAfterTheStore) {
    const Shop shop = someShop();
    // Cancels as soon as the store is reported.
    QObject::connect(&saver, &SaleSaver::stored, &saver, [this] { saver.cancel(); });
    // Two teas take the stock from 4 to 2, below the alert of 3. Without the cancel a "low" step
    // would follow, so its absence shows the stock check was skipped.
    saver.save(saleOf(*shop.customer.id, 1500, 1500), {lineOf(shop.tea, 2, 500)}, true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !saver.isSaving(); }, 5000));
    settleSteps();

    EXPECT_EQ(steps, (QStringList{QStringLiteral("stored SL-100")}));
    EXPECT_TRUE(opener->urls().isEmpty());
    EXPECT_EQ(await(SaleRepository().getAllSales(-1)).size(), 1) << "the sale itself is stored";
}

TEST_F(SaleSaverTest, ReceiptsOfStoredSalesAndOfNone) {
    const Shop shop = someShop();
    saver.save(saleOf(*shop.customer.id, 1500, 1500), {lineOf(shop.soap, 1, 1500)}, false);
    ASSERT_TRUE(waitForStep(QStringLiteral("done")));
    steps.clear();

    // A receipt can be asked for on its own, by sale id, after the save has ended.
    saver.writeReceipt(*saver.lastSaleId(), SaleSaver::Receipt::Pdf);
    EXPECT_TRUE(saver.isWriting(SaleSaver::Receipt::Pdf));
    // A second request made while the first PDF is still being written adds no steps: only one
    // started, written and finished appear.
    saver.writeReceipt(*saver.lastSaleId(), SaleSaver::Receipt::Pdf);  // one at a time
    ASSERT_TRUE(waitForStep(QStringLiteral("finished pdf")));
    EXPECT_EQ(steps, (QStringList{QStringLiteral("started pdf"), QStringLiteral("written pdf"),
                                  QStringLiteral("finished pdf")}));
    EXPECT_TRUE(pdfPath.endsWith(QStringLiteral(".pdf"))) << pdfPath.toStdString();
    EXPECT_TRUE(QFile::exists(pdfPath));

    steps.clear();
    // No sale has id 999. Started and finished still bracket the "missing" step, and no receipt is
    // written.
    saver.writeReceipt(999, SaleSaver::Receipt::Html);
    ASSERT_TRUE(waitForStep(QStringLiteral("finished html")));
    EXPECT_EQ(steps, (QStringList{QStringLiteral("started html"), QStringLiteral("missing html"),
                                  QStringLiteral("finished html")}));
}

TEST_F(SaleSaverTest, AReceiptNamesAnUnknownCustomerTheWalkInCustomer) {
    someShop();
    // An id not among the customers handed over yields a customer named "Walk-in Customer" with id
    // 0 instead of a failure.
    EXPECT_EQ(saver.receiptCustomer(12345).name, QStringLiteral("Walk-in Customer"));
    EXPECT_EQ(saver.receiptCustomer(12345).id, 0);
}

// However the clock goes, a new sale's code is "SL-" and milliseconds and never one already
// stored: a clock held still or set back takes one past the newest code. The check is made as
// the sale is stored, so two saves queued at once (two windows' savers) still differ.
TEST_F(SaleSaverTest, EverySaleGetsACodeOfItsOwnWhateverTheClockSays) {
    // This existing code, in milliseconds, is planted as a sale in each case's database before the
    // two saves.
    const qint64 stored = 1797305400000;
    struct Case {
        const char* name;
        qint64 clock;
        QStringList codes;  // of the two sales saved after the stored one
    };
    // With the clock running on, 5000 ms later is free, and the second save at the same clock
    // takes one more. With the clock held still or set back an hour, the planted code is the
    // newest, so the saves take one past it and then one past that.
    const Case cases[] = {
        {"clock running on", stored + 5000, {"SL-1797305405000", "SL-1797305405001"}},
        {"clock held still", stored, {"SL-1797305400001", "SL-1797305400002"}},
        {"clock set back", stored - 3600000, {"SL-1797305400001", "SL-1797305400002"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets new folders, so the codes compared at the end are only this case's three.
        TestFolders fresh;
        const Shop shop = someShop();
        executeScript(QStringLiteral("INSERT INTO sales (customer_id, sale_code, sale_date, "
                                     "sale_type, total_amount, created_at, updated_at) VALUES "
                                     "(1, 'SL-%1', '2026-12-17T10:10:00.000', 'retail', 1500, "
                                     "'2026-12-17T10:10:00.000', '2026-12-17T10:10:00.000')")
                          .arg(stored));
        // The clock is held at this value for both saves.
        now = c.clock;  // and held there for both sales
        for (int i = 0; i < 2; ++i) {
            steps.clear();
            saver.save(saleOf(*shop.customer.id, 1500, 1500), {lineOf(shop.soap, 1, 1500)}, false);
            ASSERT_TRUE(waitForStep(QStringLiteral("done")));
            EXPECT_EQ(steps.first(), QStringLiteral("stored ") + c.codes[i]);
        }
        QStringList codes;
        // getAllSales gives the newest sale first, so prepending puts the codes back in the order
        // they were stored.
        for (const Sale& sale : await(SaleRepository().getAllSales(-1)))
            codes.prepend(sale.saleCode);
        EXPECT_EQ(codes, QStringList{QStringLiteral("SL-%1").arg(stored)} + c.codes);
    }

    // A second screen's saver with the same clock, both saves asked for before either is stored.
    TestFolders fresh;
    // A second saver on the same opener and clock, with its own list of steps.
    SaleSaver other{opener, nullptr, [this] { return now; }};
    QStringList otherSteps;
    QObject::connect(&other, &SaleSaver::stored, &other,
                     [&](const Sale& sale) { otherSteps << sale.saleCode; });
    QObject::connect(&other, &SaleSaver::finished, &other, [&] { otherSteps << "done"; });
    const Shop shop = someShop();
    now = 1797305500000;
    steps.clear();
    // Both saves are queued before the event loop runs. The one stored first takes the clock's
    // value, and the other takes one past it.
    saver.save(saleOf(*shop.customer.id, 1500, 1500), {lineOf(shop.soap, 1, 1500)}, false);
    other.save(saleOf(*shop.customer.id, 500, 500), {lineOf(shop.tea, 1, 500)}, false);
    ASSERT_TRUE(waitForStep(QStringLiteral("done")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return otherSteps.contains("done"); }, 5000));
    EXPECT_EQ(steps.first(), QStringLiteral("stored SL-1797305500000"));
    EXPECT_EQ(otherSteps.first(), QStringLiteral("SL-1797305500001"));
}

}  // namespace

// The product list, its price dialog and the product form on a real database file: the low
// stock rule, the category filter and its count, prices and details written without touching a
// stock changed meanwhile, barcodes, and what the shop keeper sees after each step.
#include "support/ui_support.h"

#include "support/shop_rows.h"

#include "repositories/product_repository.h"
#include "screens/category/add_edit_category_screen.h"
#include "screens/product/add_edit_product_screen.h"
#include "screens/product/price_dialog.h"
#include "screens/product/product_card_delegate.h"
#include "screens/product/product_screen.h"
#include "widgets/card_delegate.h"
#include "widgets/confirm_dialog.h"
#include "widgets/fitted_hint.h"
#include "widgets/form_field.h"
#include "widgets/message_bar.h"
#include "widgets/searchable_dropdown.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>

namespace {

// Runs the product list, price dialog and product form against the database behind
// BaseDatabaseHelper and ProductRepository. Rows are seeded directly; the tests then click, type
// and wait on the screens, and read rows back with storedProduct and countRows. ProductTest opens
// the list and reads the message bar. ProductFormTest opens the add/edit form either through the
// list's add button or by pushing it with a product, and counts the form closed once the root
// stack is one deep again. Tests that expect nothing to be written call settleReads first, so a
// write that had been queued would already show. kLongAgo is a fixed stamp on every seeded row, so
// a changed created_at or updated_at can be told apart from it.
const LocalDateTime kLongAgo = *LocalDateTime::parse(QStringLiteral("2025-01-02T03:04:05.000"));

// Inserts one row with a chosen id into a table that has id, name and both stamps, blocking until
// done. It is used for categories and units so tests know their ids, such as id 1 for each in
// namedShop.
void addNamed(const QString& table, qint64 id, const QString& name) {
    await(BaseDatabaseHelper::instance().run([=](SqliteConnection& db) {
        db.execute(QStringLiteral("INSERT INTO ") + table +
                       QStringLiteral(" (id, name, created_at, updated_at) VALUES (?, ?, ?, ?)"),
                   {id, name, kLongAgo.toIsoString(), kLongAgo.toIsoString()});
    }));
}

// Creates a product through the repository and returns its id. The defaults put it in category 1
// and unit 1 with a valid EAN-13 barcode and prices of 150 retail, 140 wholesale and 100 purchase,
// so a test passes only what it checks.
qint64 addProduct(const QString& name, qint64 qty, qint64 alert, qint64 categoryId = 1,
                  qint64 unitId = 1, const QString& barcode = QStringLiteral("4006381333931")) {
    return await(ProductRepository().create(Product{.categoryId = categoryId,
                                                    .unitId = unitId,
                                                    .name = name,
                                                    .barcode = barcode,
                                                    .productQty = qty,
                                                    .alertQty = alert,
                                                    .retailPrice = 150,
                                                    .wholeSalePrice = 140,
                                                    .purchasePrice = 100,
                                                    .createdAt = kLongAgo,
                                                    .updatedAt = kLongAgo}));
}

// Names of the products the list holds now, in shown order.
QStringList shownNames(ProductScreen* list) {
    QStringList names;
    for (const Product& product : list->items())
        names << product.name;
    return names;
}

// A shop with one category ("Drinks", id 1) and one unit ("ဘူး", id 1).
void namedShop() {
    addNamed(QStringLiteral("categories"), 1, QStringLiteral("Drinks"));
    addNamed(QStringLiteral("units"), 1, QStringLiteral("ဘူး"));
}

// Checks the EAN-13 rule: 13 ASCII digits, where digits at even positions weigh 1 and odd ones 3,
// and the last digit brings the weighted sum to a multiple of ten. For 4006381333931 the first
// twelve give 4+0+0+18+3+24+1+9+3+9+9+9 = 89, and (10 - 9) % 10 = 1 matches the last digit.
bool isValidEan13(const QString& code) {
    if (code.size() != 13)
        return false;
    int sum = 0;
    for (int i = 0; i < 13; ++i) {
        // Comparing against '0' and '9' keeps only ASCII digits; Myanmar digits, which digitValue
        // would read, are refused here.
        if (code.at(i) < QLatin1Char('0') || code.at(i) > QLatin1Char('9'))
            return false;
        if (i < 12)
            sum += code.at(i).digitValue() * (i % 2 == 0 ? 1 : 3);
    }
    // The outer % 10 maps a sum already ending in 0 to check digit 0 instead of 10.
    return (10 - sum % 10) % 10 == code.at(12).digitValue();
}

}  // namespace

class ProductTest : public UiTest {
  protected:
    // Shows the list at the given width and expects its first load to end; a failed wait is
    // recorded as a test failure, but the list is still returned.
    ProductScreen* showList(int width = 1000) {
        showRoot(new ProductScreen(), width);
        auto* list = topAs<ProductScreen>();
        EXPECT_TRUE(waitUntilLoaded(list));
        return list;
    }
    // Calls the free barText helper on the root's message host.
    QString barText() const { return ::barText(root->messageHost()); }
};

TEST_F(ProductTest, LowStockIsAtOrBelowTheAlertQuantityAndNamesFallBack) {
    namedShop();
    addProduct(QStringLiteral("New"), 0, 0);  // every new product
    addProduct(QStringLiteral("At alert"), 5, 5);
    addProduct(QStringLiteral("Above alert"), 6, 5);
    addProduct(QStringLiteral("Below zero"), -2, 0);
    addProduct(QStringLiteral("Orphan"), 9, 1, 77, 88, QString());  // category and unit gone
    ProductScreen* list = showList();
    // The list shows the last insert first; all rows share kLongAgo, and the expected order is the
    // reverse of the inserts.
    ASSERT_EQ(shownNames(list),
              (QStringList{"Orphan", "Below zero", "Above alert", "At alert", "New"}));

    struct Expected {
        bool low;
        QString category;
        QString stock;
        QString barcode;
    };
    // Low stock means qty <= alert: 0/0, 5/5 and -2/0 are low, while 6/5 and 9/1 are not. The
    // orphan, whose category 77 and unit 88 do not exist, shows Unknown, then its qty followed by
    // a space with no unit name, and a dash for its empty barcode.
    const Expected expected[] = {
        {false, QStringLiteral("Unknown"), QStringLiteral("9 "), QStringLiteral("-")},
        {true, QStringLiteral("Drinks"), QStringLiteral("-2 ဘူး"), QStringLiteral("4006381333931")},
        {false, QStringLiteral("Drinks"), QStringLiteral("6 ဘူး"), QStringLiteral("4006381333931")},
        {true, QStringLiteral("Drinks"), QStringLiteral("5 ဘူး"), QStringLiteral("4006381333931")},
        {true, QStringLiteral("Drinks"), QStringLiteral("0 ဘူး"), QStringLiteral("4006381333931")},
    };
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(shownNames(list).at(i).toStdString());
        // textsOf gives the strings the card delegate would paint for a row, so the card is
        // checked without reading pixels.
        const auto texts = ProductCardDelegate::textsOf(rowsOf(list)->index(i));
        EXPECT_EQ(texts.tinted, expected[i].low);
        EXPECT_EQ(texts.badge, expected[i].low ? QStringLiteral("ကျော်") : QString());
        EXPECT_EQ(texts.category, expected[i].category);
        EXPECT_EQ(texts.stock, expected[i].stock);
        EXPECT_EQ(texts.barcode, expected[i].barcode);
        EXPECT_EQ(texts.retail, QStringLiteral("150"));
    }
    EXPECT_EQ(named<QLabel>(list, QStringLiteral("countLabel"))->text(),
              QStringLiteral("ပစ္စည်း: 5 ခု"));
    EXPECT_EQ(named<QLabel>(list, QStringLiteral("headerInfo"))->text(),
              QStringLiteral("စုစုပေါင်း: 5"));
}

// At the smallest window the list scrolls only when a card is out of view: five cards that all
// show leave no scroll bar (the gap under the last card is no reason to scroll); a sixth under
// them brings it, and scrolled to the end it shows whole above the add button.
TEST_F(ProductTest, TheListScrollsOnlyWhenACardIsOutOfView) {
    namedShop();
    for (int i = 1; i <= 5; ++i)
        addProduct(QStringLiteral("Product %1").arg(i), 9, 1);
    // At 800 by 600 the five cards fit whole.
    showRoot(new ProductScreen(), 800, 600);
    auto* list = topAs<ProductScreen>();
    ASSERT_TRUE(waitUntilLoaded(list));
    auto* view = named<QListView>(list, QStringLiteral("recordList"));
    // Counts rows whose card rectangle, taken from the row's visual rect by Card::cardRect, lies
    // wholly inside the viewport.
    auto cardsInView = [view] {
        int shown = 0;
        for (int row = 0; row < view->model()->rowCount(); ++row) {
            const QRect card = Card::cardRect(view->visualRect(view->model()->index(row, 0)));
            shown += view->viewport()->rect().contains(card) ? 1 : 0;
        }
        return shown;
    };
    ASSERT_EQ(view->model()->rowCount(), 5);
    EXPECT_EQ(cardsInView(), 5);
    EXPECT_FALSE(view->verticalScrollBar()->isVisible());

    addProduct(QStringLiteral("Product 6"), 9, 1);
    // Refresh rereads the products; processEvents after the load lets the view lay out the sixth
    // row before it is measured.
    named<QToolButton>(list, QStringLiteral("refreshButton"))->click();
    ASSERT_TRUE(waitUntilLoaded(list));
    QCoreApplication::processEvents();
    ASSERT_EQ(view->model()->rowCount(), 6);
    EXPECT_LT(cardsInView(), 6);
    EXPECT_TRUE(view->verticalScrollBar()->isVisible());
    // Scrolled to the end, the sixth card must lie whole inside the viewport, and its bottom must
    // not pass the top of the add button, both mapped into the list's coordinates.
    view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum());
    const QRect last = Card::cardRect(view->visualRect(view->model()->index(5, 0)));
    EXPECT_TRUE(view->viewport()->rect().contains(last));
    const QWidget* add = named<QWidget>(list, QStringLiteral("addButton"));
    EXPECT_LE(view->viewport()->mapTo(list, last.bottomLeft()).y(),
              add->mapTo(list, QPoint(0, 0)).y());
}

TEST_F(ProductTest, CategoryFilterListsTheNewestTenCountsThemAndPagesNoFurther) {
    namedShop();
    addNamed(QStringLiteral("categories"), 2, QStringLiteral("Soap"));
    for (int i = 1; i <= 12; ++i)
        addProduct(QStringLiteral("Soap %1").arg(i), 10, 0, 2);
    for (int i = 1; i <= 3; ++i)
        addProduct(QStringLiteral("Tea %1").arg(i), 10, 0, 1);
    ProductScreen* list = showList();
    EXPECT_EQ(named<QLabel>(list, QStringLiteral("countLabel"))->text(),
              QStringLiteral("ပစ္စည်း: 15 ခု"));
    EXPECT_EQ(named<QLabel>(list, QStringLiteral("pageLabel"))->text(),
              QStringLiteral("စာမျက်နှာ 1 / 2"));
    EXPECT_FALSE(named<QToolButton>(list, QStringLiteral("clearCategory"))->isVisible());

    // The picker's pop-up lists the categories, newest first; choosing one filters.
    openDropdown(named<SearchableDropdown>(list, QStringLiteral("categoryFilter")));
    EXPECT_EQ(dropdownRows(named<SearchableDropdown>(list, QStringLiteral("categoryFilter"))),
              (QStringList{"Soap", "Drinks"}));
    // Row 0 is Soap, the newer category. Choosing it loads ten rows with Soap 12 first and the
    // count reading 10, and shows no page label and no end row, since filtered paging goes no
    // further.
    clickDropdownRow(named<SearchableDropdown>(list, QStringLiteral("categoryFilter")), 0);
    ASSERT_TRUE(waitFor([&] { return !showsSpinner(list) && list->items().size() == 10; }));
    EXPECT_EQ(shownNames(list).first(), QStringLiteral("Soap 12"));
    EXPECT_EQ(named<QLabel>(list, QStringLiteral("countLabel"))->text(),
              QStringLiteral("ပစ္စည်း: 10 ခု"));
    EXPECT_FALSE(named<QLabel>(list, QStringLiteral("pageLabel"))->isVisible());
    EXPECT_EQ(endRowOf(list), nullptr);
    EXPECT_TRUE(named<QToolButton>(list, QStringLiteral("clearCategory"))->isVisible());
    EXPECT_EQ(named<SearchableDropdown>(list, QStringLiteral("categoryFilter"))->shownText(),
              QStringLiteral("Soap"));

    // The all segment lifts the ten-row cap and lists all 12 Soap products; its active property
    // marks it as the highlighted segment.
    named<QPushButton>(list, QStringLiteral("allSegment"))->click();
    ASSERT_TRUE(waitFor([&] { return !showsSpinner(list) && list->items().size() == 12; }));
    EXPECT_EQ(named<QLabel>(list, QStringLiteral("countLabel"))->text(),
              QStringLiteral("ပစ္စည်း: 12 ခု"));
    EXPECT_TRUE(
        named<QPushButton>(list, QStringLiteral("allSegment"))->property("active").toBool());
    // Tapping the highlighted segment switches back.
    named<QPushButton>(list, QStringLiteral("allSegment"))->click();
    ASSERT_TRUE(waitFor([&] { return !showsSpinner(list) && list->items().size() == 10; }));
    EXPECT_TRUE(
        named<QPushButton>(list, QStringLiteral("pagedSegment"))->property("active").toBool());

    // A search looks at every category, even while one is chosen.
    searchNow(list, QStringLiteral("Tea"));
    // Three Tea rows come back although Soap is still chosen.
    ASSERT_TRUE(waitFor([&] { return !showsSpinner(list) && list->items().size() == 3; }));

    // The red button takes the category off: the plain first page again.
    named<QToolButton>(list, QStringLiteral("clearCategory"))->click();
    ASSERT_TRUE(waitFor([&] {
        return !showsSpinner(list) &&
               named<QToolButton>(list, QStringLiteral("clearCategory"))->isHidden();
    }));
    EXPECT_EQ(named<QLabel>(list, QStringLiteral("countLabel"))->text(),
              QStringLiteral("ပစ္စည်း: 15 ခု"));
    EXPECT_EQ(named<SearchableDropdown>(list, QStringLiteral("categoryFilter"))->shownText(),
              QStringLiteral("အားလုံး"));
}

TEST_F(ProductTest, ACategoryWithoutProductsShowsNoResultAndTheResetClearsBoth) {
    namedShop();
    addNamed(QStringLiteral("categories"), 2, QStringLiteral("Empty"));
    addProduct(QStringLiteral("Tea"), 10, 0, 1);
    ProductScreen* list = showList();
    // Category 2 has no products, so the list comes back empty with the no-result text and the
    // reset button.
    chooseValue(named<SearchableDropdown>(list, QStringLiteral("categoryFilter")), qint64{2});
    ASSERT_TRUE(waitUntilLoaded(list));
    EXPECT_EQ(named<QLabel>(list, QStringLiteral("emptyText"))->text(), QStringLiteral("ရလဒ်မရှိပါ"));
    ASSERT_TRUE(named<QPushButton>(list, QStringLiteral("resetSearchButton"))->isVisible());
    // Reset clears both the category and the search text, bringing back the one product.
    named<QPushButton>(list, QStringLiteral("resetSearchButton"))->click();
    ASSERT_TRUE(waitFor([&] { return !showsSpinner(list) && list->items().size() == 1; }));
    EXPECT_TRUE(named<QToolButton>(list, QStringLiteral("clearCategory"))->isHidden());
    EXPECT_TRUE(named<QLineEdit>(list, QStringLiteral("searchBox"))->text().isEmpty());
}

TEST_F(ProductTest, AnOlderLoadFinishingAfterANewerSearchNeverReplacesItsRows) {
    namedShop();
    for (int i = 1; i <= 12; ++i)
        addProduct(QStringLiteral("Soap %1").arg(i), 10, 0);
    ProductScreen* list = showList();
    // The refresh reads the categories and units first; the search started after it is newer.
    named<QToolButton>(list, QStringLiteral("refreshButton"))->click();
    chooseValue(named<SearchableDropdown>(list, QStringLiteral("categoryFilter")), qint64{1});
    // The category choice and the search start while the refresh's reads are still pending; only
    // the newest request's rows may remain.
    searchNow(list, QStringLiteral("Soap 1"));
    ASSERT_TRUE(waitUntilLoaded(list));
    // Anything still under way has arrived: the categories and units answer asks for the page in
    // turn, and the page for what it counts.
    for (int hop = 0; hop < 3; ++hop)
        settleReads();
    // "Soap 1" matches Soap 1, 10, 11 and 12, newest first, and the count label follows the same
    // search with 4.
    EXPECT_EQ(shownNames(list), (QStringList{"Soap 12", "Soap 11", "Soap 10", "Soap 1"}));
    EXPECT_EQ(named<QLabel>(list, QStringLiteral("countLabel"))->text(),
              QStringLiteral("ပစ္စည်း: 4 ခု"));
}

TEST_F(ProductTest, PriceDialogWritesThePricesOnlySoAStockChangeMeanwhileSurvives) {
    namedShop();
    const qint64 id = addProduct(QStringLiteral("Soap"), 7, 0);
    // Prices set to zero so that the dialog opens showing 0.0 in each field.
    await(ProductRepository().updatePrices(id, 0, 0, 0));
    ProductScreen* list = showList();
    PriceDialog* dialog = nullptr;
    // The list announces each price dialog it opens; the lambda keeps a pointer so the test can
    // drive it.
    QObject::connect(list, &ProductScreen::priceDialogShown, list,
                     [&dialog](PriceDialog* d) { dialog = d; });
    clickCardButton(list, 0, 0);  // prices
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(named<QLabel>(dialog, QStringLiteral("dialogTitle"))->text(),
              QStringLiteral("Soap - စျေးနှုန်းသတ်မှတ်ရန်"));
    EXPECT_EQ(named<FormField>(dialog, QStringLiteral("retailPrice"))->text(),
              QStringLiteral("0.0"));
    EXPECT_EQ(named<FormField>(dialog, QStringLiteral("purchasePrice"))->text(),
              QStringLiteral("0.0"));

    // A sale takes three while the dialog is open.
    ASSERT_EQ(await(ProductRepository().updateProductQty(id, 4)), 1);
    // The stamp after the sale; a prices-only write must leave updated_at at this value.
    const LocalDateTime stockStamp = storedProduct(id).updatedAt;

    // An empty field keeps the dialog open and says so.
    named<FormField>(dialog, QStringLiteral("wholesalePrice"))->setText(QString());
    named<QPushButton>(dialog, QStringLiteral("saveButton"))->click();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(barText(), QStringLiteral("စျေးနှုန်းအားလုံးထည့်သွင်းပါ"));

    // Thousands commas, Myanmar digits and decimals read through the number-entry rule.
    named<FormField>(dialog, QStringLiteral("retailPrice"))->setText(QStringLiteral("1,500"));
    named<FormField>(dialog, QStringLiteral("wholesalePrice"))->setText(QStringLiteral("၁၄၀၀"));
    named<FormField>(dialog, QStringLiteral("purchasePrice"))->setText(QStringLiteral(" 1000.5 "));
    named<QPushButton>(dialog, QStringLiteral("saveButton"))->click();
    ASSERT_TRUE(
        waitFor([&] { return barText() == QStringLiteral("စျေးနှုန်းများကိုအောင်မြင်စွာသိမ်းဆည်းပြီးပါပြီ"); }));
    // Expected 1500, 1400 and 1000.5: commas dropped, Myanmar digits read as their values, and
    // spaces trimmed.
    const Product after = storedProduct(id);
    EXPECT_EQ(after.retailPrice, 1500.0);
    EXPECT_EQ(after.wholeSalePrice, 1400.0);
    EXPECT_EQ(after.purchasePrice, 1000.5);
    EXPECT_EQ(after.productQty, 4);  // not the 7 the card held
    EXPECT_EQ(after.createdAt, kLongAgo);
    // The prices-only write left updated_at alone, so it still equals the stamp from the sale.
    EXPECT_EQ(after.updatedAt, stockStamp);
    ASSERT_TRUE(waitUntilLoaded(list));
    // The card shows the purchase price of 1000.5 as 1001, rounded to a whole number.
    EXPECT_EQ(ProductCardDelegate::textsOf(rowsOf(list)->index(0)).purchase,
              QStringLiteral("1001"));
}

TEST_F(ProductTest, APriceThatIsNoFiniteNumberStoresNothing) {
    namedShop();
    const qint64 id = addProduct(QStringLiteral("Soap"), 7, 0);
    ProductScreen* list = showList();
    // Past the one entry limit, the dialog stays open with the field's message.
    const QString pastLimit = QStringLiteral("လက်လီဈေးကို 1,000,000,000,000 အထိသာ ထည့်နိုင်ပါသည်");
    // For inf, nan and blanks the dialog closes and the bar reports a save error. 1e999 and
    // 1000000000001 both start with 1, so past is true for them, and the dialog stays open with
    // the limit message.
    for (const QString& typed :
         {QStringLiteral("inf"), QStringLiteral("nan"), QStringLiteral("1e999"),
          QStringLiteral("1000000000001"), QStringLiteral("  ")}) {
        SCOPED_TRACE(typed.toStdString());
        const bool past = typed.startsWith(u'1');
        PriceDialog* dialog = nullptr;
        // Connected only around the click and then disconnected, so each pass captures the dialog
        // that its own click opened.
        auto watch = QObject::connect(list, &ProductScreen::priceDialogShown, list,
                                      [&dialog](PriceDialog* d) { dialog = d; });
        clickCardButton(list, 0, 0);  // prices
        QObject::disconnect(watch);
        ASSERT_NE(dialog, nullptr);
        named<FormField>(dialog, QStringLiteral("retailPrice"))->setText(typed);
        // The earlier cases' messages at their end, the bar shows this one's.
        MessageBarHost* host = root->messageHost();
        // Ending every message still up leaves nothing old on the bar, so the text read after the
        // click belongs to this case.
        while (host->isVisible())
            endShownMessage(host);
        named<QPushButton>(dialog, QStringLiteral("saveButton"))->click();
        EXPECT_EQ(dialog->isVisible(), past);
        const QString newest = ::barText(host);
        if (past) {
            EXPECT_EQ(newest, pastLimit);
            // reject closes the dialog that stayed open, so the next pass can open another.
            dialog->reject();
        } else {
            EXPECT_TRUE(newest.startsWith(QStringLiteral("စျေးနှုန်းသိမ်းရာတွင်အမှားရှိပါသည်: ")));
        }
        settleReads();  // a price write, were one asked for, would be stored now
        // Every case leaves the seeded retail price of 150 in place.
        EXPECT_EQ(storedProduct(id).retailPrice, 150.0);
    }
}

TEST_F(ProductTest, DeletingAProductAsksFirstThenReloads) {
    namedShop();
    addProduct(QStringLiteral("Tea"), 1, 0);
    addProduct(QStringLiteral("Soap"), 1, 0);
    ProductScreen* list = showList();
    clickCardButton(list, 0, 3);  // delete
    auto* dialog = list->findChild<ConfirmDialog*>();
    ASSERT_NE(dialog, nullptr);
    // Row 0 is Soap, the later insert, so the dialog names it and Tea is what remains.
    EXPECT_EQ(named<QLabel>(dialog, QStringLiteral("dialogTitle"))->text(),
              QStringLiteral("ပစ္စည်း ဖျက်ရန်"));
    EXPECT_EQ(named<QLabel>(dialog, QStringLiteral("dialogContent"))->text(),
              QStringLiteral("Soap ကိုဖျက်ရန်သေချာပါသလား?"));
    named<QPushButton>(dialog, QStringLiteral("confirmButton"))->click();
    ASSERT_TRUE(waitFor([&] { return barText() == QStringLiteral("ပစ္စည်း ဖျက်ခြင်းအောင်မြင်ပါသည်"); }));
    EXPECT_EQ(shownNames(list), QStringList{QStringLiteral("Tea")});
    EXPECT_EQ(countRows(QStringLiteral("products")), 1);
}

class ProductFormTest : public ProductTest {
  protected:
    // With a product, pushes an edit form for it directly; without one, presses the list's add
    // button and takes the screen that was pushed. Either way it waits for the form's first load.
    AddEditProductScreen* openForm(std::optional<Product> product, int width = 1280) {
        showRoot(new ProductScreen(), width);
        auto* list = topAs<ProductScreen>();
        EXPECT_TRUE(waitUntilLoaded(list));
        AddEditProductScreen* form = nullptr;
        if (product) {
            form = new AddEditProductScreen(std::move(product));
            root->push(form);
        } else {
            named<QPushButton>(list, QStringLiteral("addButton"))
                ->click();  // the list reloads when the form closes with true
            form = topAs<AddEditProductScreen>();
        }
        EXPECT_TRUE(waitUntilLoaded(form));
        return form;
    }
    // Only the list is left on the root's stack once the form has closed.
    bool formClosed() const { return root->depth() == 1; }
};

TEST_F(ProductFormTest, ANewProductStartsWithAValidBarcodeAndStoresZeroStockAndPrices) {
    namedShop();
    AddEditProductScreen* form = openForm(std::nullopt);
    // A new form starts with a generated barcode that passes the EAN-13 check, and an empty alert
    // field whose hint is 0.
    EXPECT_TRUE(isValidEan13(named<FormField>(form, QStringLiteral("productBarcode"))->text()));
    EXPECT_TRUE(named<FormField>(form, QStringLiteral("productAlertQty"))->text().isEmpty());
    EXPECT_EQ(FittedHint::of(named<FormField>(form, QStringLiteral("productAlertQty"))->edit()),
              QStringLiteral("0"));
    // The label keeps the zero-width non-joiner after "သတိ".
    EXPECT_EQ(
        named<FormField>(form, QStringLiteral("productAlertQty"))->findChild<QLabel*>()->text(),
        QStringLiteral("သတိ") + QChar(0x200C) + QStringLiteral("ပေးအရေအတွက်"));

    // Both pickers must hold a value, or the save is refused, as the on-the-spot category test
    // shows.
    named<SearchableDropdown>(form, QStringLiteral("categoryPicker"))->setCurrentValue(qint64{1});
    named<SearchableDropdown>(form, QStringLiteral("unitPicker"))->setCurrentValue(qint64{1});
    typeText(named<FormField>(form, QStringLiteral("productName"))->edit(),
             QStringLiteral(" ဆပ်ပြာ "));
    named<FormField>(form, QStringLiteral("productBarcode"))
        ->setText(QString());  // generated again on save
    named<QPushButton>(form, QStringLiteral("submitButton"))->click();
    ASSERT_TRUE(waitFor([&] { return formClosed(); }));
    EXPECT_EQ(barText(), QStringLiteral("ပစ္စည်း ထည့်သွင်းမှုအောင်မြင်ပါသည်"));
    // Id 1 is the only product. Its name is stored trimmed, and every number left untouched is
    // stored as zero.
    const Product saved = storedProduct(1);
    EXPECT_EQ(saved.name, QStringLiteral("ဆပ်ပြာ"));
    EXPECT_TRUE(isValidEan13(saved.barcode));
    EXPECT_EQ(saved.productQty, 0);
    EXPECT_EQ(saved.alertQty, 0);
    EXPECT_EQ(saved.retailPrice, 0.0);
    EXPECT_EQ(saved.wholeSalePrice, 0.0);
    EXPECT_EQ(saved.purchasePrice, 0.0);
    auto* list = topAs<ProductScreen>();
    ASSERT_TRUE(waitFor([&] { return !showsSpinner(list) && list->items().size() == 1; }));
}

TEST_F(ProductFormTest, ANewBarcodeOnRequestInEitherMode) {
    namedShop();
    const qint64 id = addProduct(QStringLiteral("Soap"), 7, 2);
    AddEditProductScreen* form = openForm(storedProduct(id), 800);
    EXPECT_EQ(named<FormField>(form, QStringLiteral("productBarcode"))->text(),
              QStringLiteral("4006381333931"));
    EXPECT_EQ(named<QAction>(form, QStringLiteral("regenerateBarcode"))->toolTip(),
              QStringLiteral("Barcode အသစ်ထုတ်ရန်"));
    // Triggering the action puts a different, valid barcode in the field of this edit form and
    // reports it on the bar.
    named<QAction>(form, QStringLiteral("regenerateBarcode"))->trigger();
    EXPECT_NE(named<FormField>(form, QStringLiteral("productBarcode"))->text(),
              QStringLiteral("4006381333931"));
    EXPECT_TRUE(isValidEan13(named<FormField>(form, QStringLiteral("productBarcode"))->text()));
    EXPECT_EQ(barText(), QStringLiteral("Barcode အသစ်ပြန်လည်ထုတ်လုပ်ပြီးပါပြီ"));
}

TEST_F(ProductFormTest, FieldsAreCheckedOnSave) {
    struct Case {
        QString name;
        QString alert;
        QString nameError;
        QString alertError;
        qint64 storedAlert;
    };
    const QString nameEmpty = QStringLiteral("ပစ္စည်းအမည် ထည့်သွင်းပါ");
    const QString nameShort = QStringLiteral("ပစ္စည်းအမည် အနည်းဆုံး ၂ လုံးရှိရမည်");
    const QString notNumber = QStringLiteral("ဂဏန်းဖြင့်ထည့်ပါ");
    // Name rules: empty or blank is refused as empty, and one letter as too short. Alert rules:
    // text that is no integer, such as 5a or inf, is refused. Signs, spaces, Myanmar digits and
    // thousands commas are read. 10^12 is the largest value accepted, and a 19-digit number is
    // refused with the limit message. storedAlert is checked only when both messages are empty.
    const Case cases[] = {
        {QString(), QString(), nameEmpty, QString(), 0},
        {QStringLiteral("  "), QString(), nameEmpty, QString(), 0},  // blanks would store nothing
        {QStringLiteral("a"), QString(), nameShort, QString(), 0},
        {QStringLiteral("Tea"), QStringLiteral("5a"), QString(), notNumber, 0},
        {QStringLiteral("Tea"), QStringLiteral("inf"), QString(), notNumber, 0},
        {QStringLiteral("Tea"), QStringLiteral(" -2 "), QString(), QString(), -2},
        {QStringLiteral("Tea"), QStringLiteral("၁၂"), QString(), QString(), 12},
        {QStringLiteral("Tea"), QStringLiteral("1,000"), QString(), QString(), 1000},
        // Within the one entry limit; a scanned barcode is past it.
        {QStringLiteral("Tea"), QStringLiteral("1000000000000"), QString(), QString(),
         1000000000000},
        {QStringLiteral("Tea"), QStringLiteral("8850123456789012345"), QString(),
         QStringLiteral("သတိပေးအရေအတွက်ကို 1,000,000,000,000 အထိသာ ထည့်နိုင်ပါသည်"), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.name + QLatin1Char('|') + c.alert).toStdString());
        // Each case runs under new TestFolders with the shop added again, so product 1 and the
        // empty products table refer to this case alone.
        TestFolders fresh;
        namedShop();
        AddEditProductScreen* form = openForm(std::nullopt, 800);
        named<SearchableDropdown>(form, QStringLiteral("categoryPicker"))
            ->setCurrentValue(qint64{1});
        named<SearchableDropdown>(form, QStringLiteral("unitPicker"))->setCurrentValue(qint64{1});
        named<FormField>(form, QStringLiteral("productName"))->setText(c.name);
        named<FormField>(form, QStringLiteral("productAlertQty"))->setText(c.alert);
        named<QPushButton>(form, QStringLiteral("submitButton"))->click();
        EXPECT_EQ(named<FormField>(form, QStringLiteral("productName"))->errorText(), c.nameError);
        EXPECT_EQ(named<FormField>(form, QStringLiteral("productAlertQty"))->errorText(),
                  c.alertError);
        if (c.nameError.isEmpty() && c.alertError.isEmpty()) {
            ASSERT_TRUE(waitFor([&] { return formClosed(); }));
            EXPECT_EQ(storedProduct(1).alertQty, c.storedAlert);
        } else {
            settleReads();  // a save, were one asked for, would be stored and shown now
            EXPECT_FALSE(formClosed());
            EXPECT_EQ(countRows(QStringLiteral("products")), 0);
        }
        // Dropping root closes this case's screens before the next case builds its own.
        root.reset();
    }
}

TEST_F(ProductFormTest, EditingWritesTheDetailsOnlyAndKeepsAStockChangedMeanwhile) {
    namedShop();
    const qint64 id = addProduct(QStringLiteral("Soap"), 7, 2);
    // Opened at 1280, the wide layout, where the stock box shows.
    AddEditProductScreen* form = openForm(storedProduct(id));
    EXPECT_EQ(named<QPushButton>(form, QStringLiteral("submitButton"))->text(),
              QStringLiteral("ပြင်ဆင်ရန်"));
    EXPECT_EQ(named<QLabel>(form, QStringLiteral("headerInfo"))->text(), QStringLiteral("ID: 1"));
    EXPECT_EQ(named<SearchableDropdown>(form, QStringLiteral("categoryPicker"))->shownText(),
              QStringLiteral("Drinks"));
    EXPECT_EQ(named<FormField>(form, QStringLiteral("productAlertQty"))->text(),
              QStringLiteral("2"));
    // The wide layout shows the stock, read-only.
    ASSERT_TRUE(named<FormField>(form, QStringLiteral("productQtyBox"))->isVisible());
    EXPECT_EQ(named<FormField>(form, QStringLiteral("productQtyBox"))->text(), QStringLiteral("7"));
    EXPECT_TRUE(named<FormField>(form, QStringLiteral("productQtyBox"))->edit()->isReadOnly());

    // A sale takes five while the form is open.
    ASSERT_EQ(await(ProductRepository().updateProductQty(id, 2)), 1);
    // Taken just before the save, so the stored updated_at must be at or after it, while
    // created_at stays kLongAgo.
    const LocalDateTime before = LocalDateTime::now();
    named<FormField>(form, QStringLiteral("productName"))->setText(QStringLiteral("Soap bar"));
    named<QPushButton>(form, QStringLiteral("submitButton"))->click();
    ASSERT_TRUE(waitFor([&] { return formClosed(); }));
    EXPECT_EQ(barText(), QStringLiteral("ပစ္စည်း ပြင်ဆင်မှုအောင်မြင်ပါသည်"));
    const Product after = storedProduct(id);
    EXPECT_EQ(after.name, QStringLiteral("Soap bar"));
    // The details write keeps the stock of 2 that the sale set, not the 7 the form opened with.
    EXPECT_EQ(after.productQty, 2);
    EXPECT_EQ(after.retailPrice, 150.0);
    EXPECT_EQ(after.createdAt, kLongAgo);
    EXPECT_GE(after.updatedAt, before);
}

TEST_F(ProductFormTest, AProductWhoseCategoryIsGoneMustBeGivenOne) {
    namedShop();
    // Category 55 does not exist, so the picker opens unset and shows its prompt.
    const qint64 id = addProduct(QStringLiteral("Soap"), 7, 2, 55);
    AddEditProductScreen* form = openForm(storedProduct(id), 800);
    EXPECT_FALSE(named<FormField>(form, QStringLiteral("productQtyBox"))
                     ->isVisible());  // not in the narrower layout
    EXPECT_EQ(named<SearchableDropdown>(form, QStringLiteral("categoryPicker"))->shownText(),
              QStringLiteral("အမျိုးအစားရွေးပါ"));
    // The save is refused with a message under the picker, and the stored category stays 55.
    named<QPushButton>(form, QStringLiteral("submitButton"))->click();
    EXPECT_EQ(named<SearchableDropdown>(form, QStringLiteral("categoryPicker"))->errorText(),
              QStringLiteral("အမျိုးအစား ရွေးချယ်ပါ"));
    settleReads();  // a save, were one asked for, would be stored and shown now
    EXPECT_FALSE(formClosed());
    EXPECT_EQ(storedProduct(id).categoryId, 55);
}

// In the wide layout two fields share a row: a message under one moves nothing beside it.
TEST_F(ProductFormTest, AMessageUnderOneFieldOfARowMovesNothingBesideIt) {
    namedShop();
    const qint64 id = addProduct(QStringLiteral("Soap"), 7, 2, 55);  // its category is gone
    AddEditProductScreen* form = openForm(storedProduct(id), 1280);
    // The non-numeric alert text and the missing category put messages under two fields, each of
    // which shares a row with another field.
    named<FormField>(form, QStringLiteral("productAlertQty"))->setText(QStringLiteral("abc"));
    named<QPushButton>(form, QStringLiteral("submitButton"))->click();
    QCoreApplication::processEvents();
    ASSERT_EQ(named<FormField>(form, QStringLiteral("productAlertQty"))->errorText(),
              QStringLiteral("ဂဏန်းဖြင့်ထည့်ပါ"));
    ASSERT_EQ(named<SearchableDropdown>(form, QStringLiteral("categoryPicker"))->errorText(),
              QStringLiteral("အမျိုးအစား ရွေးချယ်ပါ"));
    // Tops are mapped into the form's coordinates so that inputs with different parents can be
    // compared. Equal tops in each pair mean the message under one field left its neighbour's
    // input where it was.
    const auto topOf = [form](const QWidget* part) { return part->mapTo(form, QPoint(0, 0)).y(); };
    EXPECT_EQ(topOf(named<FormField>(form, QStringLiteral("productQtyBox"))->edit()),
              topOf(named<FormField>(form, QStringLiteral("productAlertQty"))->edit()));
    EXPECT_EQ(
        topOf(named<QWidget>(named<SearchableDropdown>(form, QStringLiteral("unitPicker")),
                             QStringLiteral("dropdownField"))),
        topOf(named<QWidget>(named<SearchableDropdown>(form, QStringLiteral("categoryPicker")),
                             QStringLiteral("dropdownField"))));
}

TEST_F(ProductFormTest, ACategoryAddedOnTheSpotIsChosen) {
    namedShop();
    AddEditProductScreen* form = openForm(std::nullopt);
    // A save before says what is missing under both pickers.
    named<QPushButton>(form, QStringLiteral("submitButton"))->click();
    EXPECT_EQ(named<SearchableDropdown>(form, QStringLiteral("categoryPicker"))->errorText(),
              QStringLiteral("အမျိုးအစား ရွေးချယ်ပါ"));
    EXPECT_EQ(named<SearchableDropdown>(form, QStringLiteral("unitPicker"))->errorText(),
              QStringLiteral("ယူနစ် ရွေးချယ်ပါ"));
    // Closing the category form without saving changes nothing.
    findWithText<QPushButton>(form, QStringLiteral("အမျိုးအစားအသစ်"))->click();
    auto* categoryForm = topAs<AddEditCategoryScreen>();
    ASSERT_NE(categoryForm, nullptr);
    // Cancelling returns to the form with still no category chosen.
    named<QPushButton>(categoryForm, QStringLiteral("cancelButton"))->click();
    ASSERT_TRUE(waitFor([&] { return root->top() == form; }));
    EXPECT_FALSE(named<SearchableDropdown>(form, QStringLiteral("categoryPicker"))
                     ->currentItem()
                     .has_value());

    findWithText<QPushButton>(form, QStringLiteral("အမျိုးအစားအသစ်"))->click();
    categoryForm = topAs<AddEditCategoryScreen>();
    ASSERT_NE(categoryForm, nullptr);
    // Saving the category form returns to the product form with Snacks, id 2 after Drinks, chosen.
    typeText(categoryForm->findChild<FormField*>()->edit(), QStringLiteral("Snacks"));
    named<QPushButton>(categoryForm, QStringLiteral("submitButton"))->click();
    ASSERT_TRUE(waitFor([&] {
        return root->top() == form && barText() == QStringLiteral("အမျိုးအစားအသစ် ထည့်သွင်းပြီးပါပြီ");
    }));
    EXPECT_EQ(named<SearchableDropdown>(form, QStringLiteral("categoryPicker"))->shownText(),
              QStringLiteral("Snacks"));
    EXPECT_EQ(named<SearchableDropdown>(form, QStringLiteral("categoryPicker"))
                  ->currentValue()
                  .toLongLong(),
              2);
    // The category's message went with the choice; the unit is still missing.
    EXPECT_EQ(named<SearchableDropdown>(form, QStringLiteral("categoryPicker"))->errorText(),
              QString());
    EXPECT_EQ(named<SearchableDropdown>(form, QStringLiteral("unitPicker"))->errorText(),
              QStringLiteral("ယူနစ် ရွေးချယ်ပါ"));
}

// At 800 pixels a 13-digit barcode and ten-digit prices show whole; the long name gives way.
TEST_F(ProductTest, BarcodeAndPricesShowWholeBesideALongName) {
    namedShop();
    // Low stock (its badge takes room) in a list long enough to scroll.
    for (int i = 0; i < 9; ++i)
        addProduct(QStringLiteral("Tea ") + QString::number(i), 5, 1);
    const qint64 id =
        addProduct(QString(80, QLatin1Char('W')), 1, 5, 1, 1, QStringLiteral("5635035223012"));
    // Each price is ten digits long.
    await(ProductRepository().updatePrices(id, 1500000000, 1400000000, 1000000000));
    ProductScreen* list = showList(800);
    ASSERT_EQ(list->items().size(), 10);
    // paintedText collects the text drawn in the list's viewport, so the test sees what actually
    // fits: the barcode and prices whole, and the long name cut with an ellipsis.
    const QString painted =
        paintedText(named<QListView>(list, QStringLiteral("recordList"))->viewport());
    EXPECT_TRUE(painted.contains(QStringLiteral("5635035223012"))) << painted.toStdString();
    for (const char* price : {"1500000000", "1400000000", "1000000000"})
        EXPECT_TRUE(painted.contains(QLatin1String(price))) << painted.toStdString();
    EXPECT_TRUE(painted.contains(QStringLiteral("WWW…"))) << painted.toStdString();
}

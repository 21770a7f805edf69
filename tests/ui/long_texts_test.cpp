// A shop whose texts are each 15 MB long, written with raw SQL as another program (or a backup
// made by one) could leave them: a category, a unit, a product, a customer's name, phone and
// address, an expense's name and description. Every screen that shows them opens and paints them
// as a person would read them: the beginning of each, as far as a line shows it, ending in "…",
// and never the whole text in a label, a row or a pop-up.
#include "selling_fixture.h"

#include "support/shop_rows.h"

#include "screens/category/category_screen.h"
#include "screens/customer/add_edit_customer_screen.h"
#include "screens/customer/customer_debt_screen.h"
#include "screens/customer/customer_screen.h"
#include "screens/dashboard/dashboard_screen.h"
#include "screens/expense/expense_screen.h"
#include "screens/product/add_edit_product_screen.h"
#include "screens/product/product_screen.h"
#include "screens/report/debt_report_screen.h"
#include "screens/report/expense_report_screen.h"
#include "screens/report/sale_report_screen.h"
#include "screens/report/stock_report_screen.h"
#include "screens/sale/add_edit_sale_screen.h"
#include "screens/sale/sale_screen.h"
#include "screens/stock/stock_adjustment_screen.h"
#include "screens/unit/unit_screen.h"
#include "utils/bounded_text.h"
#include "utils/syllable_wrap.h"
#include "widgets/elided_label.h"
#include "widgets/form_field.h"
#include "widgets/searchable_dropdown.h"

#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QTimer>

#include <functional>

using namespace selling;

namespace {

const QString kEllipsis = QStringLiteral("…");

// A text of 15 MB of UTF-8 (under SQLite's 16 MiB the backup takes): word over and over, then
// "Zebra", which only a search of the whole text can find. Each column has a word of its own,
// none inside another, so what a screen paints can be told apart.
constexpr qsizetype kStoredBytes = 15'000'000;

qsizetype repeatsOf(const QString& word) {
    return kStoredBytes / word.toUtf8().size();
}

QString longText(const QString& word) {
    return word.repeated(repeatsOf(word)) + QStringLiteral("Zebra");
}

// The SQL value of longText(word), made by SQLite itself.
QString longTextSql(const QString& word) {
    return QStringLiteral("replace(hex(zeroblob(%1)), '00', '%2') || 'Zebra'")
        .arg(repeatsOf(word))
        .arg(word);
}

const QString kCategory = QStringLiteral("ပစ္စည်း");
const QString kUnit = QStringLiteral("ယူနစ်");
const QString kProduct = QStringLiteral("ကုန်");
const QString kCustomer = QStringLiteral("ဖောက်");
const QString kPhone = QStringLiteral("၀၉");  // a number: no place inside it ends a line
const QString kAddress = QStringLiteral("မြို့");
const QString kExpense = QStringLiteral("စရိတ်");
const QString kDescription = QStringLiteral("မှတ်ချက်");

void executeScript(const QString& sql) {
    await(
        BaseDatabaseHelper::instance().run([sql](SqliteConnection& db) { db.executeScript(sql); }));
}

// A text a widget holds to show a stored text: its beginning, within the line limit, cut where a
// line may end (a number, which has no such place, between two characters) and ended with "…".
void expectHeldCut(const QString& held, const QString& word, const char* where) {
    SCOPED_TRACE(where);
    const QString stored = longText(word);
    ASSERT_TRUE(held.endsWith(kEllipsis)) << held.left(40).toStdString();
    EXPECT_LE(held.size(), kShownLineLimit);
    const QString kept = held.chopped(1);
    EXPECT_TRUE(stored.startsWith(kept));
    const bool number = word == kPhone;
    if (!number) {
        EXPECT_TRUE(SyllableWrap::breakPositions(QStringView(stored).left(kept.size() + 8))
                        .contains(static_cast<int>(kept.size())))
            << "not cut between syllables";
        EXPECT_GT(kept.size(), kShownLineLimit - 2 * word.size() - 1);
    }
}

// What a person reads of a stored text among the texts painted: the text's beginning up to the
// "…" that ends it, far shorter than the text.
void expectPaintedCut(const QString& painted, const QString& word, const char* where) {
    SCOPED_TRACE(where);
    const qsizetype at = painted.indexOf(word);
    ASSERT_GE(at, 0) << "not painted: " << word.toStdString();
    const qsizetype end = painted.indexOf(kEllipsis, at);
    ASSERT_GT(end, at) << "no \"…\" after " << word.toStdString();
    const QString shown = painted.mid(at, end - at);
    EXPECT_TRUE(longText(word).startsWith(shown));
    EXPECT_LE(shown.size(), kShownLineLimit);
}

// Every text run painted is within what a line shows.
void expectRunsBounded(QWidget* widget, const char* where) {
    SCOPED_TRACE(where);
    for (const PaintedText& run : paintedTexts(widget))
        EXPECT_LE(run.text.size(), kShownLineLimit) << run.text.left(20).toStdString();
}

// The pop-up's search applied at once, as the pause after the last key would.
void filterNow(SearchableDropdown* picker) {
    auto* pause = named<QTimer>(picker, QStringLiteral("filterDelay"));
    pause->stop();
    QMetaObject::invokeMethod(pause, "timeout");
}

QWidget* rowsOfList(const QWidget* screen) {
    return named<QListView>(screen, QStringLiteral("recordList"))->viewport();
}

QWidget* rowsOfReport(const QWidget* screen) {
    return named<QListView>(screen, QStringLiteral("reportRows"))->viewport();
}

}  // namespace

class LongTextsTest : public PageTest {
  protected:
    void SetUp() override {
        PageTest::SetUp();
        insertNamedRows(QStringLiteral("categories"), 1, QStringLiteral("Category"));
        insertNamedRows(QStringLiteral("units"), 1, QStringLiteral("Unit"));
        _productId = ::addProduct(QStringLiteral("Product"), 40);
        _customerId = ::addCustomer(QStringLiteral("Customer"), QStringLiteral("09"),
                                    QStringLiteral("Yangon"), 0.0);
        ::addExpense(QStringLiteral("Expense"), 500.0);
        // A credit sale of the product to the customer today: the sale list, the sale, stock
        // and debt reports show the customer's and the product's names.
        const LocalDateTime now = LocalDateTime::now();
        await(SaleRepository().createCompleteSaleWithDebt(
            Sale{.customerId = _customerId,
                 .saleCode = QStringLiteral("SL-1"),
                 .saleDate = now,
                 .saleType = QStringLiteral("retail"),
                 .totalAmount = 1500,
                 .paidAmount = 0,
                 .balance = 1500,
                 .createdAt = now,
                 .updatedAt = now},
            {SaleItem{.productId = _productId, .quantity = 1, .price = 1500, .total = 1500}}));
        executeScript(QStringLiteral("UPDATE categories SET name = %1;"
                                     "UPDATE units SET name = %2;"
                                     "UPDATE products SET name = %3;"
                                     "UPDATE customers SET name = %4, phone = %5, address = %6;"
                                     "UPDATE expenses SET name = %7, description = %8;")
                          .arg(longTextSql(kCategory), longTextSql(kUnit), longTextSql(kProduct),
                               longTextSql(kCustomer), longTextSql(kPhone), longTextSql(kAddress),
                               longTextSql(kExpense), longTextSql(kDescription)));
    }

    template <typename Screen>
    Screen* openLoaded(Screen* screen, int width = 1280) {
        open(screen, width);
        EXPECT_TRUE(waitUntilLoaded(screen));
        QCoreApplication::processEvents();
        return screen;
    }

    qint64 _productId = 0;
    qint64 _customerId = 0;
};

// Each list paints each of its texts' beginning with "…", and only that.
TEST_F(LongTextsTest, TheListsPaintTheBeginningOfEachTextWithAnEllipsis) {
    struct Case {
        const char* screen;
        std::function<QWidget*()> make;
        QList<QString> words;
    };
    const Case cases[] = {
        {"products", [] { return new ProductScreen(); }, {kProduct, kCategory, kUnit}},
        {"categories", [] { return new CategoryScreen(); }, {kCategory}},
        {"units", [] { return new UnitScreen(); }, {kUnit}},
        {"customers", [] { return new CustomerScreen(); }, {kCustomer, kPhone, kAddress}},
        {"expenses", [] { return new ExpenseScreen(); }, {kExpense, kDescription}},
        {"sales", [] { return new SaleScreen(); }, {kCustomer}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        QWidget* screen = openLoaded(c.make());
        const QString painted = paintedText(rowsOfList(screen));
        for (const QString& word : c.words)
            expectPaintedCut(painted, word, c.screen);
        expectRunsBounded(rowsOfList(screen), c.screen);
        MyApp::closePage(screen);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The product list's category filter: its rows and, once chosen, its field hold the name's
// beginning; a search still reads the whole name ("Zebra" is its last word).
TEST_F(LongTextsTest, TheCategoryFilterShowsTheBeginningAndSearchesTheWholeName) {
    auto* list = openLoaded(new ProductScreen());
    auto* picker = named<SearchableDropdown>(list, QStringLiteral("categoryFilter"));
    openDropdown(picker);
    ASSERT_EQ(dropdownRows(picker).size(), 1);
    expectHeldCut(dropdownRows(picker).first(), kCategory, "pop-up row");
    expectRunsBounded(named<QListView>(picker, QStringLiteral("dropdownRows"))->viewport(),
                      "pop-up");

    auto* search = named<QLineEdit>(picker, QStringLiteral("dropdownSearch"));
    typeText(search, QStringLiteral("zebra"));
    filterNow(picker);
    EXPECT_EQ(dropdownRows(picker).size(), 1);
    typeText(search, QStringLiteral("x"));
    filterNow(picker);
    EXPECT_TRUE(dropdownRows(picker).isEmpty());
    search->clear();
    filterNow(picker);

    clickDropdownRow(picker, 0);
    ASSERT_TRUE(waitUntilLoaded(list));
    expectHeldCut(picker->shownText(), kCategory, "field");
    expectHeldCut(named<ElidedLabel>(picker, QStringLiteral("dropdownText"))->fullText(), kCategory,
                  "field label");
    // The list of that category still paints its one product.
    expectPaintedCut(paintedText(rowsOfList(list)), kProduct, "filtered list");
}

// The product form's category and unit choices show the names' beginnings.
TEST_F(LongTextsTest, TheProductFormsChoicesShowTheBeginningOfEachName) {
    auto* form = openLoaded(new AddEditProductScreen(std::nullopt));
    for (const auto& [name, word] :
         {std::pair{"categoryPicker", kCategory}, std::pair{"unitPicker", kUnit}}) {
        auto* picker = named<SearchableDropdown>(form, QString::fromLatin1(name));
        openDropdown(picker);
        ASSERT_EQ(dropdownRows(picker).size(), 1) << name;
        expectHeldCut(dropdownRows(picker).first(), word, name);
        clickDropdownRow(picker, 0);
        expectHeldCut(picker->shownText(), word, name);
    }
}

// The sale entry: the customer's choice, the product found by a word of its name, its quantity
// dialog and its cart line each hold the name's beginning; the header names the customer so.
TEST_F(LongTextsTest, TheSaleEntryShowsTheBeginningOfTheCustomerAndTheProduct) {
    auto* entry = openLoaded(new AddEditSaleScreen());
    auto* customers = named<SearchableDropdown>(entry, QStringLiteral("customerPicker"));
    openDropdown(customers);
    const QStringList rows = dropdownRows(customers);
    const auto longRow = std::find_if(rows.begin(), rows.end(),
                                      [](const QString& row) { return row.startsWith(kCustomer); });
    ASSERT_NE(longRow, rows.end());
    expectHeldCut(*longRow, kCustomer, "customer row");
    clickDropdownRow(customers, static_cast<int>(longRow - rows.begin()));
    expectHeldCut(customers->shownText(), kCustomer, "customer field");

    // Found by a word past what any line shows.
    typeText(searchField(entry), QStringLiteral("zebra"));
    QCoreApplication::processEvents();
    const QList<QPushButton*> chips = matchChips(entry);
    ASSERT_EQ(chips.size(), 1);
    expectHeldCut(named<QLabel>(chips.first(), QStringLiteral("chipName"))->text(), kProduct,
                  "match chip");
    chips.first()->click();
    AddProductDialog* dialog = quantityDialog(entry);
    ASSERT_NE(dialog, nullptr);
    expectHeldCut(named<ElidedLabel>(dialog, QStringLiteral("quantityTitle"))->fullText(), kProduct,
                  "quantity dialog");
    pressEnter(field(dialog, "quantityField"));
    QCoreApplication::processEvents();
    ASSERT_EQ(cartRows(entry).size(), 1);
    expectHeldCut(
        named<ElidedLabel>(cartRows(entry).first(), QStringLiteral("lineName"))->fullText(),
        kProduct, "cart line");
    expectRunsBounded(entry, "sale entry");
}

// The reports paint the names in their rows cut the same way.
TEST_F(LongTextsTest, TheReportsPaintTheBeginningOfEachName) {
    struct Case {
        const char* report;
        std::function<QWidget*()> make;
        QList<QString> words;
    };
    const Case cases[] = {
        {"sales", [] { return new SaleReportScreen(); }, {kCustomer}},
        {"expenses", [] { return new ExpenseReportScreen(); }, {kExpense, kDescription}},
        {"stock", [] { return new StockReportScreen(); }, {kProduct}},
        {"debts", [] { return new DebtReportScreen(); }, {kCustomer}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.report);
        QWidget* report = openLoaded(c.make());
        const QString painted = paintedText(rowsOfReport(report));
        for (const QString& word : c.words)
            expectPaintedCut(painted, word, c.report);
        expectRunsBounded(rowsOfReport(report), c.report);
        MyApp::closePage(report);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The edit forms show each stored text's beginning, a text of several lines as far as its lines
// show it; a product saved for its barcode keeps its untouched name whole.
TEST_F(LongTextsTest, TheEditFormsShowTheBeginningAndKeepAnUntouchedTextWhole) {
    auto* form = openLoaded(new AddEditProductScreen(storedProduct(_productId)));
    expectHeldCut(named<FormField>(form, QStringLiteral("productName"))->edit()->text(), kProduct,
                  "product name");
    expectHeldCut(named<SearchableDropdown>(form, QStringLiteral("categoryPicker"))->shownText(),
                  kCategory, "product category");
    QLineEdit* barcode = named<FormField>(form, QStringLiteral("productBarcode"))->edit();
    barcode->selectAll();
    barcode->del();
    typeText(barcode, QStringLiteral("5635035223012"));
    named<QPushButton>(form, QStringLiteral("submitButton"))->click();
    ASSERT_TRUE(waitFor([this] { return closed.count == 1; }));
    const Product stored = storedProduct(_productId);
    EXPECT_EQ(stored.barcode, QStringLiteral("5635035223012"));
    EXPECT_TRUE(stored.name == longText(kProduct)) << stored.name.size();

    auto* customer =
        openLoaded(new AddEditCustomerScreen(await(CustomerRepository().getAll(-1)).first()));
    expectHeldCut(named<FormField>(customer, QStringLiteral("customerName"))->edit()->text(),
                  kCustomer, "customer name");
    expectHeldCut(named<FormField>(customer, QStringLiteral("customerPhone"))->edit()->text(),
                  kPhone, "customer phone");
    const QString address = named<FormField>(customer, QStringLiteral("customerAddress"))
                                ->findChild<QPlainTextEdit*>()
                                ->toPlainText();
    ASSERT_TRUE(address.endsWith(kEllipsis));
    EXPECT_LE(address.size(), kShownLinesLimit);
    EXPECT_GT(address.size(), kShownLineLimit);
    EXPECT_TRUE(longText(kAddress).startsWith(address.chopped(1)));
}

// The stock screen handed the product, the customer's debt screen and the dashboard hold the
// names' beginnings, and none of them grows wider than its window for a name.
TEST_F(LongTextsTest, TheStockDebtAndHomeScreensShowTheBeginningOfTheNames) {
    auto* stock = openLoaded(new StockAdjustmentScreen(storedProduct(_productId)));
    expectHeldCut(named<ElidedLabel>(stock, QStringLiteral("chosenProductName"))->fullText(),
                  kProduct, "chosen product");
    expectHeldCut(named<QLabel>(stock, QStringLiteral("headerProductChip"))->text(), kProduct,
                  "header chip");
    expectPaintedCut(
        paintedText(named<QListView>(stock, QStringLiteral("productPickList"))->viewport()),
        kProduct, "pick list");
    EXPECT_LE(stock->minimumSizeHint().width(), 1280);
    MyApp::closePage(stock);

    const Customer customer = await(CustomerRepository().getAll(-1)).first();
    auto* debts = openLoaded(new CustomerDebtScreen(customer));
    expectHeldCut(named<QLabel>(debts, QStringLiteral("debtCustomerName"))->text(), kCustomer,
                  "debt screen name");
    EXPECT_LE(debts->minimumSizeHint().width(), 1280);
    MyApp::closePage(debts);

    auto* home = openLoaded(new DashboardScreen());
    const QList<QLabel*> legend = named<QWidget>(home, QStringLiteral("expenseLegend"))
                                      ->findChildren<QLabel*>(QStringLiteral("legendLabel"));
    ASSERT_EQ(legend.size(), 1);
    ASSERT_TRUE(legend.first()->text().endsWith(kEllipsis));
    EXPECT_TRUE(longText(kExpense).startsWith(legend.first()->text().chopped(1)));
    EXPECT_LE(legend.first()->width(), 1280);
    EXPECT_LE(home->minimumSizeHint().width(), 1280);
}

// The sale entry screen on a real database file: scanning into the cart, the quantity dialog,
// pricing, the totals, saving with credit, receipts and the low-stock warning.
#include "selling_fixture.h"

#include "support/shop_rows.h"

#include "repositories/sale_repository.h"
#include "screens/customer/add_edit_customer_screen.h"
#include "screens/sale/add_edit_sale_screen.h"
#include "screens/sale/add_product_dialog.h"
#include "screens/sale/sale_screen.h"
#include "services/recording_opener.h"
#include "widgets/elided_label.h"
#include "widgets/form_field.h"
#include "widgets/searchable_dropdown.h"

#include <QAction>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>

using namespace selling;

namespace {

QString rowLabelText(const QWidget* row, const char* name) {
    const auto* label = row->findChild<QLabel*>(QString::fromLatin1(name));
    return label ? label->text() : QStringLiteral("<none>");
}

// name, quantity, unit price and line total of a cart row, as shown.
QStringList rowTexts(const QWidget* row) {
    return {rowLabelText(row, "lineName"), rowLabelText(row, "lineQuantity"),
            rowLabelText(row, "linePrice"), rowLabelText(row, "lineTotal")};
}

// Reads the name label of each match chip, in strip order. The tests compare this list with
// products listed newest first.
QStringList chipNames(const AddEditSaleScreen* screen) {
    QStringList names;
    for (const QPushButton* chip : matchChips(screen))
        names << rowLabelText(chip, "chipName");
    return names;
}

// Empties the field with select-all and delete, then types only when the text is non-empty.
// Passing "" leaves the field blank, the same as a user clearing it by hand.
void retype(QLineEdit* field, const QString& text) {
    field->selectAll();
    field->del();
    if (!text.isEmpty())
        typeText(field, text);
}

// Runs a raw SQL script on the shared database and blocks until it is done. Tests use it to add
// triggers, rename tables and bulk-insert rows. The 0 the lambda returns is never read.
void execute(const QString& sql) {
    await(BaseDatabaseHelper::instance().run([sql](SqliteConnection& db) {
        db.executeScript(sql);
        return 0;
    }));
}

// Reads every stored sale back through the repository and blocks on the result.
QList<Sale> storedSales() {
    return await(SaleRepository().getAllSales(-1));
}

// Linear search over all customers. An unknown id returns a default-constructed Customer instead
// of failing, so the caller's comparison is what reports the miss.
Customer storedCustomer(qint64 id) {
    for (const Customer& c : await(CustomerRepository().getAll(-1))) {
        if (c.id == id)
            return c;
    }
    return {};
}

}  // namespace

// Fixture for the sale entry screen. All screens opened in one test share a single
// RecordingOpener, and its recorded urls show which receipt files were handed on to be opened.
class SaleEntryTest : public PageTest {
  protected:
    // Held in a shared_ptr so the screen and the fixture see the same recorder. Tests read
    // opener->urls() after the print actions.
    std::shared_ptr<RecordingOpener> opener = std::make_shared<RecordingOpener>();

    // The default width of 1200 is in the wide band (1100 and up, as later tests show), where the
    // retail/wholesale switch and the print box are visible.
    AddEditSaleScreen* openSale(int width = 1200) {
        auto* screen = openEntry(width, 800);
        // Uses EXPECT because gtest's ASSERT macros need a function that returns void. A failed
        // load is recorded and the screen is still returned.
        EXPECT_TRUE(waitUntilLoaded(screen));
        return screen;
    }
    // The sale entry pushed on a window already shown, so its load's focus lands in it.
    AddEditSaleScreen* openEntry(int width, int height) {
        // The window is shown before the screen is pushed, so the screen opens inside a visible
        // window.
        showWindow(width, height);
        return open(new AddEditSaleScreen(opener), width, height);
    }

    // What a barcode scanner does: the code typed into the search field, then Enter.
    static void scan(AddEditSaleScreen* screen, const QString& code) {
        // The scan is nothing more than typing followed by Enter in the search field. No separate
        // scanner input path is involved.
        typeText(searchField(screen), code);
        pressEnter(searchField(screen));
    }

    // Types the quantity into the open dialog and presses Enter.
    static void enterQuantity(AddEditSaleScreen* screen, const QString& quantity) {
        // An ASSERT here only returns from this helper. The calling test keeps running, and its
        // later checks on the cart or dialog fail instead.
        AddProductDialog* dialog = quantityDialog(screen);
        ASSERT_NE(dialog, nullptr);
        // retype clears the "1" the dialog starts with before typing the wanted quantity.
        retype(field(dialog, "quantityField"), quantity);
        pressEnter(field(dialog, "quantityField"));
        // Lets the work queued by Enter run before the caller checks, such as the dialog closing
        // and the cart row being built.
        QCoreApplication::processEvents();
    }

    // One full add: scan the code, then confirm a quantity in the dialog that opens.
    static void sell(AddEditSaleScreen* screen, const QString& code, const QString& quantity) {
        scan(screen, code);
        enterQuantity(screen, quantity);
    }

    // Opens the customer picker and clicks the row whose text equals the name exactly. If the name
    // is absent, the failure prints it.
    static void chooseCustomer(AddEditSaleScreen* screen, const QString& name) {
        SearchableDropdown* picker =
            named<SearchableDropdown>(screen, QStringLiteral("customerPicker"));
        openDropdown(picker);
        const qsizetype row = dropdownRows(picker).indexOf(name);
        ASSERT_GE(row, 0) << name.toStdString();
        clickDropdownRow(picker, static_cast<int>(row));
    }

    // Finds receipts by the "receipt_" prefix in the downloads folder, so both .html and .pdf
    // receipts are counted.
    QStringList receiptFiles() const {
        return QDir(folders.downloads()).entryList({QStringLiteral("receipt_*")}, QDir::Files);
    }
};

// Follows one product from the keyboard alone: scan, check the dialog's contents, confirm, then
// scan again to grow the same line.
TEST_F(SaleEntryTest, ScanningACodeAndEnterAddsThatProductFromTheKeyboard) {
    // addProduct arguments as the tests use them: name, barcode, stock, retail price, wholesale
    // price, then an optional purchase price and alert level.
    addProduct(QStringLiteral("Soap"), QStringLiteral("8850001000017"), 10, 1500, 1300);
    addProduct(QStringLiteral("Rice 5kg"), QStringLiteral("8850002000014"), 5, 2000, 1800);
    auto* screen = openSale();
    // The search field must have focus after loading, so that a scanner's keystrokes go straight
    // into it.
    EXPECT_TRUE(searchField(screen)->hasFocus());
    EXPECT_EQ(label(screen, "matchStripText")->text(), QStringLiteral("ပစ္စည်းရှာပါ"));
    EXPECT_EQ(label(screen, "emptyCartText")->text(), QStringLiteral("ပစ္စည်းမထည့်ရသေးပါ"));
    EXPECT_TRUE(label(screen, "emptyCartText")->isVisible());

    // Rice's code is scanned, not Soap's, so the dialog must be chosen by exact barcode and not
    // simply by the first product.
    scan(screen, QStringLiteral("8850002000014"));
    AddProductDialog* dialog = quantityDialog(screen);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(label(dialog, "quantityTitle")->text(), QStringLiteral("Rice 5kg"));
    EXPECT_EQ(label(dialog, "quantityStock")->text(), QStringLiteral("ကျန်: 5 ခု"));
    EXPECT_EQ(label(dialog, "quantityPrice")->text(), QStringLiteral("ဈေး: 2000 ကျပ်"));
    // The quantity starts at 1, so the total shown equals the unit price: 1 × 2000 = 2000.
    EXPECT_EQ(field(dialog, "quantityField")->text(), QStringLiteral("1"));
    EXPECT_EQ(label(dialog, "quantityTotal")->text(), QStringLiteral("စုစုပေါင်း: 2000 ကျပ်"));
    EXPECT_TRUE(field(dialog, "quantityField")->hasFocus());

    // Quantity 3 gives a line total and subtotal of 3 × 2000 = 6000.
    enterQuantity(screen, QStringLiteral("3"));
    EXPECT_EQ(quantityDialog(screen), nullptr);
    ASSERT_EQ(cartRows(screen).size(), 1);
    EXPECT_EQ(rowTexts(cartRows(screen)[0]),
              (QStringList{"Rice 5kg", "3", "2000 ကျပ်", "6000 ကျပ်"}));
    // After a successful add, the search text is cleared and the clear action hidden, leaving the
    // field ready for the next scan.
    EXPECT_TRUE(searchField(screen)->text().isEmpty());
    EXPECT_EQ(label(screen, "matchStripText")->text(), QStringLiteral("ပစ္စည်းရှာပါ"));
    EXPECT_FALSE(named<QAction>(screen, QStringLiteral("clearSearch"))->isVisible());
    EXPECT_EQ(label(screen, "subtotal")->text(), QStringLiteral("6000 ကျပ်"));
    EXPECT_TRUE(searchField(screen)->hasFocus());

    // The next scan of the same code lands on the same line; the header counts lines.
    sell(screen, QStringLiteral("8850002000014"), QStringLiteral("1"));
    // Quantity 3 + 1 = 4, so the total is 4 × 2000 = 8000. There is still one row, so the header
    // count stays at 1.
    ASSERT_EQ(cartRows(screen).size(), 1);
    EXPECT_EQ(rowTexts(cartRows(screen)[0]),
              (QStringList{"Rice 5kg", "4", "2000 ကျပ်", "8000 ကျပ်"}));
    EXPECT_EQ(label(screen, "headerCart")->text(), QStringLiteral("ကုန်ပစ္စည်း: 1"));
}

// Checks the match strip's limit and order, case-insensitive trimmed matching, matching on barcode
// fragments, the out-of-stock refusal, the no-match text, the clear action and opening a dialog
// from a chip.
TEST_F(SaleEntryTest, MatchStripShowsFiveChipsNewestFirstAndMarksOutOfStock) {
    // Green Tea is added first and has stock 0, so it is the oldest product containing "tea".
    addProduct(QStringLiteral("Green Tea"), QStringLiteral("4000000000001"), 0, 900, 800);
    // Barcodes run from 5000000000001 to 5000000000006, and Tea 6 is the newest of all seven tea
    // products.
    for (int i = 1; i <= 6; ++i) {
        addProduct(QStringLiteral("Tea %1").arg(i), QStringLiteral("500000000000%1").arg(i), 9,
                   1000, 900);
    }
    addProduct(QStringLiteral("Coffee"), QStringLiteral("7799000000001"), 9, 3000, 2500);
    auto* screen = openSale();

    // The second search text checks that leading and trailing spaces and letter case do not change
    // the matches.
    for (const QString& text : {QStringLiteral("tea"), QStringLiteral("  TEA ")}) {
        retype(searchField(screen), text);
        // Seven products contain "tea" but only five chips show, newest first. So Tea 1 and Green
        // Tea are left out.
        EXPECT_EQ(chipNames(screen), (QStringList{"Tea 6", "Tea 5", "Tea 4", "Tea 3", "Tea 2"}))
            << text.toStdString();
        EXPECT_TRUE(named<QAction>(screen, QStringLiteral("clearSearch"))->isVisible());
    }
    // Enter takes the first match, the newest product among the seven.
    pressEnter(searchField(screen));
    ASSERT_NE(quantityDialog(screen), nullptr);
    EXPECT_EQ(label(quantityDialog(screen), "quantityTitle")->text(), QStringLiteral("Tea 6"));
    // Cancel closes the dialog without adding a line.
    button(quantityDialog(screen), "cancelButton")->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(quantityDialog(screen), nullptr);
    EXPECT_TRUE(cartRows(screen).isEmpty());

    // A barcode fragment that no name holds.
    retype(searchField(screen), QStringLiteral("7799"));
    // "7799" appears only in Coffee's barcode, so this match comes from the barcode and not from
    // the name.
    EXPECT_EQ(chipNames(screen), QStringList{"Coffee"});

    // Out of stock: marked, its chip does nothing, and Enter refuses it.
    retype(searchField(screen), QStringLiteral("green"));
    // "green" matches Green Tea alone, because Tea 1 to Tea 6 do not contain it.
    ASSERT_EQ(matchChips(screen).size(), 1);
    QPushButton* chip = matchChips(screen)[0];
    EXPECT_EQ(rowLabelText(chip, "chipOutOfStock"), QStringLiteral("(ကုန်)"));
    // The badge shows the product's stock count, which is 0 here.
    EXPECT_EQ(rowLabelText(chip, "chipBadge"), QStringLiteral("0"));
    // A click on the out-of-stock chip is expected to open nothing. The error message is only
    // checked after Enter below.
    chip->click();
    EXPECT_EQ(quantityDialog(screen), nullptr);
    pressEnter(searchField(screen));
    EXPECT_EQ(quantityDialog(screen), nullptr);
    // Enter on an out-of-stock first match shows an error-kind message instead of opening the
    // dialog.
    EXPECT_EQ(messageText(), QStringLiteral("ပစ္စည်းကုန်သွားပါပြီ"));
    EXPECT_EQ(shownKind(root->messageHost()), MessageKind::Error);

    // Nothing matches: Enter does nothing.
    retype(searchField(screen), QStringLiteral("zzz"));
    EXPECT_TRUE(matchChips(screen).isEmpty());
    // With no chips, the strip shows its no-match text, and Enter below opens nothing.
    EXPECT_EQ(label(screen, "matchStripText")->text(), QStringLiteral("မတွေ့ပါ"));
    pressEnter(searchField(screen));
    EXPECT_EQ(quantityDialog(screen), nullptr);

    // The clear action empties the text and also puts the strip back to its idle prompt.
    named<QAction>(screen, QStringLiteral("clearSearch"))->trigger();
    EXPECT_TRUE(searchField(screen)->text().isEmpty());
    EXPECT_EQ(label(screen, "matchStripText")->text(), QStringLiteral("ပစ္စည်းရှာပါ"));

    // A chip opens the dialog for its product.
    retype(searchField(screen), QStringLiteral("tea 3"));
    ASSERT_EQ(matchChips(screen).size(), 1);
    matchChips(screen)[0]->click();
    ASSERT_NE(quantityDialog(screen), nullptr);
    EXPECT_EQ(label(quantityDialog(screen), "quantityTitle")->text(), QStringLiteral("Tea 3"));
}

// Checks the dialog's stepper limits, the stock check when adding, Myanmar-digit parsing, rejected
// text, the entry limit, the low-stock marking and closing the dialog by clicking outside it.
TEST_F(SaleEntryTest, QuantityDialogKeepsItsBounds) {
    // Low has stock 5 and alert level 5, so it sits at its alert level. Fine has stock 5 and alert
    // level 4, so it sits above it. This decides the "low" property checked on the stock label.
    addProduct(QStringLiteral("Low"), QStringLiteral("111"), 5, 1000, 900, 0, 5);
    addProduct(QStringLiteral("Fine"), QStringLiteral("222"), 5, 1000, 900, 0, 4);
    auto* screen = openSale();

    scan(screen, QStringLiteral("222"));
    AddProductDialog* dialog = quantityDialog(screen);
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(label(dialog, "quantityStock")->property("low").toBool());
    // Minus at 1 leaves the quantity at 1, which is the dialog's lower bound.
    named<QToolButton>(dialog, QStringLiteral("minusButton"))->click();
    EXPECT_EQ(field(dialog, "quantityField")->text(), QStringLiteral("1"));
    // Six plus clicks from 1 would reach 7. The expected 5 shows that plus stops at the stock of
    // 5.
    for (int i = 0; i < 6; ++i)
        named<QToolButton>(dialog, QStringLiteral("plusButton"))->click();
    EXPECT_EQ(field(dialog, "quantityField")->text(), QStringLiteral("5"));
    // 5 × 1000 = 5000.
    EXPECT_EQ(label(dialog, "quantityTotal")->text(), QStringLiteral("စုစုပေါင်း: 5000 ကျပ်"));

    // Typed quantities have no upper bound until "ထည့်မည်" checks the stock.
    retype(field(dialog, "quantityField"), QStringLiteral("10"));
    EXPECT_EQ(label(dialog, "quantityTotal")->text(), QStringLiteral("စုစုပေါင်း: 10000 ကျပ်"));
    // Stock 5 is less than 10, so add refuses. The same dialog instance stays open, and no line is
    // added.
    button(dialog, "addButton")->click();
    EXPECT_EQ(quantityDialog(screen), dialog);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(messageText(), QStringLiteral("ပစ္စည်းအလုံအလောက်မရှိပါ"));
    // This refusal is not floating and lasts 4000 ms. Compare the floating refusal when the cart
    // already holds part of the stock.
    EXPECT_FALSE(shownFloating(root->messageHost()));
    EXPECT_EQ(shownForMs(root->messageHost()), 4000);
    EXPECT_TRUE(cartRows(screen).isEmpty());

    // Myanmar digits count as the same digits.
    retype(field(dialog, "quantityField"), QStringLiteral("၃"));
    EXPECT_EQ(label(dialog, "quantityTotal")->text(), QStringLiteral("စုစုပေါင်း: 3000 ကျပ်"));

    // Text that is no whole number above 0 keeps the quantity chosen before.
    retype(field(dialog, "quantityField"), QStringLiteral("4"));
    // Zero, letters, a negative number, empty text and a fraction all leave the quantity at 4, so
    // the total stays at 4 × 1000 = 4000.
    for (const char* text : {"0", "abc", "-2", "", "2.5"}) {
        retype(field(dialog, "quantityField"), QString::fromLatin1(text));
        EXPECT_EQ(label(dialog, "quantityTotal")->text(), QStringLiteral("စုစုပေါင်း: 4000 ကျပ်"))
            << text;
    }
    // A barcode scanned into the field is past the entry limit: said, and nothing is added.
    retype(field(dialog, "quantityField"), QStringLiteral("8850123456789012345"));
    EXPECT_EQ(label(dialog, "quantityTotal")->text(), QStringLiteral("စုစုပေါင်း: 4000 ကျပ်"));
    button(dialog, "addButton")->click();
    EXPECT_TRUE(messageShown(QStringLiteral("အရေအတွက်ကို 1,000,000,000,000 အထိသာ ထည့်နိုင်ပါသည်")));
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(cartRows(screen).isEmpty());
    // 4 is within Fine's stock of 5, so this add succeeds.
    retype(field(dialog, "quantityField"), QStringLiteral("4"));
    button(dialog, "addButton")->click();
    QCoreApplication::processEvents();
    ASSERT_EQ(cartRows(screen).size(), 1);
    EXPECT_EQ(rowLabelText(cartRows(screen)[0], "lineQuantity"), QStringLiteral("4"));

    // A product at its alert level shows its stock in red; a click beside the dialog closes it
    // without adding anything.
    scan(screen, QStringLiteral("111"));
    dialog = quantityDialog(screen);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(label(dialog, "quantityStock")->property("low").toBool());
    QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(5, 5));
    QCoreApplication::processEvents();
    EXPECT_EQ(quantityDialog(screen), nullptr);
    // The cart still holds only the single Fine line added before.
    EXPECT_EQ(cartRows(screen).size(), 1);
}

// A refusal asked for while another message still shows comes in its turn, in the bar a
// person sees, above the open dialog.
TEST_F(SaleEntryTest, ARefusalBehindAShownMessageShowsInItsTurn) {
    // Gone has stock 0, so scanning it shows the out-of-stock message first.
    addProduct(QStringLiteral("Gone"), QStringLiteral("000"), 0, 1000, 900);
    addProduct(QStringLiteral("Fine"), QStringLiteral("222"), 5, 1000, 900);
    auto* screen = openSale();
    MessageBarHost* bar = root->messageHost();

    scan(screen, QStringLiteral("000"));
    ASSERT_EQ(messageText(), QStringLiteral("ပစ္စည်းကုန်သွားပါပြီ"));
    retype(searchField(screen), QStringLiteral("222"));
    pressEnter(searchField(screen));
    AddProductDialog* dialog = quantityDialog(screen);
    ASSERT_NE(dialog, nullptr);
    // 10 exceeds Fine's stock of 5. This raises a second refusal while the first message is still
    // on screen.
    retype(field(dialog, "quantityField"), QStringLiteral("10"));
    button(dialog, "addButton")->click();
    QCoreApplication::processEvents();
    EXPECT_TRUE(dialog->isVisible());

    // Ending the shown message lets the queued refusal come up next.
    endShownMessage(bar);
    EXPECT_EQ(messageText(), QStringLiteral("ပစ္စည်းအလုံအလောက်မရှိပါ"));
    EXPECT_EQ(shownKind(bar), MessageKind::Error);
    // Seen: the bar is drawn over the dialog and the page, not under them.
    const QImage window = root->grab().toImage();
    const QImage alone = bar->grab().toImage();
    // A point near the bar's right edge at half its height, inside the bar's own coordinates.
    const QPoint inBar(bar->width() - 4, bar->height() / 2);
    EXPECT_EQ(window.pixelColor(bar->mapTo(root.get(), inBar)), alone.pixelColor(inBar));
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(cartRows(screen).isEmpty());
}

// Checks that the stock check counts the quantity already in the cart.
TEST_F(SaleEntryTest, StockOfThreeWithTwoInTheCartRefusesTwoMoreAndTakesOne) {
    addProduct(QStringLiteral("Oil"), QStringLiteral("333"), 3, 7000, 6500);
    auto* screen = openSale();
    // 2 of Oil's 3 units are now in the cart.
    sell(screen, QStringLiteral("333"), QStringLiteral("2"));
    ASSERT_EQ(cartRows(screen).size(), 1);

    // Asking for 2 more gives 2 + 2 = 4, which exceeds 3. The dialog closes and the refusal
    // floats, unlike the in-dialog refusal in QuantityDialogKeepsItsBounds.
    sell(screen, QStringLiteral("333"), QStringLiteral("2"));
    EXPECT_EQ(quantityDialog(screen), nullptr);
    EXPECT_EQ(messageText(), QStringLiteral("ပစ္စည်းအလုံအလောက်မရှိပါ"));
    EXPECT_TRUE(shownFloating(root->messageHost()));
    ASSERT_EQ(cartRows(screen).size(), 1);
    EXPECT_EQ(rowLabelText(cartRows(screen)[0], "lineQuantity"), QStringLiteral("2"));
    // The search stays as it was after a refusal.
    EXPECT_EQ(searchField(screen)->text(), QStringLiteral("333"));
    EXPECT_EQ(chipNames(screen), QStringList{"Oil"});

    // Enter reopens the dialog on the Oil match that is still shown. 2 + 1 = 3 fits the stock
    // exactly.
    pressEnter(searchField(screen));
    enterQuantity(screen, QStringLiteral("1"));
    ASSERT_EQ(cartRows(screen).size(), 1);
    // 3 × 7000 = 21000.
    EXPECT_EQ(rowTexts(cartRows(screen)[0]), (QStringList{"Oil", "3", "7000 ကျပ်", "21000 ကျပ်"}));
}

// Checks that switching the sale type reprices every cart line and the dialog, and that narrow
// widths force retail.
TEST_F(SaleEntryTest, WholesaleRepricesEveryLineAndRetailRestoresThem) {
    addProduct(QStringLiteral("Soap"), QStringLiteral("1"), 10, 1500, 1300);
    addProduct(QStringLiteral("Rice"), QStringLiteral("2"), 10, 3000, 2500);
    auto* screen = openSale(1200);
    // At retail the subtotal is 2 × 1500 + 1 × 3000 = 6000.
    sell(screen, QStringLiteral("1"), QStringLiteral("2"));
    sell(screen, QStringLiteral("2"), QStringLiteral("1"));
    EXPECT_EQ(label(screen, "subtotal")->text(), QStringLiteral("6000 ကျပ်"));
    EXPECT_TRUE(button(screen, "retailButton")->isChecked());

    // At wholesale it is 2 × 1300 + 1 × 2500 = 5100. With nothing paid, the balance equals the
    // net.
    button(screen, "wholesaleButton")->click();
    EXPECT_TRUE(button(screen, "wholesaleButton")->isChecked());
    EXPECT_FALSE(button(screen, "retailButton")->isChecked());
    EXPECT_EQ(rowTexts(cartRows(screen)[0]), (QStringList{"Soap", "2", "1300 ကျပ်", "2600 ကျပ်"}));
    EXPECT_EQ(rowTexts(cartRows(screen)[1]), (QStringList{"Rice", "1", "2500 ကျပ်", "2500 ကျပ်"}));
    EXPECT_EQ(label(screen, "subtotal")->text(), QStringLiteral("5100 ကျပ်"));
    EXPECT_EQ(label(screen, "balance")->text(), QStringLiteral("5100 ကျပ်"));
    // The dialog offers the wholesale price too.
    scan(screen, QStringLiteral("1"));
    ASSERT_NE(quantityDialog(screen), nullptr);
    EXPECT_EQ(label(quantityDialog(screen), "quantityPrice")->text(),
              QStringLiteral("ဈေး: 1300 ကျပ်"));
    button(quantityDialog(screen), "cancelButton")->click();
    QCoreApplication::processEvents();

    // Back at retail, Soap returns to 1500 each, a 3000 line, and the subtotal returns to 6000.
    button(screen, "retailButton")->click();
    EXPECT_EQ(rowTexts(cartRows(screen)[0]), (QStringList{"Soap", "2", "1500 ကျပ်", "3000 ကျပ်"}));
    EXPECT_EQ(label(screen, "subtotal")->text(), QStringLiteral("6000 ကျပ်"));

    // Narrower than 1100 there is no switch and the sale is at retail prices.
    button(screen, "wholesaleButton")->click();
    EXPECT_EQ(label(screen, "subtotal")->text(), QStringLiteral("5100 ကျပ်"));
    // Shrinking below 1100 hides the switch and forces retail, so the subtotal goes back to 6000.
    root->resize(1000, 800);
    QCoreApplication::processEvents();
    EXPECT_FALSE(named<QWidget>(screen, QStringLiteral("saleTypeSwitch"))->isVisible());
    EXPECT_TRUE(button(screen, "retailButton")->isChecked());
    EXPECT_EQ(label(screen, "subtotal")->text(), QStringLiteral("6000 ကျပ်"));
    // Widening again shows the switch but keeps retail. The earlier wholesale choice is not
    // restored.
    root->resize(1200, 800);
    QCoreApplication::processEvents();
    EXPECT_TRUE(named<QWidget>(screen, QStringLiteral("saleTypeSwitch"))->isVisible());
    EXPECT_TRUE(button(screen, "retailButton")->isChecked());
}

// Opens the screen at three widths and checks which controls show in each band.
TEST_F(SaleEntryTest, WidthBandsKeepThePickerAndMoveThePrintControls) {
    struct Case {
        int width;
        bool wide;
    };
    // 800 and 1000 are below the 1100 band edge, and 1200 is above it. Narrow widths move PDF and
    // print into the header, and wide widths keep them in the print box.
    for (const Case c : {Case{800, false}, Case{1000, false}, Case{1200, true}}) {
        auto* screen = openSale(c.width);
        // The picker and the add-customer button show in every band.
        EXPECT_TRUE(
            named<SearchableDropdown>(screen, QStringLiteral("customerPicker"))->isVisible())
            << c.width;
        EXPECT_TRUE(named<QToolButton>(screen, QStringLiteral("addCustomerButton"))->isVisible())
            << c.width;
        EXPECT_EQ(named<QToolButton>(screen, QStringLiteral("addCustomerButton"))->toolTip(),
                  QStringLiteral("ဖောက်သည်အသစ်"));
        EXPECT_EQ(named<QWidget>(screen, QStringLiteral("saleTypeSwitch"))->isVisible(), c.wide)
            << c.width;
        EXPECT_EQ(named<QWidget>(screen, QStringLiteral("printBox"))->isVisible(), c.wide)
            << c.width;
        EXPECT_EQ(named<QToolButton>(screen, QStringLiteral("headerPdfButton"))->isVisible(),
                  !c.wide)
            << c.width;
        EXPECT_EQ(named<QToolButton>(screen, QStringLiteral("headerPrintButton"))->isVisible(),
                  !c.wide)
            << c.width;
        EXPECT_EQ(label(screen, "headerCustomer")->isVisible(), c.wide) << c.width;
        EXPECT_EQ(label(screen, "headerTitle")->text(), QStringLiteral("POS"));
        EXPECT_TRUE(label(screen, "headerTitle")->isVisible());
        EXPECT_EQ(named<QToolButton>(screen, QStringLiteral("backButton"))->toolTip(),
                  QStringLiteral("Back"));
        // The back arrow closes the screen without a result.
        named<QToolButton>(screen, QStringLiteral("backButton"))->click();
        // The back arrow closes the screen with an invalid result, meaning no sale was saved.
        EXPECT_EQ(closed.count, 1);
        EXPECT_FALSE(closed.result.isValid());
        // Resets the counter and the window so the next width starts with a fresh screen.
        closed = {};
        root.reset();
        QCoreApplication::processEvents();
    }
}

// Checks the live totals as the discount, other cost and paid fields change, then the Enter order
// and an empty cart.
TEST_F(SaleEntryTest, TotalsFollowTheAmountFields) {
    addProduct(QStringLiteral("Radio"), QStringLiteral("9"), 5, 5000, 4500);
    auto* screen = openSale();
    // The badge shows as soon as a line with a total above 0 is in the cart.
    EXPECT_FALSE(named<QWidget>(screen, QStringLiteral("debtBadge"))->isVisible());
    sell(screen, QStringLiteral("9"), QStringLiteral("1"));
    EXPECT_TRUE(named<QWidget>(screen, QStringLiteral("debtBadge"))->isVisible());

    struct Case {
        const char* discount;
        const char* otherCost;
        const char* paid;
        const char* net;
        const char* change;
        const char* balance;
        bool debt;
    };
    // In each case, net = 5000 − discount + other cost. Change is paid − net when that is
    // positive, and balance is net − paid when that is positive. The badge shows when the balance
    // is above 0. Example: 500, 200 and 4000 give net 4700, change 0 and balance 700.
    const Case cases[] = {
        {"", "", "", "5000 ကျပ်", "0 ကျပ်", "5000 ကျပ်", true},
        {"", "", "5000", "5000 ကျပ်", "0 ကျပ်", "0 ကျပ်", false},
        {"", "", "6000", "5000 ကျပ်", "1000 ကျပ်", "0 ကျပ်", false},
        {"6000", "", "", "-1000 ကျပ်", "1000 ကျပ်", "0 ကျပ်", false},
        {"500", "200", "4000", "4700 ကျပ်", "0 ကျပ်", "700 ကျပ်", true},
        {" 100.4 ", "", "abc", "4900 ကျပ်", "0 ကျပ်", "4900 ကျပ်", true},
        {"inf", "nan", "1e999", "5000 ကျပ်", "0 ကျပ်", "5000 ကျပ်", true},
        // Amounts as people type them: separators, and Myanmar digits.
        {"", "", "5,000", "5000 ကျပ်", "0 ကျပ်", "0 ကျပ်", false},
        {"၅၀၀", "", "၄,၅၀၀", "4500 ကျပ်", "0 ကျပ်", "0 ကျပ်", false},
        {"", "", "5,00", "5000 ကျပ်", "0 ကျပ်", "5000 ကျပ်", true},
    };
    // " 100.4 " gives 5000 − 100.4 = 4899.6, expected as "4900". "abc", "inf", "nan" and "1e999"
    // count as nothing. "5,00" also counts as nothing paid, so 5000 stays owed, while "5,000"
    // reads as 5000.
    for (const Case& c : cases) {
        retype(field(screen, "discountField"), QString::fromUtf8(c.discount));
        retype(field(screen, "otherCostField"), QString::fromUtf8(c.otherCost));
        retype(field(screen, "paidField"), QString::fromUtf8(c.paid));
        // The case's three inputs are printed with any failure, so the failing row is named.
        const std::string what = std::string(c.discount) + "|" + c.otherCost + "|" + c.paid;
        EXPECT_EQ(label(screen, "subtotal")->text(), QStringLiteral("5000 ကျပ်")) << what;
        EXPECT_EQ(label(screen, "net")->text(), QString::fromUtf8(c.net)) << what;
        EXPECT_EQ(label(screen, "change")->text(), QString::fromUtf8(c.change)) << what;
        EXPECT_EQ(label(screen, "balance")->text(), QString::fromUtf8(c.balance)) << what;
        EXPECT_EQ(named<QWidget>(screen, QStringLiteral("debtBadge"))->isVisible(), c.debt) << what;
    }

    // Enter walks through the amount fields to the note.
    field(screen, "discountField")->setFocus();
    pressEnter(field(screen, "discountField"));
    EXPECT_TRUE(field(screen, "otherCostField")->hasFocus());
    pressEnter(field(screen, "otherCostField"));
    EXPECT_TRUE(field(screen, "paidField")->hasFocus());
    pressEnter(field(screen, "paidField"));
    EXPECT_TRUE(field(screen, "noteField")->hasFocus());

    // Removing the last line empties the cart; the fields keep their texts.
    retype(field(screen, "discountField"), QStringLiteral("300"));
    cartRows(screen)[0]->findChild<QToolButton*>(QStringLiteral("removeLineButton"))->click();
    QCoreApplication::processEvents();
    EXPECT_TRUE(cartRows(screen).isEmpty());
    EXPECT_TRUE(label(screen, "emptyCartText")->isVisible());
    EXPECT_EQ(label(screen, "subtotal")->text(), QStringLiteral("0 ကျပ်"));
    EXPECT_EQ(label(screen, "net")->text(), QStringLiteral("-300 ကျပ်"));
    EXPECT_EQ(field(screen, "discountField")->text(), QStringLiteral("300"));
}

// Checks that saving needs both a customer and at least one line, and that an amount past the
// limit is refused.
TEST_F(SaleEntryTest, SavingNeedsACustomerAndALine) {
    addCustomer(QStringLiteral("Ma Ma"));
    addProduct(QStringLiteral("Soap"), QStringLiteral("1"), 10, 1500, 1300);
    auto* screen = openSale();
    // Before a customer is chosen, the header shows its no-customer text.
    EXPECT_EQ(label(screen, "headerCustomer")->text(), QStringLiteral("ဖောက်သည်: မရွေးရသေး"));
    sell(screen, QStringLiteral("1"), QStringLiteral("1"));
    // Saving with a line but no customer shows an error and leaves the button usable.
    button(screen, "saveButton")->click();
    EXPECT_EQ(messageText(), QStringLiteral("ဖောက်သည် ရွေးချယ်ပါ"));
    EXPECT_EQ(shownKind(root->messageHost()), MessageKind::Error);
    EXPECT_TRUE(button(screen, "saveButton")->isEnabled());

    chooseCustomer(screen, QStringLiteral("Ma Ma"));
    EXPECT_EQ(label(screen, "headerCustomer")->text(), QStringLiteral("ဖောက်သည်: Ma Ma"));
    // Removes the only line so that the next check is the empty-cart refusal, this time through
    // save-and-print.
    cartRows(screen)[0]->findChild<QToolButton*>(QStringLiteral("removeLineButton"))->click();
    QCoreApplication::processEvents();
    button(screen, "savePrintButton")->click();
    EXPECT_TRUE(messageShown(QStringLiteral("ပစ္စည်း အနည်းဆုံး ၁ ခုထည့်ပါ")));
    EXPECT_TRUE(button(screen, "saveButton")->isEnabled());
    EXPECT_TRUE(button(screen, "savePrintButton")->isEnabled());
    // Nothing is stored, the screen stays open and no receipt is written.
    EXPECT_EQ(countRows(QStringLiteral("sales")), 0);
    EXPECT_EQ(closed.count, 0);
    EXPECT_TRUE(receiptFiles().isEmpty());

    // An amount past the entry limit is said on saving, not stored as 0 (a credit sale).
    sell(screen, QStringLiteral("1"), QStringLiteral("1"));
    // "1e13" parses as a finite number but is past the limit. In the totals test, "1e999" counts
    // as nothing instead.
    retype(field(screen, "paidField"), QStringLiteral("1e13"));
    button(screen, "saveButton")->click();
    EXPECT_TRUE(messageShown(QStringLiteral("ပေးငွေကို 1,000,000,000,000 အထိသာ ထည့်နိုင်ပါသည်")));
    EXPECT_EQ(countRows(QStringLiteral("sales")), 0);
    EXPECT_EQ(closed.count, 0);
}

// Net 5000 in every case; what the sale stores, what the message says, what the customer owes.
TEST_F(SaleEntryTest, StoredAmountsOfASale) {
    struct Case {
        const char* what;
        double price1, price2;  // two lines of one unit each
        const char* discount;
        const char* otherCost;
        const char* paid;
        double balance;
        double returned;
        const char* message;
    };
    // Credit: 5000 − 3000 leaves 2000 owed. Change: 6000 − 5000 gives 1000 back. Discount 6000
    // with other cost 200 gives net −800, so 800 is returned. Lines of 0.1 and 0.2 paid with 0.3
    // must leave no debt from floating-point residue.
    const Case cases[] = {
        {"credit", 2500, 2500, "", "", "3000", 2000, 0,
         "အရောင်းထည့်သွင်းမှုအောင်မြင်ပါသည်\nအကြွေးကျန်: 2000 ကျပ်"},
        {"change", 2500, 2500, "", "", "6000", 0, 1000, "အရောင်းထည့်သွင်းမှုအောင်မြင်ပါသည်"},
        {"discount above the lines", 2500, 2500, "6000", "200", "", 0, 800,
         "အရောင်းထည့်သွင်းမှုအောင်မြင်ပါသည်"},
        {"floating-point residue", 0.1, 0.2, "", "", "0.3", 0, 0, "အရောင်းထည့်သွင်းမှုအောင်မြင်ပါသည်"},
        {"paid in Myanmar digits", 2500, 2500, "", "", "၅,၀၀၀", 0, 0, "အရောင်းထည့်သွင်းမှုအောင်မြင်ပါသည်"},
    };
    // Each case builds its own customer, products and screen, and resets the window and records at
    // the end.
    for (const Case& c : cases) {
        TestFolders fresh;
        // The customer starts owing 1000, so the stored balance afterwards is 1000 plus the sale's
        // balance.
        const qint64 customer = addCustomer(QStringLiteral("Ko Ko"), 1000);
        addProduct(QStringLiteral("A"), QStringLiteral("1"), 10, c.price1, c.price1);
        addProduct(QStringLiteral("B"), QStringLiteral("2"), 10, c.price2, c.price2);
        auto* screen = openSale();
        chooseCustomer(screen, QStringLiteral("Ko Ko"));
        sell(screen, QStringLiteral("1"), QStringLiteral("1"));
        sell(screen, QStringLiteral("2"), QStringLiteral("1"));
        retype(field(screen, "discountField"), QString::fromUtf8(c.discount));
        retype(field(screen, "otherCostField"), QString::fromUtf8(c.otherCost));
        retype(field(screen, "paidField"), QString::fromUtf8(c.paid));
        EXPECT_EQ(named<QWidget>(screen, QStringLiteral("debtBadge"))->isVisible(), c.balance > 0)
            << c.what;
        // A note of spaces only is expected to be stored as no note.
        retype(field(screen, "noteField"), QStringLiteral("   "));
        button(screen, "saveButton")->click();
        ASSERT_TRUE(waitFor([&] { return closed.count == 1; })) << c.what;
        EXPECT_TRUE(closed.withTrue()) << c.what;
        EXPECT_EQ(shown.value(0), QString::fromUtf8(c.message)) << c.what;

        const QList<Sale> sales = storedSales();
        ASSERT_EQ(sales.size(), 1) << c.what;
        // totalAmount is the sum of the lines, before discount and other cost.
        EXPECT_DOUBLE_EQ(sales[0].totalAmount, c.price1 + c.price2) << c.what;
        EXPECT_DOUBLE_EQ(sales[0].balance, c.balance) << c.what;
        EXPECT_DOUBLE_EQ(sales[0].returnAmount, c.returned) << c.what;
        EXPECT_FALSE(sales[0].note.has_value()) << c.what;
        const QList<CustomerDebt> debts =
            await(CustomerRepository().getCustomerDebts(customer, -1));
        EXPECT_DOUBLE_EQ(storedCustomer(customer).balance, 1000 + c.balance) << c.what;
        // An "opening" debt entry linked to the sale exists only when something is owed.
        if (c.balance > 0) {
            ASSERT_EQ(debts.size(), 1) << c.what;
            EXPECT_EQ(debts[0].type, QStringLiteral("opening"));
            EXPECT_DOUBLE_EQ(debts[0].amount, c.balance);
            // The debt's note ends with the sale's code.
            EXPECT_EQ(debts[0].note, QStringLiteral("အရောင်းမှ အကြွေး: ") + sales[0].saleCode);
            EXPECT_EQ(debts[0].saleId, sales[0].id);
        } else {
            EXPECT_TRUE(debts.isEmpty()) << c.what;
        }
        root.reset();
        closed = {};
        shown.clear();
        QCoreApplication::processEvents();
    }
}

// Checks each stored field of a wholesale credit sale, its items, the stock change and the
// customer's balance.
TEST_F(SaleEntryTest, ACreditSaleStoresItsLinesStockDateCodeAndNote) {
    const qint64 customer = addCustomer(QStringLiteral("Daw Mya"));
    // Soap: stock 10, retail 1500, wholesale 1300, purchase 1000. Rice: stock 1, wholesale 2500,
    // purchase 2200.
    const qint64 soap =
        addProduct(QStringLiteral("Soap"), QStringLiteral("1"), 10, 1500, 1300, 1000);
    const qint64 rice =
        addProduct(QStringLiteral("Rice"), QStringLiteral("2"), 1, 3000, 2500, 2200);
    const LocalDateTime before = LocalDateTime::now();
    auto* screen = openSale(1200);
    const LocalDateTime opened = LocalDateTime::now();
    chooseCustomer(screen, QStringLiteral("Daw Mya"));
    // Wholesale is chosen before any line is added, so both lines are priced at wholesale.
    button(screen, "wholesaleButton")->click();
    sell(screen, QStringLiteral("1"), QStringLiteral("3"));
    sell(screen, QStringLiteral("2"), QStringLiteral("1"));
    retype(field(screen, "otherCostField"), QStringLiteral("100"));
    retype(field(screen, "paidField"), QStringLiteral("5000"));
    // The note has surrounding spaces, and the stored note is expected without them.
    retype(field(screen, "noteField"), QStringLiteral("  deliver on Monday  "));
    // The clock has moved on from the opening, so the saving's moment is told apart from it.
    ASSERT_TRUE(waitFor([&] { return LocalDateTime::now() > opened; }));
    // Wall-clock milliseconds around the click. The number in the sale code must fall between
    // clickedAt and doneAt.
    const qint64 clickedAt = QDateTime::currentMSecsSinceEpoch();
    button(screen, "saveButton")->click();
    ASSERT_TRUE(waitFor([&] { return closed.count == 1; }));
    const qint64 doneAt = QDateTime::currentMSecsSinceEpoch();

    const QList<Sale> sales = storedSales();
    ASSERT_EQ(sales.size(), 1);
    const Sale& sale = sales[0];
    EXPECT_EQ(sale.customerId, customer);
    EXPECT_EQ(sale.saleType, QStringLiteral("wholesale"));
    // 3 × 1300 + 1 × 2500 = 6400. Adding other cost 100 gives a net of 6500, and paying 5000
    // leaves 1500 owed.
    EXPECT_DOUBLE_EQ(sale.totalAmount, 6400);
    EXPECT_DOUBLE_EQ(sale.otherCost, 100);
    EXPECT_DOUBLE_EQ(sale.paidAmount, 5000);
    EXPECT_DOUBLE_EQ(sale.balance, 1500);
    EXPECT_EQ(sale.note, QStringLiteral("deliver on Monday"));
    // The date is the moment the screen opened; the code's number the moment of saving.
    EXPECT_GE(sale.saleDate, before);
    EXPECT_LE(sale.saleDate, opened);
    EXPECT_GT(sale.createdAt, opened);
    ASSERT_TRUE(sale.saleCode.startsWith(QStringLiteral("SL-")));
    // The code's text after "SL-" is read as epoch milliseconds.
    const qint64 codeNumber = sale.saleCode.mid(3).toLongLong();
    EXPECT_GE(codeNumber, clickedAt);
    EXPECT_LE(codeNumber, doneAt);

    const QList<SaleItem> items = await(SaleRepository().getSaleItems(*sale.id));
    ASSERT_EQ(items.size(), 2);
    // Items come back in the order they were added: Soap first, then Rice.
    EXPECT_EQ(items[0].saleId, *sale.id);
    EXPECT_EQ(items[0].productId, soap);
    EXPECT_EQ(items[0].quantity, 3);
    EXPECT_DOUBLE_EQ(items[0].price, 1300);
    // Each line stores the product's purchase price next to the price sold at.
    EXPECT_DOUBLE_EQ(items[0].purchasePrice, 1000);
    EXPECT_DOUBLE_EQ(items[0].total, 3900);
    EXPECT_EQ(items[1].productId, rice);
    EXPECT_DOUBLE_EQ(items[1].total, 2500);

    // Stock falls by the quantities sold: 10 − 3 = 7 and 1 − 1 = 0.
    EXPECT_EQ(storedProduct(soap).productQty, 7);
    EXPECT_EQ(storedProduct(rice).productQty, 0);
    // This customer had no opening debt, so the balance equals the sale's 1500.
    EXPECT_DOUBLE_EQ(storedCustomer(customer).balance, 1500);
    // A plain save writes no receipt and opens nothing.
    EXPECT_TRUE(receiptFiles().isEmpty());
    EXPECT_TRUE(opener->urls().isEmpty());
}

// Checks that save-and-print writes one HTML receipt for the new sale and hands it to the opener.
TEST_F(SaleEntryTest, SaveAndPrintWritesAndOpensTheNewSalesReceipt) {
    addCustomer(QStringLiteral("Ko Aung"));
    addProduct(QStringLiteral("Umbrella"), QStringLiteral("77"), 4, 8000, 7000);
    auto* screen = openSale();
    chooseCustomer(screen, QStringLiteral("Ko Aung"));
    sell(screen, QStringLiteral("77"), QStringLiteral("2"));
    button(screen, "savePrintButton")->click();
    // Allows a longer wait of 15000 ms for the receipt to be written.
    ASSERT_TRUE(waitFor([&] { return closed.count == 1; }, 15000));
    EXPECT_TRUE(closed.withTrue());

    const Sale sale = storedSales().first();
    const QStringList files = receiptFiles();
    ASSERT_EQ(files.size(), 1);
    // The receipt name is "receipt_", then the sale code, then an underscore, and it ends in
    // .html.
    EXPECT_TRUE(files[0].startsWith(QStringLiteral("receipt_") + sale.saleCode + u'_'));
    EXPECT_TRUE(files[0].endsWith(QStringLiteral(".html")));
    const QString path = folders.downloads() + u'/' + files[0];
    ASSERT_EQ(opener->urls().size(), 1);
    EXPECT_EQ(opener->urls()[0].toLocalFile(), path);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(html.contains(QStringLiteral("Umbrella")));
    EXPECT_TRUE(html.contains(QStringLiteral("Ko Aung")));
    EXPECT_TRUE(html.contains(sale.saleCode));
    EXPECT_TRUE(messageShown(QStringLiteral("Print အောင်မြင်ပါသည်")));
    // The print message comes second, after the save's message at index 0.
    EXPECT_EQ(shown.indexOf(QStringLiteral("Print အောင်မြင်ပါသည်")), 1);
}

// Checks that repeated save clicks, including ones delivered after the buttons are disabled, store
// only one sale.
TEST_F(SaleEntryTest, TwoFastClicksOnSaveStoreOneSale) {
    const qint64 customer = addCustomer(QStringLiteral("Ko Aung"));
    const qint64 pen = addProduct(QStringLiteral("Pen"), QStringLiteral("5"), 10, 500, 400);
    auto* screen = openSale();
    chooseCustomer(screen, QStringLiteral("Ko Aung"));
    sell(screen, QStringLiteral("5"), QStringLiteral("2"));
    // Two real clicks. The second should land on a button that is already disabled.
    button(screen, "saveButton")->click();
    button(screen, "saveButton")->click();
    // Clicks already on their way when the buttons went off still reach the screen.
    Q_EMIT button(screen, "saveButton")->clicked();
    Q_EMIT button(screen, "savePrintButton")->clicked();
    EXPECT_FALSE(button(screen, "saveButton")->isEnabled());
    EXPECT_FALSE(button(screen, "savePrintButton")->isEnabled());
    // The save button's text is empty while the save runs.
    EXPECT_TRUE(button(screen, "saveButton")->text().isEmpty());
    ASSERT_TRUE(waitFor([&] { return closed.count == 1; }));
    settleReads();  // a second save, were one asked for, would be stored and shown now
    EXPECT_EQ(closed.count, 1);
    EXPECT_EQ(countRows(QStringLiteral("sales")), 1);
    EXPECT_EQ(countRows(QStringLiteral("sale_items")), 1);
    // Stock 10 − 2 = 8 and a balance of 2 × 500 = 1000, both counted once.
    EXPECT_EQ(storedProduct(pen).productQty, 8);
    EXPECT_DOUBLE_EQ(storedCustomer(customer).balance, 1000);
    EXPECT_TRUE(receiptFiles().isEmpty());
}

// Checks which products the low-stock warning lists after a sale, and how the warning is queued
// and shown.
TEST_F(SaleEntryTest, LowStockWarningListsEveryLowProductAfterTheSave) {
    addCustomer(QStringLiteral("Ko Aung"));
    addProduct(QStringLiteral("Milk"), QStringLiteral("1"), 6, 1000, 900, 0, 5);    // sold to 4
    addProduct(QStringLiteral("Bread"), QStringLiteral("2"), 1, 1000, 900, 0, 2);   // already low
    addProduct(QStringLiteral("Candle"), QStringLiteral("3"), 0, 1000, 900, 0, 0);  // never listed
    addProduct(QStringLiteral("Sugar"), QStringLiteral("4"), 10, 1000, 900, 0, 3);  // stays above
    auto* screen = openSale();
    chooseCustomer(screen, QStringLiteral("Ko Aung"));
    // Milk 6 − 2 = 4 is at or below its alert of 5, so it is listed. Sugar 10 − 1 = 9 is above 3,
    // so it is not. Bread was not sold but 1 is already at or below 2. Candle has stock 0 and
    // alert level 0 and is not listed.
    sell(screen, QStringLiteral("1"), QStringLiteral("2"));
    sell(screen, QStringLiteral("4"), QStringLiteral("1"));
    // 3000 covers 2 × 1000 + 1 × 1000, so the success text carries no debt line.
    retype(field(screen, "paidField"), QStringLiteral("3000"));
    button(screen, "saveButton")->click();
    ASSERT_TRUE(waitFor([&] { return closed.count == 1; }));

    // The warning waits behind the success message and shows over the page below.
    const QString warning =
        QStringLiteral("အောက်ပါပစ္စည်းများကုန်ဆုံးတော့မည်:\n• Bread - ကျန် 1 ခု\n• Milk - ကျန် 4 ခု\n");
    EXPECT_EQ(shown.value(0), QStringLiteral("အရောင်းထည့်သွင်းမှုအောင်မြင်ပါသည်"));
    ASSERT_TRUE(messageShown(warning));
    EXPECT_EQ(shown.indexOf(warning), 1);
    // The warning is an error-kind message shown for 4000 ms.
    EXPECT_EQ(shownKind(root->messageHost()), MessageKind::Error);
    EXPECT_EQ(shownForMs(root->messageHost()), 4000);
}

// The large shop: 749 products run low after a sale. The warning keeps to its strip at the
// bottom, showing the lines that fit and how many more there are, so the page stays in sight.
TEST_F(SaleEntryTest, ALongLowStockWarningStaysWithinItsStrip) {
    addCustomer(QStringLiteral("Ko Aung"));
    addProduct(QStringLiteral("Sugar"), QStringLiteral("8850000000004"), 10, 1000, 900, 0, 3);
    // A recursive CTE inserts 749 products with names numbered 1 to 749, barcodes L1 to L749,
    // stock 1 and alert level 3, so every one of them is low.
    execute(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 749) "
        "INSERT INTO products (category_id, unit_id, name, barcode, product_qty, alert_qty, "
        "created_at, updated_at) SELECT 1, 1, 'ပစ္စည်း ' || i, 'L' || i, 1, 3, "
        "'2026-01-01T00:00:00.000', '2026-01-01T00:00:00.000' FROM n"));
    // Two window sizes. Each resets the window, the recorded messages and the close count before
    // opening a fresh screen.
    for (const QSize window : {QSize(800, 600), QSize(1366, 768)}) {
        SCOPED_TRACE(window.width());
        root.reset();
        shown.clear();
        closed = {};
        auto* screen = openEntry(window.width(), window.height());
        ASSERT_TRUE(waitUntilLoaded(screen));
        chooseCustomer(screen, QStringLiteral("Ko Aung"));
        sell(screen, QStringLiteral("8850000000004"), QStringLiteral("1"));
        retype(field(screen, "paidField"), QStringLiteral("1000"));
        MessageBarHost* bar = root->messageHost();
        // The spy records each message's full text as emitted, before the bar trims it to fit.
        QSignalSpy messages(bar, &MessageBarHost::messageShown);
        button(screen, "saveButton")->click();
        const auto isWarning = [](const QString& text) {
            return text.startsWith(QStringLiteral("အောက်ပါပစ္စည်းများကုန်ဆုံးတော့မည်:"));
        };
        // The warning follows the success message: each message before it ends now, as its time
        // running out would.
        ASSERT_TRUE(waitFor([&] {
            // Any non-warning message on screen is ended at once, so the loop reaches the warning
            // without waiting out each timeout.
            if (bar->isVisible() && !isWarning(barText(bar)))
                endShownMessage(bar);
            return isWarning(barText(bar));
        }));
        // The message itself is whole; the bar shows what fits its strip.
        ASSERT_FALSE(messages.isEmpty());
        // The last emitted message is the warning and must hold all 749 bullets.
        const QString warning = messages.last().at(0).toString();
        ASSERT_TRUE(isWarning(warning));
        EXPECT_EQ(warning.count(QStringLiteral("• ")), 749);

        // The bar's lines are the title, the products listed, then "+N".
        const QStringList lines = barText(bar).split(u'\n');
        ASSERT_GE(lines.size(), 3) << barText(bar).toStdString();
        EXPECT_LE(lines.size(), MessageBarHost::kMaxLines);
        EXPECT_EQ(lines.first(), QStringLiteral("အောက်ပါပစ္စည်းများကုန်ဆုံးတော့မည်:"));
        EXPECT_TRUE(lines.at(1).startsWith(QStringLiteral("• ပစ္စည်း ")))
            << lines.at(1).toStdString();
        EXPECT_TRUE(lines.at(1).endsWith(QStringLiteral(" - ကျန် 1 ခု")))
            << lines.at(1).toStdString();
        // "+N" counts the products left out, so the shown and the counted make all 749.
        const qsizetype listed = lines.size() - 2;
        // For example, a bar of 8 lines lists 6 products and ends with "+743".
        EXPECT_EQ(lines.last(), QStringLiteral("+") + QString::number(749 - listed));
        // The bar is at most a third of the window's height and sits in its bottom third.
        EXPECT_LE(bar->height(), root->height() / 3);
        EXPECT_GE(bar->geometry().top(), root->height() * 2 / 3);
        auto* text = bar->findChild<QLabel*>(QStringLiteral("messageText"));
        ASSERT_NE(text, nullptr);
        // The label is at least as tall as its text needs at its width, so no line is cut off.
        EXPECT_GE(text->height(), text->heightForWidth(text->width()));  // no line cut
    }
}

// Checks that a save failing inside the store keeps the screen and cart, stores nothing and can be
// retried.
TEST_F(SaleEntryTest, AFailedTransactionKeepsTheScreenAndItsCart) {
    addCustomer(QStringLiteral("Ko Aung"));
    const qint64 pen = addProduct(QStringLiteral("Pen"), QStringLiteral("5"), 10, 500, 400);
    addProduct(QStringLiteral("Ink"), QStringLiteral("6"), 10, 900, 800);
    // The trigger aborts the insert of a second item for the same sale, so a two-line sale fails
    // partway through.
    execute(QStringLiteral(
        "CREATE TRIGGER second_line BEFORE INSERT ON sale_items WHEN (SELECT COUNT(*) FROM "
        "sale_items WHERE sale_id = NEW.sale_id) >= 1 BEGIN SELECT RAISE(ABORT, 'disk I/O'); "
        "END"));
    auto* screen = openSale();
    chooseCustomer(screen, QStringLiteral("Ko Aung"));
    sell(screen, QStringLiteral("5"), QStringLiteral("2"));
    sell(screen, QStringLiteral("6"), QStringLiteral("1"));
    button(screen, "saveButton")->click();
    ASSERT_TRUE(waitFor([&] { return messageText().startsWith(QStringLiteral("အမှားရှိပါသည်: ")); }));
    EXPECT_TRUE(messageText().contains(QStringLiteral("disk I/O"))) << messageText().toStdString();
    // The save button is usable again, the screen stays open and both cart lines remain.
    EXPECT_TRUE(button(screen, "saveButton")->isEnabled());
    EXPECT_EQ(closed.count, 0);
    EXPECT_EQ(cartRows(screen).size(), 2);
    // No sale, no item and stock still at 10: nothing from the failed attempt remains.
    EXPECT_EQ(countRows(QStringLiteral("sales")), 0);
    EXPECT_EQ(countRows(QStringLiteral("sale_items")), 0);
    EXPECT_EQ(storedProduct(pen).productQty, 10);

    // The shop keeper can save again once the store works.
    execute(QStringLiteral("DROP TRIGGER second_line"));
    // With the trigger dropped, the same cart saves as one sale with two items.
    button(screen, "saveButton")->click();
    ASSERT_TRUE(waitFor([&] { return closed.count == 1; }));
    EXPECT_EQ(countRows(QStringLiteral("sales")), 1);
    EXPECT_EQ(countRows(QStringLiteral("sale_items")), 2);
}

// Checks that a sale which commits but cannot be read back is counted once and gets no receipt.
TEST_F(SaleEntryTest, ASaleStoredButNotReadBackIsNeverStoredTwice) {
    addCustomer(QStringLiteral("Ko Aung"));
    addProduct(QStringLiteral("Pen"), QStringLiteral("5"), 10, 500, 400);
    // The sale commits, but reading the newest sale back fails.
    execute(
        QStringLiteral("CREATE TRIGGER unreadable AFTER INSERT ON sales BEGIN UPDATE sales "
                       "SET total_amount = 'unreadable' WHERE id = NEW.id; END"));
    auto* screen = openSale();
    chooseCustomer(screen, QStringLiteral("Ko Aung"));
    sell(screen, QStringLiteral("5"), QStringLiteral("1"));
    // Save-and-print: the sale commits, the screen closes with true, then the read-back error is
    // reported.
    button(screen, "savePrintButton")->click();
    ASSERT_TRUE(waitFor([&] { return closed.count == 1; }));
    EXPECT_TRUE(closed.withTrue());
    EXPECT_EQ(countRows(QStringLiteral("sales")), 1);
    // One pen at 500 with nothing paid leaves 500 owed in the success text.
    EXPECT_EQ(shown.value(0), QStringLiteral("အရောင်းထည့်သွင်းမှုအောင်မြင်ပါသည်\nအကြွေးကျန်: 500 ကျပ်"));
    // Lets shown messages pass until two have been recorded.
    ASSERT_TRUE(waitThroughMessages(root->messageHost(), [&] { return shown.size() >= 2; }));
    EXPECT_TRUE(shown[1].startsWith(QStringLiteral("အမှားရှိပါသည်: "))) << shown[1].toStdString();
    // Without the sale's id there is no receipt to write.
    EXPECT_TRUE(receiptFiles().isEmpty());
}

// Checks that each print control, used before any sale is saved, reports that there is no sale and
// writes nothing.
TEST_F(SaleEntryTest, PrintControlsBeforeASaveFindNoSale) {
    struct Case {
        int width;
        bool pdf;
    };
    for (const Case c :
         {Case{1200, true}, Case{1200, false}, Case{1000, true}, Case{1000, false}}) {
        auto* screen = openSale(c.width);
        // No sale has been saved yet, so the last-sale id label is hidden.
        EXPECT_FALSE(label(screen, "lastSaleId")->isVisible());
        // At 1100 and up the print box chips are used, and below that the header buttons, matching
        // the width bands test.
        QAbstractButton* control =
            c.width >= 1100
                ? static_cast<QAbstractButton*>(c.pdf ? button(screen, "pdfChip")
                                                      : button(screen, "printChip"))
                : (c.pdf ? named<QToolButton>(screen, QStringLiteral("headerPdfButton"))
                         : named<QToolButton>(screen, QStringLiteral("headerPrintButton")));
        control->click();
        ASSERT_TRUE(messageShown(QStringLiteral("အရောင်းအချက်အလက်မရှိပါ"))) << c.width;
        EXPECT_EQ(shownKind(root->messageHost()), MessageKind::Error);
        EXPECT_TRUE(receiptFiles().isEmpty());
        EXPECT_TRUE(opener->urls().isEmpty());
        root.reset();
        shown.clear();
        QCoreApplication::processEvents();
    }
}

// Checks that cancelling the add-customer form changes nothing, and that saving it selects the new
// customer in the picker.
TEST_F(SaleEntryTest, ANewCustomerAddedHereBecomesTheChosenOne) {
    addCustomer(QStringLiteral("Old Friend"));
    auto* screen = openSale(1200);
    named<QToolButton>(screen, QStringLiteral("addCustomerButton"))->click();
    auto* form = topAs<AddEditCustomerScreen>();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(named<QPushButton>(form, QStringLiteral("submitButton"))->text(),
              QStringLiteral("ထည့်ရန်"));  // no customer handed over
    // Leaving the form without saving changes nothing.
    named<QPushButton>(form, QStringLiteral("cancelButton"))->click();
    EXPECT_EQ(root->top(), screen);
    // After cancelling, no customer is chosen.
    EXPECT_EQ(named<SearchableDropdown>(screen, QStringLiteral("customerPicker"))->currentItem(),
              std::nullopt);

    named<QToolButton>(screen, QStringLiteral("addCustomerButton"))->click();
    form = topAs<AddEditCustomerScreen>();
    ASSERT_NE(form, nullptr);
    typeText(named<FormField>(form, QStringLiteral("customerName"))->edit(),
             QStringLiteral("မသီတာ"));
    typeText(named<FormField>(form, QStringLiteral("customerPhone"))->edit(),
             QStringLiteral("09123456789"));
    typeText(named<FormField>(form, QStringLiteral("customerAddress"))->input(),
             QStringLiteral("Mandalay"));
    // Submitting returns to the sale screen. The picker then shows the new name and holds both
    // customers.
    named<QPushButton>(form, QStringLiteral("submitButton"))->click();
    ASSERT_TRUE(waitFor([&] { return root->top() == screen; }));
    ASSERT_TRUE(waitFor([&] {
        return named<SearchableDropdown>(screen, QStringLiteral("customerPicker"))->shownText() ==
               QStringLiteral("မသီတာ");
    }));
    EXPECT_EQ(named<SearchableDropdown>(screen, QStringLiteral("customerPicker"))->items().size(),
              2);
    EXPECT_EQ(label(screen, "headerCustomer")->text(), QStringLiteral("ဖောက်သည်: မသီတာ"));
    // The first message comes from the customer form. The sale screen's own message follows it.
    EXPECT_EQ(shown.value(0), QStringLiteral("ဖောက်သည် ထည့်သွင်းမှုအောင်မြင်ပါသည်"));
    EXPECT_TRUE(messageShown(QStringLiteral("ဖောက်သည်အသစ် ထည့်သွင်းပြီးပါပြီ")));
}

// Checks that a failed load shows the failure panel, takes no lists, and loads everything on
// retry.
TEST_F(SaleEntryTest, AFailedLoadShowsTheFailureAndOffersNothing) {
    addCustomer(QStringLiteral("Ko Aung"));
    // Renaming the products table away makes the product read fail during the load.
    execute(QStringLiteral("ALTER TABLE products RENAME TO kept"));
    auto* screen = openSale();
    auto* failure = named<QWidget>(screen, QStringLiteral("loadFailure"));
    ASSERT_TRUE(waitFor([&] { return failure->isVisible(); }));
    const QString reason = named<QLabel>(failure, QStringLiteral("loadFailureReason"))->text();
    EXPECT_TRUE(reason.contains(QStringLiteral("products"))) << reason.toStdString();
    EXPECT_FALSE(named<QWidget>(screen, QStringLiteral("saleContent"))->isVisible());
    // The failure shows in its panel and not as a message in the bar.
    EXPECT_TRUE(messageText().isEmpty()) << messageText().toStdString();
    // Neither list is taken when one of them fails.
    EXPECT_TRUE(
        named<SearchableDropdown>(screen, QStringLiteral("customerPicker"))->items().isEmpty());
    // With no products loaded, a scan opens nothing.
    scan(screen, QStringLiteral("1"));
    EXPECT_EQ(quantityDialog(screen), nullptr);

    // The table back, the retry reads both lists and the entry shows.
    execute(QStringLiteral("ALTER TABLE kept RENAME TO products"));
    // Retry reads both lists again now that the table is back.
    named<QPushButton>(failure, QStringLiteral("loadFailureRetry"))->click();
    ASSERT_TRUE(waitUntilLoaded(screen));
    EXPECT_TRUE(named<QWidget>(screen, QStringLiteral("saleContent"))->isVisible());
    EXPECT_EQ(named<SearchableDropdown>(screen, QStringLiteral("customerPicker"))->items().size(),
              1);
}

// Checks the round trip from the sale list: add, save, return, and see the list reload with the
// new sale.
TEST_F(SaleEntryTest, TheSaleListOpensTheSaleEntryAndShowsTheSavedSale) {
    addCustomer(QStringLiteral("Ko Aung"));
    addProduct(QStringLiteral("Pen"), QStringLiteral("5"), 10, 500, 400);
    // The list screen uses the same opener and starts empty.
    auto* list = open(new SaleScreen(opener));
    ASSERT_TRUE(waitUntilLoaded(list));
    EXPECT_TRUE(list->items().isEmpty());
    named<QPushButton>(list, QStringLiteral("addButton"))->click();
    auto* screen = topAs<AddEditSaleScreen>();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(waitUntilLoaded(screen));
    chooseCustomer(screen, QStringLiteral("Ko Aung"));
    sell(screen, QStringLiteral("5"), QStringLiteral("2"));
    retype(field(screen, "paidField"), QStringLiteral("1000"));
    button(screen, "saveButton")->click();
    // After saving, the entry closes back to the list.
    ASSERT_TRUE(waitFor([&] { return root->top() == list; }));
    // The list reloads, and the sale's message shows over it.
    ASSERT_TRUE(waitFor([list] { return !showsSpinner(list) && list->items().size() == 1; }));
    // The list's only sale carries the stored sale's code.
    EXPECT_EQ(list->items().front().saleCode, storedSales().first().saleCode);
    EXPECT_EQ(messageText(), QStringLiteral("အရောင်းထည့်သွင်းမှုအောင်မြင်ပါသည်"));
}

// As the only page of its window the screen cannot close, so the print controls meet the sale
// just saved.
TEST_F(SaleEntryTest, PrintControlsWriteTheReceiptOfTheLastSale) {
    addCustomer(QStringLiteral("Ko Aung"));
    addProduct(QStringLiteral("Kettle"), QStringLiteral("8"), 3, 25000, 23000);
    // Built directly and shown as the root page, so the save has nowhere to close to and the
    // screen stays.
    auto* screen = new AddEditSaleScreen(opener);
    showRoot(screen, 1200);
    // Each shown message is appended to shown by hand, for this root setup.
    QObject::connect(root->messageHost(), &MessageBarHost::messageShown, root.get(),
                     [this](const QString& text) { shown.append(text); });
    ASSERT_TRUE(waitUntilLoaded(screen));
    chooseCustomer(screen, QStringLiteral("Ko Aung"));
    sell(screen, QStringLiteral("8"), QStringLiteral("1"));
    retype(field(screen, "paidField"), QStringLiteral("25000"));
    button(screen, "saveButton")->click();
    // The save buttons wait while the sale is saved.
    ASSERT_TRUE(waitFor([screen] { return button(screen, "saveButton")->isEnabled(); }));
    const Sale sale = storedSales().first();
    // The last-sale label reads "ID:" followed by the stored sale's id.
    EXPECT_EQ(label(screen, "lastSaleId")->text(),
              QStringLiteral("ID:") + QString::number(*sale.id));
    EXPECT_TRUE(label(screen, "lastSaleId")->isVisible());

    // The PDF chip writes a .pdf receipt for the last sale, reports its path and hands the path to
    // the opener.
    button(screen, "pdfChip")->click();
    // The immediately invoked lambda waits for a receipt file to appear, then lists the receipts.
    const QStringList pdfs = [&] {
        waitFor([&] { return !receiptFiles().isEmpty(); });
        return receiptFiles();
    }();
    ASSERT_EQ(pdfs.size(), 1);
    EXPECT_TRUE(pdfs[0].startsWith(QStringLiteral("receipt_") + sale.saleCode + u'_'));
    EXPECT_TRUE(pdfs[0].endsWith(QStringLiteral(".pdf")));
    const QString path = folders.downloads() + u'/' + pdfs[0];
    EXPECT_TRUE(messageShown(QStringLiteral("PDF ထုတ်ယူမှုအောင်မြင်ပါသည်: ") + path, 15000));
    ASSERT_EQ(opener->urls().size(), 1);
    EXPECT_EQ(opener->urls()[0].toLocalFile(), path);
}

// Names that look like markup stay as typed on the whole selling road: the picker, the header,
// the match strip, the quantity dialog and the cart.
TEST_F(SaleEntryTest, NamesFromDataAreShownAsPlainText) {
    // The customer and product names carry tags and an ampersand.
    addCustomer(QStringLiteral("<b>Ko & Co</b>"));
    addProduct(QStringLiteral("<u>Tea</u> & Co"), QStringLiteral("777"), 5, 1000, 900);
    auto* screen = openSale(1200);
    chooseCustomer(screen, QStringLiteral("<b>Ko & Co</b>"));
    typeText(searchField(screen), QStringLiteral("tea"));
    ASSERT_EQ(chipNames(screen), QStringList{QStringLiteral("<u>Tea</u> & Co")});
    // labelsShowingAsMarkup("Co") is expected to find no label containing "Co" rendered as rich
    // text, at each step.
    EXPECT_EQ(labelsShowingAsMarkup(QStringLiteral("Co")), QStringList());
    // The search is cleared before the scan so the barcode is not added onto "tea".
    searchField(screen)->clear();
    scan(screen, QStringLiteral("777"));
    ASSERT_NE(quantityDialog(screen), nullptr);
    EXPECT_EQ(labelsShowingAsMarkup(QStringLiteral("Co")), QStringList());
    enterQuantity(screen, QStringLiteral("2"));
    ASSERT_EQ(cartRows(screen).size(), 1);
    EXPECT_EQ(labelsShowingAsMarkup(QStringLiteral("Co")), QStringList());
    // The header shows the customer's name with its tags as literal text.
    EXPECT_EQ(label(screen, "headerCustomer")->text(), QStringLiteral("ဖောက်သည်: <b>Ko & Co</b>"));
}

// At 800 x 600 the cart shows a few lines: the one just added, or just grown, comes into sight.
TEST_F(SaleEntryTest, TheCartScrollsToTheLineJustAdded) {
    // Barcodes run from 101 to 109, one per product.
    for (int i = 1; i <= 9; ++i) {
        addProduct(QStringLiteral("Item %1").arg(i), QStringLiteral("10%1").arg(i), 50, 1000, 900);
    }
    auto* screen = openEntry(800, 600);
    ASSERT_TRUE(waitUntilLoaded(screen));
    auto* cart = screen->findChild<QScrollArea*>(QStringLiteral("cartArea"));
    ASSERT_NE(cart, nullptr);
    // A row counts as in sight only when its whole rectangle lies inside the viewport.
    auto inSight = [cart](const QWidget* row) {
        const QRect shown(row->mapTo(cart->viewport(), QPoint(0, 0)), row->size());
        return cart->viewport()->rect().contains(shown);
    };
    for (int i = 1; i <= 9; ++i) {
        SCOPED_TRACE(i);
        sell(screen, QStringLiteral("10%1").arg(i), QStringLiteral("1"));
        ASSERT_EQ(cartRows(screen).size(), i);
        // Each line just added is the last row and must scroll into view.
        EXPECT_TRUE(waitFor([&] { return inSight(cartRows(screen).last()); }));
    }
    // The cart must overflow, or the scrolling checks would prove nothing.
    ASSERT_GT(cart->verticalScrollBar()->maximum(), 0) << "the cart must be taller than its room";
    // After nine lines, the first row is scrolled out of view.
    EXPECT_FALSE(inSight(cartRows(screen).first()));
    // The first product once more: its line grows, and the cart goes back to it.
    sell(screen, QStringLiteral("101"), QStringLiteral("2"));
    ASSERT_EQ(cartRows(screen).size(), 9);
    // The first row grows from 1 to 1 + 2 = 3.
    EXPECT_EQ(rowLabelText(cartRows(screen).first(), "lineQuantity"), QStringLiteral("3"));
    EXPECT_TRUE(waitFor([&] { return inSight(cartRows(screen).first()); }));
}

TEST_F(SaleEntryTest, TheMatchStripScrollsWithTheMouseWheel) {
    // Long names make five chips wider than the 800 window, so the strip overflows.
    for (int i = 1; i <= 5; ++i) {
        addProduct(QStringLiteral("ဆန် ပေါ်ဆန်းမွှေး အကောင်းစား အမှတ် %1").arg(i),
                   QStringLiteral("20%1").arg(i), 50, 1000, 900);
    }
    auto* screen = openEntry(800, 600);
    ASSERT_TRUE(waitUntilLoaded(screen));
    typeText(searchField(screen), QStringLiteral("ဆန်"));
    ASSERT_EQ(matchChips(screen).size(), 5);
    auto* strip = screen->findChild<QScrollArea*>(QStringLiteral("matchStrip"));
    ASSERT_NE(strip, nullptr);
    QScrollBar* bar = strip->horizontalScrollBar();
    ASSERT_TRUE(waitFor([bar] { return bar->maximum() > 0; })) << "five long chips overflow";
    const QPointF at(strip->viewport()->width() / 2.0, strip->viewport()->height() / 2.0);
    // One wheel notch down, an angle delta of −120 on the vertical axis, sent to the strip's
    // viewport at its centre.
    QWheelEvent wheel(at, strip->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(strip->viewport(), &wheel);
    // A vertical wheel moving the horizontal bar shows the strip turns the wheel into sideways
    // scrolling.
    EXPECT_GT(bar->value(), 0);
}

TEST_F(SaleEntryTest, TheQuantityDialogCutsALongNameOnOneLine) {
    const QString name = QStringLiteral("ဆန် ပေါ်ဆန်းမွှေး ရွှေဘိုထွက် အကောင်းစား ၁ပြည် (အိတ်ကြီး၊ ၅၀ ကီလို)");
    addProduct(name, QStringLiteral("301"), 50, 6800, 6400);
    auto* screen = openEntry(800, 600);
    ASSERT_TRUE(waitUntilLoaded(screen));
    scan(screen, QStringLiteral("301"));
    AddProductDialog* dialog = quantityDialog(screen);
    ASSERT_NE(dialog, nullptr);
    QCoreApplication::processEvents();
    // The title must be an ElidedLabel, which keeps the full text apart from what it displays.
    const auto* title = qobject_cast<ElidedLabel*>(label(dialog, "quantityTitle"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->fullText(), name);
    // The shown text ends in an ellipsis, and the text before the ellipsis is a prefix of the
    // name.
    EXPECT_TRUE(title->text().endsWith(QStringLiteral("…"))) << title->text().toStdString();
    EXPECT_TRUE(name.startsWith(title->text().chopped(1)));
    // The shortened text fits the label's width, and the label is shorter than two lines.
    EXPECT_LE(title->fontMetrics().horizontalAdvance(title->text()), title->contentsRect().width());
    EXPECT_LT(title->height(), 2 * title->fontMetrics().height());  // one line, not three
}

// The stock adjustment screen on a real database file: the stepper, the checks before a
// submit, the product search and its timer, the history's filters and the undo, each with what
// the shop keeper sees and what the database then holds.
#include "support/ui_support.h"

#include "support/shop_rows.h"
#include "support/table_snapshot.h"

#include "repositories/product_repository.h"
#include "repositories/stock_adjustment_repository.h"
#include "screens/stock/adjustment_history_delegate.h"
#include "screens/stock/stock_adjustment_form.h"
#include "screens/stock/stock_adjustment_screen.h"
#include "screens/stock/stock_history_view.h"
#include "widgets/confirm_dialog.h"
#include "widgets/date_chip.h"
#include "widgets/elided_label.h"
#include "widgets/message_bar.h"
#include "widgets/screen_frame.h"
#include "widgets/searchable_dropdown.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>

#include <limits>

namespace {

// Creates a product in category 1 and unit 1 with only a name, a barcode and a stock, waits for
// the repository to finish, and returns the new id. The tests here tell their products apart by
// name and id.
qint64 addStockedProduct(const QString& name, qint64 qty) {
    return await(ProductRepository().create(Product{.categoryId = 1,
                                                    .unitId = 1,
                                                    .name = name,
                                                    .barcode = QStringLiteral("4006381333931"),
                                                    .productQty = qty}));
}

// Writes an adjustment straight through the repository, not through the screen, so a test can
// start with history already in place. The returned id is the one the undo requests below take.
// The tests count this as a real stock change: an increase of 5 on a stock of 0 leaves 5.
qint64 adjust(qint64 productId, StockDirection direction, qint64 quantity) {
    return await(StockAdjustmentRepository().create(StockAdjustment{
        .productId = productId, .status = statusOf(direction), .quantity = quantity}));
}

constexpr StockDirection kIncrease = StockDirection::Increase;
constexpr StockDirection kDecrease = StockDirection::Decrease;

// The parts of the screen, found by their object names and types.
StockAdjustmentForm* formOf(StockAdjustmentScreen* screen) {
    // The screen is expected to hold a single form, so the first match found is that form.
    return screen->findChild<StockAdjustmentForm*>();
}
StockHistoryView* historyOf(StockAdjustmentScreen* screen) {
    return screen->findChild<StockHistoryView*>();
}
// The history list's delegate, used for its button rectangles so that a click lands where a row
// paints its icon. The cast gives null if the list has a delegate of some other type.
AdjustmentHistoryDelegate* rowPainter(StockAdjustmentScreen* screen) {
    return qobject_cast<AdjustmentHistoryDelegate*>(
        named<QListView>(screen, QStringLiteral("historyList"))->itemDelegate());
}
// The history's first row as its list shows it.
QModelIndex firstHistoryRow(StockAdjustmentScreen* screen) {
    // Row 0 of the list's own model, which shows the newest entry first. In the deleted-product
    // test this is the adjustment of the removed product, because it was written last.
    return named<QListView>(screen, QStringLiteral("historyList"))->model()->index(0, 0);
}
QPushButton* button(StockAdjustmentScreen* screen, const char* name) {
    return named<QPushButton>(screen, QString::fromLatin1(name));
}
// Clicks the delete icon of the history's first row as a person does; answers whether the click
// asked for an undo (the icon is deaf while a submit or an undo runs).
bool undoIconTakesClick(StockAdjustmentScreen* screen) {
    // The click goes to the viewport at a painted position, so it takes the same path a person's
    // click does, not the undo signal.
    auto* view = named<QListView>(screen, QStringLiteral("historyList"));
    const QModelIndex first = view->model()->index(0, 0);
    // The row is scrolled into view so that its visual rectangle lies inside the viewport; the
    // events that follow let the scroll take effect before the position is read.
    view->scrollTo(first);
    QCoreApplication::processEvents();
    // The spy is made just before the click, so only a signal raised by this click is counted.
    QSignalSpy asked(historyOf(screen), &StockHistoryView::undoRequested);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                      rowPainter(screen)->buttonRect(view->visualRect(first), 0).center());
    // Exactly one request counts as taken; zero means the icon ignored the click.
    return asked.count() == 1;
}

}  // namespace

// Each test shows a fresh root with the stock screen as its home page, on the real database, and
// watches that root's message bar.
class StockScreenTest : public UiTest {
  protected:
    // A given product starts the screen with that product already chosen; no product starts it
    // with the pick list. Showing a new root replaces any earlier one, so the message watch is
    // made again afterwards to follow the new root, as the two-width loop at the end needs. The
    // wait for loading makes the lists complete before a test reads them.
    StockAdjustmentScreen* open(std::optional<Product> product, int width = 1280) {
        showRoot(new StockAdjustmentScreen(std::move(product)), width);
        messages = std::make_unique<MessageWatch>(root->messageHost());
        auto* screen = topAs<StockAdjustmentScreen>();
        EXPECT_TRUE(waitUntilLoaded(screen));
        return screen;
    }
    // Switching to history starts a second load, which is waited for too; otherwise a test could
    // read an empty history.
    StockAdjustmentScreen* openHistory(std::optional<Product> product = std::nullopt) {
        StockAdjustmentScreen* screen = open(std::move(product));
        button(screen, "historyToggle")->click();
        EXPECT_TRUE(waitUntilLoaded(screen));
        return screen;
    }
    std::unique_ptr<MessageWatch> messages;  // of the root open() shows
    // The newest message shown, or empty before any message.
    QString barText() { return messages->newest(); }
    // Waits for the submit or delete under way to end.
    static bool processed(StockAdjustmentScreen* screen) {
        // Both a submit and an undo show the submit button as busy, as the double-undo test
        // checks, so this one check covers either; the spinner check covers the reads that follow.
        return !showsBusy(button(screen, "submitAdjustment")) && !showsSpinner(screen);
    }
    // Runs the undo of an adjustment through its confirmation, answering confirm.
    static void undoConfirmed(StockAdjustmentScreen* screen, qint64 id) {
        // Connected before the request is emitted, so the dialog is caught however soon the screen
        // shows it.
        ConfirmDialog* dialog = nullptr;
        auto watch = QObject::connect(screen, &StockAdjustmentScreen::deleteConfirmShown, screen,
                                      [&dialog](ConfirmDialog* shown) { dialog = shown; });
        Q_EMIT historyOf(screen)->undoRequested(id);
        EXPECT_TRUE(waitFor([&dialog] { return dialog != nullptr; }));
        // The lambda holds a reference to the local pointer; disconnecting stops a later
        // confirmation in the same test from writing into this ended call.
        QObject::disconnect(watch);
        // If no dialog came, the expectation above has already failed; skipping the click avoids
        // dereferencing null.
        if (dialog)
            named<QPushButton>(dialog, QStringLiteral("confirmButton"))->click();
    }
};

TEST_F(StockScreenTest, TheHandedProductIsChosenAndTheStepperKeepsTheLastValidQuantity) {
    const qint64 id = addStockedProduct(QStringLiteral("Soap"), 5);
    StockAdjustmentScreen* screen = open(storedProduct(id));
    EXPECT_EQ(named<QLabel>(screen, QStringLiteral("headerTitle"))->text(),
              QStringLiteral("စတော့ပြင်ဆင်ရန်"));
    EXPECT_TRUE(named<QLabel>(screen, QStringLiteral("headerProductChip"))->isVisible());
    EXPECT_EQ(named<QLabel>(screen, QStringLiteral("headerProductChip"))->text(),
              QStringLiteral("Soap"));
    EXPECT_TRUE(named<QWidget>(screen, QStringLiteral("chosenProduct"))->isVisible());
    EXPECT_EQ(named<QLabel>(screen, QStringLiteral("chosenProductStock"))->text(),
              QStringLiteral("လက်ကျန်: 5"));
    EXPECT_FALSE(named<QListView>(screen, QStringLiteral("productPickList"))->isVisible());

    // The stepper's floor is 1, so minus at 1 leaves 1.
    named<QToolButton>(screen, QStringLiteral("minusButton"))->click();  // at 1: stays 1
    EXPECT_EQ(named<QLineEdit>(screen, QStringLiteral("adjustmentQuantity"))->text(),
              QStringLiteral("1"));
    for (int i = 0; i < 3; ++i)
        named<QToolButton>(screen, QStringLiteral("plusButton"))->click();
    EXPECT_EQ(named<QLineEdit>(screen, QStringLiteral("adjustmentQuantity"))->text(),
              QStringLiteral("4"));
    // Each of these entries is refused and the quantity stays at the last valid value, 4. An empty
    // entry is typed as a single space, because typing an empty string would type nothing and the
    // field would keep its 4.
    for (const QString& typed : {QString(), QStringLiteral("0"), QStringLiteral("abc"),
                                 QStringLiteral("-3"), QStringLiteral("inf")}) {
        named<QLineEdit>(screen, QStringLiteral("adjustmentQuantity"))->selectAll();
        typeText(named<QLineEdit>(screen, QStringLiteral("adjustmentQuantity")),
                 typed.isEmpty() ? QStringLiteral(" ") : typed);
        EXPECT_EQ(formOf(screen)->quantity(), 4) << typed.toStdString();
    }
    named<QLineEdit>(screen, QStringLiteral("adjustmentQuantity"))->selectAll();
    // The Myanmar digit is accepted, and the next check reads it as 6.
    typeText(named<QLineEdit>(screen, QStringLiteral("adjustmentQuantity")),
             QStringLiteral("၆"));  // Myanmar digits read too
    EXPECT_EQ(formOf(screen)->quantity(), 6);
    // Set back to 4, so the submit adds 4 to the stock of 5 and the stored stock becomes 9.
    formOf(screen)->setQuantity(4);

    // The blanks around the note are trimmed before it is stored, as the check on the stored note
    // shows.
    typeText(named<QPlainTextEdit>(screen, QStringLiteral("adjustmentNote")),
             QStringLiteral("  counted again  "));
    button(screen, "submitAdjustment")->click();
    ASSERT_TRUE(waitFor([&] { return processed(screen); }));
    EXPECT_EQ(barText(), QStringLiteral("ပစ္စည်းအရေအတွက် တိုးမြှင့်မှုအောင်မြင်ပါသည်"));
    EXPECT_EQ(storedProduct(id).productQty, 9);
    const QList<StockAdjustment> made = await(StockAdjustmentRepository().getAll(-1));
    ASSERT_EQ(made.size(), 1);
    EXPECT_EQ(made[0].quantity, 4);
    EXPECT_EQ(made[0].note, QStringLiteral("counted again"));
    // The form starts again: no product, quantity 1, no note; the direction stays.
    EXPECT_FALSE(formOf(screen)->chosen().has_value());
    EXPECT_EQ(named<QLineEdit>(screen, QStringLiteral("adjustmentQuantity"))->text(),
              QStringLiteral("1"));
    EXPECT_TRUE(
        named<QPlainTextEdit>(screen, QStringLiteral("adjustmentNote"))->toPlainText().isEmpty());
    EXPECT_EQ(formOf(screen)->direction(), kIncrease);
    EXPECT_TRUE(named<QListView>(screen, QStringLiteral("productPickList"))->isVisible());
}

// Two refusals are tested: first the screen's own check against the stock it holds, then the
// store's check after the stored stock has changed behind the screen. Neither one writes anything.
TEST_F(StockScreenTest, ChecksBeforeTheStoreAndTheStoresOwnRefusal) {
    const qint64 id = addStockedProduct(QStringLiteral("Soap"), 3);
    StockAdjustmentScreen* screen = open(std::nullopt);
    button(screen, "submitAdjustment")->click();
    EXPECT_EQ(barText(), QStringLiteral("ပစ္စည်းရွေးချယ်ပါ"));

    const Product held = storedProduct(id);
    formOf(screen)->choose(held);
    // Choosing the decrease direction changes the submit button's label, which is checked next.
    button(screen, "decreaseChip")->click();
    EXPECT_EQ(button(screen, "submitAdjustment")->text(), QStringLiteral("စတော့လျှော့ချမည်"));
    // A decrease of 4 is more than the stock of 3 the screen holds, so the screen refuses it
    // without writing; the snapshot taken before proves that.
    formOf(screen)->setQuantity(4);
    const auto before = databaseSnapshot();
    button(screen, "submitAdjustment")->click();
    settleReads();  // the refusal, and a write were one asked for, have come back
    EXPECT_EQ(barText(), QStringLiteral("ပစ္စည်းအရေအတွက် မလုံလောက်ပါ (လက်ကျန်: 3)"));
    EXPECT_EQ(databaseSnapshot(), before);

    // The stored stock fell to 1 behind the screen's copy: the store refuses the decrease of 3.
    ASSERT_EQ(await(ProductRepository().updateProductQty(id, 1)), 1);
    const auto lowered = databaseSnapshot();
    formOf(screen)->setQuantity(3);
    typeText(named<QPlainTextEdit>(screen, QStringLiteral("adjustmentNote")),
             QStringLiteral("kept"));
    button(screen, "submitAdjustment")->click();
    // The first wait only checks that the submit has ended and something was shown; the second
    // waits for the exact text, in case an earlier message came first.
    ASSERT_TRUE(waitFor([&] { return processed(screen) && !barText().isEmpty(); }));
    ASSERT_TRUE(waitFor([&] {
        return barText() == QStringLiteral(
                                "ပစ္စည်းအရေအတွက်ပြင်ဆင်ရာတွင်အမှားရှိပါသည်: Exception: "
                                "ပစ္စည်းအရေအတွက် မလုံလောက်ပါ (လက်ကျန်: 1)");
    }));
    EXPECT_EQ(databaseSnapshot(), lowered);
    // The form keeps its values for another try.
    EXPECT_EQ(formOf(screen)->quantity(), 3);
    EXPECT_EQ(named<QPlainTextEdit>(screen, QStringLiteral("adjustmentNote"))->toPlainText(),
              QStringLiteral("kept"));
    EXPECT_TRUE(formOf(screen)->chosen().has_value());
}

// A scanned barcode in the quantity field is past the one entry limit and is said so; a stock
// raised to the largest 64-bit number behind the screen is refused by the store, in red, and
// the products can still be read (before, both increases "succeeded" and every read of the
// products failed from then on).
TEST_F(StockScreenTest, AQuantityPastTheLimitAndAStockPastSixtyFourBitsAreRefusedInRed) {
    const qint64 id = addStockedProduct(QStringLiteral("Soap"), 0);
    StockAdjustmentScreen* screen = open(storedProduct(id));
    auto newestIsError = [this] { return messages->newestKind() == MessageKind::Error; };
    const auto before = databaseSnapshot();
    auto* quantity = named<QLineEdit>(screen, QStringLiteral("adjustmentQuantity"));
    quantity->selectAll();
    // The largest 64-bit value typed as text is caught by the screen's entry limit before any
    // write, and shown as an error.
    typeText(quantity, QStringLiteral("9223372036854775807"));
    button(screen, "submitAdjustment")->click();
    EXPECT_EQ(barText(), QStringLiteral("အရေအတွက်ကို 1,000,000,000,000 အထိသာ ထည့်နိုင်ပါသည်"));
    EXPECT_TRUE(newestIsError());
    EXPECT_EQ(databaseSnapshot(), before);

    // The stored stock is set to the 64-bit maximum, so adding even 1 would overflow; the store
    // refuses, the database stays unchanged, and reading the products still returns the one
    // product.
    ASSERT_EQ(await(ProductRepository().updateProductQty(id, std::numeric_limits<qint64>::max())),
              1);
    const auto full = databaseSnapshot();
    formOf(screen)->setQuantity(1);
    button(screen, "submitAdjustment")->click();
    ASSERT_TRUE(waitFor([&] {
        return processed(screen) && barText() == QStringLiteral(
                                                     "ပစ္စည်းအရေအတွက်ပြင်ဆင်ရာတွင်အမှားရှိပါသည်: Exception: "
                                                     "ပစ္စည်းအရေအတွက် ကြီးလွန်းသဖြင့် သိမ်းဆည်း၍မရပါ");
    }));
    EXPECT_TRUE(newestIsError());
    EXPECT_EQ(databaseSnapshot(), full);
    EXPECT_EQ(storedProduct(id).productQty, std::numeric_limits<qint64>::max());
    EXPECT_EQ(await(ProductRepository().getAllProducts(-1)).size(), 1);
}

TEST_F(StockScreenTest, ADecreaseOfExactlyTheStockAndItsUndoReturnTheStockExactly) {
    const qint64 id = addStockedProduct(QStringLiteral("Soap"), 3);
    StockAdjustmentScreen* screen = open(storedProduct(id));
    button(screen, "decreaseChip")->click();
    formOf(screen)->setQuantity(3);
    // A note of blanks only is trimmed to nothing and stored as no note, as the check on the
    // stored note shows.
    typeText(named<QPlainTextEdit>(screen, QStringLiteral("adjustmentNote")),
             QStringLiteral("   "));  // blanks only: no note
    button(screen, "submitAdjustment")->click();
    // The wait also checks the stored stock, since the submit can end before the write is visible:
    // 3 minus 3 is 0.
    ASSERT_TRUE(waitFor([&] { return processed(screen) && storedProduct(id).productQty == 0; }));
    const QList<StockAdjustment> made = await(StockAdjustmentRepository().getAll(-1));
    ASSERT_EQ(made.size(), 1);
    EXPECT_FALSE(made[0].note.has_value());

    button(screen, "historyToggle")->click();
    ASSERT_TRUE(waitUntilLoaded(screen));
    ASSERT_EQ(historyOf(screen)->rows().size(), 1);
    const auto row = AdjustmentHistoryDelegate::textsOf(firstHistoryRow(screen));
    EXPECT_EQ(row.badge, QStringLiteral("📉 လျှော့"));
    EXPECT_EQ(row.product, QStringLiteral("Soap"));
    EXPECT_EQ(row.quantity, QStringLiteral("3"));
    // Undoing a decrease of 3 adds 3 back, from 0 to 3, and deletes the adjustment row.
    undoConfirmed(screen, *made[0].id);
    ASSERT_TRUE(waitFor([&] {
        return processed(screen) &&
               barText() == QStringLiteral("ဖျက်ပြီးပါပြီ။ ပစ္စည်းအရေအတွက် 3 တိုးမြှင့်ထားပါသည်");
    }));
    EXPECT_EQ(storedProduct(id).productQty, 3);
    EXPECT_EQ(countRows(QStringLiteral("stock_adjustments")), 0);
    EXPECT_EQ(named<QLabel>(screen, QStringLiteral("historyEmptyText"))->text(),
              QStringLiteral("စတော့ပြင်ဆင်မှုမှတ်တမ်း မရှိသေးပါ"));
    // With no filter set, the clear-all button stays hidden even though the list is empty.
    EXPECT_FALSE(button(screen, "historyClearFilters")->isVisible());
}

TEST_F(StockScreenTest, UndoOfAnIncreaseBelowTheCurrentStockIsRefusedAndChangesNothing) {
    const qint64 id = addStockedProduct(QStringLiteral("Soap"), 0);
    const qint64 increase = adjust(id, kIncrease, 5);
    // A sale took two after the screen read the stock of 5.
    StockAdjustmentScreen* screen = openHistory();
    ASSERT_EQ(await(ProductRepository().updateProductQty(id, 3)), 1);
    const auto before = databaseSnapshot();
    undoConfirmed(screen, increase);
    ASSERT_TRUE(waitFor([&] {
        return processed(screen) && barText() == QStringLiteral("ပစ္စည်းအရေအတွက် အနုတ်မဖြစ်နိုင်ပါ");
    }));
    EXPECT_EQ(databaseSnapshot(), before);
    EXPECT_EQ(historyOf(screen)->rows().size(), 1);
    // After the refusal the row's delete icon takes clicks again.
    EXPECT_TRUE(undoIconTakesClick(screen));
}

TEST_F(StockScreenTest, ASecondUndoWhileOneRunsChangesTheStockOnce) {
    const qint64 id = addStockedProduct(QStringLiteral("Soap"), 0);
    const qint64 increase = adjust(id, kIncrease, 5);  // stock 5
    StockAdjustmentScreen* screen = openHistory();
    // Two confirmations of the same row, both answered before the first undo has ended.
    ConfirmDialog* first = nullptr;
    ConfirmDialog* second = nullptr;
    QObject::connect(screen, &StockAdjustmentScreen::deleteConfirmShown, screen,
                     [&](ConfirmDialog* dialog) { (first ? second : first) = dialog; });
    Q_EMIT historyOf(screen)->undoRequested(increase);
    Q_EMIT historyOf(screen)->undoRequested(increase);
    ASSERT_TRUE(waitFor([&] { return second != nullptr; }));
    // Only the first confirmation is answered here; while its undo runs, the icon and the submit
    // button are checked to take no input.
    named<QPushButton>(first, QStringLiteral("confirmButton"))->click();
    EXPECT_TRUE(showsBusy(button(screen, "submitAdjustment")));
    EXPECT_FALSE(undoIconTakesClick(screen));
    EXPECT_FALSE(button(screen, "submitAdjustment")->isEnabled());
    named<QPushButton>(second, QStringLiteral("confirmButton"))->click();
    ASSERT_TRUE(waitFor([&] { return processed(screen); }));
    settleReads();  // a second undo, were one asked for, would be done now
    // 5 is taken off once: 5 minus 5 is 0, not -5.
    EXPECT_EQ(storedProduct(id).productQty, 0);  // 5 taken off once, not twice
    EXPECT_EQ(countRows(QStringLiteral("stock_adjustments")), 0);
}

TEST_F(StockScreenTest, AnAdjustmentOfADeletedProductIsNamedMissingAndCannotBeUndone) {
    const qint64 kept = addStockedProduct(QStringLiteral("Soap"), 0);
    const qint64 gone = addStockedProduct(QStringLiteral("Tea"), 4);
    adjust(kept, kIncrease, 2);
    const qint64 ofGone = adjust(gone, kDecrease, 1);
    ASSERT_EQ(await(ProductRepository().remove(gone)), 1);
    StockAdjustmentScreen* screen = openHistory();
    ASSERT_EQ(historyOf(screen)->rows().size(), 2);
    // The newest row belongs to the deleted product and is shown with a not-found name.
    EXPECT_EQ(AdjustmentHistoryDelegate::textsOf(firstHistoryRow(screen)).product,
              QStringLiteral("ပစ္စည်းမတွေ့ပါ"));
    const auto before = databaseSnapshot();
    Q_EMIT historyOf(screen)->undoRequested(ofGone);
    ASSERT_TRUE(waitFor([&] { return barText() == QStringLiteral("ပစ္စည်းမတွေ့ပါ"); }));
    // The request is refused with a message before any confirmation appears, so there is no dialog
    // and no write.
    EXPECT_EQ(screen->findChild<ConfirmDialog*>(), nullptr);
    EXPECT_EQ(databaseSnapshot(), before);
}

TEST_F(StockScreenTest, FiltersNarrowTheHistoryAndClearAllBringsItBack) {
    const qint64 soap = addStockedProduct(QStringLiteral("Soap"), 50);
    const qint64 tea = addStockedProduct(QStringLiteral("Tea"), 50);
    adjust(soap, kDecrease, 1);
    adjust(tea, kDecrease, 2);
    adjust(soap, kIncrease, 3);
    adjust(soap, kDecrease, 4);
    StockAdjustmentScreen* screen = openHistory();
    // Soap is decreased by 1 and by 4 and increased by 3; Tea is decreased by 2, which gives four
    // rows.
    ASSERT_EQ(historyOf(screen)->rows().size(), 4);

    // The picker lists every product; Soap, then the direction "📉 လျှော့".
    openDropdown(named<SearchableDropdown>(screen, QStringLiteral("historyProductFilter")));
    // Tea is listed before Soap, the reverse of the order they were created in.
    EXPECT_EQ(
        dropdownRows(named<SearchableDropdown>(screen, QStringLiteral("historyProductFilter"))),
        (QStringList{"Tea", "Soap"}));
    clickDropdownRow(named<SearchableDropdown>(screen, QStringLiteral("historyProductFilter")), 1);
    // Setting the index does not emit activated, which Qt emits only for a user's choice, so the
    // test emits it by hand as a choice would. Index 2 picks the decrease direction.
    named<QComboBox>(screen, QStringLiteral("historyStatusFilter"))->setCurrentIndex(2);
    Q_EMIT named<QComboBox>(screen, QStringLiteral("historyStatusFilter"))->activated(2);
    QList<qint64> quantities;
    for (const StockAdjustment& adjustment : historyOf(screen)->rows())
        quantities << adjustment.quantity;
    // Soap's decreases are 4 and 1, with the later one first.
    EXPECT_EQ(quantities, (QList<qint64>{4, 1}));  // newest first

    // A from day after the to day lists nothing, with the clear-all button.
    const QDate today = QDate::currentDate();
    // A from day later than the to day matches no row; the chips still show both days as
    // day/month.
    Q_EMIT historyOf(screen)->filterChanged(
        {.productId = soap, .direction = kDecrease, .days = {today, today.addDays(-1)}});
    EXPECT_EQ(named<DateChip>(screen, QStringLiteral("historyFromChip"))->shownText(),
              QStringLiteral("%1/%2").arg(today.day()).arg(today.month()));
    EXPECT_EQ(named<DateChip>(screen, QStringLiteral("historyToChip"))->shownText(),
              QStringLiteral("%1/%2").arg(today.addDays(-1).day()).arg(today.addDays(-1).month()));
    for (const char* chip : {"historyFromChip", "historyToChip"})
        EXPECT_EQ(named<DateChip>(screen, QString::fromLatin1(chip))->iconName(),
                  QStringLiteral("calendar_today"));
    EXPECT_TRUE(historyOf(screen)->rows().isEmpty());
    EXPECT_EQ(named<QLabel>(screen, QStringLiteral("historyEmptyText"))->text(),
              QStringLiteral("ရလဒ်မရှိပါ"));
    ASSERT_TRUE(button(screen, "historyClearFilters")->isVisible());
    // Clearing resets the product, the direction and both days, so all four rows come back.
    button(screen, "historyClearFilters")->click();
    EXPECT_EQ(historyOf(screen)->rows().size(), 4);
    EXPECT_EQ(named<DateChip>(screen, QStringLiteral("historyFromChip"))->shownText(),
              QStringLiteral("စမည်"));
    EXPECT_EQ(named<QComboBox>(screen, QStringLiteral("historyStatusFilter"))->currentIndex(), 0);
    EXPECT_EQ(
        named<SearchableDropdown>(screen, QStringLiteral("historyProductFilter"))->shownText(),
        QStringLiteral("ပစ္စည်းအားလုံး"));

    // The filters survive a switch of views and a reload.
    openDropdown(named<SearchableDropdown>(screen, QStringLiteral("historyProductFilter")));
    // Row 0 is Tea, so one row is left; the check at the end shows that this filter survives the
    // view switches and reloads.
    clickDropdownRow(named<SearchableDropdown>(screen, QStringLiteral("historyProductFilter")), 0);
    button(screen, "adjustToggle")->click();
    ASSERT_TRUE(waitUntilLoaded(screen));
    button(screen, "historyToggle")->click();
    ASSERT_TRUE(waitUntilLoaded(screen));
    EXPECT_EQ(historyOf(screen)->rows().size(), 1);
}

TEST_F(StockScreenTest, TheSearchRunsAfterAPauseAndNeverAfterTheViewSwitched) {
    addStockedProduct(QStringLiteral("Soap"), 1);
    addStockedProduct(QStringLiteral("Tea"), 1);
    addStockedProduct(QStringLiteral("Green tea"), 1);
    StockAdjustmentScreen* screen = open(std::nullopt, 800);
    EXPECT_EQ(formOf(screen)->products().size(), 3);

    // Typing starts a 300 ms pause timer instead of a search, so there is no read for each key.
    typeText(named<QLineEdit>(screen, QStringLiteral("stockProductSearch")), QStringLiteral("tea"));
    EXPECT_TRUE(named<QTimer>(screen, QStringLiteral("productSearchTimer"))->isActive());
    EXPECT_EQ(named<QTimer>(screen, QStringLiteral("productSearchTimer"))->interval(), 300);
    // The pause is ended at once instead of waiting 300 ms; the search for "tea" matches Tea and
    // Green tea without regard to case, which gives 2.
    endPause(screen, QStringLiteral("productSearchTimer"));
    ASSERT_TRUE(
        waitFor([&] { return !showsSpinner(screen) && formOf(screen)->products().size() == 2; }));

    // Choosing a line empties the box without a search; taking the choice off shows the list.
    formOf(screen)->choose(formOf(screen)->products().front());
    // The timer is stopped after the box is cleared, so that clearing starts no search of its own;
    // the list keeps its 2 results.
    named<QLineEdit>(screen, QStringLiteral("stockProductSearch"))->clear();
    named<QTimer>(screen, QStringLiteral("productSearchTimer"))->stop();
    named<QToolButton>(screen, QStringLiteral("unchooseProduct"))->click();
    EXPECT_EQ(formOf(screen)->products().size(), 2);
    EXPECT_TRUE(named<QListView>(screen, QStringLiteral("productPickList"))->isVisible());

    // A search typed just before switching views never runs.
    typeText(named<QLineEdit>(screen, QStringLiteral("stockProductSearch")),
             QStringLiteral("Soap"));
    ASSERT_TRUE(named<QTimer>(screen, QStringLiteral("productSearchTimer"))->isActive());
    // Switching views stops the pending timer, so the "Soap" search does not run.
    button(screen, "historyToggle")->click();
    EXPECT_FALSE(named<QTimer>(screen, QStringLiteral("productSearchTimer"))->isActive());
    ASSERT_TRUE(waitUntilLoaded(screen));
    settleReads();  // a search, were one asked for, would be shown now
    EXPECT_FALSE(named<QTimer>(screen, QStringLiteral("productSearchTimer"))->isActive());
    // The list holds the 3 products that the history's load read, not the "Soap" result.
    EXPECT_EQ(formOf(screen)->products().size(),
              3);  // every product, as the history's load read them
    EXPECT_TRUE(historyOf(screen)->isVisible());
}

TEST_F(StockScreenTest, TheBackArrowClosesWithTrue) {
    addStockedProduct(QStringLiteral("Soap"), 1);
    // A null page gives the root its own home page, so the stock screen is pushed on top of it and
    // its close can report a result.
    showRoot(nullptr, 1280);
    QVariant result;
    auto* screen = new StockAdjustmentScreen(std::nullopt);
    root->push(screen, [&result](const QVariant& closed) { result = closed; });
    ASSERT_TRUE(waitUntilLoaded(screen));
    named<QToolButton>(screen, QStringLiteral("backButton"))->click();
    // The result is delivered when the page closes, so the test waits for it to become valid
    // before checking it.
    ASSERT_TRUE(waitFor([&] { return result.isValid(); }));
    EXPECT_TRUE(MyApp::isTrue(result));
}

// A 200-letter name chosen keeps the two thirds and one third of the wide layout and is cut
// with "…"; at 800 pixels too.
TEST_F(StockScreenTest, ALongChosenNameNeverNarrowsTheForm) {
    const qint64 shortName = addStockedProduct(QStringLiteral("Soap"), 5);
    const qint64 longName = addStockedProduct(QString(200, QLatin1Char('L')), 5);
    for (const int width : {1366, 800}) {
        StockAdjustmentScreen* screen = open(storedProduct(shortName), width);
        auto* form = screen->findChild<QWidget*>(QStringLiteral("adjustmentForm"));
        ASSERT_NE(form, nullptr);
        // The form's width is taken with a short name chosen, then compared after the 200-letter
        // name is chosen.
        const int formWidth = form->width();
        formOf(screen)->choose(storedProduct(longName));
        QCoreApplication::processEvents();
        EXPECT_EQ(form->width(), formWidth) << width;
        auto* name = named<ElidedLabel>(screen, QStringLiteral("chosenProductName"));
        EXPECT_EQ(name->fullText(), QString(200, QLatin1Char('L')));
        // The label keeps the full name but shows it cut with an ellipsis.
        EXPECT_TRUE(name->text().endsWith(QStringLiteral("…"))) << width;
        QWidget* box = named<QWidget>(screen, QStringLiteral("chosenProduct"));
        // The name's right edge stays within the chosen-product box, so the cut name does not push
        // past it.
        EXPECT_LE(name->geometry().right(), box->width());
    }
}

// The stock adjustment screen on a real database file: the stepper, the checks before a
// submit, the product search and its timer, the history's filters and the undo, each with what
// the shop keeper sees and what the database then holds.
#include "support/ui_support.h"

#include "support/table_snapshot.h"

#include "repositories/product_repository.h"
#include "repositories/stock_adjustment_repository.h"
#include "screens/stock/adjustment_history_delegate.h"
#include "screens/stock/stock_adjustment_screen.h"
#include "widgets/confirm_dialog.h"
#include "widgets/message_bar.h"
#include "widgets/screen_frame.h"
#include "widgets/searchable_dropdown.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>

#include <limits>

namespace {

qint64 addProduct(const QString& name, qint64 qty) {
    return await(ProductRepository().create(Product{.categoryId = 1,
                                                    .unitId = 1,
                                                    .name = name,
                                                    .barcode = QStringLiteral("4006381333931"),
                                                    .productQty = qty}));
}

Product stored(qint64 id) {
    return *await(ProductRepository().getById(id));
}

qint64 adjust(qint64 productId, const QString& status, qint64 quantity) {
    return await(StockAdjustmentRepository().create(
        StockAdjustment{.productId = productId, .status = status, .quantity = quantity}));
}

}  // namespace

class StockScreenTest : public UiTest {
  protected:
    StockAdjustmentScreen* open(std::optional<Product> product, int width = 1280) {
        showRoot(new StockAdjustmentScreen(std::move(product)), width);
        auto* screen = topAs<StockAdjustmentScreen>();
        EXPECT_TRUE(waitFor([screen] { return !screen->isLoading(); }));
        return screen;
    }
    StockAdjustmentScreen* openHistory(std::optional<Product> product = std::nullopt) {
        StockAdjustmentScreen* screen = open(std::move(product));
        screen->historyToggle()->click();
        EXPECT_TRUE(waitFor([screen] { return !screen->isLoading(); }));
        return screen;
    }
    // The newest message: the one waiting last, or the one shown.
    QString barText() const {
        const MessageBarHost* host = root->messageHost();
        return host->waiting().isEmpty() ? host->currentText() : host->waiting().last().text;
    }
    // Waits for the submit or delete under way to end.
    static bool processed(StockAdjustmentScreen* screen) {
        return !screen->isProcessing() && !screen->isLoading();
    }
    // Runs the undo of an adjustment through its confirmation, answering confirm.
    static void undoConfirmed(StockAdjustmentScreen* screen, qint64 id) {
        ConfirmDialog* dialog = nullptr;
        auto watch = QObject::connect(screen, &StockAdjustmentScreen::deleteConfirmShown, screen,
                                      [&dialog](ConfirmDialog* shown) { dialog = shown; });
        screen->_deleteAdjustment(id);
        EXPECT_TRUE(waitFor([&dialog] { return dialog != nullptr; }));
        QObject::disconnect(watch);
        if (dialog)
            dialog->confirmButton()->click();
    }
};

TEST_F(StockScreenTest, TheHandedProductIsChosenAndTheStepperKeepsTheLastValidQuantity) {
    const qint64 id = addProduct(QStringLiteral("Soap"), 5);
    StockAdjustmentScreen* screen = open(stored(id));
    EXPECT_EQ(screen->frame()->titleLabel()->text(), QStringLiteral("စတော့ပြင်ဆင်ရန်"));
    EXPECT_TRUE(screen->headerChip()->isVisible());
    EXPECT_EQ(screen->headerChip()->text(), QStringLiteral("Soap"));
    EXPECT_TRUE(screen->chosenBox()->isVisible());
    EXPECT_EQ(screen->chosenStock()->text(), QStringLiteral("လက်ကျန်: 5"));
    EXPECT_FALSE(screen->productList()->isVisible());

    screen->minusButton()->click();  // at 1: stays 1
    EXPECT_EQ(screen->quantityField()->text(), QStringLiteral("1"));
    for (int i = 0; i < 3; ++i)
        screen->plusButton()->click();
    EXPECT_EQ(screen->quantityField()->text(), QStringLiteral("4"));
    for (const QString& typed : {QString(), QStringLiteral("0"), QStringLiteral("abc"),
                                 QStringLiteral("-3"), QStringLiteral("inf")}) {
        screen->quantityField()->selectAll();
        typeText(screen->quantityField(), typed.isEmpty() ? QStringLiteral(" ") : typed);
        EXPECT_EQ(screen->quantity(), 4) << typed.toStdString();
    }
    screen->quantityField()->selectAll();
    typeText(screen->quantityField(), QStringLiteral("၆"));  // Myanmar digits read too
    EXPECT_EQ(screen->quantity(), 6);
    screen->setQuantity(4);

    typeText(screen->noteField(), QStringLiteral("  counted again  "));
    screen->submitButton()->click();
    ASSERT_TRUE(waitFor([&] { return processed(screen); }));
    EXPECT_EQ(barText(), QStringLiteral("ပစ္စည်းအရေအတွက် တိုးမြှင့်မှုအောင်မြင်ပါသည်"));
    EXPECT_EQ(stored(id).productQty, 9);
    const QList<StockAdjustment> made = await(StockAdjustmentRepository().getAll(-1));
    ASSERT_EQ(made.size(), 1);
    EXPECT_EQ(made[0].quantity, 4);
    EXPECT_EQ(made[0].note, QStringLiteral("counted again"));
    // The form starts again: no product, quantity 1, no note; the direction stays.
    EXPECT_FALSE(screen->selectedProduct().has_value());
    EXPECT_EQ(screen->quantityField()->text(), QStringLiteral("1"));
    EXPECT_TRUE(screen->noteField()->toPlainText().isEmpty());
    EXPECT_EQ(screen->status(), StockAdjustmentScreen::kIncrease);
    EXPECT_TRUE(screen->productList()->isVisible());
}

TEST_F(StockScreenTest, ChecksBeforeTheStoreAndTheStoresOwnRefusal) {
    const qint64 id = addProduct(QStringLiteral("Soap"), 3);
    StockAdjustmentScreen* screen = open(std::nullopt);
    screen->submitButton()->click();
    EXPECT_EQ(barText(), QStringLiteral("ပစ္စည်းရွေးချယ်ပါ"));

    const Product held = stored(id);
    screen->chooseProduct(held);
    screen->decreaseChip()->click();
    EXPECT_EQ(screen->submitButton()->text(), QStringLiteral("စတော့လျှော့ချမည်"));
    screen->setQuantity(4);
    const auto before = databaseSnapshot();
    screen->submitButton()->click();
    QTest::qWait(50);
    EXPECT_EQ(barText(), QStringLiteral("ပစ္စည်းအရေအတွက် မလုံလောက်ပါ (လက်ကျန်: 3)"));
    EXPECT_EQ(databaseSnapshot(), before);

    // The stored stock fell to 1 behind the screen's copy: the store refuses the decrease of 3.
    ASSERT_EQ(await(ProductRepository().updateProductQty(id, 1)), 1);
    const auto lowered = databaseSnapshot();
    screen->setQuantity(3);
    typeText(screen->noteField(), QStringLiteral("kept"));
    screen->submitButton()->click();
    ASSERT_TRUE(waitFor([&] { return processed(screen) && !barText().isEmpty(); }));
    ASSERT_TRUE(waitFor([&] {
        return barText() == QStringLiteral(
                                "ပစ္စည်းအရေအတွက်ပြင်ဆင်ရာတွင်အမှားရှိပါသည်: Exception: "
                                "ပစ္စည်းအရေအတွက် မလုံလောက်ပါ (လက်ကျန်: 1)");
    }));
    EXPECT_EQ(databaseSnapshot(), lowered);
    // The form keeps its values for another try.
    EXPECT_EQ(screen->quantity(), 3);
    EXPECT_EQ(screen->noteField()->toPlainText(), QStringLiteral("kept"));
    EXPECT_TRUE(screen->selectedProduct().has_value());
}

// A scanned barcode in the quantity field is past the one entry limit and is said so; a stock
// raised to the largest 64-bit number behind the screen is refused by the store, in red, and
// the products can still be read (before, both increases "succeeded" and every read of the
// products failed from then on).
TEST_F(StockScreenTest, AQuantityPastTheLimitAndAStockPastSixtyFourBitsAreRefusedInRed) {
    const qint64 id = addProduct(QStringLiteral("Soap"), 0);
    StockAdjustmentScreen* screen = open(stored(id));
    auto newestIsError = [this] {
        const MessageBarHost* host = root->messageHost();
        return (host->waiting().isEmpty() ? host->current() : host->waiting().last()).kind ==
               MessageKind::Error;
    };
    const auto before = databaseSnapshot();
    screen->quantityField()->selectAll();
    typeText(screen->quantityField(), QStringLiteral("9223372036854775807"));
    screen->submitButton()->click();
    EXPECT_EQ(barText(), QStringLiteral("အရေအတွက်ကို 1,000,000,000,000 အထိသာ ထည့်နိုင်ပါသည်"));
    EXPECT_TRUE(newestIsError());
    EXPECT_EQ(databaseSnapshot(), before);

    ASSERT_EQ(await(ProductRepository().updateProductQty(id, std::numeric_limits<qint64>::max())),
              1);
    const auto full = databaseSnapshot();
    screen->setQuantity(1);
    screen->submitButton()->click();
    ASSERT_TRUE(waitFor([&] {
        return processed(screen) && barText() == QStringLiteral(
                                                     "ပစ္စည်းအရေအတွက်ပြင်ဆင်ရာတွင်အမှားရှိပါသည်: Exception: "
                                                     "ပစ္စည်းအရေအတွက် ကြီးလွန်းသဖြင့် သိမ်းဆည်း၍မရပါ");
    }));
    EXPECT_TRUE(newestIsError());
    EXPECT_EQ(databaseSnapshot(), full);
    EXPECT_EQ(stored(id).productQty, std::numeric_limits<qint64>::max());
    EXPECT_EQ(await(ProductRepository().getAllProducts(-1)).size(), 1);
}

TEST_F(StockScreenTest, ADecreaseOfExactlyTheStockAndItsUndoReturnTheStockExactly) {
    const qint64 id = addProduct(QStringLiteral("Soap"), 3);
    StockAdjustmentScreen* screen = open(stored(id));
    screen->decreaseChip()->click();
    screen->setQuantity(3);
    typeText(screen->noteField(), QStringLiteral("   "));  // blanks only: no note
    screen->submitButton()->click();
    ASSERT_TRUE(waitFor([&] { return processed(screen) && stored(id).productQty == 0; }));
    const QList<StockAdjustment> made = await(StockAdjustmentRepository().getAll(-1));
    ASSERT_EQ(made.size(), 1);
    EXPECT_FALSE(made[0].note.has_value());

    screen->historyToggle()->click();
    ASSERT_TRUE(waitFor([&] { return !screen->isLoading(); }));
    ASSERT_EQ(screen->filteredAdjustments().size(), 1);
    const auto row = screen->historyDelegate()->textsOf(screen->filteredAdjustments().front());
    EXPECT_EQ(row.badge, QStringLiteral("📉 လျှော့"));
    EXPECT_EQ(row.product, QStringLiteral("Soap"));
    EXPECT_EQ(row.quantity, QStringLiteral("3"));
    undoConfirmed(screen, *made[0].id);
    ASSERT_TRUE(waitFor([&] {
        return processed(screen) &&
               barText() == QStringLiteral("ဖျက်ပြီးပါပြီ။ ပစ္စည်းအရေအတွက် 3 တိုးမြှင့်ထားပါသည်");
    }));
    EXPECT_EQ(stored(id).productQty, 3);
    EXPECT_EQ(countRows(QStringLiteral("stock_adjustments")), 0);
    EXPECT_EQ(screen->historyEmptyText()->text(), QStringLiteral("စတော့ပြင်ဆင်မှုမှတ်တမ်း မရှိသေးပါ"));
    EXPECT_FALSE(screen->historyEmptyButton()->isVisible());
}

TEST_F(StockScreenTest, UndoOfAnIncreaseBelowTheCurrentStockIsRefusedAndChangesNothing) {
    const qint64 id = addProduct(QStringLiteral("Soap"), 0);
    const qint64 increase = adjust(id, StockAdjustmentScreen::kIncrease, 5);
    // A sale took two after the screen read the stock of 5.
    StockAdjustmentScreen* screen = openHistory();
    ASSERT_EQ(await(ProductRepository().updateProductQty(id, 3)), 1);
    const auto before = databaseSnapshot();
    undoConfirmed(screen, increase);
    ASSERT_TRUE(waitFor([&] {
        return processed(screen) && barText() == QStringLiteral("ပစ္စည်းအရေအတွက် အနုတ်မဖြစ်နိုင်ပါ");
    }));
    EXPECT_EQ(databaseSnapshot(), before);
    EXPECT_EQ(screen->filteredAdjustments().size(), 1);
    EXPECT_TRUE(screen->historyDelegate()->buttonsEnabled());
}

TEST_F(StockScreenTest, ASecondUndoWhileOneRunsChangesTheStockOnce) {
    const qint64 id = addProduct(QStringLiteral("Soap"), 0);
    const qint64 increase = adjust(id, StockAdjustmentScreen::kIncrease, 5);  // stock 5
    StockAdjustmentScreen* screen = openHistory();
    // Two confirmations of the same row, both answered before the first undo has ended.
    ConfirmDialog* first = nullptr;
    ConfirmDialog* second = nullptr;
    QObject::connect(screen, &StockAdjustmentScreen::deleteConfirmShown, screen,
                     [&](ConfirmDialog* dialog) { (first ? second : first) = dialog; });
    screen->_deleteAdjustment(increase);
    screen->_deleteAdjustment(increase);
    ASSERT_TRUE(waitFor([&] { return second != nullptr; }));
    first->confirmButton()->click();
    EXPECT_TRUE(screen->isProcessing());
    EXPECT_FALSE(screen->historyDelegate()->buttonsEnabled());
    EXPECT_FALSE(screen->submitButton()->isEnabled());
    second->confirmButton()->click();
    ASSERT_TRUE(waitFor([&] { return processed(screen); }));
    QTest::qWait(100);
    EXPECT_EQ(stored(id).productQty, 0);  // 5 taken off once, not twice
    EXPECT_EQ(countRows(QStringLiteral("stock_adjustments")), 0);
    EXPECT_TRUE(screen->historyDelegate()->buttonsEnabled());
}

TEST_F(StockScreenTest, AnAdjustmentOfADeletedProductIsNamedMissingAndCannotBeUndone) {
    const qint64 kept = addProduct(QStringLiteral("Soap"), 0);
    const qint64 gone = addProduct(QStringLiteral("Tea"), 4);
    adjust(kept, StockAdjustmentScreen::kIncrease, 2);
    const qint64 ofGone = adjust(gone, StockAdjustmentScreen::kDecrease, 1);
    ASSERT_EQ(await(ProductRepository().remove(gone)), 1);
    StockAdjustmentScreen* screen = openHistory();
    ASSERT_EQ(screen->filteredAdjustments().size(), 2);
    EXPECT_EQ(screen->historyDelegate()->textsOf(screen->filteredAdjustments().front()).product,
              QStringLiteral("ပစ္စည်းမတွေ့ပါ"));
    const auto before = databaseSnapshot();
    screen->_deleteAdjustment(ofGone);
    ASSERT_TRUE(waitFor([&] { return barText() == QStringLiteral("ပစ္စည်းမတွေ့ပါ"); }));
    EXPECT_EQ(screen->findChild<ConfirmDialog*>(), nullptr);
    EXPECT_EQ(databaseSnapshot(), before);
}

TEST_F(StockScreenTest, FiltersNarrowTheHistoryAndClearAllBringsItBack) {
    const qint64 soap = addProduct(QStringLiteral("Soap"), 50);
    const qint64 tea = addProduct(QStringLiteral("Tea"), 50);
    adjust(soap, StockAdjustmentScreen::kDecrease, 1);
    adjust(tea, StockAdjustmentScreen::kDecrease, 2);
    adjust(soap, StockAdjustmentScreen::kIncrease, 3);
    adjust(soap, StockAdjustmentScreen::kDecrease, 4);
    StockAdjustmentScreen* screen = openHistory();
    ASSERT_EQ(screen->filteredAdjustments().size(), 4);

    // The picker lists every product; Soap, then the direction "📉 လျှော့".
    screen->productFilter()->openPopup();
    EXPECT_EQ(screen->productFilter()->listedTexts(), (QStringList{"Tea", "Soap"}));
    screen->productFilter()->chooseListedRow(1);
    screen->statusFilter()->setCurrentIndex(2);
    Q_EMIT screen->statusFilter()->activated(2);
    QList<qint64> quantities;
    for (const StockAdjustment& adjustment : screen->filteredAdjustments())
        quantities << adjustment.quantity;
    EXPECT_EQ(quantities, (QList<qint64>{4, 1}));  // newest first

    // A from day after the to day lists nothing, with the clear-all button.
    const QDate today = QDate::currentDate();
    screen->setFromDate(today);
    screen->setToDate(today.addDays(-1));
    EXPECT_EQ(screen->fromChip()->text(),
              QString::number(today.day()) + QLatin1Char('/') + QString::number(today.month()));
    EXPECT_TRUE(screen->clearFromButton()->isVisible());
    EXPECT_TRUE(screen->filteredAdjustments().isEmpty());
    EXPECT_EQ(screen->historyEmptyText()->text(), QStringLiteral("ရလဒ်မရှိပါ"));
    ASSERT_TRUE(screen->historyEmptyButton()->isVisible());
    screen->historyEmptyButton()->click();
    EXPECT_EQ(screen->filteredAdjustments().size(), 4);
    EXPECT_EQ(screen->fromChip()->text(), QStringLiteral("စမည်"));
    EXPECT_EQ(screen->statusFilter()->currentIndex(), 0);
    EXPECT_EQ(screen->productFilter()->shownText(), QStringLiteral("ပစ္စည်းအားလုံး"));

    // The filters survive a switch of views and a reload.
    screen->setFilterProduct(tea);
    screen->adjustToggle()->click();
    ASSERT_TRUE(waitFor([&] { return !screen->isLoading(); }));
    screen->historyToggle()->click();
    ASSERT_TRUE(waitFor([&] { return !screen->isLoading(); }));
    EXPECT_EQ(screen->filteredAdjustments().size(), 1);
}

TEST_F(StockScreenTest, TheSearchRunsAfterAPauseAndNeverAfterTheViewSwitched) {
    addProduct(QStringLiteral("Soap"), 1);
    addProduct(QStringLiteral("Tea"), 1);
    addProduct(QStringLiteral("Green tea"), 1);
    StockAdjustmentScreen* screen = open(std::nullopt, 800);
    EXPECT_EQ(screen->products().size(), 3);

    typeText(screen->searchBox(), QStringLiteral("tea"));
    EXPECT_TRUE(screen->searchTimer()->isActive());
    EXPECT_EQ(screen->searchTimer()->interval(), 300);
    ASSERT_TRUE(waitFor([&] { return !screen->isLoading() && screen->products().size() == 2; }));

    // Choosing a line empties the box without a search; taking the choice off shows the list.
    screen->chooseProduct(screen->products().front());
    screen->searchBox()->clear();
    screen->searchTimer()->stop();
    screen->unchooseButton()->click();
    EXPECT_EQ(screen->products().size(), 2);
    EXPECT_TRUE(screen->productList()->isVisible());

    // A search typed just before switching views never runs.
    typeText(screen->searchBox(), QStringLiteral("Soap"));
    ASSERT_TRUE(screen->searchTimer()->isActive());
    screen->historyToggle()->click();
    EXPECT_FALSE(screen->searchTimer()->isActive());
    ASSERT_TRUE(waitFor([&] { return !screen->isLoading(); }));
    QTest::qWait(400);
    EXPECT_EQ(screen->products().size(), 3);  // every product, as the history's load read them
    EXPECT_TRUE(screen->isHistoryShown());
}

TEST_F(StockScreenTest, TheBackArrowClosesWithTrue) {
    addProduct(QStringLiteral("Soap"), 1);
    showRoot(nullptr, 1280);
    QVariant result;
    auto* screen = new StockAdjustmentScreen(std::nullopt);
    root->push(screen, [&result](const QVariant& closed) { result = closed; });
    ASSERT_TRUE(waitFor([screen] { return !screen->isLoading(); }));
    screen->frame()->backButton()->click();
    ASSERT_TRUE(waitFor([&] { return result.isValid(); }));
    EXPECT_TRUE(MyApp::isTrue(result));
}

// The expense list and form on a real database file: the checks of the form, an expense added,
// edited with its creation time kept, searched and deleted, and what the cards show.
#include "selling_fixture.h"

#include "support/shop_rows.h"

#include "screens/expense/add_edit_expense_screen.h"
#include "screens/expense/expense_card_delegate.h"
#include "screens/expense/expense_screen.h"
#include "widgets/confirm_dialog.h"
#include "widgets/form_field.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Blocks on the repository's getAll(-1) and returns its rows. The accepted-price loop below reads
// first() after each save while the earlier rows stay, so that check holds only if the newest
// expense comes first.
QList<Expense> storedExpenses() {
    return await(ExpenseRepository().getAll(-1));
}

// Sets the three fields in turn. Each field is cleared, then a non-empty text is typed key by key
// into its input, as a person types, so anything the form does while typing runs. An empty text
// leaves the field cleared.
void fill(AddEditExpenseScreen* form, const QString& name, const QString& price,
          const QString& description = {}) {
    for (auto [field, text] :
         {std::pair{named<FormField>(form, QStringLiteral("expenseName")), name},
          std::pair{named<FormField>(form, QStringLiteral("expensePrice")), price},
          std::pair{named<FormField>(form, QStringLiteral("expenseDescription")), description}}) {
        field->setText(QString());
        // typeText is skipped for an empty text, so the setText above is the only change such a
        // field sees.
        if (!text.isEmpty())
            typeText(field->input(), text);
    }
}

}  // namespace

// Page fixture for the expense screens. showExpenses opens the list and expects its first read to
// have finished, so a test starts on loaded rows.
class ExpenseScreensTest : public PageTest {
  protected:
    ExpenseScreen* showExpenses() {
        auto* list = open(new ExpenseScreen(), 1000);
        EXPECT_TRUE(waitUntilLoaded(list));
        return list;
    }
};

// Each case fills a new form and checks that no price error shows before the click. It then
// presses save, compares the errors on both fields and proves nothing was saved. Afterwards valid
// prices are saved and their stored numbers are read back.
TEST_F(ExpenseScreensTest, TheFormChecksNameAndPriceOnlyWhenSaving) {
    const QString nameEmpty = QStringLiteral("အသုံးစရိတ်အမည် ထည့်သွင်းပါ");
    const QString nameShort = QStringLiteral("အသုံးစရိတ်အမည် အနည်းဆုံး ၂ လုံးရှိရမည်");
    const QString priceEmpty = QStringLiteral("ဈေးနှုန်း ထည့်သွင်းပါ");
    const QString notNumber = QStringLiteral("ဈေးနှုန်းကို ဂဏန်းဖြင့်ထည့်ပါ");
    const QString notAbove = QStringLiteral("ဈေးနှုန်းသည် 0 ထက်ကြီးရမည်");
    const QString pastLimit = QStringLiteral("ဈေးနှုန်းကို 1,000,000,000,000 အထိသာ ထည့်နိုင်ပါသည်");
    const QString none;
    struct Case {
        const char* what;
        QString name, price;
        QString nameError, priceError;
    };
    // Both errors can show at once, as the empty case expects. A price of blanks counts as empty
    // and inf and nan as not numbers, while 1e999 and 1e308 count as past the limit. Zero and
    // negatives count as not above zero.
    const Case cases[] = {
        {"empty", none, none, nameEmpty, priceEmpty},
        {"one letter, blanks", QStringLiteral("x"), QStringLiteral("   "), nameShort, priceEmpty},
        {"letters", QStringLiteral("Rent"), QStringLiteral("12a"), none, notNumber},
        // Not finite: no such price may reach a report.
        {"infinite", QStringLiteral("Rent"), QStringLiteral("inf"), none, notNumber},
        {"not a number", QStringLiteral("Rent"), QStringLiteral("nan"), none, notNumber},
        // Past the one entry limit, finite or not.
        {"too large", QStringLiteral("Rent"), QStringLiteral("1e999"), none, pastLimit},
        {"past the limit", QStringLiteral("Rent"), QStringLiteral("1000000000000.5"), none,
         pastLimit},
        {"far past the limit", QStringLiteral("Rent"), QStringLiteral("1e308"), none, pastLimit},
        {"zero", QStringLiteral("Rent"), QStringLiteral("0"), none, notAbove},
        {"negative", QStringLiteral("Rent"), QStringLiteral("-5"), none, notAbove},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* form = open(new AddEditExpenseScreen());
        fill(form, c.name, c.price);
        EXPECT_TRUE(named<FormField>(form, QStringLiteral("expensePrice"))
                        ->errorText()
                        .isEmpty());  // nothing while typing
        named<QPushButton>(form, QStringLiteral("submitButton"))->click();
        EXPECT_EQ(named<FormField>(form, QStringLiteral("expenseName"))->errorText(), c.nameError);
        EXPECT_EQ(named<FormField>(form, QStringLiteral("expensePrice"))->errorText(),
                  c.priceError);
        settleReads();  // a save, were one asked for, would be stored and shown now
        // No stored row and no closed page together show that the save was refused, not only
        // flagged.
        EXPECT_EQ(countRows(QStringLiteral("expenses")), 0);
        EXPECT_EQ(closed.count, 0);
        // The form is closed by hand and the counter is reset after that close. Each case
        // therefore starts with closed.count at zero, and this close is not counted.
        MyApp::closePage(form);
        closed = {};
    }

    // Half a kyat, with blanks around it; Myanmar digits and thousands commas read as digits.
    const struct {
        QString price;
        double stored;
    } accepted[] = {{QStringLiteral(" 0.5 "), 0.5},
                    {QStringLiteral("၁,၂၀၀"), 1200.0},
                    {QStringLiteral("1,000,000,000,000"), 1e12}};
    // Each price is saved from a new form and read back, for example "၁,၂၀၀" as 1200.0. Exact
    // double equality suits these values, since 0.5, 1200 and 1e12 are all exact in binary.
    for (const auto& a : accepted) {
        auto* form = open(new AddEditExpenseScreen());
        fill(form, QStringLiteral("Tea"), a.price);
        named<QPushButton>(form, QStringLiteral("submitButton"))->click();
        // The form closes only once the save is done, so the close count is awaited before the row
        // is read.
        ASSERT_TRUE(waitFor([&] { return closed.count == 1; }));
        EXPECT_EQ(storedExpenses().first().price, a.stored);
        // Rows from earlier passes are not deleted; only the close count starts fresh.
        closed = {};
    }
}

TEST_F(ExpenseScreensTest, AnExpenseIsAddedEditedWithItsDateKeptSearchedAndDeleted) {
    // Rent is stored first with an older creation time, which the edit later must keep.
    addExpense(QStringLiteral("Rent"), 300000, at(2026, 2, 1));
    ExpenseScreen* list = showExpenses();

    // Added from the round button; Enter walks name, price, description, and saves there.
    EXPECT_TRUE(named<QPushButton>(list, QStringLiteral("addButton"))->text().isEmpty());
    named<QPushButton>(list, QStringLiteral("addButton"))->click();
    auto* form = qobject_cast<AddEditExpenseScreen*>(root->top());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(named<QLabel>(form, QStringLiteral("headerTitle"))->text(),
              QStringLiteral("အသုံးစရိတ် အသစ်ထည့်ရန်"));
    // The blanks around the name are typed on purpose; the stored name below has them trimmed.
    typeText(named<FormField>(form, QStringLiteral("expenseName"))->input(),
             QStringLiteral(" သယ်ယူစရိတ် "));
    pressEnter(named<FormField>(form, QStringLiteral("expenseName"))->input());
    EXPECT_TRUE(named<FormField>(form, QStringLiteral("expensePrice"))->input()->hasFocus());
    typeText(named<FormField>(form, QStringLiteral("expensePrice"))->input(),
             QStringLiteral("1500"));
    pressEnter(named<FormField>(form, QStringLiteral("expensePrice"))->input());
    EXPECT_TRUE(named<FormField>(form, QStringLiteral("expenseDescription"))->input()->hasFocus());
    typeText(named<FormField>(form, QStringLiteral("expenseDescription"))->input(),
             QStringLiteral("  from Mandalay"));
    // Shift+Return adds a line break in the description instead of saving, as the check that the
    // form is still on top shows. The stored text keeps this inner break but loses the outer
    // blanks.
    QTest::keyClick(named<FormField>(form, QStringLiteral("expenseDescription"))->input(),
                    Qt::Key_Return, Qt::ShiftModifier);
    typeText(named<FormField>(form, QStringLiteral("expenseDescription"))->input(),
             QStringLiteral("by truck  "));
    EXPECT_EQ(root->top(), form);  // a new line, not a save
    pressEnter(named<FormField>(form, QStringLiteral("expenseDescription"))->input());
    pressEnter(named<FormField>(form, QStringLiteral("expenseDescription"))
                   ->input());  // a second Enter while saving: one row
    // The list must be back on top with its reload finished before items() is read.
    ASSERT_TRUE(waitFor([&] { return root->top() == list && !showsSpinner(list); }));
    EXPECT_TRUE(messageShown(QStringLiteral("အသုံးစရိတ် ထည့်သွင်းမှုအောင်မြင်ပါသည်")));
    // Two items, Rent and the new one, also prove that the second Enter stored nothing more.
    ASSERT_EQ(list->items().size(), 2);
    // The new expense comes first in the list, with Rent after it.
    const Expense added = list->items().first();
    EXPECT_EQ(added.name, QStringLiteral("သယ်ယူစရိတ်"));
    EXPECT_EQ(added.description, QStringLiteral("from Mandalay\nby truck"));
    EXPECT_EQ(ExpenseCardDelegate::priceText(added), QStringLiteral("💰 1500 ကျပ်"));

    // Edited: the price field shows 1500.0; the creation time stays last month's.
    clickCardButton(list, 1, 0);
    // clickCardButton picked row 1, which is Rent because the new expense is row 0. It picked
    // button 0, which opens the edit form, as the header and the price 300000.0 confirm.
    auto* edit = qobject_cast<AddEditExpenseScreen*>(root->top());
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(named<QLabel>(edit, QStringLiteral("headerTitle"))->text(),
              QStringLiteral("အသုံးစရိတ် ပြင်ဆင်ရန်"));
    // The stored price is shown with one decimal, so 300000 appears as "300000.0".
    EXPECT_EQ(named<FormField>(edit, QStringLiteral("expensePrice"))->text(),
              QStringLiteral("300000.0"));
    named<FormField>(edit, QStringLiteral("expensePrice"))->setText(QStringLiteral("12.6"));
    named<QPushButton>(edit, QStringLiteral("submitButton"))->click();
    ASSERT_TRUE(waitFor([&] { return root->top() == list && !showsSpinner(list); }));
    EXPECT_TRUE(messageShown(QStringLiteral("အသုံးစရိတ် ပြင်ဆင်မှုအောင်မြင်ပါသည်")));
    // After the edit Rent is still the last item. Its creation time is the one stored at the
    // start, while updatedAt moved later.
    const Expense rent = list->items().last();
    EXPECT_EQ(rent.price, 12.6);
    EXPECT_EQ(rent.createdAt, at(2026, 2, 1));
    EXPECT_GT(rent.updatedAt, rent.createdAt);
    // The card rounds to whole kyat, so 12.6 shows as 13.
    EXPECT_EQ(ExpenseCardDelegate::priceText(rent), QStringLiteral("💰 13 ကျပ်"));

    // Searched by a word of the description.
    SearchWatch searched(list);
    // SearchWatch records the text the list searched for. Waiting for "Mandalay" there and for no
    // spinner ensures the filtered read has finished, not an earlier one.
    typeText(named<QLineEdit>(list, QStringLiteral("searchBox")), QStringLiteral("Mandalay"));
    ASSERT_TRUE(waitFor(
        [&] { return searched.text() == QStringLiteral("Mandalay") && !showsSpinner(list); }));
    ASSERT_EQ(list->items().size(), 1);
    // Only the added expense has "Mandalay", and only in its description, so the match came from
    // that field.
    EXPECT_EQ(list->items()[0].id, added.id);
    named<QAction>(list, QStringLiteral("clearSearch"))->trigger();
    ASSERT_TRUE(waitFor([list] { return !showsSpinner(list) && list->items().size() == 2; }));

    // Deleted, one and then the other: the empty state.
    for (const char* name : {"သယ်ယူစရိတ်", "Rent"}) {
        // Each pass deletes the card on row 0 through its button 1. The new expense is row 0
        // first, then Rent, and the dialog must name that row.
        const qsizetype before = list->items().size();
        clickCardButton(list, 0, 1);
        ConfirmDialog* dialog = nullptr;
        // The dialog is a child of the list; the lambda stores it in dialog as it searches.
        ASSERT_TRUE(waitFor([&] { return (dialog = list->findChild<ConfirmDialog*>()); }));
        EXPECT_EQ(named<QLabel>(dialog, QStringLiteral("dialogTitle"))->text(),
                  QStringLiteral("အသုံးစရိတ် ဖျက်ရန်"));
        EXPECT_EQ(named<QLabel>(dialog, QStringLiteral("dialogContent"))->text(),
                  QString::fromUtf8(name) + QStringLiteral(" ကိုဖျက်ရန်သေချာပါသလား?"));
        named<QPushButton>(dialog, QStringLiteral("confirmButton"))->click();
        // Waiting also for the dialog to be gone keeps the next pass from finding this one.
        ASSERT_TRUE(waitFor([&] {
            return !showsSpinner(list) && list->items().size() == before - 1 &&
                   !list->findChild<ConfirmDialog*>();
        }));
    }
    ASSERT_TRUE(waitFor([list] { return list->items().isEmpty() && !showsSpinner(list); }));
    EXPECT_TRUE(messageShown(QStringLiteral("အသုံးစရိတ် ဖျက်ခြင်းအောင်မြင်ပါသည်")));
    // With no rows the list shows its empty text, and the table is checked for zero rows as well.
    EXPECT_EQ(named<QLabel>(list, QStringLiteral("emptyText"))->text(),
              QStringLiteral("အသုံးစရိတ် မရှိသေးပါ"));
    EXPECT_EQ(countRows(QStringLiteral("expenses")), 0);
}

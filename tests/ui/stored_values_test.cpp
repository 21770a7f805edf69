// Files holding values that no form takes, written with raw SQL as another program could: huge,
// infinite and summed-past-the-largest reals, a real in an INTEGER column. The program starts on
// them, the dashboard, the customer list and the debt screen show them as what they are (never
// "0 ကျပ်", never hundreds of digits), a payment that would leave an infinite balance is refused
// in red, and a value a record cannot hold is the list's error. And a pasted line break in a
// one-line field is stored as the space the field shows.
#include "selling_fixture.h"

#include "support/shop_rows.h"
#include "support/table_snapshot.h"

#include "screens/customer/add_edit_customer_screen.h"
#include "screens/customer/customer_card_delegate.h"
#include "screens/customer/customer_debt_screen.h"
#include "screens/customer/customer_screen.h"
#include "screens/dashboard/dashboard_screen.h"
#include "screens/product/product_screen.h"
#include "widgets/confirm_dialog.h"
#include "widgets/form_field.h"
#include "widgets/message_bar.h"

#include <QChartView>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPieSeries>
#include <QPieSlice>
#include <QPushButton>

#include <cmath>

namespace {

void executeScript(const QString& sql) {
    await(
        BaseDatabaseHelper::instance().run([sql](SqliteConnection& db) { db.executeScript(sql); }));
}

Customer storedCustomer(const QString& name) {
    for (const Customer& customer : await(CustomerRepository().getAll(-1))) {
        if (customer.name == name)
            return customer;
    }
    ADD_FAILURE() << "no customer " << name.toStdString();
    return {};
}

}  // namespace

class StoredValuesTest : public PageTest {
  protected:
    // The main screen, as the program starts, with the messages recorded.
    void startProgram() {
        showRoot(nullptr, 1280);
        QObject::connect(root->messageHost(), &MessageBarHost::messageShown, root.get(),
                         [this](const QString& text) { shown.append(text); });
    }
};

TEST_F(StoredValuesTest, TheProgramStartsOnHugeAndInfiniteAmountsAndShowsThemAsTheyAre) {
    // Two expenses named alike of 1e308 (their sum is infinite), an infinite one, a small one;
    // a sale of infinite total; a customer owing infinity (with the opening line behind it) and
    // one owing 1e308.
    addExpense(QStringLiteral("Rent"), 1.0);
    addExpense(QStringLiteral("rent"), 1.0);
    addExpense(QStringLiteral("Gas"), 1.0);
    addExpense(QStringLiteral("Tea"), 500.0);
    const qint64 infinite = ::addCustomer(QStringLiteral("Daw Mya"), QStringLiteral("09 450 111"),
                                          QStringLiteral("Yangon"), 1.0);
    addDebtLine(infinite, QStringLiteral("opening"), 1.0, {}, {}, at(2025, 1, 1));
    const qint64 huge = ::addCustomer(QStringLiteral("Ko Aung"), QStringLiteral("09 777 888"),
                                      QStringLiteral("Bago"), 1.0);
    addSale(QStringLiteral("SL-1"), LocalDateTime::now(), 1.0, huge);
    executeScript(
        QStringLiteral("UPDATE expenses SET price = 1e308 WHERE name IN ('Rent', 'rent');"
                       "UPDATE expenses SET price = 9e999 WHERE name = 'Gas';"
                       "UPDATE sales SET total_amount = 9e999, paid_amount = 9e999;"
                       "UPDATE customers SET balance = 9e999 WHERE name = 'Daw Mya';"
                       "UPDATE customer_debts SET amount = 9e999;"
                       "UPDATE customers SET balance = 1e308 WHERE name = 'Ko Aung';"));

    startProgram();
    auto* dashboard = root->findChild<DashboardScreen*>();
    ASSERT_NE(dashboard, nullptr);
    ASSERT_TRUE(waitUntilLoaded(dashboard));
    EXPECT_EQ(named<QLabel>(dashboard, QStringLiteral("expenseTotal"))->text(),
              QStringLiteral("∞ ကျပ်"));
    // The ring: the group of 1e308 twice takes all but a sliver, the infinite one is left out.
    QStringList legend;
    for (const QLabel* label : dashboard->findChildren<QLabel*>(QStringLiteral("legendLabel")))
        legend.append(label->text());
    // The sliver is too thin for its share's label: the legend says it after the name.
    EXPECT_EQ(legend, (QStringList{QStringLiteral("rent"), QStringLiteral("Tea 0%")}));
    const auto* ring = qobject_cast<QPieSeries*>(
        named<QChartView>(dashboard, QStringLiteral("expensePie"))->chart()->series().value(0));
    ASSERT_NE(ring, nullptr);
    QStringList shares;
    for (const QPieSlice* slice : ring->slices()) {
        EXPECT_TRUE(std::isfinite(slice->value()));
        shares.append(slice->label());
    }
    EXPECT_EQ(shares, (QStringList{QStringLiteral("100%"), QStringLiteral("0%")}));

    // The list's chips.
    root->push(new CustomerScreen());
    auto* list = topAs<CustomerScreen>();
    ASSERT_TRUE(waitUntilLoaded(list));
    QStringList chips;
    for (const Customer& customer : list->items())
        chips.append(CustomerCardDelegate::textsOf(customer).balanceChip);
    EXPECT_EQ(chips, (QStringList{QStringLiteral("1e+308 ကျပ်"), QStringLiteral("∞ ကျပ်")}));

    // The debt card of 1e308 in a few figures, not 309 digits.
    auto* card = new CustomerDebtScreen(storedCustomer(QStringLiteral("Ko Aung")));
    root->push(card);
    ASSERT_TRUE(waitUntilLoaded(card));
    EXPECT_EQ(named<QLabel>(card, QStringLiteral("debtBalance"))->text(),
              QStringLiteral("1e+308 ကျပ်"));
    MyApp::closePage(card);

    // The infinite balance: shown as such, and a payment of 5 000 is refused in red, storing
    // nothing (before, it showed "0 ကျပ်" and the payment was taken).
    auto* screen = new CustomerDebtScreen(storedCustomer(QStringLiteral("Daw Mya")));
    root->push(screen);
    ASSERT_TRUE(waitUntilLoaded(screen));
    EXPECT_EQ(named<QLabel>(screen, QStringLiteral("debtBalance"))->text(),
              QStringLiteral("∞ ကျပ်"));
    const auto before = databaseSnapshot();
    typeText(named<FormField>(screen, QStringLiteral("debtAmount"))->input(),
             QStringLiteral("5000"));
    ConfirmDialog* dialog = nullptr;
    const auto watch = QObject::connect(screen, &CustomerDebtScreen::confirmationShown,
                                        [&dialog](ConfirmDialog* shown) { dialog = shown; });
    named<QPushButton>(screen, QStringLiteral("paymentButton"))->click();
    QObject::disconnect(watch);
    ASSERT_NE(dialog, nullptr);
    const auto* balance = dialog->findChild<QLabel*>(QStringLiteral("confirmBalance"));
    ASSERT_NE(balance, nullptr);
    EXPECT_EQ(balance->text(), QStringLiteral("လက်ကျန်: ∞ ကျပ်"));
    named<QPushButton>(dialog, QStringLiteral("confirmButton"))->click();
    const QString refusal = QStringLiteral("အမှားရှိပါသည်: Exception: ငွေပမာဏ ကြီးလွန်းသဖြင့် သိမ်းဆည်း၍မရပါ");
    ASSERT_TRUE(messageShown(refusal));
    EXPECT_EQ(shownKind(root->messageHost()), MessageKind::Error);
    EXPECT_FALSE(showsBusy(named<QPushButton>(screen, QStringLiteral("paymentButton"))));
    EXPECT_EQ(databaseSnapshot(), before);
    EXPECT_TRUE(std::isinf(storedCustomer(QStringLiteral("Daw Mya")).balance));
}

// A real in the INTEGER stock column (what an overflowed sum used to leave): the program starts,
// and the product list says in place of its rows that they cannot be read, and what the file
// holds, instead of crashing.
TEST_F(StoredValuesTest, ARealInAnIntegerColumnIsTheListsErrorNotACrash) {
    ::addProduct(QStringLiteral("Soap"));
    executeScript(QStringLiteral("UPDATE products SET product_qty = 9.3e18"));
    startProgram();
    auto* dashboard = root->findChild<DashboardScreen*>();
    ASSERT_NE(dashboard, nullptr);
    ASSERT_TRUE(waitUntilLoaded(dashboard));

    root->push(new ProductScreen());
    auto* list = topAs<ProductScreen>();
    ASSERT_TRUE(waitUntilLoaded(list));
    auto* failure = named<QWidget>(list, QStringLiteral("loadFailure"));
    ASSERT_TRUE(waitFor([failure] { return failure->isVisible(); }));
    EXPECT_TRUE(named<QLabel>(failure, QStringLiteral("loadFailureReason"))
                    ->text()
                    .contains(QStringLiteral("product_qty")));
    EXPECT_TRUE(list->items().isEmpty());
}

// Pasted into the one-line fields, a line break and a tab are stored as the space each field
// shows, so the shown name is found; the address, of several lines, keeps its line break.
TEST_F(StoredValuesTest, APastedLineBreakInAOneLineFieldIsStoredAsTheSpaceItShows) {
    auto* form = open(new AddEditCustomerScreen(), 1000);
    auto paste = [](FormField* field, const QString& text) {
        QGuiApplication::clipboard()->setText(text);
        field->input()->setFocus();
        if (field->edit())
            field->edit()->paste();
        else
            typeText(field->input(), text);
    };
    paste(named<FormField>(form, QStringLiteral("customerName")), QStringLiteral("Line1\nLine2"));
    paste(named<FormField>(form, QStringLiteral("customerPhone")),
          QStringLiteral("09\t450\r\n111"));
    paste(named<FormField>(form, QStringLiteral("customerAddress")),
          QStringLiteral("No. 5\nYangon"));
    EXPECT_EQ(named<FormField>(form, QStringLiteral("customerName"))->edit()->displayText(),
              QStringLiteral("Line1 Line2"));
    named<QPushButton>(form, QStringLiteral("submitButton"))->click();
    ASSERT_TRUE(waitFor([&] { return closed.count == 1; }));

    const Customer stored = storedCustomer(QStringLiteral("Line1 Line2"));
    EXPECT_EQ(stored.phone, QStringLiteral("09 450 111"));
    EXPECT_EQ(stored.address, QStringLiteral("No. 5\nYangon"));

    // The name as shown finds the customer.
    auto* list = open(new CustomerScreen(), 1000);
    ASSERT_TRUE(waitUntilLoaded(list));
    SearchWatch searched(list);
    typeText(named<QLineEdit>(list, QStringLiteral("searchBox")), QStringLiteral("Line1 Line2"));
    ASSERT_TRUE(waitFor(
        [&] { return searched.text() == QStringLiteral("Line1 Line2") && !showsSpinner(list); }));
    ASSERT_EQ(list->items().size(), 1);
    EXPECT_EQ(list->items()[0].name, QStringLiteral("Line1 Line2"));
}

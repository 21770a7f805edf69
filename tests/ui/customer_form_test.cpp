// The customer form: its checks on the text as typed, what it stores when adding and editing,
// and that an edit never changes the stored balance or creation time.
#include "selling_fixture.h"

#include "screens/customer/add_edit_customer_screen.h"
#include "widgets/form_field.h"

#include <QLabel>
#include <QPushButton>
#include <QToolButton>

namespace {

// Clearing with setText first means an edit form's preset text does not stay in front of what is
// typed next, and an empty text leaves the field cleared, which is how the empty cases get their
// blank fields.
void typeInto(FormField* field, const QString& text) {
    field->setText(QString());
    if (!text.isEmpty())
        typeText(field->input(), text);
}

// Types the three texts in the order name, phone, address into the fields found by their object
// names, clearing each one first through typeInto.
void fill(AddEditCustomerScreen* form, const QString& name, const QString& phone,
          const QString& address) {
    typeInto(named<FormField>(form, QStringLiteral("customerName")), name);
    typeInto(named<FormField>(form, QStringLiteral("customerPhone")), phone);
    typeInto(named<FormField>(form, QStringLiteral("customerAddress")), address);
}

// Reads the rows the database holds, so each test judges the form by what it stored rather than by
// what it shows; the -1 is passed to getAll as it stands.
QList<Customer> storedCustomers() {
    return await(CustomerRepository().getAll(-1));
}

}  // namespace

class CustomerFormTest : public PageTest {};

// Each case opens a fresh form, checks that no error shows before the click, then compares all
// three errors after it. Only the fifth case has no errors, so it is the only one that closes the
// page and stores a row, and the check after the loop finds exactly that one customer.
TEST_F(CustomerFormTest, ChecksTheTextsAsTypedOnlyWhenSaving) {
    const QString empty;
    struct Case {
        const char* what;
        QString name, phone, address;
        QString nameError, phoneError, addressError;
    };
    const QString nameEmpty = QStringLiteral("အမည် ထည့်သွင်းပါ");
    const QString nameShort = QStringLiteral("အမည် အနည်းဆုံး ၂ လုံးရှိရမည်");
    const QString phoneEmpty = QStringLiteral("ဖုန်းနံပါတ် ထည့်သွင်းပါ");
    const QString phoneShort = QStringLiteral("ဖုန်းနံပါတ် အနည်းဆုံး ၈ လုံးရှိရမည်");
    const QString addressEmpty = QStringLiteral("လိပ်စာ ထည့်သွင်းပါ");
    const QString addressShort = QStringLiteral("လိပ်စာ အနည်းဆုံး ၅ လုံးရှိရမည်");
    // Worked lengths: " A" counts 2 because its leading blank is counted, which meets the name
    // minimum, while "A" counts 1; "Ygn12" counts 5, which meets the address minimum, while "Ygn1"
    // counts 4; texts of blanks alone count as empty.
    const Case cases[] = {
        {"all empty", empty, empty, empty, nameEmpty, phoneEmpty, addressEmpty},
        {"one letter, seven digits, four letters", "A", "0912345", "Ygn1", nameShort, phoneShort,
         addressShort},
        {"blanks only count as empty", "   ", "        ", "     ", nameEmpty, phoneEmpty,
         addressEmpty},
        {"a blank before one letter is two as typed", " A", "0912345", "Ygn12", empty, phoneShort,
         empty},
        // Two Myanmar code units (a letter and a vowel sign); eight characters of any kind.
        {"Myanmar name of two units", "ကာ", "abcdefg-", "ရန်ကုန်", empty, empty, empty},
    };
    for (const Case& c : cases) {
        auto* form = open(new AddEditCustomerScreen());
        fill(form, c.name, c.phone, c.address);
        // Nothing is checked while typing.
        EXPECT_TRUE(named<FormField>(form, QStringLiteral("customerName"))->errorText().isEmpty())
            << c.what;
        named<QPushButton>(form, QStringLiteral("submitButton"))->click();
        EXPECT_EQ(named<FormField>(form, QStringLiteral("customerName"))->errorText(), c.nameError)
            << c.what;
        EXPECT_EQ(named<FormField>(form, QStringLiteral("customerPhone"))->errorText(),
                  c.phoneError)
            << c.what;
        EXPECT_EQ(named<FormField>(form, QStringLiteral("customerAddress"))->errorText(),
                  c.addressError)
            << c.what;
        // A case counts as valid only when all three expected errors are empty.
        const bool valid =
            c.nameError.isEmpty() && c.phoneError.isEmpty() && c.addressError.isEmpty();
        if (valid) {
            ASSERT_TRUE(waitFor([&] { return closed.count == 1; })) << c.what;
        } else {
            // The 50 ms pause gives a save that the click might have started time to reach the
            // table before the row count is read.
            QTest::qWait(50);
            EXPECT_EQ(countRows(QStringLiteral("customers")), 0) << c.what;
            EXPECT_EQ(closed.count, 0) << c.what;
            // An invalid form stays open, so it is closed here before the next case opens its own.
            MyApp::closePage(form);
        }
        // Resetting the close record lets the next case count its own close from zero.
        closed = {};
    }
    const QList<Customer> stored = storedCustomers();
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored[0].name, QStringLiteral("ကာ"));
}

TEST_F(CustomerFormTest, AddingStoresTheTrimmedTextsOnceEvenOnTwoQuickEnters) {
    auto* form = open(new AddEditCustomerScreen(), 800);
    EXPECT_EQ(named<QPushButton>(form, QStringLiteral("submitButton"))->text(),
              QStringLiteral("ထည့်ရန်"));
    EXPECT_EQ(named<QLabel>(form, QStringLiteral("headerTitle"))->text(),
              QStringLiteral("ဖောက်သည် အသစ်ထည့်ရန်"));
    EXPECT_EQ(named<QLabel>(form, QStringLiteral("formHeading"))->text(),
              QStringLiteral("ဖောက်သည် အချက်အလက်များ"));

    // Enter walks from name to phone to address.
    typeText(named<FormField>(form, QStringLiteral("customerName"))->edit(),
             QStringLiteral(" မမ "));
    // Enter in the name field moves the focus to the phone field and saves nothing, as the
    // hasFocus check and the later unchanged close count show.
    pressEnter(named<FormField>(form, QStringLiteral("customerName"))->edit());
    EXPECT_TRUE(named<FormField>(form, QStringLiteral("customerPhone"))->edit()->hasFocus());
    typeText(named<FormField>(form, QStringLiteral("customerPhone"))->edit(),
             QStringLiteral(" 09 777 888 "));
    pressEnter(named<FormField>(form, QStringLiteral("customerPhone"))->edit());
    EXPECT_TRUE(named<FormField>(form, QStringLiteral("customerAddress"))->input()->hasFocus());
    typeText(named<FormField>(form, QStringLiteral("customerAddress"))->input(),
             QStringLiteral("  No. 5, Bogyoke Road"));
    // Shift+Enter starts the address's second line; it saves nothing.
    QTest::keyClick(named<FormField>(form, QStringLiteral("customerAddress"))->input(),
                    Qt::Key_Return, Qt::ShiftModifier);
    typeText(named<FormField>(form, QStringLiteral("customerAddress"))->input(),
             QStringLiteral("Yangon  "));
    // Nothing has closed the page yet, and the button is still enabled, so neither Enter nor
    // Shift+Enter has saved.
    QTest::qWait(50);
    EXPECT_EQ(closed.count, 0);
    EXPECT_TRUE(named<QPushButton>(form, QStringLiteral("submitButton"))->isEnabled());

    // Two Enter presses in a row: the button must already be disabled after them, and only one
    // close and one row may follow.
    pressEnter(named<FormField>(form, QStringLiteral("customerAddress"))->input());
    pressEnter(named<FormField>(form, QStringLiteral("customerAddress"))->input());
    EXPECT_FALSE(named<QPushButton>(form, QStringLiteral("submitButton"))->isEnabled());
    ASSERT_TRUE(waitFor([&] { return closed.count == 1; }));
    EXPECT_TRUE(closed.withTrue());
    EXPECT_EQ(messageText(), QStringLiteral("ဖောက်သည် ထည့်သွင်းမှုအောင်မြင်ပါသည်"));
    // The extra 100 ms gives a second save time to close the page again; the count must still be
    // one.
    QTest::qWait(100);
    EXPECT_EQ(closed.count, 1);

    const QList<Customer> stored = storedCustomers();
    ASSERT_EQ(stored.size(), 1);
    // Trimming removes only outer blanks: " မမ " becomes "မမ", the inner spaces of the phone stay,
    // and the address keeps the newline from Shift+Enter while losing its two leading and two
    // trailing blanks.
    EXPECT_EQ(stored[0].name, QStringLiteral("မမ"));
    EXPECT_EQ(stored[0].phone, QStringLiteral("09 777 888"));
    EXPECT_EQ(stored[0].address, QStringLiteral("No. 5, Bogyoke Road\nYangon"));
    EXPECT_EQ(stored[0].balance, 0.0);
    // A new customer starts with balance 0 and equal creation and update times.
    EXPECT_EQ(stored[0].createdAt, stored[0].updatedAt);
}

TEST_F(CustomerFormTest, EditingKeepsTheStoredBalanceAndCreationTime) {
    const LocalDateTime created = LocalDateTime::fromDateTime(QDate(2024, 1, 2), QTime(10, 30));
    Customer original{.name = QStringLiteral("Ko Aung"),
                      .phone = QStringLiteral("0911111111"),
                      .address = QStringLiteral("Mandalay"),
                      .balance = 0.0,
                      .createdAt = created,
                      .updatedAt = created};
    // The balance is raised to 5000 in the table after original was built with 0, so the form
    // opens from a stale record; a stored 5000 after the save shows that the edit does not write
    // the form's balance.
    original.id = await(CustomerRepository().create(original));
    // A credit sale after the record was read raised the stored balance.
    await(BaseDatabaseHelper::instance().run([](SqliteConnection& db) {
        return db.execute(QStringLiteral("UPDATE customers SET balance = 5000"));
    }));

    auto* form = open(new AddEditCustomerScreen(original));
    EXPECT_EQ(named<QLabel>(form, QStringLiteral("headerTitle"))->text(),
              QStringLiteral("ဖောက်သည် ပြင်ဆင်ရန်"));
    EXPECT_EQ(named<QPushButton>(form, QStringLiteral("submitButton"))->text(),
              QStringLiteral("ပြင်ဆင်ရန်"));
    EXPECT_EQ(named<FormField>(form, QStringLiteral("customerName"))->text(),
              QStringLiteral("Ko Aung"));
    EXPECT_EQ(named<FormField>(form, QStringLiteral("customerAddress"))->text(),
              QStringLiteral("Mandalay"));
    // Only the phone is changed; the name must come back as it was loaded.
    typeInto(named<FormField>(form, QStringLiteral("customerPhone")), QStringLiteral("0922222222"));
    named<QPushButton>(form, QStringLiteral("submitButton"))->click();
    ASSERT_TRUE(waitFor([&] { return closed.count == 1; }));
    EXPECT_TRUE(closed.withTrue());
    EXPECT_EQ(messageText(), QStringLiteral("ဖောက်သည် ပြင်ဆင်မှုအောင်မြင်ပါသည်"));

    const QList<Customer> stored = storedCustomers();
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored[0].id, original.id);
    EXPECT_EQ(stored[0].phone, QStringLiteral("0922222222"));
    EXPECT_EQ(stored[0].name, QStringLiteral("Ko Aung"));
    EXPECT_EQ(stored[0].balance, 5000.0);
    EXPECT_EQ(stored[0].createdAt, created);
    // The update time must move past the fixed creation time, while the creation time stays as
    // stored.
    EXPECT_GT(stored[0].updatedAt, created);
}

TEST_F(CustomerFormTest, CancelOrCloseAfterTypingStoresNothing) {
    const qint64 id = addCustomer(QStringLiteral("Ma Hla"));
    const Customer customer = storedCustomers().first();
    // The same edit is abandoned once through the cancel button and once through the close button.
    for (const bool useClose : {false, true}) {
        auto* form = open(new AddEditCustomerScreen(customer));
        typeInto(named<FormField>(form, QStringLiteral("customerName")),
                 QStringLiteral("Changed name"));
        if (useClose) {
            named<QToolButton>(form, QStringLiteral("closeButton"))->click();
        } else {
            named<QPushButton>(form, QStringLiteral("cancelButton"))->click();
        }
        // The count is checked right after the click with no wait, so the page must close within
        // the click, with a result that MyApp::isTrue rejects.
        ASSERT_EQ(closed.count, 1);
        EXPECT_FALSE(MyApp::isTrue(closed.result));
        closed = {};
    }
    // The pause lets any late write land before the table is read back.
    QTest::qWait(50);
    const QList<Customer> stored = storedCustomers();
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored[0].id, id);
    EXPECT_EQ(stored[0].name, QStringLiteral("Ma Hla"));
}

TEST_F(CustomerFormTest, AFailedSaveShowsTheErrorAndKeepsTheTexts) {
    // A trigger that raises ABORT before each insert into customers makes every add fail with the
    // message "disk full", so the form's error path runs.
    await(BaseDatabaseHelper::instance().run([](SqliteConnection& db) {
        db.executeScript(QStringLiteral(
            "CREATE TRIGGER refuse BEFORE INSERT ON customers BEGIN SELECT RAISE(ABORT, 'disk "
            "full'); END"));
        return 0;
    }));
    auto* form = open(new AddEditCustomerScreen());
    fill(form, QStringLiteral("Ko Ko"), QStringLiteral("0912345678"), QStringLiteral("Bago road"));
    named<QPushButton>(form, QStringLiteral("submitButton"))->click();
    // Waiting for the error prefix rather than a fixed delay covers a save that finishes later
    // than the click.
    ASSERT_TRUE(waitFor([&] { return messageText().startsWith(QStringLiteral("အမှားရှိပါသည်: ")); }));
    EXPECT_TRUE(messageText().contains(QStringLiteral("disk full"))) << messageText().toStdString();
    // The error is shown as an error for 3000 ms, the page stays open, the button is enabled
    // again, and the typed texts remain for another try.
    EXPECT_EQ(shownKind(root->messageHost()), MessageKind::Error);
    EXPECT_EQ(shownForMs(root->messageHost()), 3000);
    EXPECT_EQ(closed.count, 0);
    EXPECT_TRUE(named<QPushButton>(form, QStringLiteral("submitButton"))->isEnabled());
    EXPECT_EQ(named<FormField>(form, QStringLiteral("customerName"))->text(),
              QStringLiteral("Ko Ko"));
    EXPECT_EQ(named<FormField>(form, QStringLiteral("customerAddress"))->text(),
              QStringLiteral("Bago road"));
}

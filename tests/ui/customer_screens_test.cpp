// The customer list and the customer debt screen on a real database file: the rows as loaded,
// the guarded delete, a payment over two unpaid sales from the list and back, the refusals that
// store nothing, an opening debt, and the history's filters over a ledger of mixed lines.
#include "selling_fixture.h"

#include "support/shop_rows.h"
#include "support/table_snapshot.h"

#include "widgets/theme.h"

#include "screens/customer/add_edit_customer_screen.h"
#include "screens/customer/customer_card_delegate.h"
#include "screens/customer/customer_debt_screen.h"
#include "screens/customer/customer_screen.h"
#include "screens/customer/debt_detail_dialog.h"
#include "screens/customer/debt_history_view.h"
#include "screens/customer/debt_line_delegate.h"
#include "screens/customer/debt_line_model.h"
#include "widgets/confirm_dialog.h"
#include "widgets/date_chip.h"
#include "widgets/date_picker.h"
#include "widgets/form_field.h"
#include "widgets/screen_frame.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QToolButton>

namespace {

const QString kPaymentNote = QStringLiteral("အကြွေးဆပ်ခြင်း");
const QString kAmountMissing = QStringLiteral("ပမာဏ ထည့်သွင်းပါ");
const QString kPastTheLimit = QStringLiteral("ပမာဏကို 1,000,000,000,000 အထိသာ ထည့်နိုင်ပါသည်");
const QString kHasSales = QStringLiteral("ဤဖောက်သည်တွင် အရောင်းမှတ်တမ်းများရှိနေသောကြောင့် မဖျက်နိုင်ပါ");

Customer storedCustomer(qint64 id) {
    for (const Customer& customer : await(CustomerRepository().getAll(-1))) {
        if (customer.id == id)
            return customer;
    }
    ADD_FAILURE() << "no customer " << id;
    return {};
}

Sale storedSale(const QString& code) {
    for (const Sale& sale : await(SaleRepository().getAllSales(-1))) {
        if (sale.saleCode == code)
            return sale;
    }
    ADD_FAILURE() << "no sale " << code.toStdString();
    return {};
}

// The debt screen's history part and its rows as shown.
DebtHistoryView* historyOf(CustomerDebtScreen* screen) {
    return screen->findChild<DebtHistoryView*>();
}
const DebtLineModel& shownLines(CustomerDebtScreen* screen) {
    return historyOf(screen)->shown();
}

QStringList shownNotes(CustomerDebtScreen* screen) {
    QStringList notes;
    for (int row = 0; row < shownLines(screen).shownCount(); ++row)
        notes << shownLines(screen).line(row).note.value_or(QStringLiteral("(none)"));
    return notes;
}

void clickHistoryRow(CustomerDebtScreen* screen, int row) {
    auto* view = named<QListView>(screen, QStringLiteral("debtHistoryList"));
    const QModelIndex index = shownLines(screen).index(row);
    view->scrollTo(index);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
}

// Whether the entry's buttons show a payment or an opening debt being stored.
bool entryBusy(const CustomerDebtScreen* screen) {
    return showsBusy(named<QPushButton>(screen, QStringLiteral("paymentButton"))) ||
           showsBusy(named<QPushButton>(screen, QStringLiteral("openingDebtButton")));
}

}  // namespace

class CustomerScreensTest : public PageTest {
  protected:
    CustomerScreen* showCustomers(int width = 1280) {
        auto* list = open(new CustomerScreen(), width);
        EXPECT_TRUE(waitUntilLoaded(list));
        return list;
    }
    CustomerDebtScreen* showDebt(qint64 customerId, int width = 1000) {
        auto* screen = open(new CustomerDebtScreen(storedCustomer(customerId)), width);
        EXPECT_TRUE(waitUntilLoaded(screen));
        return screen;
    }
    // Clicks the payment button and answers the confirmation that opened, if one did.
    ConfirmDialog* askToPay(CustomerDebtScreen* screen) {
        ConfirmDialog* shown = nullptr;
        const auto connection =
            QObject::connect(screen, &CustomerDebtScreen::confirmationShown,
                             [&shown](ConfirmDialog* dialog) { shown = dialog; });
        named<QPushButton>(screen, QStringLiteral("paymentButton"))->click();
        QObject::disconnect(connection);
        return shown;
    }
    // Picks day in the date picker that the chip named chip opens.
    static void pickDay(CustomerDebtScreen* screen, const QString& chip, const QDate& day) {
        DateChip* field = named<DateChip>(screen, chip);
        QTest::mouseClick(field, Qt::LeftButton, {}, field->boxRect().center());
        DatePicker* picker = nullptr;
        // The picker that opened: one answered before may linger until it is deleted.
        ASSERT_TRUE(waitFor([&] {
            for (DatePicker* open : screen->findChildren<DatePicker*>()) {
                if (open->isVisible())
                    picker = open;
            }
            return picker != nullptr;
        }));
        named<QCalendarWidget>(picker, QStringLiteral("pickerCalendar"))->setSelectedDate(day);
        named<QPushButton>(picker, QStringLiteral("pickerConfirm"))->click();
    }
    static void typeAmount(CustomerDebtScreen* screen, const QString& amount,
                           const QString& note = {}) {
        named<FormField>(screen, QStringLiteral("debtAmount"))->setText(QString());
        if (!amount.isEmpty())
            typeText(named<FormField>(screen, QStringLiteral("debtAmount"))->input(), amount);
        named<FormField>(screen, QStringLiteral("debtNote"))->setText(note);
    }
};

TEST_F(CustomerScreensTest, RowsShowEachCustomerAsLoaded) {
    ::addCustomer(QStringLiteral("Ko Aung"), QString(), QString(), 0.0);
    ::addCustomer(QStringLiteral("ဒေါ်မြ"), QStringLiteral("09 450 111"), QStringLiteral("Yangon"),
                  5000.4);
    // What binary sums leave of a settled debt owes nothing: no orange row, no "0 ကျပ်".
    ::addCustomer(QStringLiteral("mya"), QStringLiteral("09 777"), QStringLiteral("Bago"),
                  0.1 + 0.2 - 0.3);
    CustomerScreen* list = showCustomers(1280);
    EXPECT_EQ(named<QLabel>(list, QStringLiteral("countLabel"))->text(),
              QStringLiteral("စုစုပေါင်း: 3 ဦး"));
    EXPECT_EQ(named<QLabel>(list, QStringLiteral("headerInfo"))->text(),
              QStringLiteral("စုစုပေါင်း: 3"));
    EXPECT_EQ(named<QPushButton>(list, QStringLiteral("addButton"))->text(),
              QStringLiteral("ဖောက်သည်အသစ်"));

    const QList<Customer>& rows = list->items();
    ASSERT_EQ(rows.size(), 3);
    const auto residue = CustomerCardDelegate::textsOf(rows[0]);
    EXPECT_EQ(residue.initial, QStringLiteral("M"));
    EXPECT_EQ(residue.balanceChip, QStringLiteral("ပြီးပါပြီ"));
    EXPECT_FALSE(residue.tinted);
    EXPECT_EQ(residue.debtButton, Theme::kGrey);
    const auto owing = CustomerCardDelegate::textsOf(rows[1]);
    EXPECT_EQ(owing.balanceChip, QStringLiteral("5000 ကျပ်"));
    EXPECT_TRUE(owing.tinted);
    EXPECT_EQ(owing.accent, Theme::kOrange);
    const auto blank = CustomerCardDelegate::textsOf(rows[2]);
    EXPECT_EQ(blank.phone, QStringLiteral("-"));
    EXPECT_EQ(blank.address, QStringLiteral("-"));
    EXPECT_EQ(blank.accent, Theme::kSuccess);

    // A part of a phone number finds its customer.
    SearchWatch searched(list);
    typeText(named<QLineEdit>(list, QStringLiteral("searchBox")), QStringLiteral("450"));
    ASSERT_TRUE(
        waitFor([&] { return searched.text() == QStringLiteral("450") && !showsSpinner(list); }));
    ASSERT_EQ(list->items().size(), 1);
    EXPECT_EQ(list->items()[0].name, QStringLiteral("ဒေါ်မြ"));

    // Narrower than the wide layout the add button is the round plus.
    root->resize(800, 800);
    QCoreApplication::processEvents();
    EXPECT_TRUE(named<QPushButton>(list, QStringLiteral("addButton"))->text().isEmpty());
}

TEST_F(CustomerScreensTest, ACustomerWithSalesIsNeverDeleted) {
    // The sale is there before the click, or arrives while the dialog is open.
    for (const bool whileDialogOpen : {false, true}) {
        SCOPED_TRACE(whileDialogOpen);
        TestFolders fresh;
        root.reset();
        shown.clear();
        const qint64 id = addCustomer(QStringLiteral("Ko Aung"), 0.0);
        if (!whileDialogOpen)
            addSale(QStringLiteral("SL-1"), LocalDateTime::now(), 1500.0, id);
        CustomerScreen* list = showCustomers();
        clickCardButton(list, 0, 2);
        if (whileDialogOpen) {
            ConfirmDialog* dialog = nullptr;
            ASSERT_TRUE(waitFor([&] { return (dialog = list->findChild<ConfirmDialog*>()); }));
            EXPECT_EQ(named<QLabel>(dialog, QStringLiteral("dialogTitle"))->text(),
                      QStringLiteral("ဖောက်သည် ဖျက်ရန်"));
            addSale(QStringLiteral("SL-1"), LocalDateTime::now(), 1500.0, id);
            named<QPushButton>(dialog, QStringLiteral("confirmButton"))->click();
        }
        ASSERT_TRUE(messageShown(kHasSales));
        EXPECT_EQ(shownKind(root->messageHost()), MessageKind::Error);
        if (!whileDialogOpen) {
            EXPECT_EQ(list->findChild<ConfirmDialog*>(), nullptr);
        }
        EXPECT_EQ(countRows(QStringLiteral("customers")), 1);
        EXPECT_EQ(list->items().size(), 1);
    }
}

TEST_F(CustomerScreensTest, ACustomerWithDebtLinesButNoSalesIsDeletedWithThem) {
    const qint64 kept = addCustomer(QStringLiteral("Kept"), 0.0);
    const qint64 gone = addCustomer(QStringLiteral("Daw Hla"), 2500.0);
    addDebtLine(gone, QStringLiteral("opening"), 2000, {}, {}, at(2026, 1, 1));
    addDebtLine(gone, QStringLiteral("opening"), 1000, {}, {}, at(2026, 1, 2));
    addDebtLine(gone, QStringLiteral("payment"), 500, {}, {}, at(2026, 1, 3));
    CustomerScreen* list = showCustomers();
    ASSERT_EQ(list->items()[0].name, QStringLiteral("Daw Hla"));

    clickCardButton(list, 0, 2);
    ConfirmDialog* dialog = nullptr;
    ASSERT_TRUE(waitFor([&] { return (dialog = list->findChild<ConfirmDialog*>()); }));
    EXPECT_EQ(named<QLabel>(dialog, QStringLiteral("dialogContent"))->text(),
              QStringLiteral("Daw Hla ကိုဖျက်ရန်သေချာပါသလား?"));
    named<QPushButton>(dialog, QStringLiteral("confirmButton"))->click();
    ASSERT_TRUE(messageShown(QStringLiteral("ဖောက်သည် ဖျက်ခြင်းအောင်မြင်ပါသည်")));
    EXPECT_EQ(list->items().size(), 1);
    EXPECT_EQ(list->items()[0].id, kept);
    EXPECT_EQ(countRows(QStringLiteral("customer_debts")), 0);
}

TEST_F(CustomerScreensTest, APaymentOverTwoUnpaidSalesSettlesTheOlderFirstAndReloadsTheList) {
    // Balance 10000 from an older sale owing 6000 and a newer one owing 4000; 7000 paid.
    const qint64 id = addCustomerWithTwoCreditSales(QStringLiteral("Daw Mya"));
    CustomerScreen* list = showCustomers();
    ASSERT_EQ(CustomerCardDelegate::textsOf(list->items()[0]).balanceChip,
              QStringLiteral("10000 ကျပ်"));
    clickCardButton(list, 0, 0);
    auto* screen = qobject_cast<CustomerDebtScreen*>(root->top());
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(waitUntilLoaded(screen));
    EXPECT_EQ(named<QLabel>(screen, QStringLiteral("debtBalance"))->text(),
              QStringLiteral("10000 ကျပ်"));

    // Thousands commas are read; a note of blanks is no note.
    typeAmount(screen, QStringLiteral("7,000"), QStringLiteral("   "));
    ConfirmDialog* dialog = askToPay(screen);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(named<QLabel>(dialog, QStringLiteral("dialogTitle"))->text(),
              QStringLiteral("အရောင်းအကြွေးဆပ်ရန် အတည်ပြုချက်"));
    auto textOf = [dialog](const char* name) {
        auto* label = dialog->findChild<QLabel*>(QString::fromLatin1(name));
        return label ? label->text() : QStringLiteral("(absent)");
    };
    EXPECT_EQ(textOf("confirmCustomer"), QStringLiteral("ဖောက်သည်: Daw Mya"));
    EXPECT_EQ(textOf("confirmBalance"), QStringLiteral("လက်ကျန်: 10000 ကျပ်"));
    EXPECT_EQ(textOf("confirmAmount"), QStringLiteral("7000 ကျပ်"));
    // The whole balance is debt of sales, none of it opening debt.
    EXPECT_EQ(textOf("confirmSaleDebt"),
              QStringLiteral("🛒 အရောင်းအကြွေး: 10000 ကျပ်"));
    EXPECT_EQ(textOf("confirmOpeningDebt"), QStringLiteral("(absent)"));
    // The amount's caption with its marks in the written order: asat, then the dot below.
    EXPECT_NE(findWithText<QLabel>(dialog, QString::fromUtf8("\xe1\x80\x86\xe1\x80\x95\xe1\x80\xba"
                                                             "\xe1\x80\x99\xe1\x80\x8a\xe1\x80\xba"
                                                             "\xe1\x80\xb7\xe1\x80\x84\xe1\x80\xbd"
                                                             "\xe1\x80\xb1")),
              nullptr);
    named<QPushButton>(dialog, QStringLiteral("confirmButton"))->click();

    // The debt page closes with true; the list reloads and shows the lowered balance.
    ASSERT_TRUE(waitFor([&] { return root->top() == list && !showsSpinner(list); }));
    EXPECT_TRUE(messageShown(QStringLiteral("အကြွေးဆပ်ခြင်းအောင်မြင်ပါသည်")));
    EXPECT_EQ(storedSale(QStringLiteral("SL-1767225600001")).balance, 0.0);
    EXPECT_EQ(storedSale(QStringLiteral("SL-1767225600001")).paidAmount, 10000.0);
    EXPECT_EQ(storedSale(QStringLiteral("SL-1767225600002")).balance, 3000.0);
    EXPECT_EQ(storedSale(QStringLiteral("SL-1767225600002")).paidAmount, 1000.0);
    EXPECT_EQ(storedCustomer(id).balance, 3000.0);
    const QList<CustomerDebt> lines = await(CustomerRepository().getCustomerDebts(id, 1));
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines[0].type, QStringLiteral("payment"));
    EXPECT_EQ(lines[0].amount, 7000.0);
    EXPECT_EQ(lines[0].note, kPaymentNote);
    EXPECT_EQ(CustomerCardDelegate::textsOf(list->items()[0]).balanceChip,
              QStringLiteral("3000 ကျပ်"));
}

TEST_F(CustomerScreensTest, RefusedAmountsStoreNothing) {
    const qint64 owing = addCustomerWithTwoCreditSales(QStringLiteral("Daw Mya"));
    const qint64 settled = addCustomer(QStringLiteral("Ko Aung"), 0.0);
    // A balance with neither unpaid sales nor opening lines behind it.
    const qint64 unexplained = addCustomer(QStringLiteral("U Ba"), 3000.0);
    struct Case {
        const char* what;
        qint64 customer;
        QString amount;
        bool payment;
        QString message;
    };
    const QString above = QStringLiteral("အကြွေးလက်ကျန် (10000) ထက် ပိုမ၍ ဆပ်နိုင်ပါ");
    const Case cases[] = {
        {"empty", owing, QString(), true, kAmountMissing},
        {"zero", owing, QStringLiteral("0"), true, kAmountMissing},
        {"negative", owing, QStringLiteral("-5"), true, kAmountMissing},
        {"letters", owing, QStringLiteral("abc"), true, kAmountMissing},
        {"infinite", owing, QStringLiteral("inf"), true, kAmountMissing},
        {"above the balance", owing, QStringLiteral("10001"), true, above},
        {"owes nothing", settled, QStringLiteral("1"), true,
         QStringLiteral("အကြွေးလက်ကျန် (0) ထက် ပိုမ၍ ဆပ်နိုင်ပါ")},
        {"no debt behind the balance", unexplained, QStringLiteral("3000"), true,
         QStringLiteral("ဤဖောက်သည်တွင် အကြွေးမရှိပါ")},
        {"opening debt, empty", owing, QString(), false, kAmountMissing},
        // Never infinite (it would stay in the balance for good), never past the entry limit.
        {"opening debt, infinite", owing, QStringLiteral("inf"), false, kAmountMissing},
        {"opening debt, too large to be finite", owing, QStringLiteral("1e999"), false,
         kPastTheLimit},
        {"opening debt, past the limit", owing, QStringLiteral("1000000000001"), false,
         kPastTheLimit},
        {"payment past the limit", owing, QStringLiteral("1e308"), true, kPastTheLimit},
    };
    const auto before = databaseSnapshot();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        root.reset();  // a window of its own: its message shows at once, not after the last
        shown.clear();
        closed = {};
        CustomerDebtScreen* screen = showDebt(c.customer);
        typeAmount(screen, c.amount, QStringLiteral("note"));
        ConfirmDialog* dialog = nullptr;
        if (c.payment) {
            dialog = askToPay(screen);
        } else {
            named<QPushButton>(screen, QStringLiteral("openingDebtButton"))->click();
        }
        EXPECT_EQ(dialog, nullptr);
        ASSERT_TRUE(messageShown(c.message));
        EXPECT_EQ(shownKind(root->messageHost()), MessageKind::Error);
        EXPECT_FALSE(entryBusy(screen));
        EXPECT_EQ(databaseSnapshot(), before);
        EXPECT_EQ(closed.count, 0);
        EXPECT_EQ(named<FormField>(screen, QStringLiteral("debtAmount"))->text(),
                  c.amount);  // kept for another try
    }
}

TEST_F(CustomerScreensTest, CancellingTheConfirmationStoresNothingAndKeepsTheTexts) {
    // An unpaid sale and an opening debt paid off long ago: both kinds, the full opening total.
    const qint64 id = addCustomerWithTwoCreditSales(QStringLiteral("Daw Mya"));
    addDebtLine(id, QStringLiteral("opening"), 2000, QStringLiteral("old book"), {},
                at(2025, 1, 1));
    addDebtLine(id, QStringLiteral("payment"), 2000, {}, {}, at(2025, 2, 1));
    const auto before = databaseSnapshot();
    CustomerDebtScreen* screen = showDebt(id);
    typeAmount(screen, QStringLiteral("500"), QStringLiteral("cash"));
    ConfirmDialog* dialog = askToPay(screen);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(named<QLabel>(dialog, QStringLiteral("dialogTitle"))->text(),
              QStringLiteral("အကြွေးအားလုံးဆပ်ရန် အတည်ပြုချက်"));
    ASSERT_NE(dialog->findChild<QLabel*>(QStringLiteral("confirmOpeningDebt")), nullptr);
    EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("confirmOpeningDebt"))->text(),
              QStringLiteral("📝 အစကတည်းက အကြွေး: 2000 ကျပ်"));
    dialog->cancelButton()->click();
    settleReads();  // a payment, were one asked for, would be stored and shown now
    EXPECT_EQ(databaseSnapshot(), before);
    EXPECT_EQ(closed.count, 0);
    EXPECT_EQ(named<FormField>(screen, QStringLiteral("debtAmount"))->text(),
              QStringLiteral("500"));
    EXPECT_EQ(named<FormField>(screen, QStringLiteral("debtNote"))->text(), QStringLiteral("cash"));
}

TEST_F(CustomerScreensTest, AnOpeningDebtRaisesTheBalanceAndShowsInTheHistory) {
    const qint64 id = addCustomer(QStringLiteral("Ko Aung"), 0.0);
    CustomerDebtScreen* screen = showDebt(id);
    // Enter moves from the amount to the note and starts nothing.
    typeText(named<FormField>(screen, QStringLiteral("debtAmount"))->input(),
             QStringLiteral("၂,၅၀၀"));  // Myanmar digits
    pressEnter(named<FormField>(screen, QStringLiteral("debtAmount"))->input());
    EXPECT_TRUE(named<FormField>(screen, QStringLiteral("debtNote"))->input()->hasFocus());
    typeText(named<FormField>(screen, QStringLiteral("debtNote"))->input(),
             QStringLiteral("  old book  "));
    pressEnter(named<FormField>(screen, QStringLiteral("debtNote"))->input());
    EXPECT_FALSE(entryBusy(screen));
    EXPECT_EQ(countRows(QStringLiteral("customer_debts")), 0);

    named<QPushButton>(screen, QStringLiteral("openingDebtButton"))->click();
    EXPECT_FALSE(named<QPushButton>(screen, QStringLiteral("paymentButton"))->isEnabled());
    named<QPushButton>(screen, QStringLiteral("openingDebtButton"))
        ->click();  // disabled while it runs: one line only
    ASSERT_TRUE(waitFor([&] { return closed.count == 1; }));
    EXPECT_TRUE(closed.withTrue());
    EXPECT_TRUE(messageShown(QStringLiteral("အစကတည်းက အကြွေး ထည့်သွင်းပြီးပါပြီ")));
    EXPECT_EQ(storedCustomer(id).balance, 2500.0);

    CustomerDebtScreen* again = showDebt(id);
    EXPECT_EQ(named<QLabel>(again, QStringLiteral("debtBalance"))->text(),
              QStringLiteral("2500 ကျပ်"));
    named<QPushButton>(again, QStringLiteral("historyToggle"))->click();
    ASSERT_EQ(shownLines(again).shownCount(), 1);
    const CustomerDebt& line = shownLines(again).line(0);
    EXPECT_EQ(line.type, QStringLiteral("opening"));
    EXPECT_EQ(line.amount, 2500.0);
    EXPECT_EQ(line.note, QStringLiteral("old book"));
    EXPECT_EQ(DebtKindLook::of(debtKindOf(line)).rowChip, QStringLiteral("📝 အစ"));
}

TEST_F(CustomerScreensTest, TheHistoryFiltersAMixedLedgerInMemory) {
    const qint64 id = addCustomer(QStringLiteral("Daw Mya"), 4200.0);
    const QDate day(2026, 3, 10);
    // Oldest first here; the history lists them newest first.
    addDebtLine(id, QStringLiteral("opening"), 2000, QStringLiteral("Old Book"), {},
                at(2026, 3, 1, 8));
    addDebtLine(id, QStringLiteral("opening"), 700, QStringLiteral("အရောင်းမှ အကြွေး: SL-9"), 9,
                at(2026, 3, 10, 23, 59));
    addDebtLine(id, QStringLiteral("payment"), 300, {}, {}, at(2026, 3, 10, 9));
    addDebtLine(id, QStringLiteral("payment"), 500, QStringLiteral("cash at the DOOR"), {},
                at(2026, 3, 11, 0, 0));
    CustomerDebtScreen* screen = showDebt(id);
    named<QPushButton>(screen, QStringLiteral("historyToggle"))->click();
    EXPECT_TRUE(historyOf(screen)->isVisible());
    EXPECT_FALSE(named<QWidget>(screen, QStringLiteral("debtDateRow"))->isVisible());
    const QStringList all{"cash at the DOOR", "(none)", "အရောင်းမှ အကြွေး: SL-9", "Old Book"};
    EXPECT_EQ(shownNotes(screen), all);

    // The note filter acts at every keystroke, ignoring case; a line without a note drops out.
    QStringList seen;
    QObject::connect(named<QLineEdit>(screen, QStringLiteral("debtSearch")),
                     &QLineEdit::textChanged, screen,
                     [&] { seen << QString::number(shownLines(screen).shownCount()); });
    typeText(named<QLineEdit>(screen, QStringLiteral("debtSearch")), QStringLiteral("do"), true);
    EXPECT_EQ(seen, (QStringList{"2", "1"}));  // "d": the door and "Old Book"; "do": the door
    EXPECT_EQ(shownNotes(screen), QStringList{"cash at the DOOR"});
    EXPECT_TRUE(named<QWidget>(screen, QStringLiteral("debtDateRow"))->isVisible());
    named<QLineEdit>(screen, QStringLiteral("debtSearch"))->clear();
    EXPECT_EQ(shownNotes(screen), all);
    EXPECT_FALSE(named<QWidget>(screen, QStringLiteral("debtDateRow"))->isVisible());

    // "📝 အစ" takes opening debts and sale debts alike; their chips still differ.
    named<QComboBox>(screen, QStringLiteral("debtTypeFilter"))->setCurrentIndex(1);
    EXPECT_EQ(shownNotes(screen), (QStringList{"အရောင်းမှ အကြွေး: SL-9", "Old Book"}));
    EXPECT_EQ(DebtKindLook::of(debtKindOf(shownLines(screen).line(0))).rowChip,
              QStringLiteral("🛒 အရောင်း"));
    EXPECT_EQ(DebtKindLook::of(debtKindOf(shownLines(screen).line(1))).rowChip,
              QStringLiteral("📝 အစ"));
    named<QComboBox>(screen, QStringLiteral("debtTypeFilter"))->setCurrentIndex(2);
    EXPECT_EQ(shownNotes(screen), (QStringList{"cash at the DOOR", "(none)"}));
    named<QComboBox>(screen, QStringLiteral("debtTypeFilter"))->setCurrentIndex(0);

    // The to-day through its chip and the picker: 23:59 on it is in, midnight after is not.
    EXPECT_EQ(named<DateChip>(screen, QStringLiteral("toDateChip"))->shownText(),
              QStringLiteral("ပြီးဆုံးရက်"));
    pickDay(screen, QStringLiteral("fromDateChip"), day.addDays(-20));  // brings the date row up
    ASSERT_TRUE(named<QWidget>(screen, QStringLiteral("debtDateRow"))->isVisible());
    pickDay(screen, QStringLiteral("toDateChip"), day);
    EXPECT_EQ(named<DateChip>(screen, QStringLiteral("toDateChip"))->shownText(),
              QStringLiteral("ပ: 10/3"));
    EXPECT_EQ(named<DateChip>(screen, QStringLiteral("fromDateChip"))->shownText(),
              QStringLiteral("စ: 18/2"));
    EXPECT_EQ(shownNotes(screen), (QStringList{"(none)", "အရောင်းမှ အကြွေး: SL-9", "Old Book"}));
    EXPECT_TRUE(named<QWidget>(screen, QStringLiteral("debtDateRow"))
                    ->isVisible());  // a date keeps the second row up

    // A from-day after the to-day: the empty state and its clear button.
    pickDay(screen, QStringLiteral("fromDateChip"), day.addDays(1));
    EXPECT_EQ(shownLines(screen).shownCount(), 0);
    EXPECT_EQ(named<QLabel>(screen, QStringLiteral("debtEmptyText"))->text(),
              QStringLiteral("ရလဒ်မရှိပါ"));
    EXPECT_TRUE(named<QPushButton>(screen, QStringLiteral("debtEmptyClear"))->isVisible());
    named<QPushButton>(screen, QStringLiteral("debtEmptyClear"))->click();
    EXPECT_EQ(shownNotes(screen), all);
    EXPECT_FALSE(historyOf(screen)->filter().isActive());
    EXPECT_EQ(named<QComboBox>(screen, QStringLiteral("debtTypeFilter"))->currentIndex(), 0);

    // The detail of a sale's debt line names the sale; a payment's names none.
    DebtDetailDialog* detail = nullptr;
    QObject::connect(screen, &CustomerDebtScreen::detailShown, screen,
                     [&detail](DebtDetailDialog* dialog) { detail = dialog; });
    clickHistoryRow(screen, 2);
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(named<QLabel>(detail, QStringLiteral("detailChip"))->text(),
              QStringLiteral("🛒 အရောင်းအကြွေး"));
    ASSERT_NE(detail->findChild<QLabel*>(QStringLiteral("detailSale")), nullptr);
    EXPECT_EQ(detail->findChild<QLabel*>(QStringLiteral("detailSale"))->text(),
              QStringLiteral("အရောင်းနံပါတ်: 9"));
    EXPECT_EQ(named<QLabel>(detail, QStringLiteral("detailDate"))->text(),
              QStringLiteral("ရက်စွဲ: Mar 10, 2026 11:59 PM"));
    named<QPushButton>(detail, QStringLiteral("detailCloseButton"))->click();
    detail = nullptr;
    clickHistoryRow(screen, 0);
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->findChild<QLabel*>(QStringLiteral("detailSale")), nullptr);
    EXPECT_EQ(named<QLabel>(detail, QStringLiteral("detailAmount"))->text(),
              QStringLiteral("500 ကျပ်"));
    EXPECT_EQ(detail->findChild<QLabel*>(QStringLiteral("detailNote"))->text(),
              QStringLiteral("cash at the DOOR"));
    named<QToolButton>(detail, QStringLiteral("detailCloseIcon"))->click();
}

TEST_F(CustomerScreensTest, ACustomerWithoutLinesShowsTheEmptyHistory) {
    CustomerDebtScreen* screen = showDebt(addCustomer(QStringLiteral("Ko Aung"), 0.0));
    named<QPushButton>(screen, QStringLiteral("historyToggle"))->click();
    EXPECT_EQ(named<QLabel>(screen, QStringLiteral("debtEmptyText"))->text(),
              QStringLiteral("အကြွေးမှတ်တမ်း မရှိသေးပါ"));
    EXPECT_TRUE(named<QLabel>(screen, QStringLiteral("debtEmptyHint"))->isVisible());
    EXPECT_FALSE(named<QPushButton>(screen, QStringLiteral("debtEmptyClear"))->isVisible());
}

TEST_F(CustomerScreensTest, NamesAndNotesShowAsTheyAreTyped) {
    const qint64 id = addCustomerWithTwoCreditSales(QStringLiteral("<b>Co</b>"));
    addDebtLine(id, QStringLiteral("payment"), 100, QStringLiteral("<i>Co</i> & <u>x</u>"), {},
                at(2026, 1, 1));
    CustomerDebtScreen* screen = showDebt(id);
    typeAmount(screen, QStringLiteral("100"));
    ConfirmDialog* dialog = askToPay(screen);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(labelsShowingAsMarkup(QStringLiteral("Co")), QStringList());
    dialog->cancelButton()->click();
    named<QPushButton>(screen, QStringLiteral("historyToggle"))->click();
    DebtDetailDialog* detail = nullptr;
    QObject::connect(screen, &CustomerDebtScreen::detailShown, screen,
                     [&detail](DebtDetailDialog* shown) { detail = shown; });
    clickHistoryRow(screen, 0);
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->findChild<QLabel*>(QStringLiteral("detailNote"))->text(),
              QStringLiteral("<i>Co</i> & <u>x</u>"));
    EXPECT_EQ(labelsShowingAsMarkup(QStringLiteral("Co")), QStringList());
}

TEST_F(CustomerScreensTest, TheFormOpensFromTheListAndOnlyASaveReloadsIt) {
    addCustomer(QStringLiteral("Ko Aung"), 1200.0);
    CustomerScreen* list = showCustomers(1000);
    int loads = 0;
    QObject::connect(list, &PagedListScreenBase::loadStarted, list, [&loads] { ++loads; });

    // Closed without saving: no reload.
    named<QPushButton>(list, QStringLiteral("addButton"))->click();
    auto* added = qobject_cast<AddEditCustomerScreen*>(root->top());
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(named<QPushButton>(added, QStringLiteral("submitButton"))->text(),
              QStringLiteral("ထည့်ရန်"));  // no customer handed over
    named<QPushButton>(added, QStringLiteral("cancelButton"))->click();
    settleReads();  // a reload, were one asked for, would have begun and come back
    EXPECT_EQ(root->top(), list);
    EXPECT_EQ(loads, 0);

    // The row's edit button hands its customer over; a save reloads the list.
    clickCardButton(list, 0, 1);
    auto* edit = qobject_cast<AddEditCustomerScreen*>(root->top());
    ASSERT_NE(edit, nullptr);
    ASSERT_EQ(named<QPushButton>(edit, QStringLiteral("submitButton"))->text(),
              QStringLiteral("ပြင်ဆင်ရန်"));  // its customer handed over
    EXPECT_EQ(named<FormField>(edit, QStringLiteral("customerName"))->text(),
              QStringLiteral("Ko Aung"));
    named<FormField>(edit, QStringLiteral("customerName"))->setText(QStringLiteral("Ko Aung Kyaw"));
    named<QPushButton>(edit, QStringLiteral("submitButton"))->click();
    ASSERT_TRUE(waitFor([&] { return root->top() == list && loads == 1 && !showsSpinner(list); }));
    EXPECT_EQ(list->items()[0].name, QStringLiteral("Ko Aung Kyaw"));
    EXPECT_EQ(list->items()[0].balance, 1200.0);
}

// At 800 pixels a long name gives way with "…" and a ten-digit balance shows whole.
TEST_F(CustomerScreensTest, ABalanceShowsWholeBesideALongName) {
    ::addCustomer(QString(60, QLatin1Char('N')), QStringLiteral("09 450 111 222"),
                  QString(60, QLatin1Char('A')), 1234567890.0);
    CustomerScreen* list = showCustomers(800);
    ASSERT_EQ(list->items().size(), 1);
    const QString painted =
        paintedText(named<QListView>(list, QStringLiteral("recordList"))->viewport());
    EXPECT_TRUE(painted.contains(QStringLiteral("1234567890 ကျပ်"))) << painted.toStdString();
    EXPECT_TRUE(painted.contains(QStringLiteral("NNN…"))) << painted.toStdString();
    EXPECT_FALSE(painted.contains(QString(60, QLatin1Char('N'))));
}

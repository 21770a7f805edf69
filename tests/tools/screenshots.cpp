// Renders every built screen at 800, 1000 and 1280 pixels wide (800 high) to PNG files under
// the build folder (tests/screenshots/<screen>-<width>.png), for reviewers to look at; with
// ZENTO_SHOT_SIZES="800x600,1000x700,1366x768" at those window sizes instead
// (<screen>-<width>x<height>.png). Add a screen by adding a row to shots() below.
#include "support/sale_entry_parts.h"
#include "support/ui_support.h"

#include "support/shop_rows.h"

#include "screens/category/add_edit_category_screen.h"
#include "screens/category/category_screen.h"
#include "screens/customer/add_edit_customer_screen.h"
#include "screens/customer/customer_debt_screen.h"
#include "screens/customer/customer_screen.h"
#include "screens/customer/debt_detail_dialog.h"
#include "screens/customer/debt_history_view.h"
#include "screens/customer/debt_line_model.h"
#include "screens/dashboard/dashboard_screen.h"
#include "screens/expense/add_edit_expense_screen.h"
#include "screens/expense/expense_screen.h"
#include "screens/product/add_edit_product_screen.h"
#include "screens/product/price_dialog.h"
#include "screens/product/product_screen.h"
#include "screens/report/debt_report_screen.h"
#include "screens/report/expense_report_screen.h"
#include "screens/report/profit_report_screen.h"
#include "screens/report/sale_report_detail_dialog.h"
#include "screens/report/sale_report_screen.h"
#include "screens/report/stock_report_screen.h"
#include "screens/sale/add_edit_sale_screen.h"
#include "screens/sale/add_product_dialog.h"
#include "screens/sale/sale_card_delegate.h"
#include "screens/sale/sale_screen.h"
#include "screens/settings/app_about_screen.h"
#include "screens/settings/backup_screen.h"
#include "screens/settings/printer_settings_screen.h"
#include "screens/stock/stock_adjustment_screen.h"
#include "screens/stock/stock_history_view.h"
#include "screens/unit/add_edit_unit_screen.h"
#include "screens/unit/unit_screen.h"
#include "services/database_export_service.h"
#include "services/desktop_printer_service.h"
#include "services/platform/url_opener.h"
#include "utils/platform_folders.h"
#include "widgets/confirm_dialog.h"
#include "widgets/date_chip.h"
#include "widgets/date_picker.h"
#include "widgets/drawer.h"
#include "widgets/form_field.h"
#include "widgets/paged_list_screen.h"
#include "widgets/sale_detail_dialog.h"
#include "widgets/searchable_dropdown.h"

#include "repositories/customer_repository.h"
#include "repositories/product_repository.h"
#include "repositories/sale_repository.h"
#include "repositories/stock_adjustment_repository.h"
#include "widgets/card_delegate.h"

#include <QAbstractAnimation>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScreen>
#include <QThreadPool>
#include <QToolButton>

#include <algorithm>
#include <functional>

namespace {

// One picture's recipe, run by render in field order: prepareData fills the fresh database,
// makeHome builds the page the root opens on, afterShown acts once the lists have loaded, and
// extraWindow answers a dialog grabbed after the root. An empty function skips its step, and an
// empty makeHome hands showRoot a null home.
struct Shot {
    QString name;
    std::function<void()> prepareData;            // rows in the database before the screen opens
    std::function<QWidget*()> makeHome;           // nullptr: the main screen
    std::function<void(MyApp&)> afterShown;       // clicks, typing ... once the page is shown
    // render settles, grabs and closes what this answers without a null check, so the function
    // must answer a widget.
    std::function<QWidget*(MyApp&)> extraWindow;  // a dialog to grab as well
};

// A shop with a few customers and products for the sale entry's pictures.
void sellingShop() {
    // Each create is awaited before the next, so the three customers exist, in this order, before
    // the first product is written.
    CustomerRepository customers;
    for (const char* name : {"ဦးမောင်မောင်", "Daw Hla Hla", "ကိုအောင်ကျော်"}) {
        await(customers.create(Customer{.name = QString::fromUtf8(name),
                                        .phone = QStringLiteral("09420011223"),
                                        .address = QStringLiteral("Yangon")}));
    }
    // Quantity against alert level picks how a product stands: 40 over 5 is well stocked, 3 under
    // 5 is low, 0 is sold out, and an alert of 0 never warns.
    struct Item {
        const char* name;
        const char* barcode;
        qint64 qty;
        qint64 alert;
        double retail;
        double wholesale;
    };
    // These barcodes are what scan types in fillSale and in the real-screen shot; changing one
    // means changing the codes there too.
    const Item items[] = {
        {"ဆပ်ပြာ Lux 80g", "8850001110011", 40, 5, 1500, 1300},
        {"Shampoo Sunsilk 180ml", "8850001110028", 3, 5, 4500, 4000},
        {"ဆန် ပေါ်ဆန်း ၁ပြည်", "8850001110035", 0, 2, 6500, 6000},
        {"Coffee Mix 3in1 (30 sachets, family pack)", "8850001110042", 25, 0, 5200, 4800},
        {"ဆီ စားသုံးဆီ ၁လီတာ", "8850001110059", 12, 3, 7800, 7200},
        {"ဆပ်ပြာမှုန့် Omo 500g", "8850001110066", 9, 2, 3200, 2900},
    };
    ProductRepository products;
    for (const Item& item : items) {
        // The purchase price is four fifths of the wholesale price: 1300 gives 1040 and 4000 gives
        // 3200.
        await(products.create(Product{.categoryId = 1,
                                      .unitId = 1,
                                      .name = QString::fromUtf8(item.name),
                                      .barcode = QString::fromLatin1(item.barcode),
                                      .productQty = item.qty,
                                      .alertQty = item.alert,
                                      .retailPrice = item.retail,
                                      .wholeSalePrice = item.wholesale,
                                      .purchasePrice = item.wholesale * 0.8}));
    }
}

// Nothing is opened while the pictures are made.
class NoOpener final : public UrlOpener {
  public:
    // Each answers success without opening anything, so a screen that opens a link or starts a
    // program carries on as if it had.
    bool openUrl(const QUrl&) override { return true; }
    bool startDetached(const QString&, const QStringList&) override { return true; }
};

// Backup files in the documents folder, one with a long name.
void someBackups() {
    // The documents folder of a fresh TestFolders may not exist yet, and a file cannot be opened
    // for writing in a missing folder.
    QDir().mkpath(PlatformFolders::documents());
    for (const char* name : {"pos_backup_1765432100000.json", "pos_backup_1766000000000.json",
                             "backup of the shop before the new year stock count.json"}) {
        QFile file(PlatformFolders::documents() + QLatin1Char('/') + QString::fromUtf8(name));
        file.open(QIODevice::WriteOnly);
        // Each backup holds only an empty JSON object: the backup screen lists files by name and
        // is not asked to read them here.
        file.write("{}");
    }
}

// The file dialog of the backup screen, answering that nothing was chosen.
BackupScreen::FileChooser noFileChosen() {
    // The chooser calls back at once, before returning, with an empty path, so a click on the
    // backup's file button ends as a cancelled choice.
    return [](QWidget*, std::function<void(const QString&)> chosen) { chosen(QString()); };
}

AddEditSaleScreen* saleEntry(MyApp& app) {
    // qobject_cast answers nullptr when the top page is not the sale entry.
    auto* screen = qobject_cast<AddEditSaleScreen*>(app.top());
    // The entry loads its customers and products after it shows; picking or scanning before that
    // would find empty lists.
    waitUntilLoaded(screen);
    return screen;
}

SearchableDropdown* customerPicker(const QWidget* entry) {
    // named ends the shot with a failure rather than letting a missing picker through as a null
    // pointer.
    return named<SearchableDropdown>(entry, QStringLiteral("customerPicker"));
}

// Types a code and presses Enter in the product search.
void search(AddEditSaleScreen* screen, const QString& code) {
    // The whole code goes in with one setText, unlike a person's keys; the Return key is what
    // submits it.
    selling::field(screen, "productSearch")->setText(code);
    QTest::keyClick(selling::field(screen, "productSearch"), Qt::Key_Return);
}

// Scans a code: the text and Enter, then the quantity and "ထည့်မည်" in the dialog.
void scan(MyApp& app, AddEditSaleScreen* screen, const QString& code, int quantity) {
    search(screen, code);
    // A search that opens no quantity dialog ends the scan there, with nothing typed or added.
    if (AddProductDialog* dialog = selling::quantityDialog(&app)) {
        selling::field(dialog, "quantityField")->setText(QString::number(quantity));
        named<QPushButton>(dialog, QStringLiteral("addButton"))->click();
    }
}

// A sale being entered: a customer, three lines, a discount and a part payment.
void fillSale(MyApp& app) {
    // The customer comes first, then the lines, and only then the discount and the payment, as a
    // cashier fills the form.
    AddEditSaleScreen* screen = saleEntry(app);
    // Row 1 is the picker's second row.
    clickDropdownRow(customerPicker(screen), 1);
    // Quantities 4, 2 and 1 of three of sellingShop's products.
    scan(app, screen, QStringLiteral("8850001110011"), 4);
    scan(app, screen, QStringLiteral("8850001110042"), 2);
    scan(app, screen, QStringLiteral("8850001110059"), 1);
    selling::field(screen, "discountField")->setText(QStringLiteral("400"));
    selling::field(screen, "paidField")->setText(QStringLiteral("15000"));
    selling::field(screen, "noteField")->setText(QStringLiteral("ညနေ ပို့ပေးရန်"));
    // Back in the product search, typing: the window active again after the customer's pop-up
    // (offscreen, a closed pop-up hands the activation back to no window).
    screen->window()->activateWindow();
    // Focus before the letter, so the picture shows the search field active with one letter in it.
    selling::field(screen, "productSearch")->setFocus();
    selling::field(screen, "productSearch")->setText(QStringLiteral("ဆ"));
}

// A shop in the middle of its year: sales in every month so far, one of them today, and the
// usual expenses (two spellings of one name among them).
void someShop() {
    // Fourteen products and six customers, enough for the dashboard's lists to have rows.
    for (int i = 1; i <= 14; ++i)
        addProduct(QStringLiteral("Product ") + QString::number(i));
    for (int i = 1; i <= 6; ++i)
        addCustomer(QStringLiteral("Customer ") + QString::number(i));
    // Every date below hangs on today, so the dashboard picture changes with the day it is made.
    const QDate today = QDate::currentDate();
    // One total per month, January first: month m reads monthly[m - 1].
    const double monthly[] = {420000, 380000, 510000, 460000, 620000, 700000,
                              580000, 640000, 530000, 690000, 750000, 820000};
    int code = 1000;
    // Only months up to the current one get sales; later months stay empty.
    for (int month = 1; month <= today.month(); ++month) {
        // The current month stops at today, earlier months at their last day: on the 10th, lastDay
        // is 10, and a 30-day month gives 30.
        const int lastDay =
            month == today.month() ? today.day() : QDate(today.year(), month, 1).daysInMonth();
        for (int part = 0; part < 3; ++part) {
            // Three sales a week apart ending on lastDay, clamped at day 1: lastDay 30 gives days
            // 16, 23 and 30, while lastDay 10 gives 1, 3 and 10.
            const int day = qMax(1, lastDay - (2 - part) * 7);
            // Codes run SL-171001, SL-171002, ...; the three sales fall at 9, 10 and 11 o'clock,
            // each a third of the month's total, so January's 420000 makes three sales of 140000.
            addSale(QStringLiteral("SL-17%1").arg(++code), at(today.year(), month, day, 9 + part),
                    monthly[month - 1] / 3.0);
        }
    }
    // The same Burmese name comes twice (85000 and 42000), and "rent" and "Rent " differ only in
    // case and a trailing space.
    const struct {
        const char* name;
        double price;
    } expenses[] = {{"rent", 50000},        {"သယ်ယူစရိတ်", 85000}, {"လုပ်အားခ", 120000},
                    {"Electricity", 45000}, {"သယ်ယူစရိတ်", 42000}, {"Tea and snacks", 8000},
                    {"Rent ", 300000},      {"Repairs", 26000}};
    for (const auto& expense : expenses)
        addExpense(QString::fromUtf8(expense.name), expense.price);
}

// The dashboard of the main screen, or of a shot's own home page, has shown its figures.
bool dashboardLoaded(MyApp& app) {
    // With no dashboard anywhere under the root there is nothing to wait for, so the answer is
    // true.
    auto* dashboard = app.findChild<DashboardScreen*>();
    return !dashboard || !showsSpinner(dashboard);
}

// The dashboard first, then the top page when it is a paged list; any other top page counts as
// loaded.
bool listLoaded(MyApp& app) {
    if (!dashboardLoaded(app))
        return false;
    auto* list = qobject_cast<PagedListScreenBase*>(app.top());
    return !list || !showsSpinner(list);
}

// Light compression: the pictures are for looking at, and the strongest took a tenth of the
// suite's time.
constexpr int kPngQuality = 80;

// Nothing shown under root still loads or moves: no list, report or stock screen loading, no
// animation under way (a spinner that turns for ever aside). The picture is taken then.
bool settled(QWidget& root) {
    // Only visible lists count: a hidden list's spinner is not in the picture.
    for (const PagedListScreenBase* list : root.findChildren<PagedListScreenBase*>()) {
        if (list->isVisible() && showsSpinner(list))
            return false;
    }
    for (const ReportScreen* report : root.findChildren<ReportScreen*>()) {
        if (report->isVisible() && showsSpinner(report))
            return false;
    }
    for (const StockAdjustmentScreen* stock : root.findChildren<StockAdjustmentScreen*>()) {
        if (stock->isVisible() && showsSpinner(stock))
            return false;
    }
    // A loop count of -1 means the animation never stops by itself; waiting on one of those would
    // always run out the deadline.
    for (const QAbstractAnimation* animation : root.findChildren<QAbstractAnimation*>()) {
        if (animation->state() == QAbstractAnimation::Running && animation->loopCount() != -1)
            return false;
    }
    return true;
}

// Waits until root has settled, then lets what that queued run: layouts, paints, and the next
// page a list asked for once its rows were in (its answer, and what showing it asks for).
bool settle(QWidget& root) {
    // The default deadline of waitFor applies; false here fails the shot's assertion.
    if (!waitFor([&root] { return settled(root); }))
        return false;
    // Each round can queue more work: a finished read posts its answer, showing it can start the
    // list's next page. Three rounds let that chain run its course before the last check.
    for (int round = 0; round < 3; ++round) {
        settleReads();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
    // Checked again because the rounds may have started a fresh load or animation.
    return settled(root);
}

// A shop's week of sales: named and unknown customers, retail and wholesale, paid and on credit.
void someSales() {
    CustomerRepository customers;
    ProductRepository products;
    SaleRepository sales;
    const QStringList names = {QStringLiteral("ဒေါ်မြင့်မြင့်ဝင်း"), QStringLiteral("Ko Aung Kyaw"),
                               QStringLiteral("ဦးဘသန်း")};
    // The new customers' ids in creation order, for the sales below to take turns.
    QList<qint64> ids;
    for (const QString& name : names) {
        ids << await(
            customers.create(Customer{.name = name, .phone = QStringLiteral("09 450 123 456")}));
    }
    const qint64 soap = await(products.create(Product{.categoryId = 1,
                                                      .unitId = 1,
                                                      .name = QStringLiteral("ဆပ်ပြာ"),
                                                      .productQty = 500,
                                                      .retailPrice = 1500,
                                                      .wholeSalePrice = 1400,
                                                      .purchasePrice = 1000}));
    // Fourteen sales, i from 0 to 13, each one line of soap.
    for (int i = 0; i < 14; ++i) {
        // Quantity cycles 1, 2, 3, 4: i = 0 gives 1 and i = 3 gives 4.
        const qint64 quantity = 1 + i % 4;
        // Sale 3 is ninety times larger: 1500 × 4 × 90 = 540000, the one wide amount in the list.
        const double total = 1500.0 * static_cast<double>(quantity) * (i == 3 ? 90 : 1);
        // Every third sale (i = 0, 3, 6, 9, 12) is paid half, leaving half as balance; the others
        // are paid in full.
        const double paid = i % 3 == 0 ? total / 2 : total;
        // Customer 999 is none of the ids just created, so sale 5 has no customer behind it. The
        // code appends 10000 + 137i (sale 1 gets SL-1767225610137). The day is 1 + i % 9, so days
        // repeat after nine sales, and the time of day is the one daysAgo gives for hour 10. Sales
        // 1, 5, 9 and 13 are wholesale, and only sale 0 has a note.
        Sale sale{
            .customerId = i == 5 ? 999 : ids[i % ids.size()],
            .saleCode = QStringLiteral("SL-17672256%1").arg(10000 + i * 137),
            .saleDate = LocalDateTime(QDate(2026, 3, 1 + i % 9), 36000000000LL),
            .saleType = i % 4 == 1 ? QStringLiteral("wholesale") : QStringLiteral("retail"),
            .totalAmount = total,
            .paidAmount = paid,
            .balance = total - paid,
            .note = i == 0 ? std::optional<QString>(QStringLiteral("နောက်နေ့ လာယူမည်")) : std::nullopt};
        SaleItem line{.productId = soap,
                      .quantity = quantity,
                      .price = 1500,
                      .purchasePrice = 1000,
                      .total = total};
        QList<SaleItem> lines{line};
        // Sale 0 gets twelve copies of its line, thirteen in all, for the detail dialog's long
        // list.
        if (i == 0) {
            for (int extra = 0; extra < 12; ++extra)
                lines << line;
        }
        // Awaited in turn, so the sales are written in loop order.
        await(sales.createCompleteSaleWithDebt(sale, lines));
    }
}

// A shop's last days for the reports: credit and cash sales with their lines (one sold below
// its cost, one of a product deleted since), a payment and an opening debt, expenses and stock
// adjustments.
void reportShop() {
    CustomerRepository customers;
    ProductRepository products;
    SaleRepository sales;
    const qint64 mya = await(customers.create(Customer{.name = QStringLiteral("ဒေါ်မြင့်မြင့်ဝင်း"),
                                                       .phone = QStringLiteral("09 450 123 456")}));
    const qint64 aung = await(customers.create(
        Customer{.name = QStringLiteral("Ko Aung Kyaw"), .phone = QStringLiteral("09 777 888")}));
    // Every product starts with 120 in stock and a wholesale price nine tenths of retail: 1500
    // gives 1350.
    auto product = [&](const QString& name, double price, double cost) {
        return await(products.create(Product{.categoryId = 1,
                                             .unitId = 1,
                                             .name = name,
                                             .productQty = 120,
                                             .retailPrice = price,
                                             .wholeSalePrice = price * 0.9,
                                             .purchasePrice = cost}));
    };
    const qint64 soap = product(QStringLiteral("ဆပ်ပြာ Lux 80g"), 1500, 1000);
    const qint64 oil = product(QStringLiteral("ဆီ စားသုံးဆီ ၁လီတာ"), 7800, 6500);
    // Coffee costs 5600 and sells at 5200, so each sale of it is at a loss in the profit report.
    const qint64 coffee = product(QStringLiteral("Coffee Mix 3in1"), 5200, 5600);
    // Sold below and then deleted, so the reports show a line whose product no longer exists.
    const qint64 old = product(QStringLiteral("Old stock"), 900, 700);
    // Taken once, so every date below counts back from the same moment.
    const LocalDateTime now = LocalDateTime::now();
    auto daysAgo = [&now](int days, int hour) {
        // The time of day is hours turned into microseconds: hour 9 gives 9 × 3600 × 1000000 =
        // 32400000000.
        return LocalDateTime(now.date().addDays(-days), hour * 3600LL * 1000000);
    };
    struct Line {
        qint64 product;
        qint64 quantity;
        double price;
        double cost;
    };
    // The sale's total is the sum of its lines, paidShare of it is paid and the rest becomes the
    // balance: ten oil at 7000 is 70000, and 0.5 pays 35000 and leaves 35000.
    auto sell = [&](int days, int hour, qint64 customer, bool retail, double paidShare,
                    QList<Line> lines) {
        QList<SaleItem> items;
        double total = 0;
        for (const Line& line : lines) {
            const double lineTotal = line.price * static_cast<double>(line.quantity);
            total += lineTotal;
            items.append(SaleItem{.productId = line.product,
                                  .quantity = line.quantity,
                                  .price = line.price,
                                  .purchasePrice = line.cost,
                                  .total = lineTotal});
        }
        // The counter is static, so it keeps counting across every call of reportShop in one run;
        // codes read SL-1765000001123, SL-1765000002123, and no two shots reuse one.
        static int code = 1765000000;
        const LocalDateTime when = daysAgo(days, hour);
        await(sales.createCompleteSaleWithDebt(
            Sale{
                .customerId = customer,
                .saleCode = QStringLiteral("SL-") + QString::number(++code) + QStringLiteral("123"),
                .saleDate = when,
                .saleType = retail ? QStringLiteral("retail") : QStringLiteral("wholesale"),
                .totalAmount = total,
                .paidAmount = total * paidShare,
                .balance = total * (1 - paidShare),
                .createdAt = when,
                .updatedAt = when},
            items));
    };
    // Six sales from six days ago to today, at hours 9 to 16.
    sell(6, 9, mya, true, 1, {{soap, 4, 1500, 1000}, {oil, 1, 7800, 6500}});
    sell(5, 14, aung, false, 0.5, {{oil, 10, 7000, 6500}});
    sell(4, 10, 999, true, 1, {{coffee, 3, 5200, 5600}});
    sell(3, 11, mya, true, 1, {{old, 5, 900, 700}, {soap, 2, 1500, 1000}});
    // Twenty soap at 1350 (27000) and five coffee at 4800 (24000) make 51000; a fifth paid leaves
    // 40800 owed.
    sell(1, 16, aung, false, 0.2, {{soap, 20, 1350, 1000}, {coffee, 5, 4800, 5600}});
    sell(0, 9, mya, true, 1, {{soap, 1, 1500, 1000}});
    // A payment of 20000 against the credit sales of that customer.
    await(customers.makePayment(aung, std::nullopt, 20000));
    // An opening debt of 15000 on the other named customer, apart from any sale.
    await(customers.addOpeningDebt(mya, QStringLiteral("အရင်စာရင်း"), 15000));
    StockAdjustmentRepository adjustments;
    // Stock adjustments in both directions, two days and one day back, for the stock report and
    // its history.
    await(adjustments.create(StockAdjustment{.productId = soap,
                                             .status = QStringLiteral("increase"),
                                             .quantity = 48,
                                             .note = QStringLiteral("ကုန်ဝင်"),
                                             .createdAt = daysAgo(2, 8),
                                             .updatedAt = daysAgo(2, 8)}));
    await(adjustments.create(StockAdjustment{.productId = oil,
                                             .status = QStringLiteral("decrease"),
                                             .quantity = 2,
                                             .createdAt = daysAgo(1, 18),
                                             .updatedAt = daysAgo(1, 18)}));
    // Deleted only after its sale was written, so that sale still names it.
    await(products.remove(old));
    // One expense name starts with an emoji, one has an empty description, and the oldest falls
    // five days back.
    const struct {
        const char* name;
        double price;
        const char* description;
        int days;
    } expenses[] = {{"🏷️ ဆိုင်းဘုတ်", 35000, "ဆိုင်ရှေ့", 1},
                    {"Electricity", 45000, "", 2},
                    {"သယ်ယူစရိတ်", 12500, "Yangon → Bago", 3},
                    {"tea and snacks", 8000, "staff", 5}};
    for (const auto& expense : expenses) {
        const LocalDateTime when = daysAgo(expense.days, 12);
        // Every expense has both its times set to noon on its day.
        await(ExpenseRepository().create(
            Expense{.name = QString::fromUtf8(expense.name),
                    .price = expense.price,
                    .description = QString::fromUtf8(expense.description),
                    .createdAt = when,
                    .updatedAt = when}));
    }
}

// The selling shop with its categories and units named, and a few stock adjustments.
void catalogueShop() {
    // The same six products and three customers as the sale entry, then more on top.
    sellingShop();
    // One script adds two categories and two units, then moves every product with an even id into
    // category 2 and unit 2, so the list shows two of each.
    await(BaseDatabaseHelper::instance().run([](SqliteConnection& db) {
        db.executeScript(
            QStringLiteral("INSERT INTO categories (name, created_at, updated_at) VALUES "
                           "('အိမ်သုံးပစ္စည်း', '2026-01-02T09:00:00.000', '2026-01-02T09:00:00.000'),"
                           "('Drinks', '2026-01-02T09:00:00.000', '2026-01-02T09:00:00.000');"
                           "INSERT INTO units (name, created_at, updated_at) VALUES "
                           "('ခု', '2026-01-02T09:00:00.000', '2026-01-02T09:00:00.000'),"
                           "('ဘူး', '2026-01-02T09:00:00.000', '2026-01-02T09:00:00.000');"
                           "UPDATE products SET category_id = 2, unit_id = 2 WHERE id % 2 = 0;"));
    }));
    StockAdjustmentRepository adjustments;
    // Product ids are taken as numbers: the first product gets two moves, up and down.
    const struct {
        qint64 product;
        const char* status;
        qint64 quantity;
        const char* note;
    } moves[] = {{1, "increase", 24, "ဝယ်ယူမှု"},
                 {4, "decrease", 2, "ပျက်စီး"},
                 {5, "increase", 6, ""},
                 {2, "decrease", 1, "Sample for a customer"},
                 {1, "decrease", 3, "ရေတွက်မှု မကိုက်"}};
    for (const auto& move : moves) {
        const QString note = QString::fromUtf8(move.note);
        await(adjustments.create(
            StockAdjustment{.productId = move.product,
                            .status = QString::fromLatin1(move.status),
                            .quantity = move.quantity,
                            .note = note.isEmpty() ? std::nullopt : std::optional<QString>(note)}));
    }
}

ProductScreen* productList(MyApp& app) {
    // No wait here: callers that need the rows wait for them.
    return qobject_cast<ProductScreen*>(app.top());
}

StockAdjustmentScreen* stockScreen(MyApp& app) {
    auto* screen = qobject_cast<StockAdjustmentScreen*>(app.top());
    // Waits for the screen's first load before handing it back.
    waitUntilLoaded(screen);
    return screen;
}

// Customers who owe (from sales, from an opening debt) and who do not, one without a phone or
// address, one with a long name.
void someCustomers() {
    // This customer also gets an opening debt line and a payment line, then its balance is written
    // directly to 11000, so the list shows that figure whatever the lines add up to.
    const qint64 owing = addCustomerWithTwoCreditSales(QStringLiteral("ဒေါ်မြင့်မြင့်ဝင်း"));
    addDebtLine(owing, QStringLiteral("opening"), 2500, QStringLiteral("စာအုပ်ဟောင်းမှ"), {},
                at(2026, 1, 5, 9));
    addDebtLine(owing, QStringLiteral("payment"), 1500, QStringLiteral("Cash at the door"), {},
                at(2026, 2, 14, 16, 30));
    await(BaseDatabaseHelper::instance().run([owing](SqliteConnection& db) {
        return db.execute(QStringLiteral("UPDATE customers SET balance = 11000 WHERE id = ?"),
                          {owing});
    }));
    // Four more customers: one with no address, one with no phone, one with a very long name and
    // address, and one with a two-letter name.
    addCustomer(QStringLiteral("Ko Aung Kyaw"), QStringLiteral("09 777 888 999"), QString(), 0);
    addCustomer(QStringLiteral("ဦးဘသန်း"), QString(), QStringLiteral("မန္တလေး"), 3000);
    addCustomer(QStringLiteral("Daw Khin Khin Htay (Hlaing Tharyar wholesale market, shop 12)"),
                QStringLiteral("09 450 123 456"), QStringLiteral("No. 5, Bogyoke Road, Yangon"), 0);
    addCustomer(QStringLiteral("မမ"), QStringLiteral("09 250 000 111"), QStringLiteral("ပဲခူး"), 0);
}

Customer firstCustomer() {
    // getAll's answer, newest first going by the note after it: its last entry is the oldest
    // customer.
    const QList<Customer> all = await(CustomerRepository().getAll(-1));
    // An empty database gives a default Customer instead of failing on back().
    return all.isEmpty() ? Customer{} : all.back();  // the oldest: the one who owes from sales
}

CustomerDebtScreen* debtScreen(MyApp& app) {
    // Waits for the debt screen's first load, as saleEntry does for the sale entry.
    auto* screen = qobject_cast<CustomerDebtScreen*>(app.top());
    waitUntilLoaded(screen);
    return screen;
}

void someExpenses() {
    // Four expenses on four successive days, for the expense list.
    addExpense(QStringLiteral("လျှပ်စစ်မီတာခ"), 45000, at(2026, 3, 1));
    addExpense(QStringLiteral("Rent"), 300000, at(2026, 3, 2));
    // The one price with a fraction, 12600.4, to show how the list writes it.
    await(ExpenseRepository().create(Expense{.name = QStringLiteral("သယ်ယူစရိတ်"),
                                             .price = 12600.4,
                                             .description = QStringLiteral("မန္တလေးမှ ကုန်ပစ္စည်း သယ်ယူခ"),
                                             .createdAt = at(2026, 3, 3),
                                             .updatedAt = at(2026, 3, 3)}));
    addExpense(QStringLiteral("Tea and snacks"), 8000, at(2026, 3, 4));
}

// The longest names a shop writes, in Burmese, on a customer with sales and on a product.
const QString kLongCustomer = QStringLiteral("ဒေါ်ခင်မြင့်မြင့်ဝင်း (ရွှေတိဂုံဘုရားလမ်း ကုန်စုံဆိုင်၊ အမှတ် ၁၂၃)");
// The X11 shot finds kLongCustomer's row by its text, and longNameShop sells kLongProduct.
const QString kLongProduct = QStringLiteral("ဆန် ပေါ်ဆန်းမွှေး ရွှေဘိုထွက် အကောင်းစား ၁ပြည် (အိတ်ကြီး)");

// sellingShop with the long names, and a week of sales of the long-named customer.
void longNameShop() {
    // Built on sellingShop, so the long-named customer and product join the six products and three
    // customers there.
    sellingShop();
    const qint64 customer =
        await(CustomerRepository().create(Customer{.name = kLongCustomer,
                                                   .phone = QStringLiteral("09 450 123 456"),
                                                   .address = QStringLiteral("ရန်ကုန်")}));
    // Its barcode is the last one scanned in the X11 sale-entry shot and the one searched in its
    // quantity-dialog shot.
    const qint64 rice =
        await(ProductRepository().create(Product{.categoryId = 1,
                                                 .unitId = 1,
                                                 .name = kLongProduct,
                                                 .barcode = QStringLiteral("8850001110073"),
                                                 .productQty = 80,
                                                 .alertQty = 5,
                                                 .retailPrice = 6800,
                                                 .wholeSalePrice = 6400,
                                                 .purchasePrice = 6000}));
    const QDate today = QDate::currentDate();
    // Six sales, one a day from five days ago to today, all at the time hour 10 gives.
    for (int i = 0; i < 6; ++i) {
        QList<SaleItem> lines;
        // Quantities cycle 1, 2, 3, and today's sale has sixteen lines against two for the others.
        for (int n = 0; n < (i == 5 ? 16 : 2); ++n) {
            lines << SaleItem{.productId = rice,
                              .quantity = 1 + n % 3,
                              .price = 6800,
                              .purchasePrice = 6000,
                              .total = 6800.0 * (1 + n % 3)};
        }
        // Two lines make 6800 + 13600 = 20400. Today's sixteen lines hold six of quantity 1, five
        // of 2 and five of 3, 31 in all, so 210800.
        double total = 0;
        for (const SaleItem& line : lines)
            total += line.total;
        // Half paid; today's sale also takes a 500 discount off the balance, so 105400 paid leaves
        // 104900 owed.
        Sale sale{.customerId = customer,
                  .saleCode = QStringLiteral("SL-17672256%1").arg(20000 + i * 311),
                  .saleDate = LocalDateTime(today.addDays(i - 5), 36000000000LL),
                  .saleType = QStringLiteral("retail"),
                  .totalAmount = total,
                  .discount = i == 5 ? 500.0 : 0.0,
                  .paidAmount = total / 2,
                  .balance = total / 2 - (i == 5 ? 500.0 : 0.0),
                  .note = QStringLiteral("နောက်နေ့ ညနေ ၅ နာရီတွင် ဆိုင်ရှေ့သို့ လာယူမည်")};
        await(SaleRepository().createCompleteSaleWithDebt(sale, lines));
    }
}

SaleScreen* saleList(MyApp& app) {
    // No wait: a caller wanting rows waits through waitUntilLoaded or settle.
    return qobject_cast<SaleScreen*>(app.top());
}

// The detail dialog of the sale of row, opened from its card.
SaleDetailDialog* openSaleDetail(SaleScreen* list, int row) {
    // Connected before the click, so a dialog shown during the click itself is still caught;
    // disconnected afterwards, so later dialogs leave shown alone. When the wait runs out the
    // answer is nullptr.
    SaleDetailDialog* shown = nullptr;
    const auto watch = QObject::connect(list, &SaleScreen::detailShown, list,
                                        [&shown](SaleDetailDialog* dialog) { shown = dialog; });
    clickCardButton(list, row, SaleCardDelegate::Detail);
    waitFor([&shown] { return shown != nullptr; });
    QObject::disconnect(watch);
    return shown;
}

// The delete question of the sale of row, asked from its card.
ConfirmDialog* askSaleDelete(SaleScreen* list, int row) {
    // The dialog is looked up right after the click, with no wait: nullptr when it does not exist
    // yet.
    clickCardButton(list, row, SaleCardDelegate::Delete);
    return list->findChild<ConfirmDialog*>();
}

// A report has shown its first load.
void waitForReport(MyApp& app) {
    // The result of the wait is not checked; the caller's later settle or grab is what fails when
    // the report never loads.
    waitFor([&app] {
        auto* report = qobject_cast<ReportScreen*>(app.top());
        return report && !showsSpinner(report);
    });
}

// The picker of this type shown over the window, or nullptr.
template <typename Picker>
Picker* shownPicker(MyApp& app) {
    // The first visible one: pickers closed earlier stay as children but hidden.
    for (Picker* picker : app.findChildren<Picker*>()) {
        if (picker->isVisible())
            return picker;
    }
    return nullptr;
}

// A click on the chip's box opens its picker, which is returned still open.
DatePicker* openChipPicker(MyApp& app, const QWidget* page, const char* chipName) {
    auto* chip = named<DateChip>(page, QString::fromLatin1(chipName));
    // The click lands in the middle of the chip's box, the part that opens the picker.
    QTest::mouseClick(chip, Qt::LeftButton, {}, chip->boxRect().center());
    return shownPicker<DatePicker>(app);
}

// A day chosen as a person chooses it: the chip's picker, the day in its calendar, "OK".
void pickChipDay(MyApp& app, const QWidget* page, const char* chipName, QDate day) {
    DatePicker* picker = openChipPicker(app, page, chipName);
    // The day is set on the calendar directly rather than clicked, then confirmed as with "OK".
    named<QCalendarWidget>(picker, QStringLiteral("pickerCalendar"))->setSelectedDate(day);
    named<QPushButton>(picker, QStringLiteral("pickerConfirm"))->click();
}

// The main list of shots, rendered by the first test.
QList<Shot> shots() {
    // Fourteen rows named "Shoes 1" to "Shoes 14", more than fit on one screen; the delete dialog
    // below names one of them.
    auto someCategories = [] {
        insertNamedRows(QStringLiteral("categories"), 14, QStringLiteral("Shoes"));
    };
    auto someUnits = [] { insertNamedRows(QStringLiteral("units"), 4, QStringLiteral("ဘူး")); };
    return {
        {QStringLiteral("main"), {}, {}, {}, {}},
        {QStringLiteral("dashboard"), someShop, {}, {}, {}},
        // A section too thin for its share's label: the label stands outside the ring.
        {QStringLiteral("dashboard-thin-section"),
         [] {
             // 860000, 100000 and 40000 make a million, so the sections are 86%, 10% and 4%: the
             // 4% one is the thin one.
             addExpense(QStringLiteral("Rent"), 860000);
             addExpense(QStringLiteral("သယ်ယူစရိတ်"), 100000);
             addExpense(QStringLiteral("Tea and snacks"), 40000);
         },
         {},
         {},
         {}},
        // The dashboard's menu button, shown wherever the side panel is not (the middle band too).
        {QStringLiteral("dashboard-menu"),
         someShop,
         {},
         [](MyApp& app) {
             // No dashboard means no button to look for, and named would fail the shot on a
             // missing one.
             auto* dashboard = app.findChild<DashboardScreen*>();
             auto* menu =
                 dashboard ? named<QToolButton>(dashboard, QStringLiteral("menuButton")) : nullptr;
             if (menu && menu->isVisible())
                 menu->click();
         },
         {}},
        {QStringLiteral("category-list"),
         someCategories,
         [] { return new CategoryScreen(); },
         {},
         {}},
        {QStringLiteral("category-list-empty"), {}, [] { return new CategoryScreen(); }, {}, {}},
        {QStringLiteral("category-list-no-match"),
         someCategories,
         [] { return new CategoryScreen(); },
         [](MyApp& app) {
             // A search text no category name contains, so the list shows its no-match state.
             auto* list = qobject_cast<PagedListScreenBase*>(app.top());
             searchNow(list, QStringLiteral("zzz"));
         },
         {}},
        {QStringLiteral("category-list-drawer"),
         someCategories,
         [] { return new CategoryScreen(); },
         [](MyApp& app) {
             auto* list = qobject_cast<PagedListScreenBase*>(app.top());
             // The menu button opens the side menu; the report group is then clicked open only
             // when both are found.
             named<QToolButton>(list, QStringLiteral("menuButton"))->click();
             if (auto* menu = list->findChild<Drawer*>()) {
                 if (auto* group = menu->findChild<QWidget*>(QStringLiteral("reportGroup"))) {
                     clickMiddle(group);  // the report group open
                 }
             }
         },
         {}},
        {QStringLiteral("category-delete-dialog"),
         someCategories,
         [] { return new CategoryScreen(); },
         {},
         [](MyApp& app) -> QWidget* {
             // The dialog is built directly instead of from a card, and its empty callback does
             // nothing if it is confirmed.
             return DeleteConfirmDialog::ask(app.top(), QStringLiteral("အမျိုးအစား"),
                                             QStringLiteral("Shoes 3"), [] {});
         }},
        {QStringLiteral("category-form-add"),
         {},
         [] { return new AddEditCategoryScreen(); },
         {},
         {}},
        {QStringLiteral("category-form-errors"),
         {},
         [] { return new AddEditCategoryScreen(); },
         [](MyApp& app) {
             auto* form = qobject_cast<RecordFormScreen*>(app.top());
             // An empty form submitted, so the fields show their errors; the message then stays up
             // for 60000 ms, well past the grab.
             named<QPushButton>(form, QStringLiteral("submitButton"))->click();
             MyApp::showMessage(form, QStringLiteral("အမှားရှိပါသည်: Exception: disk full"),
                                MessageKind::Error, 60000);
         },
         {}},
        {QStringLiteral("unit-list"), someUnits, [] { return new UnitScreen(); }, {}, {}},
        {QStringLiteral("unit-form-edit"),
         {},
         [] { return new AddEditUnitScreen(Unit{.id = 4, .name = QStringLiteral("ဘူး")}); },
         {},
         {}},
        {QStringLiteral("sale-list"), someSales, [] { return new SaleScreen(); }, {}, {}},
        {QStringLiteral("sale-list-empty"), {}, [] { return new SaleScreen(); }, {}, {}},
        {QStringLiteral("sale-list-printing"),
         someSales,
         [] { return new SaleScreen(); },
         [](MyApp& app) {
             // The spinners of a PDF in the making, as a still picture.
             auto* cards = qobject_cast<SaleCardDelegate*>(
                 named<QListView>(saleList(app), QStringLiteral("recordList"))->itemDelegate());
             // Marked busy and never cleared, so every sale card shows its PDF spinner in the
             // picture.
             cards->setBusy(SaleCardDelegate::Pdf, true);
         },
         {}},
        {QStringLiteral("sale-delete-dialog"),
         someSales,
         [] { return new SaleScreen(); },
         {},
         [](MyApp& app) -> QWidget* { return askSaleDelete(saleList(app), 0); }},
        {QStringLiteral("sale-detail-dialog"),
         someSales,
         [] { return new SaleScreen(); },
         {},
         [](MyApp& app) -> QWidget* {
             // The last row index is the count of listed sales less one.
             SaleScreen* list = saleList(app);
             // The oldest sale listed: many lines and a note.
             return openSaleDetail(list, static_cast<int>(list->items().size()) - 1);
         }},
        {QStringLiteral("sale-entry-empty"),
         sellingShop,
         [] { return new AddEditSaleScreen(std::make_shared<NoOpener>()); },
         [](MyApp& app) { saleEntry(app); },
         {}},
        {QStringLiteral("sale-entry"),
         sellingShop,
         [] { return new AddEditSaleScreen(std::make_shared<NoOpener>()); },
         fillSale,
         {}},
        {QStringLiteral("sale-entry-quantity-dialog"),
         sellingShop,
         [] { return new AddEditSaleScreen(std::make_shared<NoOpener>()); },
         [](MyApp& app) {
             // After fillSale, a search for a product sellingShop stocks only 3 of, asking for 5
             // of it.
             fillSale(app);
             AddEditSaleScreen* screen = saleEntry(app);
             search(screen, QStringLiteral("shampoo"));
             AddProductDialog* dialog = selling::quantityDialog(&app);
             selling::field(dialog, "quantityField")->setText(QStringLiteral("5"));
             named<QPushButton>(dialog, QStringLiteral("addButton"))->click();
         },
         {}},
        {QStringLiteral("customer-form-add"),
         {},
         [] { return new AddEditCustomerScreen(); },
         {},
         {}},
        {QStringLiteral("customer-form-errors"),
         {},
         [] { return new AddEditCustomerScreen(); },
         [](MyApp& app) {
             auto* form = qobject_cast<AddEditCustomerScreen*>(app.top());
             // A phone of four digits, then a submit, so the form shows what it says of that
             // phone.
             named<FormField>(form, QStringLiteral("customerPhone"))
                 ->setText(QStringLiteral("0912"));
             named<QPushButton>(form, QStringLiteral("submitButton"))->click();
         },
         {}},
        {QStringLiteral("customer-form-edit"),
         {},
         [] {
             return new AddEditCustomerScreen(
                 Customer{.id = 3,
                          .name = QStringLiteral("ဦးမောင်မောင်"),
                          .phone = QStringLiteral("09420011223"),
                          .address = QStringLiteral("အမှတ် ၅၊ ဗိုလ်ချုပ်လမ်း၊ ရန်ကုန်"),
                          .balance = 5000});
         },
         {},
         {}},
        {QStringLiteral("customer-list"),
         someCustomers,
         [] { return new CustomerScreen(); },
         {},
         {}},
        {QStringLiteral("customer-debt-entry"), someCustomers,
         [] { return new CustomerDebtScreen(firstCustomer()); },
         [](MyApp& app) {
             // An amount and a note filled in, ready for the payment button the dialog step
             // presses.
             CustomerDebtScreen* screen = debtScreen(app);
             named<FormField>(screen, QStringLiteral("debtAmount"))
                 ->setText(QStringLiteral("7000"));
             named<FormField>(screen, QStringLiteral("debtNote"))->setText(QStringLiteral("ငွေသား"));
         },
         [](MyApp& app) -> QWidget* {
             CustomerDebtScreen* screen = debtScreen(app);
             QWidget* shown = nullptr;
             // Connected before the click so the dialog is caught if the click shows it; the
             // answer is nullptr otherwise.
             QObject::connect(screen, &CustomerDebtScreen::confirmationShown, screen,
                              [&shown](ConfirmDialog* dialog) { shown = dialog; });
             named<QPushButton>(screen, QStringLiteral("paymentButton"))->click();
             return shown;
         }},
        {QStringLiteral("customer-debt-history"), someCustomers,
         [] { return new CustomerDebtScreen(firstCustomer()); },
         [](MyApp& app) {
             // The history with a type and a from-day: the filter bar's second row shows.
             CustomerDebtScreen* screen = debtScreen(app);
             // The history opens with its type filter on the second entry; its from-day is then
             // set through setFilter instead of the picker.
             named<QPushButton>(screen, QStringLiteral("historyToggle"))->click();
             named<QComboBox>(screen, QStringLiteral("debtTypeFilter"))->setCurrentIndex(1);
             auto* history = screen->findChild<DebtHistoryView*>();
             DebtHistoryFilter filter = history->filter();
             filter.days.from = QDate(2026, 1, 1);
             history->setFilter(filter);
         },
         [](MyApp& app) -> QWidget* {
             CustomerDebtScreen* screen = debtScreen(app);
             QWidget* shown = nullptr;
             QObject::connect(screen, &CustomerDebtScreen::detailShown, screen,
                              [&shown](DebtDetailDialog* dialog) { shown = dialog; });
             auto* history = screen->findChild<DebtHistoryView*>();
             // Emitted as if the first shown line had been chosen, which opens its detail without
             // a pointer over the list.
             Q_EMIT history->lineChosen(history->shown().line(0));
             return shown;
         }},
        // The history with both its days chosen; over it, the from-day's picker on its day.
        {QStringLiteral("customer-debt-history-days"), someCustomers,
         [] { return new CustomerDebtScreen(firstCustomer()); },
         [](MyApp& app) {
             CustomerDebtScreen* screen = debtScreen(app);
             named<QPushButton>(screen, QStringLiteral("historyToggle"))->click();
             named<QComboBox>(screen, QStringLiteral("debtTypeFilter"))->setCurrentIndex(1);
             // Both days picked through the chips' own pickers, the from-day before the to-day.
             pickChipDay(app, screen, "fromDateChip", QDate(2026, 1, 1));
             pickChipDay(app, screen, "toDateChip", QDate(2026, 2, 28));
         },
         [](MyApp& app) -> QWidget* {
             // The from-day's picker opened again and left open for the dialog picture.
             return openChipPicker(app, debtScreen(app), "fromDateChip");
         }},
        {QStringLiteral("expense-list"), someExpenses, [] { return new ExpenseScreen(); }, {}, {}},
        {QStringLiteral("expense-form-edit"),
         {},
         [] {
             return new AddEditExpenseScreen(
                 Expense{.id = 3,
                         .name = QStringLiteral("သယ်ယူစရိတ်"),
                         .price = 1500,
                         .description = QStringLiteral("မန္တလေးမှ ကုန်ပစ္စည်း")});
         },
         {},
         {}},
        {QStringLiteral("backup"),
         someBackups,
         [] { return new BackupScreen(noFileChosen()); },
         [](MyApp& app) {
             // An export is started, then the shot waits until the button no longer shows it busy.
             auto* screen = qobject_cast<BackupScreen*>(app.top());
             named<QPushButton>(screen, QStringLiteral("exportButton"))->click();
             waitFor([screen] {
                 return !showsBusy(named<QPushButton>(screen, QStringLiteral("exportButton")));
             });
         },
         {}},
        // No backup file in the folder yet.
        {QStringLiteral("backup-empty"),
         {},
         [] { return new BackupScreen(noFileChosen()); },
         [](MyApp& app) {
             // The folder's listing shows the same empty list as the page's first state: let
             // it come back all the same.
             auto* screen = qobject_cast<BackupScreen*>(app.top());
             // Waits for the count the listing answers; the page's first state shows the same
             // count too.
             waitFor([screen] {
                 return named<QLabel>(screen, QStringLiteral("fileCount"))->text() ==
                        QStringLiteral("0");
             });
             // The listing runs on the global thread pool: waiting for the pool and then
             // delivering events lets its answer land before the picture.
             QThreadPool::globalInstance()->waitForDone();
             QCoreApplication::processEvents();
         },
         {}},
        // The restore's question, over a backup of an empty shop made just before.
        {QStringLiteral("backup-restore-question"),
         {},
         [] {
             // Run inside makeHome, after render's fresh database exists and before the screen
             // shows, so the backup is of an empty shop; the chooser hands back its path.
             const QString path = await(DatabaseExportService::instance().exportToDownloads());
             return new BackupScreen(
                 [path](QWidget*, std::function<void(const QString&)> chosen) { chosen(path); });
         },
         {},
         [](MyApp& app) -> QWidget* {
             auto* screen = qobject_cast<BackupScreen*>(app.top());
             // The import asks the chooser, which answers the export's path at once, and the
             // restore question follows.
             named<QPushButton>(screen, QStringLiteral("importButton"))->click();
             ConfirmDialog* question = nullptr;
             waitFor([&] {
                 // The assignment inside the condition keeps the dialog found by the last check.
                 return (question = screen->findChild<ConfirmDialog*>(
                             QStringLiteral("restoreQuestion"))) != nullptr;
             });
             return question;
         }},
        // A report's date picker on today's month: the days after today greyed.
        {QStringLiteral("date-picker"),
         {},
         [] { return new SaleReportScreen(); },
         {},
         [](MyApp& app) -> QWidget* {
             // Opened over the report's page with no day of its own, so it shows the current
             // month.
             return DatePicker::pick(app.top(), DarkPickerTheme::Accent, std::nullopt, {});
         }},
        {QStringLiteral("printer-settings"),
         [] {
             // Shop name, phone and a two-line address, saved before the page reads them.
             await(DesktopPrinterService().saveShopInfo(QStringLiteral("ရွှေမြန်မာ ကုန်စုံဆိုင်"),
                                                        QStringLiteral("09 420 011 223"),
                                                        QStringLiteral("အမှတ် ၅၊ ဗိုလ်ချုပ်လမ်း\nရန်ကုန်")));
         },
         [] { return new PrinterSettingsScreen(); },
         {},
         {}},
        {QStringLiteral("about"),
         {},
         [] { return new AppAboutScreen(std::make_shared<NoOpener>()); },
         {},
         {}},
    };
}

// The reports, in a test of their own (each test has its own time limit).
QList<Shot> reportShots() {
    // Every report shot waits for the report's first load before the picture.
    return {
        {QStringLiteral("report-sale"),
         reportShop,
         [] { return new SaleReportScreen(); },
         waitForReport,
         {}},
        {QStringLiteral("report-sale-detail"), reportShop, [] { return new SaleReportScreen(); },
         waitForReport,
         [](MyApp& app) -> QWidget* {
             auto* report = qobject_cast<SaleReportScreen*>(app.top());
             // The button of the second row (row 1) of the report's rows opens its detail dialog.
             clickReportRowButton(named<QListView>(report, QStringLiteral("reportRows")), 1);
             return report->findChild<SaleReportDetailDialog*>();
         }},
        // Both days chosen; over it, the to-day's picker on its day.
        {QStringLiteral("report-sale-days"), reportShop, [] { return new SaleReportScreen(); },
         [](MyApp& app) {
             // Each chosen day reloads the report, so the shot waits after the first load and
             // after each pick.
             waitForReport(app);
             const QDate today = QDate::currentDate();
             pickChipDay(app, app.top(), "fromDay", today.addDays(-5));
             waitForReport(app);
             pickChipDay(app, app.top(), "toDay", today.addDays(-1));
             waitForReport(app);
         },
         [](MyApp& app) -> QWidget* { return openChipPicker(app, app.top(), "toDay"); }},
        {QStringLiteral("report-sale-empty"),
         {},
         [] { return new SaleReportScreen(); },
         waitForReport,
         {}},
        {QStringLiteral("report-profit"),
         reportShop,
         [] { return new ProfitReportScreen(); },
         waitForReport,
         {}},
        {QStringLiteral("report-debt"),
         reportShop,
         [] { return new DebtReportScreen(); },
         waitForReport,
         {}},
        {QStringLiteral("report-expense"),
         reportShop,
         [] { return new ExpenseReportScreen(); },
         waitForReport,
         {}},
        {QStringLiteral("report-stock"),
         reportShop,
         [] { return new StockReportScreen(); },
         waitForReport,
         {}},
        // The range picker over the stock report, on the report's range.
        {QStringLiteral("report-stock-range-picker"), reportShop,
         [] { return new StockReportScreen(); }, waitForReport,
         [](MyApp& app) -> QWidget* {
             // The range field opens the range picker; the first visible one is the answer.
             named<QAbstractButton>(app.top(), QStringLiteral("rangeField"))->click();
             return shownPicker<DateRangePicker>(app);
         }},
    };
}

// The catalogue and stock screens: a list of their own, so each test stays well inside its time.
QList<Shot> catalogueShots() {
    // Every shot here starts from catalogueShop.
    return {
        {QStringLiteral("product-list"), catalogueShop, [] { return new ProductScreen(); }, {}, {}},
        {QStringLiteral("product-list-category"),
         catalogueShop,
         [] { return new ProductScreen(); },
         [](MyApp& app) {
             auto* picker =
                 named<SearchableDropdown>(productList(app), QStringLiteral("categoryFilter"));
             // Category 2, the one catalogueShop moved the even-id products into.
             chooseValue(picker, qint64{2});
             // The shot shows the list, not where the keyboard went on from the picker.
             named<QWidget>(picker, QStringLiteral("dropdownField"))->clearFocus();
             // Choosing a category reloads the list; the picture waits for the new rows.
             waitUntilLoaded(productList(app));
         },
         {}},
        {QStringLiteral("product-price-dialog"),
         catalogueShop,
         [] { return new ProductScreen(); },
         {},
         [](MyApp& app) -> QWidget* {
             ProductScreen* list = productList(app);
             // The card's price button, without a pointer over the list.
             auto* cards = qobject_cast<CardDelegate*>(
                 named<QListView>(list, QStringLiteral("recordList"))->itemDelegate());
             // Row 0's price button, emitted straight from the card delegate instead of clicked.
             Q_EMIT cards->buttonClicked(QStringLiteral("price"), 0);
             return list->findChild<PriceDialog*>();
         }},
        {QStringLiteral("product-form-add"),
         catalogueShop,
         [] { return new AddEditProductScreen(std::nullopt); },
         [](MyApp& app) {
             auto* form = qobject_cast<AddEditProductScreen*>(app.top());
             // Waits for the form's own load before the picture.
             waitUntilLoaded(form);
         },
         {}},
        {QStringLiteral("product-form-edit"),
         catalogueShop,
         [] { return new AddEditProductScreen(storedProduct(2)); },
         [](MyApp& app) {
             auto* form = qobject_cast<AddEditProductScreen*>(app.top());
             waitUntilLoaded(form);
         },
         {}},
        {QStringLiteral("stock-adjust"),
         catalogueShop,
         [] { return new StockAdjustmentScreen(storedProduct(2)); },
         [](MyApp& app) {
             // The decrease choice picked, so the form shows as for taking stock away.
             named<QPushButton>(stockScreen(app), QStringLiteral("decreaseChip"))->click();
         },
         {}},
        {QStringLiteral("stock-history"),
         catalogueShop,
         [] { return new StockAdjustmentScreen(storedProduct(1)); },
         [](MyApp& app) {
             StockAdjustmentScreen* screen = stockScreen(app);
             named<QPushButton>(screen, QStringLiteral("historyToggle"))->click();
             waitUntilLoaded(screen);
             // The history's from-day set to three days ago by the view's own signal, as if
             // picked.
             Q_EMIT screen->findChild<StockHistoryView*>()->filterChanged(
                 {.days = {.from = QDate::currentDate().addDays(-3)}});
         },
         {}},
        // Both days chosen; over it, the to-day's picker on its day.
        {QStringLiteral("stock-history-days"), catalogueShop,
         [] { return new StockAdjustmentScreen(storedProduct(1)); },
         [](MyApp& app) {
             StockAdjustmentScreen* screen = stockScreen(app);
             named<QPushButton>(screen, QStringLiteral("historyToggle"))->click();
             waitUntilLoaded(screen);
             const QDate today = QDate::currentDate();
             // The from-day first, then today as the to-day, each followed by the reload it
             // causes.
             pickChipDay(app, screen, "historyFromChip", today.addDays(-3));
             waitUntilLoaded(screen);
             pickChipDay(app, screen, "historyToChip", today);
             waitUntilLoaded(screen);
         },
         [](MyApp& app) -> QWidget* {
             // The to-day's picker opened again and left open for the dialog picture.
             return openChipPicker(app, stockScreen(app), "historyToChip");
         }},
        {QStringLiteral("stock-history-undo-dialog"), catalogueShop,
         [] { return new StockAdjustmentScreen(storedProduct(1)); },
         [](MyApp& app) {
             StockAdjustmentScreen* screen = stockScreen(app);
             named<QPushButton>(screen, QStringLiteral("historyToggle"))->click();
             // The history opened and loaded, for the undo step to find its rows.
             waitUntilLoaded(screen);
         },
         [](MyApp& app) -> QWidget* {
             StockAdjustmentScreen* screen = stockScreen(app);
             ConfirmDialog* shown = nullptr;
             // Connected before the request, so a dialog shown at once is still caught.
             QObject::connect(screen, &StockAdjustmentScreen::deleteConfirmShown, screen,
                              [&shown](ConfirmDialog* dialog) { shown = dialog; });
             StockHistoryView* history = screen->findChild<StockHistoryView*>();
             // Undo asked for the first history row, by its id; the row must have one, as the
             // optional is read without a check.
             Q_EMIT history->undoRequested(*history->rows().front().id);
             // The dialog may come after the request returns, so the shot waits for it.
             waitFor([&shown] { return shown != nullptr; });
             return shown;
         }},
    };
}

}  // namespace

// The UiTest fixture with one routine that renders a list of shots, shared by three of the tests.
class Screenshots : public UiTest {
  protected:
    void render(const QList<Shot>& list);
};

void Screenshots::render(const QList<Shot>& list) {
    // Pictures go in a folder beside the test program.
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
    QDir().mkpath(folder);
    // ZENTO_SHOTS="customer,expense" renders only the shots whose names begin so.
    const QStringList only =
        qEnvironmentVariable("ZENTO_SHOTS").split(QLatin1Char(','), Qt::SkipEmptyParts);
    // Each entry must be two positive numbers around an "x": "1366x768" gives 1366 by 768, while
    // "800" or "0x600" is skipped.
    const QStringList sizesAsked =
        qEnvironmentVariable("ZENTO_SHOT_SIZES").split(QLatin1Char(','), Qt::SkipEmptyParts);
    QList<QSize> sizes;
    for (const QString& asked : sizesAsked) {
        const QStringList sides = asked.split(QLatin1Char('x'));
        if (sides.size() == 2 && sides[0].toInt() > 0 && sides[1].toInt() > 0)
            sizes.append(QSize(sides[0].toInt(), sides[1].toInt()));
    }
    // With no sizes asked, or none of them readable, the three default widths, each 800 high.
    if (sizes.isEmpty())
        sizes = {QSize(800, 800), QSize(1000, 800), QSize(1280, 800)};
    for (const Shot& shot : list) {
        // A shot runs when any listed prefix begins its name: "customer" runs every customer shot.
        if (!only.isEmpty() && std::none_of(only.begin(), only.end(), [&shot](const QString& p) {
                return shot.name.startsWith(p);
            }))
            continue;
        for (const QSize size : sizes) {
            // Declared before the root is built, so the database folders outlive the app until the
            // reset at the end of the round.
            TestFolders fresh;  // each picture starts from its own empty database
            // The rows go in before the screen is built, so its first load already finds them.
            if (shot.prepareData)
                shot.prepareData();
            // The home page is built only now, once the data exists.
            showRoot(shot.makeHome ? shot.makeHome() : nullptr, size.width(), size.height());
            // Actions must wait for the lists' first rows: clicking a row of an empty list has
            // nothing to hit.
            ASSERT_TRUE(waitFor([this] { return listLoaded(*root); }));
            if (shot.afterShown)
                shot.afterShown(*root);
            // The shot's name goes with a failure, telling which picture would not settle.
            ASSERT_TRUE(settle(*root)) << shot.name.toStdString();  // loads and animations
            // For instance "sale-list-1000", which becomes "sale-list-1366x768" when sizes were
            // asked for.
            QString base = folder + QLatin1Char('/') + shot.name + QLatin1Char('-') +
                           QString::number(size.width());
            if (!sizesAsked.isEmpty())
                base += QLatin1Char('x') + QString::number(size.height());
            // grab takes the root only; a dialog in a window of its own is grabbed in the next
            // step.
            ASSERT_TRUE(root->grab().save(base + QStringLiteral(".png"), "PNG", kPngQuality))
                << base.toStdString();
            if (shot.extraWindow) {
                QWidget* extra = shot.extraWindow(*root);
                // The dialog settles on its own, since it may load after the root has settled.
                ASSERT_TRUE(settle(*extra)) << shot.name.toStdString();
                ASSERT_TRUE(
                    extra->grab().save(base + QStringLiteral("-dialog.png"), "PNG", kPngQuality));
                // Closed before the root goes, so no dialog carries over into the next picture.
                extra->close();
            }
            // The root goes first and the queued deletes run, so the next round starts with no
            // window left.
            root.reset();
            QCoreApplication::processEvents();
        }
    }
}

TEST_F(Screenshots, RenderEveryScreenAtThreeWidths) {
    // The main list, in a test of its own so its time limit covers only it.
    render(shots());
}

TEST_F(Screenshots, RenderEveryReportAtThreeWidths) {
    render(reportShots());
}

TEST_F(Screenshots, RenderTheCatalogueScreensAtThreeWidths) {
    render(catalogueShots());
}

// A shop whose file cannot be read (random bytes in its place), on the screens that say so
// where their content would be, at the smallest window the program takes and a common laptop's:
// screenshots/unreadable-<screen>-<W>x<H>.png.
TEST_F(Screenshots, RenderTheUnreadableShopAtTwoSizes) {
    // The same folder as render's pictures.
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
    QDir().mkpath(folder);
    struct Unreadable {
        QString name;
        std::function<QWidget*()> makeHome;  // nullptr: the main screen and its dashboard
    };
    // makeHome only: these pages show the failure and nothing is done on them.
    const Unreadable screens[] = {
        {QStringLiteral("dashboard"), {}},
        {QStringLiteral("category-list"), [] { return new CategoryScreen(); }},
        {QStringLiteral("product-list"), [] { return new ProductScreen(); }},
        {QStringLiteral("sale-report"), [] { return new SaleReportScreen(); }},
        {QStringLiteral("sale-entry"), [] { return new AddEditSaleScreen(); }},
        {QStringLiteral("stock-adjustment"),
         [] { return new StockAdjustmentScreen(std::nullopt); }},
    };
    for (const Unreadable& shot : screens) {
        // The smallest window and a common laptop screen.
        for (const QSize size : {QSize(800, 600), QSize(1366, 768)}) {
            TestFolders fresh;
            // The database file is written before the app opens it, in place of a real database.
            QFile file(fresh.databasePath());
            // The documents folder is made too, as the program may look there on start.
            QDir().mkpath(fresh.documents());
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            QByteArray bytes(8192, Qt::Uninitialized);
            for (qsizetype i = 0; i < bytes.size(); ++i)
                bytes[i] = static_cast<char>((i * 7919 + 13) % 251);
            file.write(bytes);
            file.close();
            // Built straight on the broken file, with no data step.
            showRoot(shot.makeHome ? shot.makeHome() : nullptr, size.width(), size.height());
            ASSERT_TRUE(waitFor([this] {
                // The failure state shown by whichever page the root holds; waiting for it is
                // waiting for the load to give up.
                const auto* state = root->findChild<QWidget*>(QStringLiteral("loadFailure"));
                return state && state->isVisible();
            })) << shot.name.toStdString();
            ASSERT_TRUE(settle(*root)) << shot.name.toStdString();
            // For instance "unreadable-dashboard-800x600.png".
            const QString path = folder + QStringLiteral("/unreadable-") + shot.name +
                                 QLatin1Char('-') + QString::number(size.width()) +
                                 QLatin1Char('x') + QString::number(size.height()) +
                                 QStringLiteral(".png");
            ASSERT_TRUE(root->grab().save(path, "PNG", kPngQuality)) << path.toStdString();
            root.reset();
            QCoreApplication::processEvents();
        }
    }
}

// The program's own window on a real X display (run under xvfb-run with "-platform xcb", see
// docs/architecture.md): placed as the program places it on that screen, dialogs as the
// windows they are, the whole screen grabbed into screenshots/x11/<shot>-<W>x<H>.png. Skipped
// offscreen.
TEST_F(Screenshots, TheProgramsWindowOnARealScreen) {
    // Only the X11 platform has a real screen to grab; everywhere else the test is skipped.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "needs an X display: -platform xcb";
    QScreen* screen = QGuiApplication::primaryScreen();
    // The whole screen is grabbed, so its size names the file.
    const QSize size = screen->geometry().size();
    const QString folder =
        QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots/x11");
    QDir().mkpath(folder);
    struct XShot {
        QString name;
        std::function<QWidget*()> makeHome;  // nullptr: the main screen and its dashboard
        std::function<void(MyApp&)> afterShown;
    };
    // Each shot starts from longNameShop, so the long names are on every page.
    const XShot xshots[] = {
        {QStringLiteral("dashboard"), {}, {}},
        {QStringLiteral("sale-entry"),
         [] { return new AddEditSaleScreen(std::make_shared<NoOpener>()); },
         [](MyApp& app) {
             AddEditSaleScreen* entry = saleEntry(app);
             // The long-named customer's row, found by its text in the picker's list.
             const qsizetype row = dropdownRows(customerPicker(entry)).indexOf(kLongCustomer);
             clickDropdownRow(customerPicker(entry), static_cast<int>(row));
             // Six products scanned, two of each, the long-named one last.
             for (const char* code : {"8850001110011", "8850001110042", "8850001110059",
                                      "8850001110066", "8850001110028", "8850001110073"})
                 scan(app, entry, QString::fromLatin1(code), 2);
             selling::field(entry, "discountField")->setText(QStringLiteral("400"));
             // The paid amount typed in Myanmar digits with a thousands comma.
             selling::field(entry, "paidField")->setText(QStringLiteral("၁၅,၀၀၀"));
             selling::field(entry, "productSearch")->setText(QStringLiteral("ဆ"));
         }},
        {QStringLiteral("sale-entry-quantity-dialog"),
         [] { return new AddEditSaleScreen(std::make_shared<NoOpener>()); },
         [](MyApp& app) { search(saleEntry(app), QStringLiteral("8850001110073")); }},
        {QStringLiteral("sale-detail"), [] { return new SaleScreen(); },
         [](MyApp& app) { openSaleDetail(saleList(app), 0); }},
        {QStringLiteral("sale-delete"), [] { return new SaleScreen(); },
         [](MyApp& app) { askSaleDelete(saleList(app), 0); }},
    };
    // Each shot starts from its own empty database with longNameShop in it.
    for (const XShot& shot : xshots) {
        TestFolders fresh;
        longNameShop();
        // Built and shown as the program shows its own window, not through showRoot, so the window
        // manager places it as for a real start.
        root = std::make_unique<MyApp>(shot.makeHome ? shot.makeHome() : nullptr, nullptr);
        root->showAsMainWindow();
        // Until the window is exposed, a screen grab would not show it.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(root.get()));
        ASSERT_TRUE(waitFor([this] { return listLoaded(*root); }));
        if (shot.afterShown)
            shot.afterShown(*root);
        // Each window shown, the dialogs too, exposed and settled before the screen is grabbed.
        for (QWidget* window : QApplication::topLevelWidgets()) {
            // Each shown window waits to be exposed and to settle, because the dialogs are windows
            // of their own.
            if (window->isVisible()) {
                ASSERT_TRUE(QTest::qWaitForWindowExposed(window)) << shot.name.toStdString();
                ASSERT_TRUE(settle(*window)) << shot.name.toStdString();
            }
        }
        const QString path = folder + QLatin1Char('/') + shot.name + QLatin1Char('-') +
                             QString::number(size.width()) + QLatin1Char('x') +
                             QString::number(size.height()) + QStringLiteral(".png");
        // Window id 0 grabs the whole screen, the dialogs over the main window included.
        ASSERT_TRUE(screen->grabWindow(0).save(path)) << path.toStdString();
        for (QWidget* window : QApplication::topLevelWidgets()) {
            // The other windows are closed before the root, so none outlives the shot.
            if (window != root.get() && window->isVisible())
                window->close();
        }
        // The root goes and the queued deletes run before the next shot's fresh database is made.
        root.reset();
        QCoreApplication::processEvents();
    }
}

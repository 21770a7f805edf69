// The five reports on a real database file: what each shows after its loads, the filter bars
// at both sides of 1100 px, the chips, pickers, date fields and search, the empty states and
// their reset, the sale detail, the stock report's load-more and a failing load.
#include "support/ui_support.h"

#include "database/base_database_helper.h"
#include "repositories/customer_repository.h"
#include "repositories/expense_repository.h"
#include "repositories/product_repository.h"
#include "repositories/sale_repository.h"
#include "repositories/stock_adjustment_repository.h"
#include "screens/main/components/side_menu.h"
#include "screens/report/components/report_chip.h"
#include "screens/report/components/report_range_field.h"
#include "screens/report/components/report_search_field.h"
#include "screens/report/components/report_summary.h"
#include "screens/report/debt_report_screen.h"
#include "screens/report/expense_report_screen.h"
#include "screens/report/profit_card_delegate.h"
#include "screens/report/profit_report_screen.h"
#include "screens/report/sale_report_detail_dialog.h"
#include "screens/report/sale_report_screen.h"
#include "screens/report/stock_report_screen.h"
#include "widgets/date_chip.h"
#include "widgets/date_picker.h"
#include "widgets/drawer.h"
#include "widgets/fitted_hint.h"
#include "widgets/searchable_dropdown.h"
#include "widgets/theme.h"

#include <QAction>
#include <QCalendarWidget>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyleOptionFrame>
#include <QThread>
#include <QTimer>
#include <QToolButton>

#include <atomic>
#include <memory>

namespace {

LocalDateTime at(const char* text) {
    return *LocalDateTime::parse(QString::fromLatin1(text));
}

qint64 product(const QString& name, qint64 stock = 50) {
    return await(ProductRepository().create(Product{.categoryId = 1,
                                                    .unitId = 1,
                                                    .name = name,
                                                    .productQty = stock,
                                                    .retailPrice = 5000,
                                                    .wholeSalePrice = 4500,
                                                    .purchasePrice = 3500}));
}

// A sale with its lines through the program's own transaction (debt written when unpaid).
void sell(const QString& code, const LocalDateTime& when, qint64 customer, double paid,
          const QList<SaleItem>& lines, const QString& type = QStringLiteral("retail")) {
    double total = 0;
    for (const SaleItem& line : lines)
        total += line.total;
    await(SaleRepository().createCompleteSaleWithDebt(Sale{.customerId = customer,
                                                           .saleCode = code,
                                                           .saleDate = when,
                                                           .saleType = type,
                                                           .totalAmount = total,
                                                           .paidAmount = paid,
                                                           .balance = total - paid,
                                                           .createdAt = when,
                                                           .updatedAt = when},
                                                      lines));
}

SaleItem line(qint64 productId, qint64 quantity, double price, double cost) {
    return SaleItem{.productId = productId,
                    .quantity = quantity,
                    .price = price,
                    .purchasePrice = cost,
                    .total = price * static_cast<double>(quantity)};
}

QStringList textsOf(const QList<ReportCell>& cells) {
    QStringList texts;
    for (const ReportCell& cell : cells)
        texts.append(cell.text);
    return texts;
}

// A report's parts as a person meets them, found by their object names and types.
QListView* reportRowsOf(const QWidget* report) {
    return named<QListView>(report, QStringLiteral("reportRows"));
}
ReportRowsModel* modelOf(const QWidget* report) {
    return static_cast<ReportRowsModel*>(reportRowsOf(report)->model());
}
// The rows shown (the end row that says more are coming aside).
int shownRows(const QWidget* report) {
    return modelOf(report)->count();
}
// The cells a table row paints.
QList<ReportCell> cellsOf(const QWidget* report, int row) {
    auto* delegate = qobject_cast<ReportRowDelegate*>(reportRowsOf(report)->itemDelegate());
    return delegate ? delegate->cellsOf(row) : QList<ReportCell>{};
}
ReportSummary* summaryOf(const QWidget* report) {
    return named<ReportSummary>(report, QStringLiteral("reportSummary"));
}
QLabel* headerInfo(const QWidget* report) {
    return named<QLabel>(report, QStringLiteral("headerInfo"));
}
QToolButton* refreshOf(const QWidget* report) {
    return named<QToolButton>(report, QStringLiteral("refreshButton"));
}
QPushButton* clearOf(const QWidget* report) {
    return named<QPushButton>(report, QStringLiteral("clearFilters"));
}
QLabel* emptyTextOf(const QWidget* report) {
    return named<QLabel>(report, QStringLiteral("emptyText"));
}
QPushButton* emptyResetOf(const QWidget* report) {
    return named<QPushButton>(report, QStringLiteral("emptyReset"));
}
bool showsEmptyState(const QWidget* report) {
    return named<QWidget>(report, QStringLiteral("emptyState"))->isVisible();
}
DateChip* fromOf(const QWidget* report) {
    return named<DateChip>(report, QStringLiteral("fromDay"));
}
DateChip* toOf(const QWidget* report) {
    return named<DateChip>(report, QStringLiteral("toDay"));
}
ReportSearchField* searchOf(const QWidget* report) {
    auto* field = report->findChild<ReportSearchField*>();
    if (!field)
        throw std::runtime_error("no search field");
    return field;
}
// Types text into the report's search and ends its pause, as the pause's end would.
void searchFor(const QWidget* report, const QString& text) {
    typeText(searchOf(report)->lineEdit(), text);
    endPause(searchOf(report), QStringLiteral("searchDelay"));
}
QAction* searchClearOf(const QWidget* report) {
    return named<QAction>(searchOf(report), QStringLiteral("clearReportSearch"));
}
// The picker of the filter bar's part named pick ("customerPick", "productPick").
SearchableDropdown* pickerOf(const QWidget* report, const QString& pick) {
    auto* picker = named<QWidget>(report, pick)->findChild<SearchableDropdown*>();
    if (!picker)
        throw std::runtime_error("no picker");
    return picker;
}
// The chip that shows text.
ReportChip* chipOf(const QWidget* report, const QString& text) {
    auto* chip = findWithText<ReportChip>(report, text);
    if (!chip) {
        ADD_FAILURE() << "no chip " << text.toStdString();
        throw std::runtime_error("chip not found");
    }
    return chip;
}

class ReportScreensTest : public UiTest {
  protected:
    template <typename Screen>
    Screen* open(int width = 1280) {
        auto* screen = new Screen();
        showRoot(screen, width);
        EXPECT_TRUE(waitUntilLoaded(screen));
        QCoreApplication::processEvents();
        return screen;
    }
    // Runs change and waits for the report to apply the load it starts.
    static void andWait(ReportScreen* screen, const std::function<void()>& change) {
        QSignalSpy loaded(screen, &ReportScreen::loaded);
        change();
        EXPECT_TRUE(waitFor([&loaded] { return loaded.count() > 0; }));
    }
    QString barText() const { return ::barText(root->messageHost()); }
    // The window at width, the filter bar of its band built and the one it replaced gone.
    void resizeTo(int width) {
        root->resize(width, 800);
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

TEST_F(ReportScreensTest, TheMenuOpensEveryReportInPlaceOfItsPlaceholder) {
    showRoot(nullptr, 1280);
    const std::pair<const char*, const char*> entries[] = {{"အရောင်းအစီရင်ခံစာ", "SaleReportScreen"},
                                                           {"အကြွေးအစီရင်ခံစာ", "DebtReportScreen"},
                                                           {"အသုံးစရိတ်အစီရင်ခံစာ", "ExpenseReportScreen"},
                                                           {"အမြတ်အစွန်း", "ProfitReportScreen"},
                                                           {"ပစ္စည်းအ၀င်အထွက်", "StockReportScreen"}};
    for (const auto& [label, className] : entries) {
        SCOPED_TRACE(label);
        bool found = false;
        for (const SideMenu::Entry& entry : SideMenu::menuEntries()) {
            if (entry.title != QString::fromUtf8(label))
                continue;
            found = true;
            std::unique_ptr<QWidget> page(entry.open());
            EXPECT_STREQ(page->metaObject()->className(), className);
        }
        EXPECT_TRUE(found);
    }
}

// The sale, debt, expense and profit reports name themselves in every band, whole; the stock
// movement report's title shows from 850 px, as a list's does.
TEST_F(ReportScreensTest, EveryReportShowsItsTitleInEveryBand) {
    struct Case {
        std::function<ReportScreen*()> make;
        QString title;
        bool always;
    };
    const Case cases[] = {
        {[] { return new SaleReportScreen(); }, QStringLiteral("အရောင်းအစီရင်ခံစာ"), true},
        {[] { return new DebtReportScreen(); }, QStringLiteral("အကြွေးအစီရင်ခံစာ"), true},
        {[] { return new ExpenseReportScreen(); }, QStringLiteral("အသုံးစရိတ်အစီရင်ခံစာ"), true},
        {[] { return new ProfitReportScreen(); }, QStringLiteral("အမြတ်အစီရင်ခံစာ"), true},
        {[] { return new StockReportScreen(); }, QStringLiteral("စတော့အ၀င်/အထွက် အစီရင်ခံစာ"), false},
    };
    for (const int width : {800, 1000, 1280}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(QString::number(width).toStdString() + " " + c.title.toStdString());
            ReportScreen* report = c.make();
            showRoot(report, width);
            QCoreApplication::processEvents();
            const QLabel* title = named<QLabel>(report, QStringLiteral("headerTitle"));
            EXPECT_EQ(title->text(), c.title);
            EXPECT_EQ(title->isVisible(), c.always || width >= 850);
            if (title->isVisible()) {
                EXPECT_GE(title->width(), title->sizeHint().width());  // whole, not cut
            }
        }
    }
}

// The sale and debt reports paint their first page before their totals come, the summary dimmed
// meanwhile: the load still ends once, and then the summary holds the counted totals, no longer
// dimmed. The sale report reads every name after its totals: by the end its pickers offer them
// all, a customer and a product of no sale among them.
TEST_F(ReportScreensTest, AReportsLoadEndsOnceWithItsTotalsShownUndimmed) {
    const qint64 ann = await(CustomerRepository().create(Customer{.name = QStringLiteral("Ann")}));
    await(CustomerRepository().create(Customer{.name = QStringLiteral("Ben")}));
    const qint64 tea = product(QStringLiteral("Tea"));
    product(QStringLiteral("Salt"));
    sell(QStringLiteral("SL-100"), at("2024-03-05T10:00:00.000"), ann, 10000,
         {line(tea, 2, 5000, 3500)});
    sell(QStringLiteral("SL-200"), at("2024-03-06T10:00:00.000"), ann, 0,
         {line(tea, 1, 500, 300)});  // on credit
    await(CustomerRepository().makePayment(ann, std::nullopt, 100));
    auto expectOneEnd = [this](ReportScreen* report, const QString& label, const QString& value) {
        showRoot(report, 1280);
        QSignalSpy loaded(report, &ReportScreen::loaded);
        ASSERT_TRUE(waitFor([&loaded] { return loaded.count() > 0; }));
        settleReads();
        EXPECT_EQ(loaded.count(), 1);
        EXPECT_GT(shownRows(report), 0);
        EXPECT_FALSE(summaryOf(report)->isCounting());
        EXPECT_EQ(summaryOf(report)->valueOf(label), value);
    };
    {
        SCOPED_TRACE("sale report");
        auto* report = new SaleReportScreen();
        expectOneEnd(report, QStringLiteral("စုစုပေါင်းရောင်း"), QStringLiteral("10500ကျပ်"));
        const auto names = [report](const QString& pick) {
            QStringList texts;
            for (const SearchableDropdown::Item& item : pickerOf(report, pick)->items())
                texts.append(item.text);
            return texts;
        };
        EXPECT_EQ(names(QStringLiteral("customerPick")),
                  (QStringList{QStringLiteral("Ben"), QStringLiteral("Ann")}));
        EXPECT_EQ(names(QStringLiteral("productPick")),
                  (QStringList{QStringLiteral("Salt"), QStringLiteral("Tea")}));
    }
    {
        SCOPED_TRACE("debt report");
        expectOneEnd(new DebtReportScreen(), QStringLiteral("အကြွေးဆပ်"), QStringLiteral("100ကျပ်"));
    }
}

TEST_F(ReportScreensTest, SaleReportShowsRowsTotalsAndTheDetailOfASale) {
    const qint64 ann = await(CustomerRepository().create(
        Customer{.name = QStringLiteral("Ann"), .phone = QStringLiteral("09 123")}));
    const qint64 tea = product(QStringLiteral("Tea"));
    const qint64 rice = product(QStringLiteral("Rice"));
    sell(QStringLiteral("SL-100"), at("2024-03-05T10:00:00.000"), ann, 10000,
         {line(tea, 2, 5000, 3500)});
    sell(QStringLiteral("SL-200"), at("2024-03-06T10:00:00.000"), 77, 0,
         {line(rice, 3, 120, 100), line(rice, 1, 100, 150)}, QStringLiteral("wholesale"));

    auto* report = open<SaleReportScreen>();
    EXPECT_TRUE(reportRowsOf(report)->isVisible());
    EXPECT_EQ(headerInfo(report)->text(), QStringLiteral("စုစုပေါင်း: 2"));
    ReportSummary* summary = summaryOf(report);
    EXPECT_EQ(summary->valueOf(QStringLiteral("စုစုပေါင်းရောင်း")), QStringLiteral("10460ကျပ်"));
    EXPECT_EQ(summary->valueOf(QStringLiteral("စုစုပေါင်းအမြတ်")), QStringLiteral("3010ကျပ်"));
    EXPECT_EQ(summary->valueOf(QStringLiteral("စုစုပေါင်းအရောင်း")), QStringLiteral("2"));
    EXPECT_EQ(summary->note(), QStringLiteral("ပစ္စည်းစုစုပေါင်း: 3"));
    // Newest first: the wholesale credit sale of a customer who is gone.
    EXPECT_EQ(
        textsOf(cellsOf(report, 0)).mid(1, 8),
        (QStringList{QStringLiteral("SL-200"), QStringLiteral("လက်ကား"), QStringLiteral("Walk-in"),
                     QStringLiteral("06/03/2024"), QStringLiteral("2"), QStringLiteral("460"),
                     QStringLiteral("10"), QStringLiteral("ကျန်460")}));
    EXPECT_EQ(cellsOf(report, 1)[8].text, QStringLiteral("ပြီး"));

    clickReportRowButton(reportRowsOf(report), 1);
    auto* dialog = report->findChild<SaleReportDetailDialog*>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(named<QLabel>(dialog, QStringLiteral("dialogTitle"))->text(),
              QStringLiteral("အရောင်းအသေးစိတ် - SL-100"));
    EXPECT_EQ(named<QLabel>(dialog, QStringLiteral("totalTakings"))->text(),
              QStringLiteral("10000ကျပ်"));
    EXPECT_EQ(named<QLabel>(dialog, QStringLiteral("totalCost"))->text(),
              QStringLiteral("7000ကျပ်"));
    EXPECT_EQ(named<QLabel>(dialog, QStringLiteral("totalProfit"))->text(),
              QStringLiteral("3000ကျပ်"));
    EXPECT_NE(findWithText<QLabel>(dialog, QStringLiteral("👤 Ann")), nullptr);
    EXPECT_NE(findWithText<QLabel>(dialog, QStringLiteral("မြတ်3000")), nullptr);
    named<QPushButton>(dialog, QStringLiteral("closeButton"))->click();

    // A product picked: the sale holding it on two lines once; a product never sold: nothing,
    // and the reset brings every sale back.
    SearchableDropdown* products = pickerOf(report, QStringLiteral("productPick"));
    andWait(report, [&] {
        products->setCurrentValue(QVariant::fromValue(rice));
        Q_EMIT products->selected(QVariant::fromValue(rice));
    });
    EXPECT_EQ(shownRows(report), 1);
    EXPECT_EQ(summary->valueOf(QStringLiteral("စုစုပေါင်းအရောင်း")), QStringLiteral("1"));
    EXPECT_TRUE(chipOf(report, QStringLiteral("ပစ္စည်း"))->isChecked());
    EXPECT_FALSE(pickerOf(report, QStringLiteral("customerPick"))->isVisible());
    EXPECT_TRUE(clearOf(report)->isVisible());
    const qint64 oil = product(QStringLiteral("Oil"));
    andWait(report, [&] { Q_EMIT products->selected(QVariant::fromValue(oil)); });
    EXPECT_TRUE(showsEmptyState(report));
    EXPECT_EQ(emptyTextOf(report)->text(), QStringLiteral("ရလဒ်မရှိပါ"));
    ASSERT_TRUE(emptyResetOf(report)->isVisible());
    andWait(report, [&] { emptyResetOf(report)->click(); });
    EXPECT_EQ(shownRows(report), 2);
    EXPECT_EQ(summary->valueOf(QStringLiteral("စုစုပေါင်းအရောင်း")), QStringLiteral("2"));
    EXPECT_TRUE(chipOf(report, QStringLiteral("အားလုံး"))->isChecked());
    EXPECT_FALSE(clearOf(report)->isVisible());
}

// Two full loads overlap (the refresh pressed twice, a sale stored between them): the earlier
// one's rows arrive first and are dropped; those shown are the later one's. A pick after that
// selects from those rows, reading nothing.
TEST_F(ReportScreensTest, AnOverlappedLoadNeverReplacesTheRowsOfANewerOne) {
    const qint64 ann = await(CustomerRepository().create(Customer{.name = QStringLiteral("Ann")}));
    sell(QStringLiteral("SL-TEA"), at("2024-03-05T10:00:00.000"), 99, 5000, {});
    auto* report = open<SaleReportScreen>();
    QSignalSpy loaded(report, &ReportScreen::loaded);
    // The database thread waits until both loads and the sale between them are queued.
    auto go = std::make_shared<std::atomic<bool>>(false);
    const QFuture<void> held = BaseDatabaseHelper::instance().run([go](SqliteConnection&) {
        while (!go->load())
            QThread::yieldCurrentThread();
    });
    refreshOf(report)->click();
    const QFuture<void> stored =
        SaleRepository().createCompleteSaleWithDebt(Sale{.customerId = ann,
                                                         .saleCode = QStringLiteral("SL-ANN"),
                                                         .saleDate = at("2024-03-06T10:00:00.000"),
                                                         .saleType = QStringLiteral("retail"),
                                                         .totalAmount = 10,
                                                         .paidAmount = 10},
                                                    {});
    refreshOf(report)->click();
    go->store(true);
    await(held);
    await(stored);
    ASSERT_TRUE(waitFor([&loaded] { return loaded.count() == 2; }));
    ASSERT_EQ(shownRows(report), 2);
    EXPECT_EQ(cellsOf(report, 0)[1].text, QStringLiteral("SL-ANN"));

    andWait(report, [&] {
        Q_EMIT pickerOf(report, QStringLiteral("customerPick"))->selected(QVariant::fromValue(ann));
    });
    ASSERT_EQ(shownRows(report), 1);
    EXPECT_EQ(cellsOf(report, 0)[1].text, QStringLiteral("SL-ANN"));
    EXPECT_TRUE(chipOf(report, QStringLiteral("ဖောက်သည်"))->isChecked());
}

TEST_F(ReportScreensTest, TheSearchWaitsForTheLastKeyAndTheBarsFollowTheWidth) {
    for (int i = 1; i <= 3; ++i)
        sell(QStringLiteral("SL-ab%1").arg(i), at("2024-03-05T10:00:00.000"), 1, 10, {});
    sell(QStringLiteral("SL-abc"), at("2024-03-05T10:00:00.000"), 1, 10, {});
    auto* report = open<SaleReportScreen>(1100);
    EXPECT_TRUE(headerInfo(report)->isVisible());
    EXPECT_EQ(fromOf(report)->label(), QStringLiteral("📅 မှ:"));

    QSignalSpy loaded(report, &ReportScreen::loaded);
    QLineEdit* box = searchOf(report)->lineEdit();
    typeText(box, QStringLiteral("ab"));
    typeText(box, QStringLiteral("c"));
    // No reload yet: the pause runs from the last key. Its end reloads once.
    auto* pause = named<QTimer>(searchOf(report), QStringLiteral("searchDelay"));
    EXPECT_EQ(loaded.count(), 0);
    ASSERT_TRUE(pause->isActive());
    EXPECT_EQ(pause->interval(), ReportSearchField::kDebounceMs);
    pause->stop();
    QMetaObject::invokeMethod(pause, "timeout");
    ASSERT_TRUE(waitFor([&loaded] { return loaded.count() > 0; }));
    settleReads();  // a second reload, were one asked for, would have come back
    EXPECT_FALSE(pause->isActive());
    EXPECT_EQ(loaded.count(), 1);  // one reload, with the whole text
    EXPECT_EQ(shownRows(report), 1);
    EXPECT_TRUE(searchClearOf(report)->isVisible());
    andWait(report, [&] { searchClearOf(report)->trigger(); });
    EXPECT_TRUE(box->text().isEmpty());
    EXPECT_EQ(shownRows(report), 4);

    resizeTo(1099);
    EXPECT_FALSE(headerInfo(report)->isVisible());
    EXPECT_TRUE(fromOf(report)->label().isEmpty());  // the compact fields
    EXPECT_EQ(FittedHint::of(searchOf(report)->lineEdit()), QStringLiteral("ဘောင်ချာနံပါတ်ရှာ..."));
}

TEST_F(ReportScreensTest, ProfitReportDatesClearTheOtherSideAndExpensesAloneStillCount) {
    await(ExpenseRepository().create(Expense{.name = QStringLiteral("rent"),
                                             .price = 5000,
                                             .createdAt = at("2024-03-10T09:00:00.000"),
                                             .updatedAt = at("2024-03-10T09:00:00.000")}));
    auto* report = open<ProfitReportScreen>(1000);
    EXPECT_EQ(emptyTextOf(report)->text(), QStringLiteral("အရောင်းဒေတာ မရှိသေးပါ"));
    EXPECT_FALSE(emptyResetOf(report)->isVisible());
    ReportSummary* summary = summaryOf(report);
    EXPECT_EQ(summary->valueOf(QStringLiteral("အသုံးစရိတ်")), QStringLiteral("5000 ကျပ်"));
    EXPECT_EQ(summary->valueOf(QStringLiteral("အသုံးစရိတ်ပါအမြတ်")), QStringLiteral("-5000 ကျပ်"));
    EXPECT_EQ(summary->colorOf(QStringLiteral("အသုံးစရိတ်ပါအမြတ်")), Theme::kDarkRed);
    EXPECT_EQ(summary->valueOf(QStringLiteral("အမြတ်%")), QStringLiteral("0.0%"));
    EXPECT_EQ(summary->colorOf(QStringLiteral("အမြတ်%")), Theme::kTeal);

    // To-day 5 March, then a from-day of 10 March after it: the to-day goes.
    auto pick = [&](DateChip* field, const QDate& day) {
        andWait(report, [&] {
            QTest::mouseClick(field, Qt::LeftButton, {}, field->boxRect().center());
            // The picker just opened (one closed before may not be deleted yet).
            DatePicker* picker = nullptr;
            for (DatePicker* shown : report->findChildren<DatePicker*>()) {
                if (shown->isVisible())
                    picker = shown;
            }
            ASSERT_NE(picker, nullptr);
            named<QCalendarWidget>(picker, QStringLiteral("pickerCalendar"))->setSelectedDate(day);
            named<QPushButton>(picker, QStringLiteral("pickerConfirm"))->click();
        });
    };
    pick(toOf(report), QDate(2024, 3, 5));
    EXPECT_EQ(toOf(report)->shownText(), QStringLiteral("5/3/2024"));
    EXPECT_EQ(summary->valueOf(QStringLiteral("အသုံးစရိတ်")), QStringLiteral("0 ကျပ်"));
    EXPECT_EQ(emptyTextOf(report)->text(), QStringLiteral("ရလဒ်မရှိပါ"));
    EXPECT_TRUE(clearOf(report)->isVisible());
    pick(fromOf(report), QDate(2024, 3, 10));
    EXPECT_EQ(fromOf(report)->shownText(), QStringLiteral("10/3/2024"));
    EXPECT_EQ(toOf(report)->shownText(), QStringLiteral("ထိ"));
    // Strictly after 10 March's midnight: the expense at 09:00 counts.
    EXPECT_EQ(summary->valueOf(QStringLiteral("အသုံးစရိတ်")), QStringLiteral("5000 ကျပ်"));
    andWait(report, [&] {
        QTest::mouseClick(fromOf(report), Qt::LeftButton, {}, fromOf(report)->clearRect().center());
    });
    EXPECT_FALSE(fromOf(report)->date().has_value());
    EXPECT_FALSE(toOf(report)->date().has_value());
    EXPECT_FALSE(clearOf(report)->isVisible());
}

// Each report writes its days its own way, and its boxes hold the longest day whole.
TEST_F(ReportScreensTest, EachReportsDayFieldsWriteTheDayInTheReportsFormat) {
    struct Case {
        const char* report;
        std::function<QWidget*()> open;
        QString fromShown;  // 5 March 2026
        QString toShown;    // 28 December 2026
    };
    const Case cases[] = {
        {"sale", [this] { return open<SaleReportScreen>(); }, "05/03", "28/12"},
        {"sale, narrow", [this] { return open<SaleReportScreen>(700); }, "05/03", "28/12"},
        {"debt", [this] { return open<DebtReportScreen>(); }, "05/03/2026", "28/12/2026"},
        {"expense", [this] { return open<ExpenseReportScreen>(700); }, "05/03/2026", "28/12/2026"},
        {"profit", [this] { return open<ProfitReportScreen>(); }, "5/3/2026", "28/12/2026"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.report);
        QWidget* report = c.open();
        DateChip* from = fromOf(report);
        DateChip* to = toOf(report);
        from->setDate(QDate(2026, 3, 5));
        to->setDate(QDate(2026, 12, 28));
        EXPECT_EQ(from->shownText(), c.fromShown);
        EXPECT_EQ(to->shownText(), c.toShown);
        for (DateChip* chip : {from, to}) {
            EXPECT_LE(QFontMetrics(chip->textFont()).horizontalAdvance(chip->shownText()),
                      chip->textRect().width());
        }
        EXPECT_EQ(from->iconName(), QStringLiteral("play_arrow"));
        EXPECT_EQ(to->iconName(), QStringLiteral("stop"));
    }
}

TEST_F(ReportScreensTest, ProfitCardsShowEachSalesOwnFigures) {
    const qint64 tea = product(QStringLiteral("Tea"));
    sell(QStringLiteral("SL-LOSS"), at("2024-03-10T10:00:00.000"), 1, 10000,
         {line(tea, 4, 2500, 3000)});
    auto* report = open<ProfitReportScreen>(1280);
    auto* cards = qobject_cast<ProfitCardDelegate*>(reportRowsOf(report)->itemDelegate());
    ASSERT_NE(cards, nullptr);
    const ProfitCardDelegate::CardTexts card = cards->textsOf(0);
    EXPECT_EQ(card.values, (QStringList{QStringLiteral("10000 ကျပ်"), QStringLiteral("12000 ကျပ်"),
                                        QStringLiteral("-2000 ကျပ်"), QStringLiteral("-20.0%")}));
    EXPECT_EQ(card.border, Theme::kError);
    EXPECT_EQ(card.colors[3], Theme::kError);
}

TEST_F(ReportScreensTest, DebtReportRowsAndTheirKindChips) {
    const qint64 ko = await(CustomerRepository().create(Customer{.name = QStringLiteral("Ko Ko")}));
    const qint64 tea = product(QStringLiteral("Tea"));
    sell(QStringLiteral("SL-1"), LocalDateTime::now(), ko, 2000, {line(tea, 1, 5000, 3500)});
    await(CustomerRepository().makePayment(ko, std::nullopt, 1000));
    auto* report = open<DebtReportScreen>(1280);
    ASSERT_EQ(shownRows(report), 2);
    const QStringList payment = textsOf(cellsOf(report, 0));
    EXPECT_EQ(payment[1], QStringLiteral("Ko Ko"));
    EXPECT_EQ(payment[2], QStringLiteral("အကြွေးဆပ်"));
    EXPECT_EQ(payment[5], QStringLiteral("-1000ကျပ်"));
    EXPECT_EQ(cellsOf(report, 0)[5].color, Theme::kGreen);
    const QStringList sale = textsOf(cellsOf(report, 1));
    EXPECT_EQ(sale[2], QStringLiteral("အရောင်းအကြွေး"));
    EXPECT_EQ(sale[5], QStringLiteral("+3000ကျပ်"));
    EXPECT_EQ(cellsOf(report, 1)[5].color, Theme::kError);
    ReportSummary* summary = summaryOf(report);
    EXPECT_EQ(summary->valueOf(QStringLiteral("လက်ကျန်")), QStringLiteral("2000ကျပ်"));

    // A chip reads its own lines and figures.
    andWait(report, [&] { chipOf(report, QStringLiteral("✅ ဆပ်"))->click(); });
    EXPECT_TRUE(barText().isEmpty());
    EXPECT_EQ(shownRows(report), 1);
    EXPECT_EQ(summary->valueOf(QStringLiteral("လက်ကျန်")), QStringLiteral("-1000ကျပ်"));
    EXPECT_EQ(summary->colorOf(QStringLiteral("လက်ကျန်")), Theme::kError);
    EXPECT_EQ(summary->note(), QStringLiteral("စုစုပေါင်း: 1"));
    EXPECT_EQ(headerInfo(report)->text(), QStringLiteral("စုစုပေါင်း: 1"));
    // The narrow band's chips, the payment chip still chosen.
    resizeTo(1000);
    EXPECT_EQ(findWithText<ReportChip>(report, QStringLiteral("✅ ဆပ်")), nullptr);
    EXPECT_TRUE(chipOf(report, QStringLiteral("ဆပ်"))->isChecked());
    // A ledger that can no longer be read: the next chip shows the failure in place of the rows.
    await(BaseDatabaseHelper::instance().run([](SqliteConnection& db) {
        db.executeScript(QStringLiteral("DROP TABLE customer_debts"));
    }));
    andWait(report, [&] { chipOf(report, QStringLiteral("အားလုံး"))->click(); });
    EXPECT_FALSE(reportRowsOf(report)->isVisible());
    EXPECT_TRUE(named<QWidget>(report, QStringLiteral("loadFailure"))->isVisible());
}

TEST_F(ReportScreensTest, ExpenseReportRowsSearchAndItsReset) {
    await(ExpenseRepository().create(Expense{.name = QStringLiteral("📅 calendar"), .price = 100}));
    await(ExpenseRepository().create(Expense{.name = QStringLiteral("bus"),
                                             .price = 201,
                                             .description = QStringLiteral("to the MARKET")}));
    auto* report = open<ExpenseReportScreen>(1280);
    ASSERT_EQ(shownRows(report), 2);
    const int calendar = cellsOf(report, 0)[1].text == QStringLiteral("bus") ? 1 : 0;
    EXPECT_EQ(cellsOf(report, calendar)[0].text, QStringLiteral("📅"));
    EXPECT_EQ(cellsOf(report, calendar)[2].text, QStringLiteral("-"));
    EXPECT_EQ(summaryOf(report)->valueOf(QStringLiteral("ပျမ်းမျှ")), QStringLiteral("151ကျပ်"));
    EXPECT_EQ(summaryOf(report)->note(), QStringLiteral("အနည်းဆုံး: 100 | အများဆုံး: 201"));
    EXPECT_FALSE(clearOf(report)->isVisible());

    QLineEdit* box = searchOf(report)->lineEdit();
    andWait(report, [&] { searchFor(report, QStringLiteral("market")); });
    ASSERT_EQ(shownRows(report), 1);
    EXPECT_EQ(cellsOf(report, 0)[1].text, QStringLiteral("bus"));
    andWait(report, [&] { searchFor(report, QStringLiteral("xyz")); });
    EXPECT_EQ(emptyTextOf(report)->text(), QStringLiteral("ရလဒ်မရှိပါ"));
    andWait(report, [&] { emptyResetOf(report)->click(); });
    EXPECT_TRUE(box->text().isEmpty());
    EXPECT_EQ(shownRows(report), 2);

    // A search that reads and fails shows the failure in place of the rows and totals it no
    // longer answers; the retry, the table back, reads the search's rows.
    auto execute = [](const QString& sql) {
        await(BaseDatabaseHelper::instance().run(
            [sql](SqliteConnection& db) { db.executeScript(sql); }));
    };
    execute(QStringLiteral("ALTER TABLE expenses RENAME TO kept"));
    andWait(report, [&] { searchFor(report, QStringLiteral("market")); });
    auto* failure = named<QWidget>(report, QStringLiteral("loadFailure"));
    EXPECT_TRUE(failure->isVisible());
    EXPECT_FALSE(reportRowsOf(report)->isVisible());
    EXPECT_FALSE(summaryOf(report)->isVisible());
    EXPECT_TRUE(barText().isEmpty()) << barText().toStdString();
    execute(QStringLiteral("ALTER TABLE kept RENAME TO expenses"));
    andWait(report,
            [&] { named<QPushButton>(failure, QStringLiteral("loadFailureRetry"))->click(); });
    EXPECT_FALSE(failure->isVisible());
    ASSERT_EQ(shownRows(report), 1);
    EXPECT_EQ(cellsOf(report, 0)[1].text, QStringLiteral("bus"));
    EXPECT_TRUE(summaryOf(report)->isVisible());
}

// A sale and profit report of more sales than a page: the totals and the header count every
// sale from the first paint, the rows come a page at a time as the list is scrolled to its end,
// newest first, and a filter change starts again from the first page of its own sales.
TEST_F(ReportScreensTest, SaleAndProfitReportsReadTheirRowsAPageAtATime) {
    const int count = SaleReport::kPageSize + 30;
    // Sale i: code SL-i, total i x 10 on one line of one piece bought at i x 10 - 4.
    await(BaseDatabaseHelper::instance().run([count](SqliteConnection& db) {
        db.executeScript(
            QStringLiteral(
                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                "INSERT INTO sales (customer_id, sale_code, sale_date, sale_type, total_amount, "
                "created_at, updated_at) SELECT 1, 'SL-' || i, printf('2024-03-%02d', 1 + i % "
                "28) || 'T10:00:00.000', 'retail', i * 10, '2024-03-01T10:00:00.000', "
                "'2024-03-01T10:00:00.000' FROM n; INSERT INTO sale_items (sale_id, product_id, "
                "quantity, price, purchase_price, total, created_at, updated_at) SELECT id, 1, 1, "
                "total_amount, total_amount - 4, total_amount, created_at, created_at FROM sales")
                .arg(count));
    }));
    const int total = 10 * count * (count + 1) / 2;
    auto scrollUntil = [](ReportScreen* report, int shown) {
        QScrollBar* bar = reportRowsOf(report)->verticalScrollBar();
        return waitFor([report, bar, shown] {
            bar->setValue(bar->maximum());
            return shownRows(report) >= shown;
        });
    };

    auto* sales = open<SaleReportScreen>();
    EXPECT_EQ(shownRows(sales), SaleReport::kPageSize);
    EXPECT_EQ(headerInfo(sales)->text(), QStringLiteral("စုစုပေါင်း: %1").arg(count));
    ReportSummary* summary = summaryOf(sales);
    EXPECT_EQ(summary->valueOf(QStringLiteral("စုစုပေါင်းရောင်း")), QStringLiteral("%1ကျပ်").arg(total));
    EXPECT_EQ(summary->valueOf(QStringLiteral("စုစုပေါင်းအမြတ်")),
              QStringLiteral("%1ကျပ်").arg(4 * count));
    EXPECT_EQ(summary->note(), QStringLiteral("ပစ္စည်းစုစုပေါင်း: %1").arg(count));
    EXPECT_EQ(cellsOf(sales, 0)[1].text, QStringLiteral("SL-%1").arg(count));
    ASSERT_TRUE(scrollUntil(sales, count));
    EXPECT_EQ(shownRows(sales), count);
    EXPECT_EQ(cellsOf(sales, count - 1)[1].text, QStringLiteral("SL-1"));
    EXPECT_EQ(cellsOf(sales, SaleReport::kPageSize)[1].text,
              QStringLiteral("SL-%1").arg(count - SaleReport::kPageSize));
    EXPECT_EQ(headerInfo(sales)->text(), QStringLiteral("စုစုပေါင်း: %1").arg(count));
    // The search: its own first page, its own totals (SL-1, SL-10 to SL-19, SL-100 to SL-130).
    typeText(searchOf(sales)->lineEdit(), QStringLiteral("sl-1"));
    auto* pause = named<QTimer>(searchOf(sales), QStringLiteral("searchDelay"));
    pause->stop();
    andWait(sales, [pause] { QMetaObject::invokeMethod(pause, "timeout"); });
    EXPECT_EQ(shownRows(sales), 42);
    EXPECT_EQ(summary->valueOf(QStringLiteral("စုစုပေါင်းအရောင်း")), QStringLiteral("42"));
    EXPECT_EQ(cellsOf(sales, 0)[1].text, QStringLiteral("SL-130"));
    EXPECT_EQ(cellsOf(sales, 41)[1].text, QStringLiteral("SL-1"));

    auto* profit = open<ProfitReportScreen>();
    EXPECT_EQ(shownRows(profit), ProfitReport::kPageSize);
    EXPECT_EQ(summaryOf(profit)->valueOf(QStringLiteral("စုစုပေါင်းရောင်း")),
              QStringLiteral("%1 ကျပ်").arg(total));
    EXPECT_EQ(summaryOf(profit)->valueOf(QStringLiteral("အမြတ်")),
              QStringLiteral("%1 ကျပ်").arg(4 * count));
    ASSERT_TRUE(scrollUntil(profit, count));
    EXPECT_EQ(shownRows(profit), count);
}

TEST_F(ReportScreensTest, StockReportShowsTwentyRowsAtATimeFromTheListAlreadyRead) {
    const qint64 soap = product(QStringLiteral("Soap"));
    for (int i = 0; i < 45; ++i) {
        const LocalDateTime when = LocalDateTime::now();
        await(
            StockAdjustmentRepository().create(StockAdjustment{.productId = soap,
                                                               .status = QStringLiteral("increase"),
                                                               .quantity = 1,
                                                               .createdAt = when,
                                                               .updatedAt = when}));
    }
    auto* report = open<StockReportScreen>(1280);
    EXPECT_EQ(shownRows(report), 20);
    EXPECT_TRUE(modelOf(report)->hasEndRow());
    EXPECT_EQ(headerInfo(report)->text(), QStringLiteral("စုစုပေါင်း: 20"));
    EXPECT_EQ(summaryOf(report)->valueOf(QStringLiteral("စုစုပေါင်း ၀င်")), QStringLiteral("45"));

    // Added after the load: load-more shows rows of what was read, and reads nothing.
    await(StockAdjustmentRepository().create(
        StockAdjustment{.productId = soap, .status = QStringLiteral("increase"), .quantity = 1}));
    QScrollBar* bar = reportRowsOf(report)->verticalScrollBar();
    // Scrolled to the end as a person does, again while the list grows under the wheel.
    auto scrollUntil = [report, bar](int shown) {
        return waitFor([report, bar, shown] {
            bar->setValue(bar->maximum());
            return shownRows(report) >= shown;
        });
    };
    ASSERT_TRUE(scrollUntil(40));
    EXPECT_EQ(shownRows(report), 40);
    EXPECT_EQ(headerInfo(report)->text(), QStringLiteral("စုစုပေါင်း: 40"));
    ASSERT_TRUE(scrollUntil(45));
    EXPECT_EQ(shownRows(report), 45);
    EXPECT_FALSE(modelOf(report)->hasEndRow());
    EXPECT_EQ(summaryOf(report)->valueOf(QStringLiteral("စုစုပေါင်း ၀င်")), QStringLiteral("45"));

    // A new range beyond the days read reads its own days: days with no movement, then the
    // whole history.
    auto pickRange = [&](QDate first, QDate last) {
        report->findChild<ReportRangeField*>()->click();
        DateRangePicker* picker = nullptr;  // the open one (a closed one may wait to be deleted)
        for (DateRangePicker* open : report->findChildren<DateRangePicker*>()) {
            if (open->isVisible())
                picker = open;
        }
        ASSERT_NE(picker, nullptr);
        clickCalendarDay(picker, first);
        clickCalendarDay(picker, last);
        andWait(report,
                [&] { named<QPushButton>(picker, QStringLiteral("pickerConfirm"))->click(); });
    };
    pickRange(QDate(2020, 1, 1), QDate(2020, 1, 2));
    EXPECT_TRUE(showsEmptyState(report));
    EXPECT_EQ(summaryOf(report)->valueOf(QStringLiteral("စုစုပေါင်း ၀င်")), QStringLiteral("0"));
    // The whole history is read a page at a time: 20 rows, then 20 more as the list is
    // scrolled to its end, the totals of all 46 throughout.
    pickRange(DatePicker::firstDate(), DatePicker::lastDate());
    EXPECT_TRUE(reportRowsOf(report)->isVisible());
    EXPECT_EQ(shownRows(report), 20);
    EXPECT_TRUE(modelOf(report)->hasEndRow());
    EXPECT_EQ(summaryOf(report)->valueOf(QStringLiteral("စုစုပေါင်း ၀င်")), QStringLiteral("46"));
    ASSERT_TRUE(scrollUntil(40));
    EXPECT_EQ(headerInfo(report)->text(), QStringLiteral("စုစုပေါင်း: 40"));
    ASSERT_TRUE(scrollUntil(46));
    EXPECT_EQ(shownRows(report), 46);
    EXPECT_FALSE(modelOf(report)->hasEndRow());
    EXPECT_EQ(summaryOf(report)->valueOf(QStringLiteral("စုစုပေါင်း ၀င်")), QStringLiteral("46"));
    pickRange(QDate::currentDate().addDays(-1), QDate::currentDate());
    EXPECT_EQ(summaryOf(report)->valueOf(QStringLiteral("စုစုပေါင်း ၀င်")), QStringLiteral("46"));

    // A chip selects from the movements already read: it reads nothing, so a table gone since
    // changes nothing. So does a range within the days read. The refresh reads, and fails: in
    // place of the rows and of the last load's totals the failure with its cause, and no
    // message bar.
    await(BaseDatabaseHelper::instance().run([](SqliteConnection& db) {
        db.executeScript(QStringLiteral("DROP TABLE stock_adjustments"));
    }));
    andWait(report, [&] { chipOf(report, QStringLiteral("၀င်"))->click(); });
    EXPECT_TRUE(reportRowsOf(report)->isVisible());
    EXPECT_EQ(summaryOf(report)->valueOf(QStringLiteral("စုစုပေါင်း ၀င်")), QStringLiteral("46"));
    pickRange(QDate::currentDate(), QDate::currentDate());
    EXPECT_TRUE(reportRowsOf(report)->isVisible());
    EXPECT_EQ(summaryOf(report)->valueOf(QStringLiteral("စုစုပေါင်း ၀င်")), QStringLiteral("46"));
    EXPECT_TRUE(barText().isEmpty());
    andWait(report, [&] { refreshOf(report)->click(); });
    EXPECT_TRUE(barText().isEmpty()) << barText().toStdString();
    EXPECT_FALSE(showsEmptyState(report));
    EXPECT_FALSE(reportRowsOf(report)->isVisible());
    auto* failure = named<QWidget>(report, QStringLiteral("loadFailure"));
    EXPECT_TRUE(failure->isVisible());
    const QString reason = named<QLabel>(failure, QStringLiteral("loadFailureReason"))->text();
    EXPECT_TRUE(reason.contains(QStringLiteral("stock_adjustments"))) << reason.toStdString();
    EXPECT_FALSE(summaryOf(report)->isVisible());
    EXPECT_TRUE(headerInfo(report)->text().isEmpty()) << "no count of rows that were not read";
}

}  // namespace

namespace {

// A filter change or a refresh shows the new rows from the top: the stock report's 20 first
// rows, not the 40 it had grown to, and the expense report's first match in view.
TEST_F(ReportScreensTest, ANewLoadOfAReportStartsAtItsTop) {
    const qint64 soap = product(QStringLiteral("Soap"));
    for (int i = 0; i < 45; ++i) {
        await(StockAdjustmentRepository().create(StockAdjustment{
            .productId = soap, .status = QStringLiteral("increase"), .quantity = 1}));
        await(ExpenseRepository().create(
            Expense{.name = QStringLiteral("bus ") + QString::number(i), .price = 100}));
    }
    auto scrolledDown = [](ReportScreen* report, const std::function<bool()>& until) {
        QScrollBar* bar = reportRowsOf(report)->verticalScrollBar();
        return waitFor([&] {
            bar->setValue(bar->maximum());
            return bar->value() > 0 && until();
        });
    };
    auto atTop = [](ReportScreen* report) {
        QCoreApplication::processEvents();
        const QRect first = reportRowsOf(report)->visualRect(modelOf(report)->index(0, 0));
        return reportRowsOf(report)->verticalScrollBar()->value() == 0 && first.isValid() &&
               first.top() >= 0;
    };

    auto* stock = open<StockReportScreen>(1280);
    ASSERT_TRUE(scrolledDown(stock, [stock] { return shownRows(stock) >= 40; }));
    andWait(stock, [&] { chipOf(stock, QStringLiteral("၀င်"))->click(); });
    EXPECT_EQ(shownRows(stock), 20);
    EXPECT_TRUE(atTop(stock));
    ASSERT_TRUE(scrolledDown(stock, [stock] { return shownRows(stock) >= 40; }));
    andWait(stock, [&] { refreshOf(stock)->click(); });
    EXPECT_EQ(shownRows(stock), 20);
    EXPECT_TRUE(atTop(stock));

    auto* expenses = open<ExpenseReportScreen>(1000);
    ASSERT_EQ(shownRows(expenses), 45);
    ASSERT_TRUE(scrolledDown(expenses, [] { return true; }));
    andWait(expenses, [&] { searchFor(expenses, QStringLiteral("bus 1")); });
    ASSERT_EQ(shownRows(expenses), 11);
    EXPECT_TRUE(atTop(expenses));
}

}  // namespace

namespace {

// The height a line edit gives its text, as QLineEdit lays it out (a pixel above and below).
int textRoom(QLineEdit* edit) {
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.rect = edit->contentsRect();
    option.lineWidth = edit->hasFrame()
                           ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit)
                           : 0;
    option.state |= QStyle::State_Sunken;
    return edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit).height() - 2;
}

// The height that Latin letters with descenders and Burmese with its marks need in edit's font.
int textNeeds(QLineEdit* edit) {
    QFont burmese = edit->font();
    burmese.setFamily(QStringLiteral("Noto Sans Myanmar UI"));
    return qMax(QFontMetrics(edit->font()).height(), QFontMetrics(burmese).height());
}

// The reports' 28- and 32-pixel search boxes leave their letters the height they need, as the
// picker's own search box does.
TEST_F(ReportScreensTest, TheSearchBoxesDrawTypedLettersWhole) {
    for (const int width : {1280, 1000, 800}) {
        SCOPED_TRACE(width);
        const std::function<ReportScreen*()> reports[] = {
            [&] { return open<SaleReportScreen>(width); },
            [&] { return open<StockReportScreen>(width); },
            [&] { return open<ExpenseReportScreen>(width); }};
        for (const auto& openReport : reports) {
            ReportScreen* report = openReport();
            const QList<QLineEdit*> boxes =
                report->findChildren<QLineEdit*>(QStringLiteral("reportSearch"));
            ASSERT_FALSE(boxes.isEmpty()) << report->objectName().toStdString();
            for (QLineEdit* box : boxes) {
                if (!box->isVisibleTo(report))
                    continue;
                typeText(box, QStringLiteral("yangon ရန်ကုန်"));
                EXPECT_GE(textRoom(box), textNeeds(box))
                    << report->objectName().toStdString() << " " << box->height();
            }
        }
    }
    auto* sales = open<SaleReportScreen>(1000);
    auto* picker = sales->findChild<SearchableDropdown*>();
    ASSERT_NE(picker, nullptr);
    EXPECT_GE(textRoom(named<QLineEdit>(picker, QStringLiteral("dropdownSearch"))),
              textNeeds(named<QLineEdit>(picker, QStringLiteral("dropdownSearch"))));
}

// At 800 pixels the sale code column shows a whole "SL-" code; a longer code keeps its end.
TEST_F(ReportScreensTest, SaleCodesShowTheDigitsThatTellThemApart) {
    const qint64 tea = product(QStringLiteral("Tea"));
    sell(QStringLiteral("SL-1797346800012"), at("2024-03-05T10:00:00.000"), 0, 5000,
         {line(tea, 1, 5000, 3500)});
    sell(QStringLiteral("SL-17973468000123456789"), at("2024-03-06T10:00:00.000"), 0, 5000,
         {line(tea, 1, 5000, 3500)});
    auto* report = open<SaleReportScreen>(800);
    ASSERT_TRUE(reportRowsOf(report)->isVisible());
    const QString painted = paintedText(reportRowsOf(report)->viewport());
    EXPECT_TRUE(painted.contains(QStringLiteral("SL-1797346800012"))) << painted.toStdString();
    // The longer one is cut at its left: "…" then its last digits.
    EXPECT_TRUE(painted.contains(QRegularExpression(QStringLiteral("…[0-9]+123456789"))))
        << painted.toStdString();
    EXPECT_FALSE(painted.contains(QStringLiteral("SL-179734680001…")));
}

// The filter bar holds still while a filter is applied: the red "ဖြုတ်" that then shows keeps
// its place while hidden, so the day fields, the search and the rows below stay where they were,
// at the narrow and the wide layout.
TEST_F(ReportScreensTest, TheFilterBarHoldsStillWhenItsClearButtonShows) {
    sell(QStringLiteral("SL-100"), at("2024-03-05T10:00:00.000"), 1, 10, {});
    await(ExpenseRepository().create(Expense{.name = QStringLiteral("bus"), .price = 100}));
    // Applies a search at once, as the pause after the last key would.
    auto search = [](ReportScreen* report) {
        typeText(searchOf(report)->lineEdit(), QStringLiteral("bus"));
        auto* pause = named<QTimer>(searchOf(report), QStringLiteral("searchDelay"));
        pause->stop();
        QMetaObject::invokeMethod(pause, "timeout");
    };
    struct Case {
        const char* report;
        std::function<ReportScreen*(int width)> open;
        std::function<void(ReportScreen*)> filter;
    };
    const Case cases[] = {
        {"expense", [this](int width) { return open<ExpenseReportScreen>(width); }, search},
        {"sale", [this](int width) { return open<SaleReportScreen>(width); }, search},
        {"debt", [this](int width) { return open<DebtReportScreen>(width); },
         [](ReportScreen* report) {
             // The chip of the sales' debts, worded by the width.
             QList<ReportChip*> chips;
             for (ReportChip* chip : report->findChildren<ReportChip*>()) {
                 if (chip->isVisible())
                     chips.append(chip);
             }
             ASSERT_EQ(chips.size(), 4);
             chips[2]->click();
         }},
    };
    for (const Case& c : cases) {
        for (const int width : {800, 1280}) {
            SCOPED_TRACE(std::string(c.report) + " at " + std::to_string(width));
            ReportScreen* report = c.open(width);
            auto where = [report](const QWidget* part) {
                return part->mapTo(report, QPoint(0, 0));
            };
            ASSERT_FALSE(clearOf(report)->isVisible());
            const QPoint from = where(fromOf(report));
            const QPoint rows = where(named<QWidget>(report, QStringLiteral("reportFilters")));
            const int filtersHeight =
                named<QWidget>(report, QStringLiteral("reportFilters"))->height();
            andWait(report, [&] { c.filter(report); });
            QCoreApplication::processEvents();
            ASSERT_TRUE(clearOf(report)->isVisible());
            EXPECT_EQ(where(fromOf(report)), from);
            EXPECT_EQ(where(named<QWidget>(report, QStringLiteral("reportFilters"))), rows);
            EXPECT_EQ(named<QWidget>(report, QStringLiteral("reportFilters"))->height(),
                      filtersHeight);
            root.reset();
        }
    }
}

}  // namespace

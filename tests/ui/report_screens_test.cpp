// The five reports on a real database file: what each shows after its loads, the filter bars
// at both sides of 1100 px, the chips, pickers, date fields and search, the empty states and
// their reset, the sale detail, the stock report's load-more and a failing load.
#include "support/ui_support.h"

#include "repositories/customer_repository.h"
#include "repositories/expense_repository.h"
#include "repositories/product_repository.h"
#include "repositories/sale_repository.h"
#include "repositories/stock_adjustment_repository.h"
#include "screens/main/components/side_menu.h"
#include "screens/report/components/report_chip.h"
#include "screens/report/components/report_date_field.h"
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
#include "widgets/date_picker.h"
#include "widgets/drawer.h"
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

class ReportScreensTest : public UiTest {
  protected:
    template <typename Screen>
    Screen* open(int width = 1280) {
        auto* screen = new Screen();
        showRoot(screen, width);
        EXPECT_TRUE(waitFor([screen] { return !screen->isLoading(); }));
        QCoreApplication::processEvents();
        return screen;
    }
    // Runs change and waits for the report to apply the load it starts.
    static void andWait(ReportScreen* screen, const std::function<void()>& change) {
        QSignalSpy loaded(screen, &ReportScreen::loaded);
        change();
        EXPECT_TRUE(waitFor([&loaded] { return loaded.count() > 0; }));
    }
    QString barText() const { return root->messageHost()->currentText(); }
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
    EXPECT_EQ(report->shownPart(), QStringLiteral("list"));
    EXPECT_EQ(named<QLabel>(report, QStringLiteral("headerInfo"))->text(),
              QStringLiteral("စုစုပေါင်း: 2"));
    ReportSummary* summary = report->summary();
    EXPECT_EQ(summary->valueOf(QStringLiteral("စုစုပေါင်းရောင်း")), QStringLiteral("10460ကျပ်"));
    EXPECT_EQ(summary->valueOf(QStringLiteral("စုစုပေါင်းအမြတ်")), QStringLiteral("3010ကျပ်"));
    EXPECT_EQ(summary->valueOf(QStringLiteral("စုစုပေါင်းအရောင်း")), QStringLiteral("2"));
    EXPECT_EQ(summary->note(), QStringLiteral("ပစ္စည်းစုစုပေါင်း: 3"));
    // Newest first: the wholesale credit sale of a customer who is gone.
    EXPECT_EQ(
        textsOf(report->cellsOf(0)).mid(1, 8),
        (QStringList{QStringLiteral("SL-200"), QStringLiteral("လက်ကား"), QStringLiteral("Walk-in"),
                     QStringLiteral("06/03/2024"), QStringLiteral("2"), QStringLiteral("460"),
                     QStringLiteral("10"), QStringLiteral("ကျန်460")}));
    EXPECT_EQ(report->cellsOf(1)[8].text, QStringLiteral("ပြီး"));

    report->_showDetail(1);
    auto* dialog = report->findChild<SaleReportDetailDialog*>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->titleLabel()->text(), QStringLiteral("အရောင်းအသေးစိတ် - SL-100"));
    EXPECT_EQ(dialog->totalTexts(),
              (QStringList{QStringLiteral("10000ကျပ်"), QStringLiteral("7000ကျပ်"),
                           QStringLiteral("3000ကျပ်")}));
    EXPECT_NE(findWithText<QLabel>(dialog, QStringLiteral("👤 Ann")), nullptr);
    EXPECT_NE(findWithText<QLabel>(dialog, QStringLiteral("မြတ်3000")), nullptr);
    dialog->closeButton()->click();

    // A product picked: the sale holding it on two lines once; a product never sold: nothing,
    // and the reset brings every sale back.
    andWait(report, [&] {
        report->productPicker()->setCurrentValue(QVariant::fromValue(rice));
        Q_EMIT report->productPicker()->selected(QVariant::fromValue(rice));
    });
    EXPECT_EQ(report->rows().saleCount, 1);
    EXPECT_TRUE(report->chip(SaleReportFilters::Mode::Product)->isSelected());
    EXPECT_FALSE(report->customerPicker()->isVisible());
    EXPECT_TRUE(report->clearButton()->isVisible());
    const qint64 oil = product(QStringLiteral("Oil"));
    andWait(report, [&] { Q_EMIT report->productPicker()->selected(QVariant::fromValue(oil)); });
    EXPECT_EQ(report->shownPart(), QStringLiteral("empty"));
    EXPECT_EQ(report->emptyTextLabel()->text(), QStringLiteral("ရလဒ်မရှိပါ"));
    ASSERT_TRUE(report->emptyResetButton()->isVisible());
    andWait(report, [&] { report->emptyResetButton()->click(); });
    EXPECT_EQ(report->rows().saleCount, 2);
    EXPECT_TRUE(report->chip(SaleReportFilters::Mode::All)->isSelected());
    EXPECT_FALSE(report->clearButton()->isVisible());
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
    report->frame()->trailingButton()->click();
    const QFuture<void> stored =
        SaleRepository().createCompleteSaleWithDebt(Sale{.customerId = ann,
                                                         .saleCode = QStringLiteral("SL-ANN"),
                                                         .saleDate = at("2024-03-06T10:00:00.000"),
                                                         .saleType = QStringLiteral("retail"),
                                                         .totalAmount = 10,
                                                         .paidAmount = 10},
                                                    {});
    report->frame()->trailingButton()->click();
    go->store(true);
    await(held);
    await(stored);
    ASSERT_TRUE(waitFor([&loaded] { return loaded.count() == 2; }));
    ASSERT_EQ(report->rows().saleCount, 2);
    EXPECT_EQ(report->rows().saleAt(0).saleCode, QStringLiteral("SL-ANN"));

    andWait(report, [&] { Q_EMIT report->customerPicker()->selected(QVariant::fromValue(ann)); });
    ASSERT_EQ(report->rows().saleCount, 1);
    EXPECT_EQ(report->rows().saleAt(0).saleCode, QStringLiteral("SL-ANN"));
    EXPECT_TRUE(report->chip(SaleReportFilters::Mode::Customer)->isSelected());
}

TEST_F(ReportScreensTest, TheSearchWaitsForTheLastKeyAndTheBarsFollowTheWidth) {
    for (int i = 1; i <= 3; ++i)
        sell(QStringLiteral("SL-ab%1").arg(i), at("2024-03-05T10:00:00.000"), 1, 10, {});
    sell(QStringLiteral("SL-abc"), at("2024-03-05T10:00:00.000"), 1, 10, {});
    auto* report = open<SaleReportScreen>(1100);
    EXPECT_TRUE(named<QLabel>(report, QStringLiteral("headerInfo"))->isVisible());
    EXPECT_EQ(report->fromField()->label(), QStringLiteral("📅 မှ:"));

    QSignalSpy loaded(report, &ReportScreen::loaded);
    QLineEdit* box = report->searchField()->lineEdit();
    typeText(box, QStringLiteral("ab"));
    typeText(box, QStringLiteral("c"));
    ASSERT_TRUE(waitFor([&loaded] { return loaded.count() > 0; }));
    QTest::qWait(ReportSearchField::kDebounceMs + 100);
    EXPECT_EQ(loaded.count(), 1);  // one reload, with the whole text
    EXPECT_EQ(report->rows().saleCount, 1);
    EXPECT_TRUE(report->searchField()->clearAction()->isVisible());
    andWait(report, [&] { report->searchField()->clearAction()->trigger(); });
    EXPECT_TRUE(box->text().isEmpty());
    EXPECT_EQ(report->rows().saleCount, 4);

    root->resize(1099, 800);
    QCoreApplication::processEvents();
    EXPECT_FALSE(named<QLabel>(report, QStringLiteral("headerInfo"))->isVisible());
    EXPECT_TRUE(report->fromField()->label().isEmpty());  // the compact fields
    EXPECT_EQ(report->searchField()->lineEdit()->placeholderText(),
              QStringLiteral("ဘောင်ချာနံပါတ်ရှာ..."));
}

TEST_F(ReportScreensTest, ProfitReportDatesClearTheOtherSideAndExpensesAloneStillCount) {
    await(ExpenseRepository().create(Expense{.name = QStringLiteral("rent"),
                                             .price = 5000,
                                             .createdAt = at("2024-03-10T09:00:00.000"),
                                             .updatedAt = at("2024-03-10T09:00:00.000")}));
    auto* report = open<ProfitReportScreen>(1000);
    EXPECT_EQ(report->emptyTextLabel()->text(), QStringLiteral("အရောင်းဒေတာ မရှိသေးပါ"));
    EXPECT_FALSE(report->emptyResetButton()->isVisible());
    ReportSummary* summary = report->summary();
    EXPECT_EQ(summary->valueOf(QStringLiteral("အသုံးစရိတ်")), QStringLiteral("5000 ကျပ်"));
    EXPECT_EQ(summary->valueOf(QStringLiteral("အသုံးစရိတ်ပါအမြတ်")), QStringLiteral("-5000 ကျပ်"));
    EXPECT_EQ(summary->colorOf(QStringLiteral("အသုံးစရိတ်ပါအမြတ်")), Theme::kDarkRed);
    EXPECT_EQ(summary->valueOf(QStringLiteral("အမြတ်%")), QStringLiteral("0.0%"));
    EXPECT_EQ(summary->colorOf(QStringLiteral("အမြတ်%")), Theme::kTeal);

    // To-day 5 March, then a from-day of 10 March after it: the to-day goes.
    auto pick = [&](ReportDateField* field, const QDate& day) {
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
    pick(report->toField(), QDate(2024, 3, 5));
    EXPECT_EQ(report->toField()->shownText(), QStringLiteral("5/3/2024"));
    EXPECT_DOUBLE_EQ(report->data().summary.totalExpenses, 0);
    EXPECT_EQ(report->emptyTextLabel()->text(), QStringLiteral("ရလဒ်မရှိပါ"));
    EXPECT_TRUE(report->resetButton()->isVisible());
    pick(report->fromField(), QDate(2024, 3, 10));
    EXPECT_EQ(report->fromField()->shownText(), QStringLiteral("10/3/2024"));
    EXPECT_EQ(report->toField()->shownText(), QStringLiteral("ထိ"));
    // Strictly after 10 March's midnight: the expense at 09:00 counts.
    EXPECT_DOUBLE_EQ(report->data().summary.totalExpenses, 5000);
    andWait(report, [&] {
        QTest::mouseClick(report->fromField(), Qt::LeftButton, {},
                          report->fromField()->clearRect().center());
    });
    EXPECT_FALSE(report->report().isActive());
    EXPECT_FALSE(report->resetButton()->isVisible());
}

TEST_F(ReportScreensTest, ProfitCardsShowEachSalesOwnFigures) {
    const qint64 tea = product(QStringLiteral("Tea"));
    sell(QStringLiteral("SL-LOSS"), at("2024-03-10T10:00:00.000"), 1, 10000,
         {line(tea, 4, 2500, 3000)});
    auto* report = open<ProfitReportScreen>(1280);
    const ProfitCardDelegate::CardTexts card = report->cardDelegate()->textsOf(0);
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
    ASSERT_EQ(report->rows().debts.size(), 2);
    const QStringList payment = textsOf(report->cellsOf(0));
    EXPECT_EQ(payment[1], QStringLiteral("Ko Ko"));
    EXPECT_EQ(payment[2], QStringLiteral("အကြွေးဆပ်"));
    EXPECT_EQ(payment[5], QStringLiteral("-1000ကျပ်"));
    EXPECT_EQ(report->cellsOf(0)[5].color, Theme::kGreen);
    const QStringList sale = textsOf(report->cellsOf(1));
    EXPECT_EQ(sale[2], QStringLiteral("အရောင်းအကြွေး"));
    EXPECT_EQ(sale[5], QStringLiteral("+3000ကျပ်"));
    EXPECT_EQ(report->cellsOf(1)[5].color, Theme::kError);
    EXPECT_EQ(report->summary()->valueOf(QStringLiteral("လက်ကျန်")), QStringLiteral("2000ကျပ်"));

    // A chip selects from the lines already read: it reads nothing, so a table gone since
    // changes nothing.
    await(BaseDatabaseHelper::instance().run([](SqliteConnection& db) {
        db.executeScript(QStringLiteral("DROP TABLE customer_debts"));
    }));
    andWait(report, [&] { report->chip(DebtReport::TypeFilter::Payment)->click(); });
    EXPECT_TRUE(barText().isEmpty());
    EXPECT_EQ(report->rows().debts.size(), 1);
    EXPECT_EQ(report->summary()->valueOf(QStringLiteral("လက်ကျန်")), QStringLiteral("-1000ကျပ်"));
    EXPECT_EQ(report->summary()->colorOf(QStringLiteral("လက်ကျန်")), Theme::kError);
    EXPECT_EQ(report->summary()->note(), QStringLiteral("စုစုပေါင်း: 1"));
    root->resize(1000, 800);
    QCoreApplication::processEvents();
    EXPECT_EQ(report->chip(DebtReport::TypeFilter::Payment)->text(), QStringLiteral("ဆပ်"));
    EXPECT_TRUE(report->chip(DebtReport::TypeFilter::Payment)->isSelected());
}

TEST_F(ReportScreensTest, ExpenseReportRowsSearchAndItsReset) {
    await(ExpenseRepository().create(Expense{.name = QStringLiteral("📅 calendar"), .price = 100}));
    await(ExpenseRepository().create(Expense{.name = QStringLiteral("bus"),
                                             .price = 201,
                                             .description = QStringLiteral("to the MARKET")}));
    auto* report = open<ExpenseReportScreen>(1280);
    ASSERT_EQ(report->rows().expenses.size(), 2);
    const auto& expenses = report->rows().expenses;
    const int calendar = expenses[0].name == QStringLiteral("bus") ? 1 : 0;
    EXPECT_EQ(report->cellsOf(calendar)[0].text, QStringLiteral("📅"));
    EXPECT_EQ(report->cellsOf(calendar)[2].text, QStringLiteral("-"));
    EXPECT_EQ(report->summary()->valueOf(QStringLiteral("ပျမ်းမျှ")), QStringLiteral("151ကျပ်"));
    EXPECT_EQ(report->summary()->note(), QStringLiteral("အနည်းဆုံး: 100 | အများဆုံး: 201"));
    EXPECT_FALSE(report->clearButton()->isVisible());

    andWait(report, [&] { typeText(report->searchField()->lineEdit(), QStringLiteral("market")); });
    ASSERT_EQ(report->rows().expenses.size(), 1);
    EXPECT_EQ(report->rows().expenses[0].name, QStringLiteral("bus"));
    andWait(report, [&] { typeText(report->searchField()->lineEdit(), QStringLiteral("xyz")); });
    EXPECT_EQ(report->emptyTextLabel()->text(), QStringLiteral("ရလဒ်မရှိပါ"));
    andWait(report, [&] { report->emptyResetButton()->click(); });
    EXPECT_TRUE(report->searchField()->lineEdit()->text().isEmpty());
    EXPECT_EQ(report->rows().expenses.size(), 2);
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
    EXPECT_EQ(report->shownCount(), 20);
    EXPECT_TRUE(report->rowsModel()->hasEndRow());
    EXPECT_EQ(named<QLabel>(report, QStringLiteral("headerInfo"))->text(),
              QStringLiteral("စုစုပေါင်း: 20"));
    EXPECT_EQ(report->summary()->valueOf(QStringLiteral("စုစုပေါင်း ၀င်")), QStringLiteral("45"));

    // Added after the load: load-more shows rows of what was read, and reads nothing.
    await(StockAdjustmentRepository().create(
        StockAdjustment{.productId = soap, .status = QStringLiteral("increase"), .quantity = 1}));
    QScrollBar* bar = report->listView()->verticalScrollBar();
    // Scrolled to the end as a person does, again while the list grows under the wheel.
    auto scrollUntil = [report, bar](int shown) {
        return waitFor([report, bar, shown] {
            bar->setValue(bar->maximum());
            return report->shownCount() >= shown;
        });
    };
    ASSERT_TRUE(scrollUntil(40));
    EXPECT_EQ(report->shownCount(), 40);
    EXPECT_EQ(named<QLabel>(report, QStringLiteral("headerInfo"))->text(),
              QStringLiteral("စုစုပေါင်း: 40"));
    ASSERT_TRUE(scrollUntil(45));
    EXPECT_EQ(report->shownCount(), 45);
    EXPECT_FALSE(report->rowsModel()->hasEndRow());
    EXPECT_EQ(report->summary()->valueOf(QStringLiteral("စုစုပေါင်း ၀င်")), QStringLiteral("45"));

    // A chip selects from the movements already read: it reads nothing, so a table gone since
    // changes nothing. The refresh reads, and fails: the red message with its cause, and in
    // place of the rows and of the last load's totals the empty state saying so.
    await(BaseDatabaseHelper::instance().run([](SqliteConnection& db) {
        db.executeScript(QStringLiteral("DROP TABLE stock_adjustments"));
    }));
    andWait(report, [&] { report->statusChip(StockMovementReport::StatusFilter::In)->click(); });
    EXPECT_EQ(report->shownPart(), QStringLiteral("list"));
    EXPECT_EQ(report->summary()->valueOf(QStringLiteral("စုစုပေါင်း ၀င်")), QStringLiteral("45"));
    // So does a new range: days with no movement, then the whole history again.
    auto pickRange = [&](QDate first, QDate last) {
        report->rangeField()->click();
        DateRangePicker* picker = nullptr;  // the open one (a closed one may wait to be deleted)
        for (DateRangePicker* open : report->findChildren<DateRangePicker*>()) {
            if (open->isVisible())
                picker = open;
        }
        ASSERT_NE(picker, nullptr);
        picker->clickDay(first);
        picker->clickDay(last);
        andWait(report,
                [&] { named<QPushButton>(picker, QStringLiteral("pickerConfirm"))->click(); });
    };
    pickRange(QDate(2020, 1, 1), QDate(2020, 1, 2));
    EXPECT_EQ(report->shownPart(), QStringLiteral("empty"));
    EXPECT_EQ(report->summary()->valueOf(QStringLiteral("စုစုပေါင်း ၀င်")), QStringLiteral("0"));
    pickRange(DatePicker::firstDate(), DatePicker::lastDate());
    EXPECT_EQ(report->shownPart(), QStringLiteral("list"));
    EXPECT_EQ(report->summary()->valueOf(QStringLiteral("စုစုပေါင်း ၀င်")), QStringLiteral("45"));
    EXPECT_TRUE(barText().isEmpty());
    andWait(report, [&] { report->frame()->trailingButton()->click(); });
    EXPECT_TRUE(barText().startsWith(QStringLiteral("ဒေတာရယူရာတွင်အမှားရှိပါသည်: ")));
    EXPECT_EQ(root->messageHost()->current().kind, MessageKind::Error);
    EXPECT_EQ(report->shownPart(), QStringLiteral("empty"));
    EXPECT_EQ(report->emptyTextLabel()->text(), ReportScreen::kLoadFailedText);
    EXPECT_FALSE(report->summary()->isVisible());
    EXPECT_EQ(named<QLabel>(report, QStringLiteral("headerInfo"))->text(),
              QStringLiteral("စုစုပေါင်း: 0"));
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
        QScrollBar* bar = report->listView()->verticalScrollBar();
        return waitFor([&] {
            bar->setValue(bar->maximum());
            return bar->value() > 0 && until();
        });
    };
    auto atTop = [](ReportScreen* report) {
        QCoreApplication::processEvents();
        const QRect first = report->listView()->visualRect(report->rowsModel()->index(0, 0));
        return report->listView()->verticalScrollBar()->value() == 0 && first.isValid() &&
               first.top() >= 0;
    };

    auto* stock = open<StockReportScreen>(1280);
    ASSERT_TRUE(scrolledDown(stock, [stock] { return stock->shownCount() >= 40; }));
    andWait(stock, [&] { stock->statusChip(StockMovementReport::StatusFilter::In)->click(); });
    EXPECT_EQ(stock->shownCount(), 20);
    EXPECT_TRUE(atTop(stock));
    ASSERT_TRUE(scrolledDown(stock, [stock] { return stock->shownCount() >= 40; }));
    andWait(stock, [&] { stock->frame()->trailingButton()->click(); });
    EXPECT_EQ(stock->shownCount(), 20);
    EXPECT_TRUE(atTop(stock));

    auto* expenses = open<ExpenseReportScreen>(1000);
    ASSERT_EQ(expenses->rows().expenses.size(), 45);
    ASSERT_TRUE(scrolledDown(expenses, [] { return true; }));
    andWait(expenses,
            [&] { typeText(expenses->searchField()->lineEdit(), QStringLiteral("bus 1")); });
    ASSERT_EQ(expenses->rows().expenses.size(), 11);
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
    ASSERT_EQ(report->shownPart(), QStringLiteral("list"));
    const QString painted = paintedText(report->listView()->viewport());
    EXPECT_TRUE(painted.contains(QStringLiteral("SL-1797346800012"))) << painted.toStdString();
    // The longer one is cut at its left: "…" then its last digits.
    EXPECT_TRUE(painted.contains(QRegularExpression(QStringLiteral("…[0-9]+123456789"))))
        << painted.toStdString();
    EXPECT_FALSE(painted.contains(QStringLiteral("SL-179734680001…")));
}

}  // namespace

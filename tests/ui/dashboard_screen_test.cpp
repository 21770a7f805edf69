// The dashboard: counters, charts and recent sales read from a real database file, the clock at
// its fixed offset, the layout of the width bands and the coalesced reload on resizing.
#include "support/shop_rows.h"
#include "support/ui_support.h"

#include "database/store_status.h"
#include "repositories/product_repository.h"
#include "screens/dashboard/dashboard_screen.h"
#include "screens/dashboard/expense_chart.h"
#include "screens/dashboard/recent_sales_card.h"
#include "screens/dashboard/revenue_chart.h"
#include "screens/dashboard/stat_card.h"
#include "screens/main/components/side_menu.h"
#include "screens/main/main_screen.h"
#include "widgets/drawer.h"
#include "widgets/theme.h"

#include <QChartView>
#include <QFile>
#include <QHelpEvent>
#include <QLabel>
#include <QPieSeries>
#include <QPieSlice>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>

#include <sqlite3.h>

#include <atomic>
#include <cstring>
#include <ctime>
#include <limits>
#include <memory>

namespace {

const QString kProducts = QStringLiteral("ပစ္စည်းများ");
const QString kCustomers = QStringLiteral("ဖောက်သည်များ");
const QString kToday = QStringLiteral("ယနေ့အရောင်း");
const QString kTotalSales = QStringLiteral("စုစုပေါင်းအရောင်း");

// Runs the computer in another time zone for the life of the object (POSIX zone texts, so no
// zone database is needed).
class ScopedTimeZone {
  public:
    explicit ScopedTimeZone(const char* zone) : _had(qEnvironmentVariableIsSet("TZ")) {
        if (_had)
            _previous = qgetenv("TZ");
        qputenv("TZ", zone);
        tzset();
    }
    ~ScopedTimeZone() {
        if (_had) {
            qputenv("TZ", _previous);
        } else {
            qunsetenv("TZ");
        }
        tzset();
    }

  private:
    bool _had;
    QByteArray _previous;
};

// A clock the test sets; the dashboard reads it whenever it needs the time.
struct TestClock {
    std::shared_ptr<QDateTime> now = std::make_shared<QDateTime>();
    DashboardScreen::Clock source() const {
        return [now = now] { return *now; };
    }
};

// Counts, from its making to its end, the statements the shop's database file runs that read the
// expenses (SQLite's own trace on the program's connection): one per dashboard load, shown or
// overtaken, and nothing else reads them while only the main screen is open.
class ExpenseReads {
  public:
    ExpenseReads() {
        await(BaseDatabaseHelper::instance().run([this](SqliteConnection& db) {
            sqlite3_trace_v2(db.handle(), SQLITE_TRACE_STMT, &ExpenseReads::traced, this);
        }));
    }
    ~ExpenseReads() {
        await(BaseDatabaseHelper::instance().run(
            [](SqliteConnection& db) { sqlite3_trace_v2(db.handle(), 0, nullptr, nullptr); }));
    }
    ExpenseReads(const ExpenseReads&) = delete;
    ExpenseReads& operator=(const ExpenseReads&) = delete;

    // The reads so far, once every read already asked for has run.
    int count() const {
        settleReads();
        return _count.load();
    }

  private:
    static int traced(unsigned, void* context, void*, void* sql) {
        if (std::strstr(static_cast<const char*>(sql), "FROM expenses"))
            ++static_cast<ExpenseReads*>(context)->_count;
        return 0;
    }

    std::atomic<int> _count{0};
};

QString dashboardLabelText(const QWidget* row, const char* objectName) {
    const auto* label = row->findChild<QLabel*>(QLatin1String(objectName));
    return label ? label->text() : QStringLiteral("<none>");
}

class DashboardScreenTest : public UiTest {
  protected:
    TestClock clock;

    void SetUp() override {
        UiTest::SetUp();
        *clock.now = QDateTime(QDate::currentDate(), QTime(12, 0));
    }

    // Shows a dashboard of the given width with the test's clock and waits for its first load.
    DashboardScreen* showDashboard(int width, int height = 800) {
        auto* dashboard = new DashboardScreen(nullptr, clock.source());
        showRoot(dashboard, width, height);
        EXPECT_TRUE(waitUntilLoaded(dashboard));
        return dashboard;
    }

    // The number a counter shows, found by its label as a person would.
    static QString counter(const DashboardScreen* dashboard, const QString& label) {
        for (const StatCard* card : dashboard->findChildren<StatCard*>()) {
            if (dashboardLabelText(card, "statLabel") == label)
                return dashboardLabelText(card, "statNumber");
        }
        return QStringLiteral("<no counter ") + label + QLatin1Char('>');
    }

    static QString text(const DashboardScreen* dashboard, const char* name) {
        return named<QLabel>(dashboard, QLatin1String(name))->text();
    }

    // The newest sales' rows, newest first.
    static QList<QWidget*> recentRows(const DashboardScreen* dashboard) {
        return dashboard->findChildren<QWidget*>(QStringLiteral("activityItem"));
    }

    static QStringList recentCodes(const DashboardScreen* dashboard) {
        QStringList codes;
        for (const QWidget* row : recentRows(dashboard)) {
            codes.append(dashboardLabelText(row, "activityCode"));
        }
        return codes;
    }

    static QWidget* loadingArea(const DashboardScreen* dashboard) {
        return named<QWidget>(dashboard, QStringLiteral("loadingArea"));
    }

    // The donut's series, as its chart view draws it.
    static QPieSeries* pie(const DashboardScreen* dashboard) {
        return qobject_cast<QPieSeries*>(
            named<QChartView>(dashboard, QStringLiteral("expensePie"))->chart()->series().value(0));
    }

    // The names the donut's legend shows, in order.
    static QStringList legendLabels(const DashboardScreen* dashboard) {
        QStringList labels;
        for (const QLabel* label : named<QWidget>(dashboard, QStringLiteral("expenseLegend"))
                                       ->findChildren<QLabel*>(QStringLiteral("legendLabel")))
            labels.append(label->text());
        return labels;
    }

    // Whether the size has been still long enough: the settle timer fires now.
    static void sizeIsStill(DashboardScreen* dashboard) {
        QMetaObject::invokeMethod(named<QTimer>(dashboard, QStringLiteral("resizeSettle")),
                                  "timeout");
    }
};

TEST_F(DashboardScreenTest, EmptyDatabaseShowsZerosAndNoSales) {
    EXPECT_FALSE(QFile::exists(folders.databasePath()));
    DashboardScreen* dashboard = showDashboard(1280);

    EXPECT_TRUE(QFile::exists(folders.databasePath())) << "showing the dashboard opens the file";
    EXPECT_FALSE(loadingArea(dashboard)->isVisible());
    for (const QString& label : {kProducts, kCustomers, kToday, kTotalSales}) {
        EXPECT_EQ(counter(dashboard, label), QStringLiteral("0")) << label.toStdString();
    }
    EXPECT_EQ(text(dashboard, "revenueText"), QStringLiteral("စုစုပေါင်းငွေ: 0 ကျပ်"));
    EXPECT_EQ(text(dashboard, "expenseTotal"), QStringLiteral("0 ကျပ်"));
    EXPECT_EQ(text(dashboard, "salesCount"), QStringLiteral("0 ခု"));

    const auto* empty = named<QLabel>(dashboard, QStringLiteral("recentSalesEmpty"));
    EXPECT_TRUE(empty->isVisible());
    EXPECT_EQ(empty->text(), QStringLiteral("အရောင်းမရှိသေးပါ"));
    EXPECT_EQ(text(dashboard, "recentSalesCount"), QStringLiteral("စုစုပေါင်း 0 ခု"));
    EXPECT_TRUE(recentRows(dashboard).isEmpty());

    for (const RevenueBar& bar :
         named<RevenueChart>(dashboard, QStringLiteral("revenueChart"))->bars())
        EXPECT_EQ(bar.height, 0.0);
    // No expenses: one grey ring without a label, and the legend "အခြား".
    const QPieSeries* ring = pie(dashboard);
    ASSERT_NE(ring, nullptr);
    ASSERT_EQ(ring->count(), 1);
    EXPECT_EQ(ring->slices().first()->color(), Theme::kChartTrack);
    EXPECT_FALSE(ring->slices().first()->isLabelVisible());
    EXPECT_EQ(legendLabels(dashboard), QStringList{QStringLiteral("အခြား")});
}

TEST_F(DashboardScreenTest, CountsTotalsAndTheFiveNewestSales) {
    for (int i = 1; i <= 3; ++i)
        addProduct(QStringLiteral("Product ") + QString::number(i));
    for (int i = 1; i <= 2; ++i)
        addCustomer(QStringLiteral("Customer ") + QString::number(i));
    const QDate today = QDate::currentDate();
    const QDate earlier = today.addDays(-40);
    const struct {
        const char* code;
        QDate date;
        double total;
    } sales[] = {
        {"SL-1", earlier, 1000.0}, {"SL-2", earlier, 2000.5}, {"SL-3", today, 300.0},
        {"SL-4", earlier, 400.0},  {"SL-5", today, 50.0},     {"SL-6", earlier.addDays(-3), 7.0},
    };
    for (const auto& sale : sales) {
        addSale(QString::fromLatin1(sale.code), LocalDateTime(QDateTime(sale.date, QTime(9, 30))),
                sale.total);
    }
    addExpense(QStringLiteral("Rent"), 1200.0);
    addExpense(QStringLiteral("Tea"), 34.6);

    DashboardScreen* dashboard = showDashboard(1280);

    EXPECT_EQ(counter(dashboard, kProducts), QStringLiteral("3"));
    EXPECT_EQ(counter(dashboard, kCustomers), QStringLiteral("2"));
    EXPECT_EQ(counter(dashboard, kToday), QStringLiteral("2"));
    EXPECT_EQ(counter(dashboard, kTotalSales), QStringLiteral("6"));
    EXPECT_EQ(text(dashboard, "salesCount"), QStringLiteral("6 ခု"));
    // 3757.5 rounds half away from zero.
    EXPECT_EQ(text(dashboard, "revenueText"), QStringLiteral("စုစုပေါင်းငွေ: 3758 ကျပ်"));
    EXPECT_EQ(text(dashboard, "expenseTotal"), QStringLiteral("1235 ကျပ်"));

    // Five rows, highest id first; the header still counts all six.
    EXPECT_FALSE(named<QLabel>(dashboard, QStringLiteral("recentSalesEmpty"))->isVisible());
    EXPECT_EQ(recentCodes(dashboard), (QStringList{"SL-6", "SL-5", "SL-4", "SL-3", "SL-2"}));
    EXPECT_EQ(text(dashboard, "recentSalesCount"), QStringLiteral("စုစုပေါင်း 6 ခု"));
    const QList<QWidget*> rows = recentRows(dashboard);
    ASSERT_EQ(rows.size(), 5);
    EXPECT_EQ(dashboardLabelText(rows.first(), "activityAmount"), QStringLiteral("ငွေပမာဏ: 7 ကျပ်"));
    EXPECT_EQ(dashboardLabelText(rows.first(), "activityDate"),
              earlier.addDays(-3).toString("dd/MM/yyyy"));
    EXPECT_EQ(dashboardLabelText(rows.last(), "activityAmount"),
              QStringLiteral("ငွေပမာဏ: 2001 ကျပ်"));
}

TEST_F(DashboardScreenTest, ClockShowsMyanmarTimeInTwelveHours) {
    // Instants in UTC; the clock adds 6 h 30 min.
    const struct {
        QDateTime utc;
        const char* shown;
    } cases[] = {
        {QDateTime(QDate(2026, 3, 4), QTime(17, 35), Qt::UTC), "Thursday, March 5, 2026, 12:05 AM"},
        {QDateTime(QDate(2026, 3, 5), QTime(5, 35), Qt::UTC), "Thursday, March 5, 2026, 12:05 PM"},
        {QDateTime(QDate(2026, 3, 5), QTime(6, 35), Qt::UTC), "Thursday, March 5, 2026, 1:05 PM"},
        {QDateTime(QDate(2026, 12, 14), QTime(15, 37), Qt::UTC),
         "Monday, December 14, 2026, 10:07 PM"},
        {QDateTime(QDate(2026, 12, 31), QTime(17, 29), Qt::UTC),
         "Thursday, December 31, 2026, 11:59 PM"},
        {QDateTime(QDate(2026, 12, 31), QTime(17, 30), Qt::UTC),
         "Friday, January 1, 2027, 12:00 AM"},
    };
    for (const auto& c : cases) {
        *clock.now = c.utc;
        auto* dashboard = new DashboardScreen(nullptr, clock.source());
        showRoot(dashboard, 1280);
        EXPECT_EQ(text(dashboard, "clockText"), QString::fromLatin1(c.shown))
            << c.utc.toString(Qt::ISODate).toStdString();
        ASSERT_TRUE(waitUntilLoaded(dashboard));
        root.reset();
    }
}

TEST_F(DashboardScreenTest, ClockFollowsTheFixedOffsetWhileTodayFollowsTheComputer) {
    const struct {
        const char* zone;  // POSIX: "JST-9" is UTC+9
        QDateTime local;   // the computer's own clock
        const char* shown;
    } cases[] = {
        // In UTC, 20:00 on the 14th is already 02:30 on the 15th in Myanmar.
        {"UTC0", QDateTime(QDate(2026, 12, 14), QTime(20, 0)),
         "Tuesday, December 15, 2026, 2:30 AM"},
        // Three hours ahead of Myanmar: the clock shows the previous evening.
        {"JST-9", QDateTime(QDate(2026, 12, 15), QTime(1, 0)),
         "Monday, December 14, 2026, 10:30 PM"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.zone);
        ScopedTimeZone zone(c.zone);
        TestFolders fresh;
        // One sale on the computer's date and two on the date the clock shows: "today" counts
        // the one.
        // Made inside the zone, so that its instant is that of the zone.
        const QDateTime local(c.local.date(), c.local.time(), Qt::LocalTime);
        const QDate computerDay = local.date();
        const QDate clockDay = local.toUTC().addSecs(DashboardScreen::kClockOffsetSeconds).date();
        ASSERT_NE(computerDay, clockDay);
        addSale(QStringLiteral("SL-A"), LocalDateTime(QDateTime(computerDay, QTime(0, 30))), 10.0);
        addSale(QStringLiteral("SL-B"), LocalDateTime(QDateTime(clockDay, QTime(0, 0))), 10.0);
        addSale(QStringLiteral("SL-C"), LocalDateTime(QDateTime(clockDay, QTime(23, 59))), 10.0);
        *clock.now = local;

        DashboardScreen* dashboard = showDashboard(1280);
        EXPECT_EQ(text(dashboard, "clockText"), QString::fromLatin1(c.shown));
        EXPECT_EQ(counter(dashboard, kToday), QStringLiteral("1"));
        EXPECT_EQ(counter(dashboard, kTotalSales), QStringLiteral("3"));
        root.reset();
        QCoreApplication::processEvents();
    }
}

TEST_F(DashboardScreenTest, ClockRefreshesFromItsTimerEveryMinute) {
    *clock.now = QDateTime(QDate(2026, 3, 5), QTime(5, 35), Qt::UTC);
    DashboardScreen* dashboard = showDashboard(1280);
    EXPECT_EQ(text(dashboard, "clockText"), QStringLiteral("Thursday, March 5, 2026, 12:05 PM"));
    QTimer* timer = named<QTimer>(dashboard, QStringLiteral("clockTimer"));
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 60 * 1000);
    EXPECT_FALSE(timer->isSingleShot());

    // Let the minute pass at once: the next tick reads the clock again.
    *clock.now = clock.now->addSecs(60);
    timer->start(1);
    EXPECT_TRUE(waitFor([dashboard] {
        return text(dashboard, "clockText") == QStringLiteral("Thursday, March 5, 2026, 12:06 PM");
    }));
}

TEST_F(DashboardScreenTest, LayoutFollowsTheWidthBands) {
    // The menu button stands wherever no side panel does, the middle band included (850 to
    // 1099 pixels offer no other way to the menu).
    const struct {
        int width;
        bool menuButton;
        bool title;
        int columns;
        bool expenseCard;
    } cases[] = {
        {1280, false, true, 4, true}, {1100, false, true, 4, true}, {1099, true, true, 4, true},
        {850, true, true, 4, true},   {849, true, false, 2, false}, {800, true, false, 2, false},
        {1000, true, true, 4, true},
    };
    DashboardScreen* dashboard = showDashboard(cases[0].width);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        root->resize(c.width, 800);
        QCoreApplication::processEvents();
        ASSERT_TRUE(waitUntilLoaded(dashboard));
        const auto* salesCard = named<QWidget>(dashboard, QStringLiteral("salesCard"));
        const auto* expenseCard = named<QWidget>(dashboard, QStringLiteral("expenseCard"));
        EXPECT_EQ(named<QToolButton>(dashboard, QStringLiteral("menuButton"))->isVisible(),
                  c.menuButton);
        EXPECT_EQ(named<QLabel>(dashboard, QStringLiteral("headerTitle"))->isVisible(), c.title);
        EXPECT_EQ(expenseCard->isVisible(), c.expenseCard);
        EXPECT_TRUE(salesCard->isVisible());

        // The counters stand in rows of `columns` cards, each cell 1.2 times as wide as high.
        const auto* statistics = named<StatGrid>(dashboard, QStringLiteral("statisticsRow"));
        const QList<StatCard*>& cards = statistics->cards();
        for (int i = 0; i < cards.size(); ++i) {
            const QRect cell = cards[i]->geometry();
            EXPECT_EQ(cell.y(), cards[(i / c.columns) * c.columns]->geometry().y()) << i;
            EXPECT_NEAR(cell.width() / static_cast<double>(cell.height()), 1.2, 0.02) << i;
        }
        EXPECT_LE(cards[c.columns - 1]->geometry().right(), statistics->width());
        if (c.columns == 2) {
            EXPECT_GT(cards[2]->geometry().y(), cards[1]->geometry().bottom());
        }
        if (c.expenseCard) {
            // Sales and expense cards share the row three to two.
            const double ratio = salesCard->width() / static_cast<double>(expenseCard->width());
            EXPECT_NEAR(ratio, 1.5, 0.05);
        }
    }
}

TEST_F(DashboardScreenTest, MenuButtonOpensTheMenuBelowTheWideLayout) {
    for (const int width : {800, 1000}) {
        SCOPED_TRACE(width);
        DashboardScreen* dashboard = showDashboard(width);
        auto* menuButton = named<QToolButton>(dashboard, QStringLiteral("menuButton"));
        auto* drawer = dashboard->findChild<Drawer*>();
        ASSERT_NE(drawer, nullptr);
        ASSERT_TRUE(menuButton->isVisible());
        QTest::mouseClick(menuButton, Qt::LeftButton);
        ASSERT_TRUE(waitFor([drawer] { return drawer->isOpen(); }));
        auto* menu = drawer->findChild<SideMenu*>();
        ASSERT_NE(menu, nullptr);

        // Choosing an entry closes the drawer and opens the screen on top of the dashboard.
        clickMiddle(menuEntry(menu, QStringLiteral("ယူနစ်များ")));
        EXPECT_TRUE(waitFor([this] { return root->depth() == 2; }));
        EXPECT_FALSE(drawer->isOpen());
        root.reset();
        QCoreApplication::processEvents();
    }
}

TEST_F(DashboardScreenTest, MainScreenShowsTheDashboardBesideTheWidePanel) {
    const ExpenseReads loads;
    showRoot(nullptr, 1280);
    auto* main = root->findChild<MainScreen*>();
    ASSERT_NE(main, nullptr);
    auto* dashboard = main->findChild<DashboardScreen*>();
    ASSERT_NE(dashboard, nullptr);
    ASSERT_TRUE(waitUntilLoaded(dashboard));
    auto* sidePanel =
        main->findChild<QWidget*>(QStringLiteral("sidePanel"), Qt::FindDirectChildrenOnly);
    ASSERT_NE(sidePanel, nullptr);
    EXPECT_TRUE(sidePanel->isVisible());
    EXPECT_FALSE(named<QToolButton>(dashboard, QStringLiteral("menuButton"))->isVisible());
    // Panel and dashboard share the width one to five.
    EXPECT_NEAR(dashboard->width() / static_cast<double>(sidePanel->width()), 5.0, 0.1);
    // The panel appearing beside the dashboard narrows it, but the window keeps its size: the
    // first load is the only one, and none waits to follow it.
    QCoreApplication::processEvents();
    EXPECT_EQ(loads.count(), 1);
    EXPECT_FALSE(named<QTimer>(dashboard, QStringLiteral("resizeSettle"))->isActive());
}

TEST_F(DashboardScreenTest, ResizingReloadsOnceTheSizeIsStill) {
    const ExpenseReads loads;
    DashboardScreen* dashboard = showDashboard(1280);
    // The test says when the size has been still long enough: the timer never fires by itself.
    QTimer* settle = named<QTimer>(dashboard, QStringLiteral("resizeSettle"));
    EXPECT_EQ(settle->interval(), DashboardScreen::kResizeSettleMs);
    settle->stop();
    settle->setInterval(std::numeric_limits<int>::max());
    EXPECT_EQ(loads.count(), 1) << "showing the screen loads once";

    // Data changes meanwhile; the dashboard does not poll.
    addProduct(QStringLiteral("Soap"));
    addProduct(QStringLiteral("Rice"));

    // A drag of the window edge: many sizes, each (re)starting the wait for stillness, none
    // loading.
    int applied = 0;
    QObject::connect(dashboard, &DashboardScreen::figuresApplied, [&applied] { ++applied; });
    for (int step = 1; step <= 20; ++step) {
        settle->stop();
        root->resize(1280 - step * 20, 800);
        ASSERT_TRUE(waitFor([settle] { return settle->isActive(); }))
            << "the size change of step " << step << " waits for stillness";
        EXPECT_FALSE(showsSpinner(dashboard)) << "no load while the edge moves, step " << step;
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(loads.count(), 1);
    EXPECT_EQ(counter(dashboard, kProducts), QStringLiteral("0"));

    // The size is still: one load, and the figures are those of now.
    sizeIsStill(dashboard);
    EXPECT_TRUE(showsSpinner(dashboard)) << "the load begins at once";
    ASSERT_TRUE(waitFor([&applied] { return applied == 1; }));
    EXPECT_EQ(counter(dashboard, kProducts), QStringLiteral("2"));
    EXPECT_FALSE(settle->isActive()) << "nothing more is waiting to load";
    QCoreApplication::processEvents();
    EXPECT_EQ(loads.count(), 2);
    EXPECT_EQ(applied, 1);
}

TEST_F(DashboardScreenTest, SupersededLoadAppliesNothing) {
    DashboardScreen* dashboard = showDashboard(1280);
    int applied = 0;
    QObject::connect(dashboard, &DashboardScreen::figuresApplied, [&applied] { ++applied; });

    // The first load reads the products before the new one is stored; the second one after.
    sizeIsStill(dashboard);
    ProductRepository().create(Product{.name = QStringLiteral("Soap")});
    sizeIsStill(dashboard);
    EXPECT_TRUE(showsSpinner(dashboard));

    ASSERT_TRUE(waitUntilLoaded(dashboard));
    settleReads();  // both loads have come back
    EXPECT_EQ(applied, 1) << "only the newest load shows its figures";
    EXPECT_EQ(counter(dashboard, kProducts), QStringLiteral("1"));
    EXPECT_FALSE(loadingArea(dashboard)->isVisible());
}

// A reload that fails shows, in place of the figures of the last load, that the shop cannot be
// read; the console keeps the store's own words, no message bar shows; the retry, once the
// table is back, shows the figures read anew.
TEST_F(DashboardScreenTest, AFailedLoadShowsTheFailureInPlaceOfThePreviousFigures) {
    addProduct(QStringLiteral("Soap"));
    addSale(QStringLiteral("SL-1"), LocalDateTime::now(), 500.0);
    DashboardScreen* dashboard = showDashboard(1280);
    ASSERT_EQ(counter(dashboard, kProducts), QStringLiteral("1"));

    // The expenses can no longer be read: the load fails at its last step.
    auto execute = [](const QString& sql) {
        await(BaseDatabaseHelper::instance().run(
            [sql](SqliteConnection& db) { db.executeScript(sql); }));
    };
    execute(QStringLiteral("ALTER TABLE expenses RENAME TO kept"));
    addProduct(QStringLiteral("Rice"));
    QString error;
    QObject::connect(dashboard, &DashboardScreen::loadFailed,
                     [&error](const QString& text) { error = text; });
    ::testing::internal::CaptureStdout();
    sizeIsStill(dashboard);
    const bool failed = waitFor([&error] { return !error.isEmpty(); });
    const std::string out = ::testing::internal::GetCapturedStdout();
    ASSERT_TRUE(failed);

    EXPECT_NE(out.find("Error loading dashboard data: "), std::string::npos) << out;
    EXPECT_NE(out.find("no such table: expenses"), std::string::npos) << out;
    EXPECT_FALSE(showsSpinner(dashboard));
    EXPECT_FALSE(loadingArea(dashboard)->isVisible());
    auto* failure = named<QWidget>(dashboard, QStringLiteral("loadFailure"));
    EXPECT_TRUE(failure->isVisible());
    EXPECT_EQ(named<QLabel>(failure, QStringLiteral("loadFailureReason"))->text(),
              QStringLiteral("အကြောင်းရင်း: ") + error);
    EXPECT_FALSE(named<QWidget>(dashboard, QStringLiteral("dashboardScroll"))->isVisible())
        << "nothing of the last load's figures";
    EXPECT_TRUE(root->messageHost()->isHidden()) << "a failed load shows no message bar";

    execute(QStringLiteral("ALTER TABLE kept RENAME TO expenses"));
    named<QPushButton>(failure, QStringLiteral("loadFailureRetry"))->click();
    ASSERT_TRUE(waitUntilLoaded(dashboard));
    EXPECT_FALSE(failure->isVisible());
    EXPECT_TRUE(named<QWidget>(dashboard, QStringLiteral("dashboardScroll"))->isVisible());
    EXPECT_EQ(counter(dashboard, kProducts), QStringLiteral("2"));
    EXPECT_EQ(counter(dashboard, kTotalSales), QStringLiteral("1"));
}

// A first load that fails shows the failure, never zeros and "no sales yet" as if the shop had
// no records.
TEST_F(DashboardScreenTest, AFailedFirstLoadShowsTheFailureNotZeros) {
    folders.makeDocumentsUnwritable();
    ::testing::internal::CaptureStdout();
    auto* dashboard = new DashboardScreen(nullptr, clock.source());
    showRoot(dashboard, 1280);
    const bool done = waitUntilLoaded(dashboard);
    const std::string out = ::testing::internal::GetCapturedStdout();
    ASSERT_TRUE(done);
    EXPECT_NE(out.find("Error loading dashboard data: "), std::string::npos) << out;
    EXPECT_FALSE(loadingArea(dashboard)->isVisible());
    EXPECT_TRUE(named<QWidget>(dashboard, QStringLiteral("loadFailure"))->isVisible());
    EXPECT_FALSE(named<QLabel>(dashboard, QStringLiteral("recentSalesEmpty"))->isVisible());
    EXPECT_FALSE(named<QWidget>(dashboard, QStringLiteral("statisticsRow"))->isVisible());
}

TEST_F(DashboardScreenTest, BarsFollowThisYearsSalesByMonth) {
    *clock.now = QDateTime(QDate(2026, 7, 1), QTime(10, 0));
    addSale(QStringLiteral("SL-1"), at(2026, 3, 10), 600.0);
    addSale(QStringLiteral("SL-2"), at(2026, 3, 31, 23, 59), 400.0);
    addSale(QStringLiteral("SL-3"), at(2026, 5, 1, 0, 1), 500.0);
    addSale(QStringLiteral("SL-4"), at(2025, 12, 31, 23, 59), 5000.0);  // last year: no bar
    addSale(QStringLiteral("SL-5"), at(2025, 3, 10), 9000.0);           // last year's March

    DashboardScreen* dashboard = showDashboard(1280);
    auto* chart = named<RevenueChart>(dashboard, QStringLiteral("revenueChart"));
    for (int month = 0; month < 12; ++month) {
        const double expected = month == 2 ? 100.0 : (month == 4 ? 50.0 : 0.0);
        EXPECT_DOUBLE_EQ(chart->bars()[month].height, expected)
            << RevenueChart::monthLabel(month).toStdString();
    }
    EXPECT_EQ(chart->tooltipText(2), QStringLiteral("1000 ကျပ်"));
    EXPECT_EQ(chart->tooltipText(4), QStringLiteral("500 ကျပ်"));
    EXPECT_EQ(chart->tooltipText(0), QStringLiteral("0 ကျပ်"));
    // The revenue total still counts every sale.
    EXPECT_EQ(text(dashboard, "revenueText"), QStringLiteral("စုစုပေါင်းငွေ: 15500 ကျပ်"));

    // Hovering March's bar shows its amount.
    const QPoint march = chart->trackRect(2).center().toPoint();
    QHelpEvent hover(QEvent::ToolTip, march, chart->mapToGlobal(march));
    QCoreApplication::sendEvent(chart, &hover);
    EXPECT_TRUE(waitFor([] { return QToolTip::isVisible(); }, 2000));
    EXPECT_EQ(QToolTip::text(), QStringLiteral("1000 ကျပ်"));
    QToolTip::hideText();
}

TEST_F(DashboardScreenTest, MonthLabelsAndHitTesting) {
    const QStringList expected = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                  "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    for (int month = 0; month < 12; ++month) {
        EXPECT_EQ(RevenueChart::monthLabel(month), expected[month]);
    }
    EXPECT_EQ(RevenueChart::monthLabel(-1), QString());
    EXPECT_EQ(RevenueChart::monthLabel(12), QString());

    RevenueChart chart;
    chart.resize(600, RevenueChart::kHeight);
    for (int month = 0; month < 12; ++month) {
        const QRectF track = chart.trackRect(month);
        EXPECT_DOUBLE_EQ(track.width(), RevenueChart::kBarWidth);
        EXPECT_EQ(chart.monthAt(track.center()), month);
        EXPECT_NEAR(track.bottom(), RevenueChart::kHeight - RevenueChart::kLabelStrip, 0.01);
    }
    EXPECT_LT(chart.trackRect(0).left(), chart.trackRect(1).left());
    EXPECT_GT(chart.trackRect(0).left(), 0.0);
    EXPECT_LT(chart.trackRect(11).right(), 600.0);
}

TEST_F(DashboardScreenTest, ExpenseSectionsGroupByNameAndKeepThreeLargest) {
    struct Case {
        const char* name;
        QList<QPair<QString, double>> expenses;  // oldest first
        QList<QPair<QString, double>> sections;  // label, share in percent
    };
    const QString other = QStringLiteral("အခြား");
    const Case cases[] = {
        {"nothing spent", {}, {}},
        {"one name", {{"Rent", 250.0}}, {{"Rent", 100.0}}},
        {"names compared trimmed and without regard to case; the newest spelling shows",
         {{"Rent", 500.0}, {"Tea", 150.0}, {" rent ", 100.0}, {"TEA", 50.0}},
         {{"rent", 75.0}, {"TEA", 25.0}}},
        {"three largest and the rest",
         {{"Rent", 600.0},
          {"Tea", 200.0},
          {"Transport", 150.0},
          {"Repairs", 30.0},
          {"Gifts", 20.0}},
         {{"Rent", 60.0}, {"Tea", 20.0}, {"Transport", 15.0}, {other, 5.0}}},
        {"a fourth group alone still shows as the rest",
         {{"A", 40.0}, {"B", 30.0}, {"C", 20.0}, {"D", 10.0}},
         {{"A", 40.0}, {"B", 30.0}, {"C", 20.0}, {other, 10.0}}},
        {"expenses already named as the rest, or with no name, join it",
         {{"A", 50.0}, {other, 20.0}, {"  ", 10.0}, {"B", 20.0}},
         {{"A", 50.0}, {"B", 20.0}, {other, 30.0}}},
        {"Burmese names",
         {{"သယ်ယူစရိတ်", 30.0}, {"လုပ်အားခ", 10.0}},
         {{"သယ်ယူစရိတ်", 75.0}, {"လုပ်အားခ", 25.0}}},
    };
    const QColor colors[] = {Theme::kLightBlue, Theme::kLightOrange, Theme::kLightGreen,
                             Theme::kLightPurple};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestFolders fresh;
        for (const auto& [name, price] : c.expenses)  // the newest last: listed first
            addExpense(name, price);
        DashboardScreen* dashboard = showDashboard(1280);
        const QList<ExpenseSection> sections =
            named<ExpenseChart>(dashboard, QStringLiteral("expenseChart"))->sections();
        ASSERT_EQ(sections.size(), c.sections.size());
        for (int i = 0; i < sections.size(); ++i) {
            EXPECT_EQ(sections[i].label, c.sections[i].first);
            EXPECT_NEAR(sections[i].share, c.sections[i].second, 1e-9);
            EXPECT_EQ(sections[i].color, colors[i]);
        }
        root.reset();
        QCoreApplication::processEvents();
    }
}

TEST_F(DashboardScreenTest, DonutShowsTheRecordedExpenses) {
    addExpense(QStringLiteral("Rent"), 600.0);
    addExpense(QStringLiteral("Tea"), 200.0);
    addExpense(QStringLiteral("Transport"), 150.0);
    addExpense(QStringLiteral("Repairs"), 30.0);
    addExpense(QStringLiteral("Gifts"), 20.0);
    DashboardScreen* dashboard = showDashboard(1280);

    EXPECT_EQ(text(dashboard, "expenseTotal"), QStringLiteral("1000 ကျပ်"));
    EXPECT_EQ(legendLabels(dashboard),
              (QStringList{"Rent", "Tea", "Transport", QStringLiteral("အခြား 5%")}));
    // Each name is given the room it takes beside its swatch.
    for (const QLabel* label : named<QWidget>(dashboard, QStringLiteral("expenseLegend"))
                                   ->findChildren<QLabel*>(QStringLiteral("legendLabel"))) {
        EXPECT_GE(label->contentsRect().width(),
                  label->fontMetrics().horizontalAdvance(label->text()))
            << label->text().toStdString();
    }
    const QPieSeries* series = pie(dashboard);
    ASSERT_NE(series, nullptr);
    QStringList shares;
    QList<QColor> colors;
    QList<bool> shown;
    for (QPieSlice* slice : series->slices()) {
        EXPECT_EQ(slice->labelColor(), Theme::kWhite);
        shares.append(slice->label());
        colors.append(slice->color());
        shown.append(slice->isLabelVisible());
    }
    EXPECT_EQ(shares, (QStringList{"60%", "20%", "15%", "5%"}));
    // The thin section's label does not fit halfway out: the legend says its share instead.
    EXPECT_EQ(shown, (QList<bool>{true, true, true, false}));
    EXPECT_EQ(colors, (QList<QColor>{Theme::kLightBlue, Theme::kLightOrange, Theme::kLightGreen,
                                     Theme::kLightPurple}));
    // Radius 60 with a hole of radius 30, starting at the top.
    const QSize view = named<QChartView>(dashboard, QStringLiteral("expensePie"))->size();
    const double side = qMin(view.width(), view.height());
    EXPECT_NEAR(series->pieSize() * side / 2, 60.0, 0.5);
    EXPECT_NEAR(series->holeSize() * side / 2, 30.0, 0.5);
    EXPECT_EQ(series->pieStartAngle(), 0.0);
}

// A file made before the date indexes: its first opening builds them. On a large file that takes
// seconds, and the line under the spinner says why the shop keeper waits; on a small one, or
// once they stand, nothing is said.
TEST_F(DashboardScreenTest, TheFirstOpeningOfALargeFileSaysItPreparesTheRecords) {
    struct Case {
        const char* name;
        qint64 sales;
        bool dropIndexes;
        bool said;
    };
    const Case cases[] = {
        {"a large file without them", BaseDatabaseHelper::kAnnouncedIndexRows, true, true},
        {"a small file without them", 20, true, false},
        {"a large file that has them", BaseDatabaseHelper::kAnnouncedIndexRows, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestFolders fresh;
        await(BaseDatabaseHelper::instance().run([&c](SqliteConnection& db) {
            db.execute(
                QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM "
                               "n WHERE i < ?1) INSERT INTO sales (customer_id, sale_code, "
                               "sale_date, sale_type, total_amount, created_at, "
                               "updated_at) SELECT 1, 'SL-' || i, ?2, 'retail', 2, ?2, ?2 "
                               "FROM n"),
                {c.sales, LocalDateTime(QDate(2025, 3, 1), 0).toIsoString()});
            if (c.dropIndexes) {
                db.executeScript(
                    QStringLiteral("DROP INDEX idx_sales_sale_date;"
                                   "DROP INDEX idx_expenses_created_at;"));
            }
        }));
        BaseDatabaseHelper::instance().closeConnection();

        // What a person sees each time the store tells: the line, and the spinner above it.
        struct Seen {
            bool preparing;
            bool lineShown;
            bool spinnerShown;
            bool operator==(const Seen&) const = default;
        };
        QList<Seen> seen;
        auto* dashboard = new DashboardScreen(nullptr, clock.source());
        auto* line = named<QLabel>(dashboard, QStringLiteral("preparingRecords"));
        QObject::connect(
            &StoreStatus::instance(), &StoreStatus::preparingChanged, dashboard,
            [&seen, dashboard, line](bool preparing) {
                seen.append({preparing, line->isVisibleTo(dashboard), showsSpinner(dashboard)});
            });
        showRoot(dashboard, 1280);
        ASSERT_TRUE(waitUntilLoaded(dashboard));
        settleReads();

        EXPECT_EQ(line->text(), DashboardScreen::preparingText());
        if (c.said) {
            EXPECT_EQ(seen, (QList<Seen>{{true, true, true}, {false, false, true}}));
        } else {
            EXPECT_TRUE(seen.isEmpty());
        }
        EXPECT_FALSE(line->isVisibleTo(dashboard));
        EXPECT_EQ(counter(dashboard, kTotalSales), QString::number(c.sales));
        EXPECT_EQ(sqlToInt(await(BaseDatabaseHelper::instance().run([](SqliteConnection& db) {
                      return db.queryValue(QStringLiteral(
                          "SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND name IN "
                          "('idx_sales_sale_date', 'idx_expenses_created_at')"));
                  }))),
                  2);
        root.reset();
        QCoreApplication::processEvents();
    }
}

}  // namespace

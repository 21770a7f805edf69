// The dashboard's figures as SQLite sums them from a real database file: the counts, the totals,
// the year's months and today's sales by the stored text of their dates, the donut's groups, and
// what the charts draw of values no form takes (written with raw SQL, as another program could).
#include "services/dashboard_figures.h"

#include "support/await.h"
#include "support/test_folders.h"

#include "database/base_database_helper.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

const double kInf = std::numeric_limits<double>::infinity();
const QDate kToday(2026, 6, 15);

struct StoredSale {
    const char* date;  // as stored
    double total;
};

struct StoredExpense {
    QString name;
    double price;
};

// An amount as SQL writes it: the store binds no value that is not a finite number, but a file
// written elsewhere may hold one.
QString literal(double amount) {
    if (std::isinf(amount))
        return amount > 0 ? QStringLiteral("9e999") : QStringLiteral("-9e999");
    return QString::number(amount, 'g', 17);
}

class DashboardFiguresTest : public ::testing::Test {
  protected:
    TestFolders folders;

    static void storeSales(const QList<StoredSale>& sales) {
        await(BaseDatabaseHelper::instance().run([sales](SqliteConnection& db) {
            for (const StoredSale& sale : sales) {
                const QString date = QString::fromLatin1(sale.date);
                db.execute(QStringLiteral("INSERT INTO sales (customer_id, sale_code, sale_date, "
                                          "sale_type, total_amount, created_at, updated_at) "
                                          "VALUES (1, 'SL-1', ?, 'retail', %1, ?, ?)")
                               .arg(literal(sale.total)),
                           {date, date, date});
            }
        }));
    }

    // Oldest first: the last one has the highest id, and is the newest.
    static void storeExpenses(const QList<StoredExpense>& expenses) {
        await(BaseDatabaseHelper::instance().run([expenses](SqliteConnection& db) {
            for (const StoredExpense& expense : expenses) {
                db.execute(QStringLiteral("INSERT INTO expenses (name, price, created_at, "
                                          "updated_at) VALUES (?, %1, 'a', 'b')")
                               .arg(literal(expense.price)),
                           {expense.name});
            }
        }));
    }

    static DashboardRead read() { return await(DashboardFigures::read(kToday)); }
};

TEST_F(DashboardFiguresTest, SalesAreCountedAndSummedByTheStoredTextOfTheirDates) {
    storeSales({
        {"2025-12-31T23:59:59.999", 1.0},     // last year: in the totals only
        {"2026-01-01T00:00:00.000", 300.0},   // January's first moment
        {"2026-01-31T23:59:59.999", 100.0},   // January's last
        {"2026-06-15T00:00:00.000", 800.0},   // today
        {"2026-06-15T23:59:59.999", -50.0},   // today, a return
        {"2026-06-16T00:00:00.000", 25.0},    // tomorrow: June, not today
        {"2026-12-31T23:59:59.999", 200.0},   // December
        {"2027-01-01T00:00:00.000", 9999.0},  // next year
    });
    const DashboardRead figures = read();
    EXPECT_EQ(figures.sales.count, 8);
    EXPECT_EQ(figures.sales.todayCount, 2);
    EXPECT_DOUBLE_EQ(figures.sales.revenue, 11375.0);
    const std::array<double, 12> months = {400, 0, 0, 0, 0, 775, 0, 0, 0, 0, 0, 200};
    EXPECT_EQ(figures.sales.months, months);

    // Highest id first, the five of them only.
    ASSERT_EQ(figures.recentSales.size(), DashboardFigures::kRecentSales);
    EXPECT_EQ(figures.recentSales.first().saleDate.date(), QDate(2027, 1, 1));
    EXPECT_EQ(figures.recentSales.last().saleDate.date(), QDate(2026, 6, 15));
}

TEST_F(DashboardFiguresTest, BarsScaleToTheLargestMonthAndStayDrawable) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* name;
        std::array<double, 12> months;
        std::array<double, 12> heights;
    };
    const Case cases[] = {
        {"no sales", {}, {}},
        {"the largest reaches the top",
         {400, 0, 0, 0, 0, 800, 0, 0, 0, 0, 0, 200},
         {50, 0, 0, 0, 0, 100, 0, 0, 0, 0, 0, 25}},
        {"only a negative month", {0, 0, -500}, {}},
        {"a negative month draws nothing below zero", {0, -100, 50}, {0, 0, 100}},
        {"an infinite month stands full, one of no number at 0",
         {kInf, 500, nan, 0, 0, 0, 0, 0, 0, 0, 0, 0},
         {100, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RevenueBars bars = DashboardFigures::revenueBars(c.months);
        for (int month = 0; month < 12; ++month) {
            SCOPED_TRACE(month);
            EXPECT_TRUE(std::isfinite(bars[month].height));
            EXPECT_DOUBLE_EQ(bars[month].height, c.heights[month]);
        }
    }
}

// SQLite's sums of reals past the largest double: an infinity as C++ gives it, and where
// infinities of both signs meet, no number (SQLite answers NULL there, which must not read as 0).
TEST_F(DashboardFiguresTest, SumsPastTheLargestDoubleAreInfiniteOrNoNumberNeverZero) {
    storeSales({{"2026-01-05T10:00:00.000", 1e308},
                {"2026-01-06T10:00:00.000", 1e308},
                {"2026-02-01T10:00:00.000", 500.0},
                {"2026-03-01T10:00:00.000", kInf},
                {"2026-03-02T10:00:00.000", -kInf}});
    storeExpenses({{QStringLiteral("Rent"), 1e308}, {QStringLiteral("rent"), 1e308}});
    const DashboardRead figures = read();
    EXPECT_TRUE(std::isinf(figures.sales.months[0]) && figures.sales.months[0] > 0);
    EXPECT_DOUBLE_EQ(figures.sales.months[1], 500.0);
    EXPECT_TRUE(std::isnan(figures.sales.months[2]));
    EXPECT_TRUE(std::isnan(figures.sales.revenue));
    EXPECT_TRUE(std::isinf(figures.expenses.spent) && figures.expenses.spent > 0);

    const RevenueBars bars = DashboardFigures::revenueBars(figures.sales.months);
    EXPECT_EQ(bars[0].height, DashboardFigures::kBarMax);
    EXPECT_EQ(bars[1].height, 0.0);
    EXPECT_EQ(bars[2].height, 0.0);
}

TEST_F(DashboardFiguresTest, SectionsKeepTheLargestNamesAndGatherTheRest) {
    const QString other = DashboardFigures::otherLabel();
    struct Case {
        const char* name;
        QList<StoredExpense> expenses;           // oldest first
        QList<QPair<QString, double>> sections;  // label, share in percent
    };
    const Case cases[] = {
        {"nothing spent", {}, {}},
        {"names compared trimmed and without regard to case; the newest spelling shows",
         {{"Rent", 500.0}, {"Tea", 150.0}, {" rent ", 100.0}, {"TEA", 50.0}},
         {{"rent", 75.0}, {"TEA", 25.0}}},
        {"a group that sums to nothing shows no section",
         {{"Refund", 100.0}, {"refund", -100.0}, {"Tea", 40.0}},
         {{"Tea", 100.0}}},
        {"three largest and the rest",
         {{"Rent", 600.0},
          {"Tea", 200.0},
          {"Transport", 150.0},
          {"Repairs", 30.0},
          {"Gifts", 20.0}},
         {{"Rent", 60.0}, {"Tea", 20.0}, {"Transport", 15.0}, {other, 5.0}}},
        {"expenses already named as the rest, or with no name, join it",
         {{"A", 50.0}, {other, 20.0}, {"  ", 10.0}, {"", 10.0}, {"B", 10.0}},
         {{"A", 50.0}, {"B", 10.0}, {other, 40.0}}},
        {"ties keep the order the newest expenses meet them",
         {{"A", 10.0}, {"B", 10.0}, {"C", 10.0}, {"b", 0.0}, {"D", 10.0}},
         {{"D", 25.0}, {"b", 25.0}, {"C", 25.0}, {other, 25.0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestFolders fresh;
        storeExpenses(c.expenses);
        const QList<ExpenseSection> sections = DashboardFigures::expenseSections(read().expenses);
        ASSERT_EQ(sections.size(), c.sections.size());
        for (qsizetype i = 0; i < sections.size(); ++i) {
            EXPECT_EQ(sections[i].label, c.sections[i].first);
            EXPECT_NEAR(sections[i].share, c.sections[i].second, 1e-9);
            EXPECT_FALSE(sections[i].color.isValid()) << "colours are the screen's";
        }
    }
}

// Values no form takes, from a file written elsewhere: every share is a number the donut can
// draw (the ring crashed on a share of NaN), and a price that is not finite has no share, nor
// does it name its group.
TEST_F(DashboardFiguresTest, HugeAndInfinitePricesGiveDrawableShares) {
    struct Case {
        const char* what;
        QList<StoredExpense> expenses;           // oldest first
        QList<QPair<QString, double>> sections;  // label, share
    };
    const Case cases[] = {
        {"two named alike past the largest double, one small",
         {{"Rent", 1e308}, {"rent", 1e308}, {"Tea", 1e292}},
         {{"rent", 100.0}, {"Tea", 5e-15}}},
        {"infinite prices are left out, the newest of a group among them",
         {{"Oil", 300.0}, {"Rent", kInf}, {"Salt", 100.0}, {"OIL", kInf}, {"Tax", -kInf}},
         {{"Oil", 75.0}, {"Salt", 25.0}}},
        {"nothing finite", {{"Rent", kInf}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestFolders fresh;
        storeExpenses(c.expenses);
        const QList<ExpenseSection> sections = DashboardFigures::expenseSections(read().expenses);
        ASSERT_EQ(sections.size(), c.sections.size());
        for (qsizetype i = 0; i < sections.size(); ++i) {
            EXPECT_EQ(sections[i].label, c.sections[i].first);
            EXPECT_TRUE(std::isfinite(sections[i].share));
            EXPECT_NEAR(sections[i].share, c.sections[i].second, 1e-9);
        }
    }
}

}  // namespace

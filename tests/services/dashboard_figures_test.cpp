#include "services/dashboard_figures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

Sale sale(int year, int month, int day, double total) {
    return Sale{.customerId = 1,
                .saleCode = QStringLiteral("SL-1"),
                .saleDate = LocalDateTime(QDate(year, month, day), 0),
                .totalAmount = total};
}

QList<Expense> expensesNewestFirst(const QList<QPair<QString, double>>& oldestFirst) {
    QList<Expense> expenses;
    for (const auto& [name, price] : oldestFirst)
        expenses.prepend(Expense{.name = name, .price = price});
    return expenses;
}

}  // namespace

TEST(DashboardFiguresTest, BarsSumEachMonthOfTheYearAndScaleToTheLargest) {
    const QList<Sale> sales = {
        sale(2026, 1, 1, 300.0),    sale(2026, 1, 31, 100.0),   // January: 400
        sale(2026, 6, 15, 800.0),                               // June: the largest
        sale(2026, 12, 31, 200.0),                              // December
        sale(2025, 6, 15, 99999.0), sale(2027, 1, 1, 99999.0),  // other years: no bar
    };
    const RevenueBars bars = DashboardFigures::revenueBars(sales, 2026);
    const double amounts[12] = {400, 0, 0, 0, 0, 800, 0, 0, 0, 0, 0, 200};
    for (int month = 0; month < 12; ++month) {
        SCOPED_TRACE(month);
        EXPECT_DOUBLE_EQ(bars[month].amount, amounts[month]);
        EXPECT_DOUBLE_EQ(bars[month].height, amounts[month] / 800.0 * DashboardFigures::kBarMax);
    }
}

TEST(DashboardFiguresTest, BarsWithoutPositiveSalesStayFlat) {
    struct Case {
        const char* name;
        QList<Sale> sales;
    };
    const Case cases[] = {
        {"no sales", {}},
        {"only other years", {sale(2025, 3, 1, 500.0)}},
        {"only a negative month", {sale(2026, 3, 1, -500.0)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const RevenueBar& bar : DashboardFigures::revenueBars(c.sales, 2026))
            EXPECT_DOUBLE_EQ(bar.height, 0.0);
    }
    // A negative month beside a positive one keeps its amount and draws no bar below zero.
    const RevenueBars mixed =
        DashboardFigures::revenueBars({sale(2026, 2, 1, -100.0), sale(2026, 3, 1, 50.0)}, 2026);
    EXPECT_DOUBLE_EQ(mixed[1].amount, -100.0);
    EXPECT_DOUBLE_EQ(mixed[1].height, 0.0);
    EXPECT_DOUBLE_EQ(mixed[2].height, DashboardFigures::kBarMax);
}

TEST(DashboardFiguresTest, SectionsKeepTheLargestNamesAndGatherTheRest) {
    struct Case {
        const char* name;
        QList<QPair<QString, double>> expenses;  // oldest first
        QList<QPair<QString, double>> sections;  // label, amount
    };
    const QString other = DashboardFigures::otherLabel();
    const Case cases[] = {
        {"nothing spent", {}, {}},
        {"a group that sums to nothing shows no section",
         {{QStringLiteral("Refund"), 100.0},
          {QStringLiteral("refund"), -100.0},
          {QStringLiteral("Tea"), 40.0}},
         {{QStringLiteral("Tea"), 40.0}}},
        {"only unnamed expenses make the rest alone",
         {{QString(), 30.0}, {QStringLiteral("  "), 20.0}},
         {{other, 50.0}}},
        {"ties keep the order first met (the newest first)",
         {{QStringLiteral("A"), 10.0},
          {QStringLiteral("B"), 10.0},
          {QStringLiteral("C"), 10.0},
          {QStringLiteral("D"), 10.0}},
         {{QStringLiteral("D"), 10.0},
          {QStringLiteral("C"), 10.0},
          {QStringLiteral("B"), 10.0},
          {other, 10.0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QList<ExpenseSection> sections =
            DashboardFigures::expenseSections(expensesNewestFirst(c.expenses));
        ASSERT_EQ(sections.size(), c.sections.size());
        double shares = 0.0;
        for (qsizetype i = 0; i < sections.size(); ++i) {
            EXPECT_EQ(sections[i].label, c.sections[i].first);
            EXPECT_DOUBLE_EQ(sections[i].amount, c.sections[i].second);
            EXPECT_FALSE(sections[i].color.isValid()) << "colours are the screen's";
            shares += sections[i].share;
        }
        if (!sections.isEmpty()) {
            EXPECT_NEAR(shares, 100.0, 1e-9);
        }
    }
}

TEST(DashboardFiguresTest, TotalsSumEveryRow) {
    EXPECT_DOUBLE_EQ(DashboardFigures::revenue({}), 0.0);
    EXPECT_DOUBLE_EQ(DashboardFigures::revenue({sale(2024, 1, 1, 100.5), sale(2026, 5, 5, 99.5)}),
                     200.0);
    EXPECT_DOUBLE_EQ(DashboardFigures::spent({}), 0.0);
    EXPECT_DOUBLE_EQ(DashboardFigures::spent(expensesNewestFirst(
                         {{QStringLiteral("Rent"), 50000.0}, {QString(), 8000.0}})),
                     58000.0);
}

// Values no form takes, from a file written elsewhere or summed past the largest double: every
// bar height and share is a number the charts can draw (the expense ring crashed on a share of
// NaN), and what has no share is left out.
TEST(DashboardFiguresTest, HugeAndInfiniteAmountsGiveDrawableBarsAndShares) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const RevenueBars bars = DashboardFigures::revenueBars(
        {sale(2026, 1, 1, 1e308), sale(2026, 1, 2, 1e308), sale(2026, 2, 1, 500.0),
         sale(2026, 3, 1, inf), sale(2026, 3, 2, -inf)},
        2026);
    EXPECT_EQ(bars[0].height, DashboardFigures::kBarMax);  // 1e308 twice: infinity
    EXPECT_EQ(bars[1].height, 0.0);
    EXPECT_EQ(bars[2].height, 0.0);  // infinity less infinity is no number

    struct Case {
        const char* what;
        QList<Expense> expenses;
        QList<QPair<QString, double>> sections;  // label, share
    };
    const Case cases[] = {
        {"two named alike past the largest double, one small",
         expensesNewestFirst({{QStringLiteral("Rent"), 1e308},
                              {QStringLiteral("rent"), 1e308},
                              {QStringLiteral("Tea"), 1e292}}),
         {{QStringLiteral("rent"), 100.0}, {QStringLiteral("Tea"), 5e-15}}},
        {"infinite and no-number prices are left out",
         expensesNewestFirst({{QStringLiteral("Rent"), inf},
                              {QStringLiteral("Tea"), nan},
                              {QStringLiteral("Oil"), 300.0},
                              {QStringLiteral("Salt"), 100.0}}),
         {{QStringLiteral("Oil"), 75.0}, {QStringLiteral("Salt"), 25.0}}},
        {"nothing finite", expensesNewestFirst({{QStringLiteral("Rent"), inf}}), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QList<ExpenseSection> sections = DashboardFigures::expenseSections(c.expenses);
        ASSERT_EQ(sections.size(), c.sections.size());
        for (qsizetype i = 0; i < sections.size(); ++i) {
            EXPECT_EQ(sections[i].label, c.sections[i].first);
            EXPECT_TRUE(std::isfinite(sections[i].share));
            EXPECT_NEAR(sections[i].share, c.sections[i].second, 1e-9);
        }
    }
}

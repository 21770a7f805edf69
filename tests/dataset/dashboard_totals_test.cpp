// On a generated shop, the dashboard's figures as SQLite sums them are those that every record
// read and summed one by one gives: the counts, the totals, the year's months, today's sales, the
// donut's sections and the newest sales.
#include "dataset/dataset.h"

#include "database/base_database_helper.h"
#include "repositories/customer_repository.h"
#include "repositories/expense_repository.h"
#include "repositories/product_repository.h"
#include "repositories/sale_repository.h"
#include "services/dashboard_figures.h"
#include "support/await.h"
#include "support/test_folders.h"
#include "utils/money_text.h"

#include <QDir>

#include <gtest/gtest.h>

#include <cmath>

namespace {

const QDate kToday(2026, 6, 15);

// The donut's input as every expense gives it on its own: one entry per expense, each finite
// price as a part of the largest, the expense's own id as its newest.
ExpenseSums totalsOfEach(const QList<Expense>& expenses) {
    ExpenseSums totals;
    for (const Expense& expense : expenses) {
        totals.spent += expense.price;
        if (std::isfinite(expense.price))
            totals.largest = qMax(totals.largest, std::fabs(expense.price));
    }
    for (const Expense& expense : expenses) {
        if (std::isfinite(expense.price))
            totals.names.append({expense.name, expense.price / totals.largest, *expense.id});
    }
    return totals;
}

}  // namespace

TEST(DashboardTotalsTest, TheSummedFiguresAreThoseOfEveryRecord) {
    TestFolders folders;
    QDir().mkpath(folders.documents());
    Dataset::generate(folders.databasePath(), DatasetSize::quick().scaled(0.5), 11, kToday);
    // Names that differ only in case and spaces, and a few expenses named as the rest, so the
    // groups join stored names.
    await(BaseDatabaseHelper::instance().run([](SqliteConnection& db) {
        db.executeScript(
            QStringLiteral("UPDATE expenses SET name = upper(name) WHERE id % 7 = 0;"
                           "UPDATE expenses SET name = ' ' || name || '  ' WHERE id % 11 = 0;"
                           "UPDATE expenses SET name = 'အခြား' WHERE id % 13 = 0;"));
    }));

    const DashboardRead summed = await(DashboardFigures::read(kToday));

    const QList<Sale> sales = await(SaleRepository().getAllSales(-1));
    const QList<Expense> expenses = await(ExpenseRepository().getAll(-1));
    ASSERT_GT(sales.size(), 1000);
    ASSERT_GT(expenses.size(), 100);
    EXPECT_EQ(summed.totalProducts, await(ProductRepository().getAllProducts(-1)).size());
    EXPECT_EQ(summed.totalCustomers, await(CustomerRepository().getAll(-1)).size());
    EXPECT_EQ(summed.sales.count, sales.size());

    double revenue = 0.0;
    std::array<double, 12> months{};
    qint64 today = 0;
    for (const Sale& sale : sales) {
        revenue += sale.totalAmount;
        const QDate day = sale.saleDate.date();
        if (day.year() == kToday.year())
            months[day.month() - 1] += sale.totalAmount;
        today += day == kToday ? 1 : 0;
    }
    ASSERT_GT(today, 0) << "the shop trades on its last day";
    EXPECT_EQ(summed.sales.todayCount, today);
    EXPECT_NEAR(summed.sales.revenue, revenue, 1e-9 * revenue);
    EXPECT_EQ(kyatText(summed.sales.revenue), kyatText(revenue));
    for (int month = 0; month < 12; ++month) {
        SCOPED_TRACE(month);
        EXPECT_NEAR(summed.sales.months[month], months[month], 1e-9 * revenue);
    }
    EXPECT_EQ(DashboardFigures::revenueBars(summed.sales.months)[5].height,
              DashboardFigures::revenueBars(months)[5].height);

    const ExpenseSums each = totalsOfEach(expenses);
    EXPECT_NEAR(summed.expenses.spent, each.spent, 1e-9 * each.spent);
    EXPECT_EQ(kyatText(summed.expenses.spent), kyatText(each.spent));
    EXPECT_EQ(summed.expenses.largest, each.largest);
    EXPECT_LT(summed.expenses.names.size(), 40) << "one entry per stored name, not per expense";
    const QList<ExpenseSection> sections = DashboardFigures::expenseSections(summed.expenses);
    const QList<ExpenseSection> expected = DashboardFigures::expenseSections(each);
    ASSERT_EQ(sections.size(), DashboardFigures::kNamedSections + 1);
    ASSERT_EQ(sections.size(), expected.size());
    for (qsizetype i = 0; i < sections.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(sections[i].label, expected[i].label);
        EXPECT_NEAR(sections[i].share, expected[i].share, 1e-9);
        EXPECT_NEAR(sections[i].amount, expected[i].amount, 1e-9 * each.spent);
    }

    ASSERT_EQ(summed.recentSales.size(), DashboardFigures::kRecentSales);
    EXPECT_EQ(summed.recentSales, sales.mid(0, DashboardFigures::kRecentSales));
}

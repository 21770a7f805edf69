// The expense report: the day rule, the search in name and description, the order and the five
// figures, worked out by hand.
#include "report_fixture.h"

#include "services/reports/expense_report.h"

namespace {

class ExpenseReportTest : public ReportTest {
  protected:
    static ExpenseReportRows load(const ExpenseReport& report) {
        return await(report.loadExpenses());
    }
};

TEST_F(ExpenseReportTest, FiguresOfTheExpensesShown) {
    struct Case {
        const char* what;
        QList<double> prices;
        ExpenseSummary expected;
    };
    const Case cases[] = {
        {"none: every figure 0, the smallest too", {}, {0, 0, 0, 0, 0}},
        {"100, 200, 400", {100, 200, 400}, {700, 3, 700.0 / 3, 100, 400}},
        {"100 and 201", {100, 201}, {301, 2, 150.5, 100, 201}},
        {"one of 5000", {5000}, {5000, 1, 5000, 5000, 5000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QList<Expense> expenses;
        for (double price : c.prices)
            expenses.append(Expense{.name = QStringLiteral("x"), .price = price});
        const ExpenseSummary s = ExpenseReport::summarise(expenses);
        EXPECT_DOUBLE_EQ(s.total, c.expected.total);
        EXPECT_EQ(s.count, c.expected.count);
        EXPECT_DOUBLE_EQ(s.average, c.expected.average);
        EXPECT_DOUBLE_EQ(s.smallest, c.expected.smallest);
        EXPECT_DOUBLE_EQ(s.largest, c.expected.largest);
    }
}

TEST_F(ExpenseReportTest, DaysAndSearchSelectNewestFirst) {
    const qint64 midnight = expense(QStringLiteral("Rent"), 100, "2024-03-10T00:00:00.000");
    const qint64 morning =
        expense(QStringLiteral("tea"), 200, "2024-03-10T08:00:00.000", QStringLiteral("green"));
    const qint64 evening = expense(QStringLiteral("Bus"), 400, "2024-03-10T23:59:59.999",
                                   QStringLiteral("to the TEA market"));
    const qint64 next = expense(QStringLiteral("Ice"), 800, "2024-03-11T00:00:00.000");
    const qint64 early = expense(QStringLiteral("Oil"), 50, "2024-03-01T07:00:00.000");  // id 5

    ExpenseReport all;
    ExpenseReport tenth;
    tenth.days = {QDate(2024, 3, 10), QDate(2024, 3, 10)};
    ExpenseReport capitals;
    capitals.searchQuery = QStringLiteral("TEA");
    ExpenseReport blankFirst;  // not trimmed: " tea" is not at the start of "tea"
    blankFirst.searchQuery = QStringLiteral(" tea");
    ExpenseReport fromTenth;
    fromTenth.days.from = QDate(2024, 3, 10);

    struct Case {
        const char* what;
        const ExpenseReport& report;
        QList<qint64> expenses;
        double total;
    };
    const Case cases[] = {
        {"all, by time not by id", all, {next, evening, morning, midnight, early}, 1550},
        {"one day", tenth, {evening, morning}, 600},
        {"capitals find a name and a description", capitals, {evening, morning}, 600},
        {"a leading blank", blankFirst, {evening}, 400},
        {"from a day", fromTenth, {next, evening, morning}, 1400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ExpenseReportRows rows = load(c.report);
        EXPECT_EQ(idsOf(rows.expenses), c.expenses);
        EXPECT_DOUBLE_EQ(rows.summary.total, c.total);
    }
    EXPECT_TRUE(capitals.isActive());
    capitals.reset();
    EXPECT_FALSE(capitals.isActive());
}

}  // namespace

// The expense report: the day rule, the search in name and description, the order and the five
// figures, worked out by hand.
#include "report_fixture.h"

#include "models/record_fields.h"
#include "repositories/expense_repository.h"
#include "services/reports/expense_report.h"

namespace {

// Gives the expense tests two helpers: one reads the report synchronously, one reduces its rows to
// ids.
class ExpenseReportTest : public ReportTest {
  protected:
    // Waits on the report's own loadExpenses, so each case reads the store through whatever days
    // and search query that report object holds at the moment of the call.
    static ExpenseReportRows load(const ExpenseReport& report) {
        return await(report.loadExpenses());
    }
    // Takes ExpenseReportRows, not a QList of records, and hides the fixture's template idsOf of
    // the same name. The ids come out in row order, so comparing them also checks the order.
    static QList<qint64> idsOf(const ExpenseReportRows& rows) {
        QList<qint64> ids;
        for (qsizetype i = 0; i < rows.size(); ++i)
            ids.append(rows.at(i).id);
        return ids;
    }
};

TEST_F(ExpenseReportTest, FiguresOfTheExpensesShown) {
    struct Case {
        const char* what;
        QList<double> prices;
        ExpenseSummary expected;
    };
    // Worked: for 100, 200 and 400 the total is 700, the count 3, the average 700/3 (about
    // 233.33), the smallest 100 and the largest 400. With no price at all, the smallest is
    // expected to be 0 like the rest, not a sentinel.
    const Case cases[] = {
        {"none: every figure 0, the smallest too", {}, {0, 0, 0, 0, 0}},
        {"100, 200, 400", {100, 200, 400}, {700, 3, 700.0 / 3, 100, 400}},
        {"100 and 201", {100, 201}, {301, 2, 150.5, 100, 201}},
        {"one of 5000", {5000}, {5000, 1, 5000, 5000, 5000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // summarise is static and works on bare prices, so these cases touch no table.
        const ExpenseSummary s = ExpenseReport::summarise(c.prices);
        EXPECT_DOUBLE_EQ(s.total, c.expected.total);
        EXPECT_EQ(s.count, c.expected.count);
        EXPECT_DOUBLE_EQ(s.average, c.expected.average);
        EXPECT_DOUBLE_EQ(s.smallest, c.expected.smallest);
        EXPECT_DOUBLE_EQ(s.largest, c.expected.largest);
    }
}

// The report's own read gives each stored expense as the expense records give it, whatever the
// columns hold, and refuses what the records refuse (the table keeps no NULL name, price or
// time, and its text columns turn numbers into text).
TEST_F(ExpenseReportTest, TheReadGivesWhatTheRecordsGiveAndRefusesWhatTheyRefuse) {
    struct Case {
        const char* what;
        // A case with no refusal must read. A case with one names the exact what() text the
        // report's read must throw.
        const char* values;  // name, price, description, created_at as SQL
        std::optional<const char*> refusal;
    };
    const Case cases[] = {
        {"Burmese and a description", "'လုပ်အားခ', 1500.5, 'နေ့စား', '2024-03-10T08:00:00.000'", {}},
        {"no description", "'Rent', 100, NULL, '2024-03-10T08:00:00.000'", {}},
        {"an empty description and name", "'', 100, '', '2024-03-10T08:00:00.000'", {}},
        {"a whole-number price", "'Bus', 400, 'x', '2024-03-10T23:59:59.999'", {}},
        {"microseconds", "'Ice', 1, 'y', '2024-03-11T00:00:00.000001'", {}},
        {"no fraction", "'Ice', 1, 'y', '2024-03-11T00:00:00'", {}},
        {"a zoned time", "'Ice', 1, 'y', '2024-03-11T06:30:00Z'", {}},
        {"a blank for the T", "'Ice', 1, 'y', '2024-03-11 06:30'", {}},
        {"a blob name", "CAST('Oil' AS BLOB), 2, NULL, '2024-03-11T06:30:00.000'", {}},
        {"numbers as name and description (kept as text)",
         "7, 2, 5.5, '2024-03-11T06:30:00.000'",
         {}},
        {"a text price", "'Oil', 'two', NULL, '2024-03-11T06:30:00.000'",
         "price: expected a number"},
        {"a day that is no day", "'Oil', 2, NULL, '2024-02-30T06:30:00.000'",
         "created_at: not an ISO-8601 date-time"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Empties the table each case, so the read sees exactly the three rows written below.
        query(QStringLiteral("DELETE FROM expenses"));
        expense(QStringLiteral("Rent"), 100, "2024-03-01T07:00:00.000");  // repeated below
        // The values are spliced into the SQL unbound, so each row holds the exact SQLite types
        // the case names (a blob, an integer name, a NULL), which the records' own writing would
        // never store.
        query(QStringLiteral("INSERT INTO expenses (name, price, description, created_at, "
                             "updated_at) VALUES (%1, '2024-03-01T07:00:00.000')")
                  .arg(QString::fromUtf8(c.values)));
        // With a Rent row on either side, the case's row is always the middle one, entry 1.
        expense(QStringLiteral("Rent"), 100, "2024-03-01T07:00:00.000");
        if (c.refusal) {
            // Checks that the record read refuses the row too, before expectRefusal checks the
            // report's message.
            EXPECT_THROW(await(ExpenseRepository().getAll(-1)), RecordFormatError);
            expectRefusal(ExpenseRepository().getReportExpenses(), *c.refusal);
            continue;
        }
        const QList<Expense> records = await(ExpenseRepository().getAll(-1));
        const auto read = await(ExpenseRepository().getReportExpenses());
        ASSERT_EQ(read->size(), records.size());
        for (qsizetype i = 0; i < read->size(); ++i) {
            const Expense& record = records[i];
            // The two reads must agree index by index, so both must give the rows in the same
            // order.
            EXPECT_EQ(read->expense(i), (ReportExpense{.id = *record.id,
                                                       .name = record.name,
                                                       .price = record.price,
                                                       .description = record.description,
                                                       .createdAt = record.createdAt}));
        }
        // Entries 0 and 2 are the two Rent rows around the case's row. Both the text they resolve
        // to and the name handles themselves must be equal.
        EXPECT_EQ(read->text(read->entry(0).name), read->text(read->entry(2).name));
        EXPECT_EQ(read->entry(0).name, read->entry(2).name);  // "Rent" kept once
    }
}

TEST_F(ExpenseReportTest, DaysAndSearchSelectNewestFirst) {
    // The times sit on the edges of 10 March: its midnight, its last millisecond and the next
    // midnight.
    const qint64 midnight = expense(QStringLiteral("Rent"), 100, "2024-03-10T00:00:00.000");
    const qint64 morning =
        expense(QStringLiteral("tea"), 200, "2024-03-10T08:00:00.000", QStringLiteral("green"));
    const qint64 evening = expense(QStringLiteral("Bus"), 400, "2024-03-10T23:59:59.999",
                                   QStringLiteral("to the TEA market"));
    const qint64 next = expense(QStringLiteral("Ice"), 800, "2024-03-11T00:00:00.000");
    // Oil has the highest id but the oldest time, so it must come last if the order goes by time.
    const qint64 early = expense(QStringLiteral("Oil"), 50, "2024-03-01T07:00:00.000");  // id 5

    ExpenseReport all;
    ExpenseReport tenth;
    // Both ends are 10 March. The expected rows below hold the 23:59:59.999 expense but neither
    // midnight, so the day's own first instant is left out.
    tenth.days = {QDate(2024, 3, 10), QDate(2024, 3, 10)};
    ExpenseReport capitals;
    // "TEA" must find the name "tea" and the description "to the TEA market", so the search
    // ignores case and looks in both columns.
    capitals.searchQuery = QStringLiteral("TEA");
    ExpenseReport blankFirst;  // not trimmed: " tea" is not at the start of "tea"
    blankFirst.searchQuery = QStringLiteral(" tea");
    ExpenseReport fromTenth;
    // Only a from-day is set; the end stays open.
    fromTenth.days.from = QDate(2024, 3, 10);

    struct Case {
        const char* what;
        // Held by reference: the five reports are declared above, so they outlive the cases array.
        const ExpenseReport& report;
        QList<qint64> expenses;
        double total;
    };
    // Worked totals: 100+200+400+800+50 = 1550; 200+400 = 600; 400 alone; 800+400+200 = 1400,
    // which again leaves out 10 March's midnight expense.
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
        EXPECT_EQ(idsOf(rows), c.expenses);
        EXPECT_DOUBLE_EQ(rows.summary.total, c.total);
    }
    // A search query alone makes the report active, and reset clears it.
    EXPECT_TRUE(capitals.isActive());
    capitals.reset();
    EXPECT_FALSE(capitals.isActive());
}

}  // namespace

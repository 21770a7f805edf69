// The stock movement report: movements built from sale lines and adjustments, the range to the
// instant, the chips, the search on the product name, the order and the totals.
#include "report_fixture.h"

#include "services/reports/stock_movement_report.h"

namespace {

using Status = StockMovementReport::StatusFilter;
using Source = StockMovementReport::SourceFilter;

class StockMovementReportTest : public ReportTest {
  protected:
    void SetUp() override {
        soap = product(QStringLiteral("Green SOAP"), 7);
        const qint64 gone = product(QStringLiteral("Old stock"), 4);
        // Six days ago, two lines: two out rows at the sale's time.
        const qint64 recent = sale(QStringLiteral("SL-6"), "2024-03-14T12:00:00.000", 100);
        soapLine = line(recent, soap, 3, 10, 5);
        line(recent, gone, 2, 10, 5);
        // Eight days ago, and seven days and an hour ago: outside the default range.
        line(sale(QStringLiteral("SL-8"), "2024-03-12T12:00:00.000", 10), soap, 1, 10, 5);
        line(sale(QStringLiteral("SL-7"), "2024-03-13T11:00:00.000", 10), soap, 1, 10, 5);
        // The lines of a deleted sale stay stored but are no movement.
        const qint64 deleted = sale(QStringLiteral("SL-X"), "2024-03-15T12:00:00.000", 10);
        line(deleted, soap, 9, 10, 5);
        removeRow("sales", deleted);
        adjustment(soap, QStringLiteral("increase"), 5, "2024-03-15T09:00:00.000",
                   QStringLiteral("delivery"));
        adjustment(gone, QStringLiteral("decrease"), 1, "2024-03-16T09:00:00.000");
        removeRow("products", gone);
    }

    // The moment the screen opened: the default range runs from 13 March 12:00.
    const LocalDateTime now = at("2024-03-20T12:00:00.000");
    qint64 soap = 0, soapLine = 0;

    StockReportRows load(const StockMovementReport& report) { return await(report.load()); }
};

TEST_F(StockMovementReportTest, TheDefaultWeekListsSaleLinesAndAdjustmentsWithTheirTotals) {
    const StockReportRows rows = load(StockMovementReport(now));
    const QList<StockMovement> movements = rows.movements();
    ASSERT_EQ(movements.size(), 4);
    const StockMovement& gone = movements[0];  // 16 March
    EXPECT_EQ(gone.source, StockMovement::Source::Adjustment);
    EXPECT_FALSE(gone.productName);  // shown as "Unknown"
    EXPECT_FALSE(gone.currentQty);   // shown as 0
    EXPECT_FALSE(gone.note);
    const StockMovement& delivery = movements[1];
    EXPECT_EQ(delivery.direction, StockDirection::Increase);
    EXPECT_EQ(delivery.note, QStringLiteral("delivery"));
    EXPECT_EQ(delivery.currentQty, 7);
    // Both lines of the sale, in line order, at the sale's time with its code.
    for (int i : {2, 3}) {
        EXPECT_EQ(movements[i].source, StockMovement::Source::Sale);
        EXPECT_EQ(movements[i].direction, StockDirection::Decrease);
        EXPECT_EQ(movements[i].createdAt, at("2024-03-14T12:00:00.000"));
        EXPECT_EQ(movements[i].note, StockMovement::kSaleNotePrefix + QStringLiteral("SL-6"));
    }
    EXPECT_EQ(movements[2].productName, QStringLiteral("Green SOAP"));
    EXPECT_EQ(movements[3].productName, QStringLiteral("Unknown"));
    EXPECT_EQ(movements[3].currentQty, 0);
    EXPECT_EQ(rows.totalIn, 5);
    EXPECT_EQ(rows.totalOut, 6);  // 3 + 2 + 1
}

TEST_F(StockMovementReportTest, ChipsAndSearchNarrowAndTotalOnlyWhatTheyKeep) {
    struct Case {
        const char* what;
        Status status;
        Source source;
        const char* search;
        qsizetype rows;
        qint64 in, out;
    };
    const Case cases[] = {
        {"in: the increase only", Status::In, Source::All, "", 1, 5, 0},
        {"in from sales: nothing", Status::In, Source::Sale, "", 0, 0, 0},
        {"out", Status::Out, Source::All, "", 3, 0, 6},
        {"adjustments", Status::All, Source::Adjustment, "", 2, 5, 1},
        {"soap finds Green SOAP", Status::All, Source::All, "soap", 2, 5, 3},
        // the sale line of a deleted product is "Unknown"; the adjustment's has no name
        {"unk", Status::All, Source::All, "unk", 1, 0, 2},
        {"a blank searches as typed", Status::All, Source::All, " soap", 2, 5, 3},
        {"xyz", Status::All, Source::All, "xyz", 0, 0, 0},
    };
    // The screen holds every movement and selects from them at every chip or search.
    const auto held = await(StockMovementReport::loadMovements());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StockMovementReport report(now);
        report.status = c.status;
        report.source = c.source;
        report.searchQuery = QString::fromLatin1(c.search);
        const StockReportRows rows = load(report);
        EXPECT_EQ(rows.size(), c.rows);
        EXPECT_EQ(rows.totalIn, c.in);
        EXPECT_EQ(rows.totalOut, c.out);
        const StockReportRows selected = report.select(held);
        EXPECT_EQ(selected.movements(), rows.movements());
        EXPECT_EQ(selected.totalIn, rows.totalIn);
        EXPECT_EQ(selected.totalOut, rows.totalOut);
    }
}

TEST_F(StockMovementReportTest, RangesHoldToTheInstantAndPickedDaysWhole) {
    StockMovementReport report(now);
    EXPECT_EQ(report.from, at("2024-03-13T12:00:00.000"));
    EXPECT_EQ(report.to, now);
    EXPECT_FALSE(report.isActive());  // the range never counts

    line(sale(QStringLiteral("SL-E"), "2024-03-07T18:00:00.000", 10), soap, 1, 10, 5);
    line(sale(QStringLiteral("SL-F"), "2024-03-08T00:00:00.000", 10), soap, 1, 10, 5);
    line(sale(QStringLiteral("SL-G"), "2024-03-01T00:00:00.000", 10), soap, 1, 10, 5);
    report.pickRange(QDate(2024, 3, 1), QDate(2024, 3, 7));
    EXPECT_EQ(report.to, at("2024-03-07T23:59:59.999"));
    const QList<StockMovement> week = load(report).movements();
    ASSERT_EQ(week.size(), 2);
    EXPECT_EQ(week[0].note, StockMovement::kSaleNotePrefix + QStringLiteral("SL-E"));
    EXPECT_EQ(week[1].note, StockMovement::kSaleNotePrefix + QStringLiteral("SL-G"));

    report.status = Status::Out;
    report.searchQuery = QStringLiteral("a");
    EXPECT_TRUE(report.isActive());
    report.reset(now);
    EXPECT_FALSE(report.isActive());
    EXPECT_EQ(report.from, at("2024-03-13T12:00:00.000"));
}

// Times the stores cannot compare as text: one with a blank before it still parses and is
// placed by its time; one that is no time at all is in no range, and fails nothing.
TEST_F(StockMovementReportTest, TimesOnlyAParserPlacesAreJudgedByTheirParsedTime) {
    const qint64 blank = sale(QStringLiteral("SL-B"), "2024-03-18T08:00:00.000", 10);
    line(blank, soap, 4, 10, 5);
    query(QStringLiteral("UPDATE sales SET sale_date = ' 2024-03-18T08:00:00.000' WHERE id = ?"),
          {blank});
    const qint64 spaced = sale(QStringLiteral("SL-S"), "2024-03-18T09:00:00.000", 10);
    line(spaced, soap, 8, 10, 5);
    query(QStringLiteral("UPDATE sales SET sale_date = '2024-03-18 09:00' WHERE id = ?"), {spaced});
    const qint64 noTime = adjustment(soap, QStringLiteral("increase"), 50, "2024-03-18T10:00:00");
    query(QStringLiteral("UPDATE stock_adjustments SET created_at = 'yesterday' WHERE id = ?"),
          {noTime});

    const StockReportRows rows = load(StockMovementReport(now));
    ASSERT_EQ(rows.size(), 6);
    EXPECT_EQ(rows.movement(0).quantity, 8);
    EXPECT_EQ(rows.movement(1).quantity, 4);
    EXPECT_EQ(rows.totalIn, 5);
    EXPECT_EQ(rows.totalOut, 18);
}

// Of equal times the sale lines come first, each sale's lines in line order; a sale stored
// after an older one (a higher id, an earlier date) still takes its place by time.
TEST_F(StockMovementReportTest, MovementsStandByTimeAndEqualTimesInTheStoresOrder) {
    const qint64 late = sale(QStringLiteral("SL-L"), "2024-03-19T10:00:00.000", 10);
    line(late, soap, 11, 10, 5);
    line(late, soap, 12, 10, 5);
    line(sale(QStringLiteral("SL-E"), "2024-03-19T09:00:00.000001", 10), soap, 13, 10, 5);
    adjustment(soap, QStringLiteral("decrease"), 14, "2024-03-19T10:00:00.000");
    adjustment(soap, QStringLiteral("increase"), 15, "2024-03-19T11:00:00.000");

    const QList<StockMovement> movements = load(StockMovementReport(now)).movements();
    QList<qint64> quantities;
    for (const StockMovement& movement : movements)
        quantities.append(movement.quantity);
    // Then the setup's 16 March (1), 15 March (5) and 14 March (3, 2).
    EXPECT_EQ(quantities, (QList<qint64>{15, 11, 12, 14, 13, 1, 5, 3, 2}));
    EXPECT_EQ(movements[4].createdAt, at("2024-03-19T09:00:00.000001"));
}

// Every range is selected from the movements held, to the microsecond at both ends, with the
// same rows and totals as a fresh read of that range.
TEST_F(StockMovementReportTest, EveryRangeIsSelectedFromTheHeldMovementsToItsEnds) {
    adjustment(soap, QStringLiteral("increase"), 20, "2024-03-14T11:59:59.999999");
    adjustment(soap, QStringLiteral("increase"), 30, "2024-03-14T12:00:00.000001");
    const auto held = await(StockMovementReport::loadMovements());
    struct Case {
        const char* what;
        const char* from;
        const char* to;
        qsizetype rows;
        qint64 in, out;
    };
    const Case cases[] = {
        {"the whole history", "2020-01-01T00:00:00.000", "2024-03-20T12:00:00.000", 8, 55, 8},
        {"from the sale's instant", "2024-03-14T12:00:00.000", "2024-03-20T12:00:00.000", 5, 35, 6},
        {"to the sale's instant", "2020-01-01T00:00:00.000", "2024-03-14T12:00:00.000", 5, 20, 7},
        {"the sale's instant alone", "2024-03-14T12:00:00.000", "2024-03-14T12:00:00.000", 2, 0, 5},
        {"between two movements", "2024-03-14T12:00:00.000002", "2024-03-15T08:59:59.999", 0, 0, 0},
        {"before everything", "2020-01-01T00:00:00.000", "2020-01-02T00:00:00.000", 0, 0, 0},
        {"an end before its start", "2024-03-20T00:00:00.000", "2024-03-10T00:00:00.000", 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StockMovementReport report(now);
        report.from = at(c.from);
        report.to = at(c.to);
        const StockReportRows selected = report.select(held);
        EXPECT_EQ(selected.size(), c.rows);
        EXPECT_EQ(selected.totalIn, c.in);
        EXPECT_EQ(selected.totalOut, c.out);
        for (const StockMovement& movement : selected.movements())
            EXPECT_TRUE(*movement.createdAt >= report.from && *movement.createdAt <= report.to);
        const StockReportRows read = load(report);
        EXPECT_EQ(read.movements(), selected.movements());
    }
}

// A long range is read a page at a time by the store: its rows, in their order, and its totals
// are those selected from every movement held, also for times stored in other forms (read
// apart and judged by the time read), equal times, products that are gone and every filter.
TEST_F(StockMovementReportTest, PagesOfALongRangeAreTheHeldMovementsSelectedInTheirOrder) {
    const qint64 late = sale(QStringLiteral("SL-L"), "2024-03-19T10:00:00.000", 10);
    line(late, soap, 11, 10, 5);
    line(late, soap, 12, 10, 5);
    adjustment(soap, QStringLiteral("decrease"), 14, "2024-03-19T10:00:00.000");
    adjustment(soap, QStringLiteral("increase"), 20, "2024-03-14T11:59:59.999999");
    adjustment(soap, QStringLiteral("increase"), 30, "2024-03-14T12:00:00.000001");
    {
        // Every time in the program's form, the range holding them all: the deleted sale's line
        // is no movement, though its id lies between those of the sales.
        StockMovementReport whole(now);
        whole.from = at("2020-01-01T00:00:00.000");
        whole.to = at("2024-03-20T23:59:59.999");
        const StockReportRows selected = whole.select(await(StockMovementReport::loadMovements()));
        EXPECT_EQ(await(whole.loadTotals()),
                  (StockMovementTotals{selected.totalIn, selected.totalOut}));
    }
    // Stored times that do not sort as text: each placed by the time it reads as.
    const char* unusual[] = {" 2024-03-19T10:00:00.000",
                             "2024-03-19 09:30",
                             "2024-03-19T10:00:00.000000",
                             "2024-03-19T10:00:00.500+00:00",
                             "2024-02-30T10:00:00.000",
                             "yesterday",
                             "now"};
    qint64 quantity = 40;
    for (const char* text : unusual) {
        const qint64 odd =
            sale(QStringLiteral("SL-O%1").arg(quantity), "2024-03-01T00:00:00.000", 10);
        line(odd, soap, quantity++, 10, 5);
        query(QStringLiteral("UPDATE sales SET sale_date = ? WHERE id = ?"),
              {QString::fromLatin1(text), odd});
        const qint64 adjusted =
            adjustment(soap, QStringLiteral("increase"), quantity++, "2024-03-01T00:00:00.000");
        query(QStringLiteral("UPDATE stock_adjustments SET created_at = ? WHERE id = ?"),
              {QString::fromLatin1(text), adjusted});
    }
    const auto held = await(StockMovementReport::loadMovements());

    struct Case {
        const char* what;
        const char* from;
        const char* to;
        Status status;
        Source source;
        const char* search;
    };
    const Case cases[] = {
        {"the whole history", "2020-01-01T00:00:00.000", "2024-03-20T23:59:59.999", Status::All,
         Source::All, ""},
        {"to the instant", "2024-02-01T00:00:00.000", "2024-03-19T10:00:00.000", Status::All,
         Source::All, ""},
        {"from the microsecond", "2024-03-14T12:00:00.000001", "2024-06-01T00:00:00.000",
         Status::All, Source::All, ""},
        {"in", "2020-01-01T00:00:00.000", "2024-03-20T23:59:59.999", Status::In, Source::All, ""},
        {"out of adjustments", "2020-01-01T00:00:00.000", "2024-03-20T23:59:59.999", Status::Out,
         Source::Adjustment, ""},
        {"sales", "2020-01-01T00:00:00.000", "2024-03-20T23:59:59.999", Status::All, Source::Sale,
         ""},
        {"in from sales: nothing", "2020-01-01T00:00:00.000", "2024-03-20T23:59:59.999", Status::In,
         Source::Sale, ""},
        {"soap", "2020-01-01T00:00:00.000", "2024-03-20T23:59:59.999", Status::All, Source::All,
         "soap"},
        {"unk: sale lines of a product that is gone", "2020-01-01T00:00:00.000",
         "2024-03-20T23:59:59.999", Status::All, Source::All, "unk"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StockMovementReport report(now);
        report.from = at(c.from);
        report.to = at(c.to);
        report.status = c.status;
        report.source = c.source;
        report.searchQuery = QString::fromLatin1(c.search);
        ASSERT_TRUE(report.readsPages());
        const StockReportRows selected = report.select(held);
        const QList<StockMovement> expected = selected.movements();
        const auto [all, moreAfterAll] = await(report.loadPage(100));
        EXPECT_EQ(all.movements(), expected);
        EXPECT_FALSE(moreAfterAll);
        const auto [first, moreAfterFirst] = await(report.loadPage(3));
        EXPECT_EQ(first.movements(), expected.mid(0, 3));
        EXPECT_EQ(moreAfterFirst, expected.size() > 3);
        const StockMovementTotals totals = await(report.loadTotals());
        EXPECT_EQ(totals, (StockMovementTotals{selected.totalIn, selected.totalOut}));
    }
}

// A long range's sale lines are summed over the span of its sales' ids when they run on without
// a gap, searched by product too: only the chosen sales' own lines, never those of a sale that is
// gone, whether its id lies above the span, below it or among the table's own.
TEST_F(StockMovementReportTest, ARangeOfSalesWithoutAGapSumsOnlyItsOwnLines) {
    line(0, soap, 100, 10, 5);
    line(99, soap, 1000, 10, 5);
    const auto held = await(StockMovementReport::loadMovements());
    struct Case {
        const char* what;
        const char* to;
        const char* search;
        qint64 out;
    };
    const Case cases[] = {
        // Ids 1 to 3, every sale stored; the deleted sale 4 and the lines of no sale left out.
        {"every sale", "2024-03-14T23:59:59.999", "", 7},
        {"every sale, searched", "2024-03-14T23:59:59.999", "SOAP", 5},
        // Ids 2 and 3.
        {"some sales", "2024-03-13T23:59:59.999", "", 2},
        {"some sales, searched", "2024-03-13T23:59:59.999", "soap", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StockMovementReport report(now);
        report.from = at("2024-01-01T00:00:00.000");
        report.to = at(c.to);
        report.searchQuery = QString::fromLatin1(c.search);
        ASSERT_TRUE(report.readsPages());
        const StockReportRows selected = report.select(held);
        EXPECT_EQ(selected.totalOut, c.out);
        EXPECT_EQ(await(report.loadTotals()), (StockMovementTotals{selected.totalIn, c.out}));
    }
}

}  // namespace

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
    ASSERT_EQ(rows.movements.size(), 4);
    const StockMovement& gone = rows.movements[0];  // 16 March
    EXPECT_EQ(gone.source, StockMovement::Source::Adjustment);
    EXPECT_FALSE(gone.productName);  // shown as "Unknown"
    EXPECT_FALSE(gone.currentQty);   // shown as 0
    EXPECT_FALSE(gone.note);
    const StockMovement& delivery = rows.movements[1];
    EXPECT_EQ(delivery.direction, StockDirection::Increase);
    EXPECT_EQ(delivery.note, QStringLiteral("delivery"));
    EXPECT_EQ(delivery.currentQty, 7);
    // Both lines of the sale, in line order, at the sale's time with its code.
    for (int i : {2, 3}) {
        EXPECT_EQ(rows.movements[i].source, StockMovement::Source::Sale);
        EXPECT_EQ(rows.movements[i].direction, StockDirection::Decrease);
        EXPECT_EQ(rows.movements[i].createdAt, at("2024-03-14T12:00:00.000"));
        EXPECT_EQ(rows.movements[i].note, StockMovement::kSaleNotePrefix + QStringLiteral("SL-6"));
    }
    EXPECT_EQ(rows.movements[2].productName, QStringLiteral("Green SOAP"));
    EXPECT_EQ(rows.movements[3].productName, QStringLiteral("Unknown"));
    EXPECT_EQ(rows.movements[3].currentQty, 0);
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
    // The screen holds the range's movements and selects from them at every chip or search.
    const QList<StockMovement> held = await(StockMovementReport(now).loadRange());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StockMovementReport report(now);
        report.status = c.status;
        report.source = c.source;
        report.searchQuery = QString::fromLatin1(c.search);
        const StockReportRows rows = load(report);
        EXPECT_EQ(rows.movements.size(), c.rows);
        EXPECT_EQ(rows.totalIn, c.in);
        EXPECT_EQ(rows.totalOut, c.out);
        const StockReportRows selected = report.select(held);
        EXPECT_EQ(selected.movements, rows.movements);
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
    const StockReportRows week = load(report);
    ASSERT_EQ(week.movements.size(), 2);
    EXPECT_EQ(week.movements[0].note, StockMovement::kSaleNotePrefix + QStringLiteral("SL-E"));
    EXPECT_EQ(week.movements[1].note, StockMovement::kSaleNotePrefix + QStringLiteral("SL-G"));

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
    ASSERT_EQ(rows.movements.size(), 6);
    EXPECT_EQ(rows.movements[0].quantity, 8);
    EXPECT_EQ(rows.movements[1].quantity, 4);
    EXPECT_EQ(rows.totalIn, 5);
    EXPECT_EQ(rows.totalOut, 18);
}

}  // namespace

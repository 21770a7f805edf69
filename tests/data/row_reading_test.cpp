// Reading rows fast without reading them wrong: rows handed over one at a time while the query
// steps (one Row refilled in place), columns found by name from a per-thread hint, and stored
// date-times parsed without the calendar classes.
#include "database/sqlite/sqlite_connection.h"
#include "utils/local_date_time.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

namespace {

class RowReadingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        db.executeScript(QStringLiteral("CREATE TABLE t (id INTEGER PRIMARY KEY, v)"));
    }
    void insert(qint64 id, const SqlValue& value) {
        db.execute(QStringLiteral("INSERT INTO t (id, v) VALUES (?, ?)"), {id, value});
    }

    QTemporaryDir dir;
    SqliteConnection db{dir.filePath(QStringLiteral("rows.db"))};
};

}  // namespace

// A column whose values change kind and script from row to row, and copies kept by the caller:
// every row seen one at a time must equal the collected rows, and a kept copy must not change
// when the next row refills the one being handed over.
TEST_F(RowReadingTest, RowsHandedOverOneAtATimeEqualTheCollectedRowsAndKeptCopiesStayIntact) {
    const std::vector<SqlValue> values = {
        sqlText(QStringLiteral("2026-03-05T13:07:09.123")),
        sqlText(QStringLiteral("ပစ္စည်း Rice 5kg")),  // not ASCII: decoded, not widened
        sqlText(QStringLiteral("short")),
        sqlText(QStringLiteral("a much longer text than the one before it, in plain ASCII")),
        sqlNull(),
        sqlText(QString()),
        sqlInt(42),
        sqlReal(1500.5),
        sqlText(QStringLiteral("ok")),
    };
    for (std::size_t i = 0; i < values.size(); ++i)
        insert(static_cast<qint64>(i) + 1, values[i]);

    const QString select = QStringLiteral("SELECT id, v FROM t ORDER BY id");
    const Rows collected = db.query(select);
    std::vector<Row> kept;
    db.each(select, {}, [&kept](const Row& row) { kept.push_back(row); });

    ASSERT_EQ(kept.size(), values.size());
    for (std::size_t i = 0; i < values.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(kept[i], collected[static_cast<qsizetype>(i)]);
        EXPECT_EQ(kept[i].at(1), values[i]);
    }
}

// A long read shares the texts that repeat down a column: whatever is shared, every row must
// read back exactly what was stored, through the short rows before the sharing starts, texts of
// one length that differ in a byte, scripts, empties and NULLs, more distinct texts than are
// remembered, and a column that repeats for a while and then stops repeating.
TEST_F(RowReadingTest, LongReadsGiveBackEveryRepeatedTextAsStored) {
    const QStringList kinds = {QStringLiteral("လုပ်အားခ"), QStringLiteral("Shop rent"),
                               QStringLiteral("Shop renT"), QStringLiteral("ပစ္စည်း Rice 5kg"),
                               QString()};
    std::vector<SqlValue> stored;
    db.executeScript(QStringLiteral("BEGIN"));
    for (int i = 0; i < 600; ++i) {
        SqlValue value;
        if (i % 7 == 3)
            value = sqlNull();
        else if (i < 300)
            value = sqlText(kinds[i % kinds.size()]);
        else if (i < 400)
            value = sqlText(QStringLiteral("kind %1").arg(i % 40));  // more than are remembered
        else
            value = sqlText(QStringLiteral("ထူး %1").arg(i));  // never repeats
        stored.push_back(value);
        insert(i + 1, value);
    }
    db.executeScript(QStringLiteral("COMMIT"));
    std::vector<SqlValue> read;
    db.each(QStringLiteral("SELECT v FROM t ORDER BY id"), {},
            [&read](const Row& row) { read.push_back(row.at(0)); });
    ASSERT_EQ(read.size(), stored.size());
    for (std::size_t i = 0; i < stored.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(read[i], stored[i]);
    }
    // A second read of the same statement starts afresh and reads the same.
    std::vector<SqlValue> again;
    db.each(QStringLiteral("SELECT v FROM t ORDER BY id"), {},
            [&again](const Row& row) { again.push_back(row.at(0)); });
    EXPECT_EQ(again, read);
}

TEST_F(RowReadingTest, TextKeptFromOneRowIsNotOverwrittenByTheNext) {
    insert(1, sqlText(QStringLiteral("SL-0001")));
    insert(2, sqlText(QStringLiteral("SL-0002")));
    QStringList codes;
    db.each(QStringLiteral("SELECT v FROM t ORDER BY id"), {},
            [&codes](const Row& row) { codes.append(std::get<QString>(row.at(0))); });
    EXPECT_EQ(codes, (QStringList{"SL-0001", "SL-0002"}));
}

TEST_F(RowReadingTest, ColumnsAreFoundByNameWhateverOrderTheyAreAskedIn) {
    insert(7, sqlText(QStringLiteral("x")));
    const Row wide =
        db.query(QStringLiteral("SELECT id, v, 1 AS a, 2 AS b, 3 AS c FROM t")).first();
    const Row narrow = db.query(QStringLiteral("SELECT v AS c, id AS a FROM t")).first();
    struct Lookup {
        const Row* row;
        const char16_t* key;
        int index;
    };
    // In order, backwards, repeated, missing, and alternating between two rows whose columns
    // differ: the hint from one lookup must never answer for another.
    const Lookup lookups[] = {
        {&wide, u"id", 0},  {&wide, u"v", 1},   {&wide, u"a", 2},   {&wide, u"b", 3},
        {&wide, u"c", 4},   {&wide, u"c", 4},   {&wide, u"b", 3},   {&wide, u"id", 0},
        {&narrow, u"a", 1}, {&wide, u"b", 3},   {&narrow, u"c", 0}, {&narrow, u"id", -1},
        {&wide, u"zz", -1}, {&narrow, u"a", 1}, {&wide, u"v", 1},   {&narrow, u"", -1},
    };
    for (const Lookup& lookup : lookups) {
        SCOPED_TRACE(QString::fromUtf16(lookup.key).toStdString());
        EXPECT_EQ(lookup.row->indexOf(lookup.key), lookup.index);
        EXPECT_EQ(lookup.row->find(lookup.key) != nullptr, lookup.index >= 0);
    }
    EXPECT_EQ(*wide.find(u"id"), sqlInt(7));
    EXPECT_EQ(narrow.value(u"c"), sqlText(QStringLiteral("x")));
}

// The stored form is parsed by hand; every day of two centuries (leap years, century years and
// 2000 included) must give the date QDate gives, and impossible dates nothing.
TEST(StoredTimeTest, EveryDayParsesToTheDateQDateGives) {
    for (QDate day(1899, 12, 25); day <= QDate(2101, 1, 5); day = day.addDays(1)) {
        const QString text = day.toString(Qt::ISODate) + QStringLiteral("T23:59:59.999");
        const auto parsed = LocalDateTime::parse(text);
        ASSERT_TRUE(parsed) << text.toStdString();
        ASSERT_EQ(parsed->date(), day) << text.toStdString();
        ASSERT_EQ(parsed->toIsoString(), text);
    }
}

TEST(StoredTimeTest, ImpossibleDatesAndTimesParseToNothing) {
    for (const char* text :
         {"2023-02-29T10:00:00.000", "2100-02-29T10:00:00.000", "2024-02-30T10:00:00.000",
          "2024-04-31T10:00:00.000", "2024-13-01T10:00:00.000", "2024-00-10T10:00:00.000",
          "2024-01-00T10:00:00.000", "0000-01-01T10:00:00.000", "2024-01-01T24:00:00.000",
          "2024-01-01T10:60:00.000", "2024-01-01T10:00:60.000", "2024-01-01T10:00:00.",
          "2024-01-01T10:00:00.12a", "2024-0a-01T10:00:00.000", "2024-01-01T10:00:00.1234567890"})
        EXPECT_FALSE(LocalDateTime::parse(QString::fromLatin1(text))) << text;
}

TEST(StoredTimeTest, FractionsKeepTheirMicrosecondsAndDropWhatLiesBeyond) {
    struct Case {
        const char* text;
        int microsecond;
    };
    for (const Case& c :
         {Case{"2024-02-29T08:00:00", 0}, Case{"2024-02-29T08:00:00.5", 500000},
          Case{"2024-02-29T08:00:00.123", 123000}, Case{"2024-02-29T08:00:00.123456", 123456},
          Case{"2024-02-29T08:00:00.123456789", 123456}}) {
        const auto parsed = LocalDateTime::parse(QString::fromLatin1(c.text));
        ASSERT_TRUE(parsed) << c.text;
        EXPECT_EQ(parsed->microsecond(), c.microsecond) << c.text;
        EXPECT_EQ(parsed->date(), QDate(2024, 2, 29)) << c.text;
    }
}

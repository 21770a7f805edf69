// Reading rows fast without reading them wrong: rows handed over one at a time while the query
// steps (one Row refilled in place), records read straight from the statement, columns found by
// name from a hint, and stored date-times parsed without the calendar classes.
#include "database/sqlite/sqlite_connection.h"
#include "models/category.h"
#include "models/customer.h"
#include "models/expense.h"
#include "models/product.h"
#include "models/sale.h"
#include "models/stock_adjustment.h"
#include "models/unit.h"
#include "utils/local_date_time.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <variant>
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

// A read of stored bytes keeps the last time it read: the same bytes again, bytes that differ
// only in their last digit, and impossible bytes right after possible ones must each read as the
// text alone reads.
TEST(StoredTimeTest, EachReadOfBytesIsThatOfItsTextWhateverCameBefore) {
    for (const char* text :
         {"2024-02-29T08:00:00.123", "2024-02-29T08:00:00.123", "2024-02-29T08:00:00.124",
          "2024-02-29T08:00:00.123", "2024-02-30T08:00:00.123", "2024-02-29T08:00:00.123",
          "2024-02-29T08:00:00", "2024-02-29T08:00:00.123456", "2024-02-29T08:00:00+06:30",
          "2024-02-29T08:00:00.123"}) {
        const auto fromBytes = LocalDateTime::parseUtf8(text, qstrlen(text));
        const auto fromText = LocalDateTime::parse(QString::fromLatin1(text));
        ASSERT_EQ(fromBytes.has_value(), fromText.has_value()) << text;
        if (fromText) {
            EXPECT_EQ(*fromBytes, *fromText) << text;
        }
    }
}

// A record made from a row, or the refusal's text.
template <typename Record>
using Outcome = std::variant<Record, std::string>;

template <typename Make>
auto outcomeOf(Make make) -> Outcome<decltype(make())> {
    try {
        return make();
    } catch (const RecordFormatError& refusal) {
        return std::string(refusal.what());
    }
}

// Every row of select made into records both ways: from the collected Rows (fromMap), and read
// in place from the statement as it steps (fromFields), as the data store's long reads do.
template <typename Record>
void expectInPlaceReadsAsRows(SqliteConnection& db, const QString& select) {
    std::vector<Outcome<Record>> fromRows;
    for (const Row& row : db.query(select))
        fromRows.push_back(outcomeOf([&row] { return Record::fromMap(row); }));
    std::vector<Outcome<Record>> inPlace;
    db.eachInPlace(select, {}, [&inPlace](const RecordFields::FieldSource& fields) {
        inPlace.push_back(outcomeOf([&fields] { return Record::fromFields(fields); }));
    });
    ASSERT_EQ(inPlace.size(), fromRows.size());
    for (std::size_t i = 0; i < inPlace.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(inPlace[i], fromRows[i]);
    }
}

struct StoredCase {
    const char* what;
    const char* values;  // the columns after the id, as SQL
    std::optional<const char*> refusal;
};

// Each case stored alone in a table of its own without column types (so SQLite keeps every
// value as given) and read both ways: the same record or the same refusal, and the refusal the
// one expected.
template <typename Record>
void expectEveryCaseReadsAsItsRow(SqliteConnection& db, const char* table, const char* columns,
                                  std::initializer_list<StoredCase> cases) {
    const QString name = QString::fromLatin1(table);
    db.executeScript(
        QStringLiteral("CREATE TABLE %1 (id, %2)").arg(name, QString::fromLatin1(columns)));
    for (const StoredCase& c : cases) {
        SCOPED_TRACE(c.what);
        db.executeScript(QStringLiteral("DELETE FROM %1; INSERT INTO %1 VALUES (7, %2)")
                             .arg(name, QString::fromUtf8(c.values)));
        const QString select = QStringLiteral("SELECT * FROM %1").arg(name);
        expectInPlaceReadsAsRows<Record>(db, select);
        Outcome<Record> read;
        db.eachInPlace(select, {}, [&read](const RecordFields::FieldSource& fields) {
            read = outcomeOf([&fields] { return Record::fromFields(fields); });
        });
        if (c.refusal)
            EXPECT_EQ(read, Outcome<Record>(std::string(*c.refusal)));
        else
            EXPECT_TRUE(std::holds_alternative<Record>(read));
    }
}

constexpr const char* kDay = "'2024-03-10T08:00:00.000'";

// The records read in place keep every rule of their rows: kinds, NULLs, words, scripts, blobs,
// the other forms of a time and each refusal's words.
TEST_F(RowReadingTest, RecordsReadInPlaceAreThoseOfTheirRowsAndRefuseWhatTheyRefuse) {
    const QString day = QString::fromLatin1(kDay);
    auto at = [&day](const char* values) { return QString::fromUtf8(values).arg(day).toUtf8(); };
    const QByteArray adjustment = at("5, 'increase', 3, 'Damaged', %1, %1");
    const QByteArray burmese = at("5, 'decrease', 3, 'ပျက်စီး', %1, %1");
    const QByteArray blobWord = at("5, CAST('decrease' AS BLOB), 3, NULL, %1, %1");
    const QByteArray otherWord = at("5, 'lost', 3, '', %1, %1");
    const QByteArray realProduct = at("5.0, 'increase', 3, NULL, %1, %1");
    const QByteArray noQuantity = at("5, 'increase', NULL, NULL, %1, %1");
    const QByteArray numberNote = at("5, 'increase', 3, 7, %1, %1");
    const QByteArray zoned = "5, 'increase', 3, NULL, '2024-03-10T08:00:00Z', '2024-03-10 08:00'";
    const QByteArray noDay = at("5, 'increase', 3, NULL, '2024-02-30T08:00:00.000', %1");
    const QByteArray numberDay = at("5, 'increase', 3, NULL, %1, 20240310");
    expectEveryCaseReadsAsItsRow<StockAdjustment>(
        db, "adjustments", "product_id, status, quantity, note, created_at, updated_at",
        {{"an increase with a note", adjustment.constData(), {}},
         {"a Burmese note", burmese.constData(), {}},
         {"the word as a blob", blobWord.constData(), {}},
         {"a word of its own and an empty note", otherWord.constData(), {}},
         {"a real product id", realProduct.constData(), "product_id: expected an integer"},
         {"no quantity", noQuantity.constData(), "quantity: required integer is missing"},
         {"a number for the note", numberNote.constData(), "note: expected text"},
         {"a zoned time and a blank for the T", zoned.constData(), {}},
         {"a day that is no day", noDay.constData(), "created_at: not an ISO-8601 date-time"},
         {"a number for the time", numberDay.constData(), "updated_at: expected text"}});

    const QByteArray product =
        at("1, 2, 'Rice 5kg', '4006381333931', 10, 2, 1500.5, 1400, 1000, %1, %1");
    const QByteArray noBarcode = at("1, 2, 'ဆန်', NULL, -3, 0, 1500, 1400, 1000, %1, %1");
    const QByteArray textPrice = at("1, 2, 'Oil', '', 1, 0, 'much', 1400, 1000, %1, %1");
    const QByteArray noPrice = at("1, 2, 'Oil', '', 1, 0, 1500, NULL, 1000, %1, %1");
    const QByteArray noName = at("1, 2, NULL, '', 1, 0, 1500, 1400, 1000, %1, %1");
    const QByteArray realStock = at("1, 2, 'Oil', '', 1.5, 0, 1500, 1400, 1000, %1, %1");
    expectEveryCaseReadsAsItsRow<Product>(
        db, "products",
        "category_id, unit_id, name, barcode, product_qty, alert_qty, retail_price, "
        "whole_sale_price, purchase_price, created_at, updated_at",
        {{"a product", product.constData(), {}},
         {"a Burmese name, no barcode", noBarcode.constData(), {}},
         {"a text price", textPrice.constData(), "retail_price: expected a number"},
         {"no price", noPrice.constData(), "whole_sale_price: required number is missing"},
         {"no name", noName.constData(), "name: required text is missing"},
         {"a real stock", realStock.constData(), "product_qty: expected an integer"}});

    const QByteArray customer = at("'Ko Aung', '09', 'No. 5, Yangon', 2500.25, %1, %1");
    const QByteArray noBalance = at("'ဒေါ်မြ', '', '', NULL, %1, %1");
    const QByteArray textBalance = at("'Ma Su', '', '', 'none', %1, %1");
    const QByteArray noPhone = at("'Ma Su', NULL, '', 0, %1, %1");
    expectEveryCaseReadsAsItsRow<Customer>(
        db, "customers", "name, phone, address, balance, created_at, updated_at",
        {{"a customer", customer.constData(), {}},
         {"no balance reads as 0", noBalance.constData(), {}},
         {"a text balance", textBalance.constData(), "balance: expected a number"},
         {"no phone", noPhone.constData(), "phone: required text is missing"}});

    const QByteArray expense = at("'Shop rent', 150000, 'December', %1, %1");
    const QByteArray noDescription = at("'လုပ်အားခ', 2000.5, NULL, %1, %1");
    const QByteArray wordPrice = at("'Tea', 'free', '', %1, %1");
    const QByteArray noExpenseName = at("NULL, 10, '', %1, %1");
    expectEveryCaseReadsAsItsRow<Expense>(
        db, "expenses", "name, price, description, created_at, updated_at",
        {{"an expense, its price an integer", expense.constData(), {}},
         {"a Burmese name, no description", noDescription.constData(), {}},
         {"a word for the price", wordPrice.constData(), "price: expected a number"},
         {"no name", noExpenseName.constData(), "name: required text is missing"}});

    const QByteArray sale = at("3, 'SL-0001', %1, 'retail', 1500, 0, 0, 1500, 0, 0, 'ok', %1, %1");
    const QByteArray creditSale =
        at("3, 'SL-0002', %1, 'wholesale', 1500.5, 100, 50, 0, 0, 1450.5, NULL, %1, %1");
    const QByteArray noCustomer =
        at("NULL, 'SL-0003', %1, 'retail', 1500, 0, 0, 1500, 0, 0, NULL, %1, %1");
    const QByteArray textTotal =
        at("3, 'SL-0004', %1, 'retail', 'all', 0, 0, 1500, 0, 0, NULL, %1, %1");
    expectEveryCaseReadsAsItsRow<Sale>(
        db, "sales",
        "customer_id, sale_code, sale_date, sale_type, total_amount, discount, other_cost, "
        "paid_amount, return_amount, balance, note, created_at, updated_at",
        {{"a retail sale with a note", sale.constData(), {}},
         {"a wholesale sale on credit, no note", creditSale.constData(), {}},
         {"no customer", noCustomer.constData(), "customer_id: required integer is missing"},
         {"a word for the total", textTotal.constData(), "total_amount: expected a number"}});

    const QByteArray category = at("'ဆန်', %1, %1");
    const QByteArray numberName = at("5, %1, %1");
    expectEveryCaseReadsAsItsRow<Category>(
        db, "categories", "name, created_at, updated_at",
        {{"a category", category.constData(), {}},
         {"a number for the name", numberName.constData(), "name: expected text"}});
    expectEveryCaseReadsAsItsRow<Unit>(
        db, "units", "name, created_at, updated_at",
        {{"a unit", category.constData(), {}},
         {"a number for the name", numberName.constData(), "name: expected text"}});
}

// A long read in place shares the texts that repeat down a column (the notes, the words):
// whatever is shared, each record must equal the one made from its own row, through the rows
// before the sharing starts, repeats that stop, texts that never repeat, NULLs and scripts.
TEST_F(RowReadingTest, LongReadsInPlaceGiveEveryRecordAsItsRow) {
    db.executeScript(QStringLiteral(
        "CREATE TABLE r (id, product_id, status, quantity, note, created_at, updated_at)"));
    const QStringList notes = {QStringLiteral("ပျက်စီး"), QStringLiteral("New delivery"),
                               QStringLiteral("New deliverY"), QString()};
    db.executeScript(QStringLiteral("BEGIN"));
    for (int i = 0; i < 600; ++i) {
        SqlValue note;
        if (i % 7 == 3)
            note = sqlNull();
        else if (i < 300)
            note = sqlText(notes[i % notes.size()]);
        else
            note = sqlText(QStringLiteral("ထူး %1").arg(i));  // never repeats
        const QString time =
            QStringLiteral("2024-03-10T08:%1:00.000").arg(i % 60, 2, 10, QLatin1Char('0'));
        db.execute(QStringLiteral("INSERT INTO r VALUES (?, ?, ?, ?, ?, ?, ?)"),
                   {qint64{i + 1}, qint64{i % 9},
                    sqlText(i % 3 ? QStringLiteral("increase") : QStringLiteral("decrease")),
                    qint64{i}, note, sqlText(time), sqlText(time)});
    }
    db.executeScript(QStringLiteral("COMMIT"));
    expectInPlaceReadsAsRows<StockAdjustment>(db, QStringLiteral("SELECT * FROM r ORDER BY id"));
}

}  // namespace

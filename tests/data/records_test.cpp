// The shop records: conversion to and from rows, defaults for NULL, and the stored time format.
#include "models/category.h"
#include "models/customer.h"
#include "models/customer_debt.h"
#include "models/expense.h"
#include "models/product.h"
#include "models/record_fields.h"
#include "models/sale.h"
#include "models/sale_item.h"
#include "models/stock_adjustment.h"
#include "models/unit.h"

#include <gtest/gtest.h>

namespace {

// kCreated carries six fractional digits, so every round trip below also checks that microseconds
// survive the stored text. parse returns an optional, and it is dereferenced unchecked, so this
// literal must stay parseable.
const LocalDateTime kCreated = *LocalDateTime::parse(QStringLiteral("2026-03-05T13:07:09.123456"));
// kUpdated is written with a millisecond fraction of .000, while kCreated has six digits, so each
// record stores both text forms.
const LocalDateTime kUpdated = *LocalDateTime::parse(QStringLiteral("2026-03-06T00:00:00.000"));

// Any Record used here needs a static fromMap taking a Row, a toMap producing one, and operator==.
template <typename Record>
void expectRoundTrip(const Record& record) {
    // The record goes out to a row and back, and the rebuilt record must compare equal to the
    // original.
    EXPECT_EQ(Record::fromMap(record.toMap()), record);
}

}  // namespace

// Each case carries a value that a careless conversion would lose: a negative stock, fractional
// prices, a missing note, Burmese text and an empty description.
TEST(RecordsTest, EveryRecordSurvivesItsRowToTheMicrosecond) {
    expectRoundTrip(
        Category{.id = 3, .name = "Drinks", .createdAt = kCreated, .updatedAt = kUpdated});
    // No id is given, so the row carries a NULL id, and fromMap must turn that back into an absent
    // id.
    expectRoundTrip(Unit{.name = "ဘူး", .createdAt = kCreated, .updatedAt = kUpdated});
    // productQty of -2 shows that negative stock is stored and read back unchanged.
    expectRoundTrip(Product{.id = 7,
                            .categoryId = 1,
                            .unitId = 2,
                            .name = "Tea",
                            .barcode = "4006381333931",
                            .productQty = -2,
                            .alertQty = 5,
                            .retailPrice = 1500,
                            .wholeSalePrice = 1400.5,
                            .purchasePrice = 1000,
                            .createdAt = kCreated,
                            .updatedAt = kUpdated});
    expectRoundTrip(Customer{.id = 1,
                             .name = "Ko Aung",
                             .phone = "09",
                             .address = "Yangon",
                             .balance = 2500.25,
                             .createdAt = kCreated,
                             .updatedAt = kUpdated});
    // note is nullopt, which must come back as nullopt and not as an empty string.
    expectRoundTrip(CustomerDebt{.customerId = 1,
                                 .type = "opening",
                                 .amount = 500,
                                 .note = std::nullopt,
                                 .saleId = 4,
                                 .createdAt = kCreated,
                                 .updatedAt = kUpdated});
    expectRoundTrip(Sale{.id = 9,
                         .customerId = 1,
                         .saleCode = "SL-1767225600000",
                         .saleDate = kCreated,
                         .saleType = "wholesale",
                         .totalAmount = 3000,
                         .discount = 100,
                         .otherCost = 50,
                         .paidAmount = 2000,
                         .returnAmount = 0,
                         .balance = 950,
                         .note = "ငွေချေရန်",
                         .createdAt = kCreated,
                         .updatedAt = kUpdated});
    expectRoundTrip(SaleItem{.saleId = 9,
                             .productId = 7,
                             .quantity = 2,
                             .price = 1500,
                             .purchasePrice = 1000,
                             .total = 3000,
                             .createdAt = kCreated,
                             .updatedAt = kUpdated});
    // An empty description must read back as empty text, kept apart from the NULL that a nullopt
    // note gives.
    expectRoundTrip(Expense{.name = "Rent",
                            .price = 100000,
                            .description = "",
                            .createdAt = kCreated,
                            .updatedAt = kUpdated});
    expectRoundTrip(StockAdjustment{.productId = 7,
                                    .status = "decrease",
                                    .quantity = 3,
                                    .note = "broken",
                                    .createdAt = kCreated,
                                    .updatedAt = kUpdated});
}

// Row keeps keys in insertion order, and the whole list is compared at once, so toMap must emit
// keys in exactly this order.
TEST(RecordsTest, MapKeysFollowTheTableColumnOrder) {
    const Row row =
        Sale{.customerId = 1, .saleCode = "SL-1", .saleDate = kCreated, .saleType = "retail"}
            .toMap();
    EXPECT_EQ(row.keys(),
              (QStringList{"id", "customer_id", "sale_code", "sale_date", "sale_type",
                           "total_amount", "discount", "other_cost", "paid_amount", "return_amount",
                           "balance", "note", "created_at", "updated_at"}));
    // Fields left unset, the id and the optional note, become NULL values in the row rather than
    // zero or empty text.
    EXPECT_TRUE(isNull(row.value(u"id")));
    EXPECT_TRUE(isNull(row.value(u"note")));
    // The sale date is stored as text with all six fractional digits, because kCreated has a
    // nonzero microsecond part.
    EXPECT_EQ(row.value(u"sale_date"), SqlValue(QStringLiteral("2026-03-05T13:07:09.123456")));
}

// A default-built record takes its creation time from the clock. Bracketing it between two now()
// readings proves that without pinning an exact value.
TEST(RecordsTest, NewRecordHasNoIdAndBothTimesAreNow) {
    const LocalDateTime before = LocalDateTime::now();
    const Category category{.name = "Snacks"};
    const LocalDateTime after = LocalDateTime::now();
    EXPECT_FALSE(category.id.has_value());
    // Equal times show that createdAt and updatedAt come from one clock reading rather than two
    // separate calls.
    EXPECT_EQ(category.createdAt, category.updatedAt);
    EXPECT_LE(before, category.createdAt);
    EXPECT_LE(category.createdAt, after);
    // An unset id must stay NULL in the row as well, so an insert can leave the id to the
    // database.
    EXPECT_TRUE(isNull(category.toMap().value(u"id")));
}

// Columns that may be NULL read as empty text or 0, instead of raising a RecordFormatError.
TEST(RecordsTest, NullColumnsReadAsTheirDefaults) {
    const SqlValue created = sqlText("2026-03-05T13:07:09.123");
    // created uses the three-digit millisecond form, so fromMap has to accept it as well as the
    // six-digit form.
    const Product product = Product::fromMap(Row{{"id", sqlInt(1)},
                                                 {"category_id", sqlInt(1)},
                                                 {"unit_id", sqlInt(1)},
                                                 {"name", sqlText("Tea")},
                                                 {"barcode", sqlNull()},
                                                 {"product_qty", sqlInt(0)},
                                                 {"alert_qty", sqlInt(0)},
                                                 {"retail_price", sqlInt(1500)},
                                                 {"whole_sale_price", sqlReal(1.5)},
                                                 {"purchase_price", sqlReal(1)},
                                                 {"created_at", created},
                                                 {"updated_at", created}});
    // A NULL barcode becomes a null QString, which compares equal to QString().
    EXPECT_EQ(product.barcode, QString());
    // An integer in a REAL column (as a restored backup may hold) reads as the same number.
    EXPECT_EQ(product.retailPrice, 1500.0);

    const Customer customer = Customer::fromMap(Row{{"id", sqlInt(1)},
                                                    {"name", sqlText("A")},
                                                    {"phone", sqlText("")},
                                                    {"address", sqlText("")},
                                                    {"balance", sqlNull()},
                                                    {"created_at", created},
                                                    {"updated_at", created}});
    // A NULL balance reads as 0.0.
    EXPECT_EQ(customer.balance, 0.0);

    // A line stored before cost prices were kept.
    const SaleItem item = SaleItem::fromMap(Row{{"id", sqlInt(1)},
                                                {"sale_id", sqlInt(1)},
                                                {"product_id", sqlInt(1)},
                                                {"quantity", sqlInt(2)},
                                                {"price", sqlReal(10)},
                                                {"total", sqlReal(20)},
                                                {"created_at", created},
                                                {"updated_at", created},
                                                {"purchase_price", sqlNull()}});
    // purchase_price sits last in this Row, out of table order, so this also shows that fromMap
    // finds columns by name and not by position.
    EXPECT_EQ(item.purchasePrice, 0.0);
}

// Every row below must make Category::fromMap throw RecordFormatError. Streaming c.what names the
// failing case in the output.
TEST(RecordsTest, WrongOrMissingValuesAreRefused) {
    const SqlValue created = sqlText("2026-03-05T13:07:09.123");
    struct Case {
        const char* what;
        Row row;
    };
    // The cases are a missing required key, a NULL required text, a numeric text for an integer
    // (which is not coerced), an integer for a text, and a date that is not ISO.
    const Case cases[] = {
        {"name missing", Row{{"id", sqlInt(1)}, {"created_at", created}, {"updated_at", created}}},
        {"name NULL", Row{{"id", sqlInt(1)},
                          {"name", sqlNull()},
                          {"created_at", created},
                          {"updated_at", created}}},
        {"id as text", Row{{"id", sqlText("1")},
                           {"name", sqlText("x")},
                           {"created_at", created},
                           {"updated_at", created}}},
        {"name as number", Row{{"id", sqlInt(1)},
                               {"name", sqlInt(5)},
                               {"created_at", created},
                               {"updated_at", created}}},
        {"date not ISO", Row{{"id", sqlInt(1)},
                             {"name", sqlText("x")},
                             {"created_at", sqlText("yesterday")},
                             {"updated_at", created}}},
    };
    // EXPECT_THROW keeps going after a failure, so every case is checked even when an earlier one
    // does not throw.
    for (const Case& c : cases)
        EXPECT_THROW(Category::fromMap(c.row), RecordFormatError) << c.what;
}

// copyWith takes the retail, wholesale and purchase prices in that order, and every other field,
// including id and both times, must be copied unchanged.
TEST(RecordsTest, CopyWithChangesOnlyThePrices) {
    const Product product{.id = 7,
                          .categoryId = 1,
                          .unitId = 2,
                          .name = "Tea",
                          .barcode = "123",
                          .productQty = 4,
                          .alertQty = 1,
                          .retailPrice = 1,
                          .wholeSalePrice = 2,
                          .purchasePrice = 3,
                          .createdAt = kCreated,
                          .updatedAt = kUpdated};
    Product expected = product;
    expected.retailPrice = 10;
    expected.wholeSalePrice = 20;
    expected.purchasePrice = 30;
    // The three new prices are distinct (10, 20, 30), so passing them in a swapped order would
    // produce a mismatch.
    EXPECT_EQ(product.copyWith(10, 20, 30), expected);
}

// toIsoString always writes at least milliseconds and adds six digits only when the
// sub-millisecond part is nonzero. For example, .120000 has no microseconds beyond 120 ms, so it
// stores as .120, while .000001 keeps all six digits.
TEST(LocalDateTimeTest, StoredTextKeepsMillisecondsAndMicrosecondsOnlyWhenSet) {
    struct Case {
        QString text;
        QString stored;
    };
    // A space is accepted in place of the T, with seconds defaulting to 0. A date alone means
    // midnight. A seventh fractional digit is cut off rather than rounded, so .1234567 becomes
    // .123456.
    const Case cases[] = {
        {"2026-03-05T13:07:09.123456", "2026-03-05T13:07:09.123456"},
        {"2026-03-05T13:07:09.123", "2026-03-05T13:07:09.123"},
        {"2026-03-05T13:07:09.120000", "2026-03-05T13:07:09.120"},
        {"2026-03-05T13:07:09", "2026-03-05T13:07:09.000"},
        {"2026-03-05T00:00:00.000001", "2026-03-05T00:00:00.000001"},
        {"2026-03-05 13:07", "2026-03-05T13:07:00.000"},
        {"2026-03-05", "2026-03-05T00:00:00.000"},
        {"2026-03-05T13:07:09.1234567", "2026-03-05T13:07:09.123456"},
    };
    for (const Case& c : cases) {
        const auto parsed = LocalDateTime::parse(c.text);
        // ASSERT stops the loop at the first unparseable case, so parsed is never dereferenced
        // while empty.
        ASSERT_TRUE(parsed.has_value()) << c.text.toStdString();
        EXPECT_EQ(parsed->toIsoString(), c.stored) << c.text.toStdString();
    }
    // The rejected inputs are an empty string, month 13, February 30, a day-first slash form, and
    // hour 25. Each one must give nullopt, not a clamped value.
    for (const QString bad :
         {"", "2026-13-01T00:00:00", "2026-02-30", "05/03/2026", "2026-03-05T25:00:00"})
        EXPECT_FALSE(LocalDateTime::parse(bad).has_value()) << bad.toStdString();
}

// A trailing Z marks the text as UTC, and parse converts it into the machine's local time.
TEST(LocalDateTimeTest, ZonedTextIsConvertedToLocalTime) {
    const auto utc = LocalDateTime::parse(QStringLiteral("2026-03-05T06:30:00.000250Z"));
    ASSERT_TRUE(utc.has_value());
    // Qt converts the expected value to the machine's own zone, so the test holds in any timezone.
    const QDateTime expected = QDateTime(QDate(2026, 3, 5), QTime(6, 30), Qt::UTC).toLocalTime();
    EXPECT_EQ(utc->date(), expected.date());
    EXPECT_EQ(utc->time(), expected.time());
    // The fraction .000250 is 250 microseconds, and the zone conversion must keep it.
    EXPECT_EQ(utc->microsecond(), 250);
}

// The number-entry rule: what a typed text reads as, and what a stored number is written as.
#include "utils/number_entry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {
constexpr std::optional<double> kNoNumber = std::nullopt;
constexpr std::optional<qint64> kNoWhole = std::nullopt;
}  // namespace

// Each text as a number field and as a whole-number field reads it.
TEST(NumberEntryTest, TypedTexts) {
    struct Case {
        const char* text;
        std::optional<double> number;
        std::optional<qint64> whole;
    };
    const Case cases[] = {
        {"5000", 5000, 5000},
        {"  12.5 ", 12.5, kNoWhole},
        {"-300", -300, -300},
        {"+7", 7, 7},
        {".5", 0.5, kNoWhole},
        {"5.", 5, kNoWhole},
        {"1e3", 1000, kNoWhole},
        {"0", 0, 0},
        // Thousands separators between groups of three digits of the whole part.
        {"5,000", 5000, 5000},
        {"1,234,567.25", 1234567.25, kNoWhole},
        {"-12,000", -12000, -12000},
        {"5,00", kNoNumber, kNoWhole},
        {"50,00", kNoNumber, kNoWhole},
        {"5,0000", kNoNumber, kNoWhole},
        {",500", kNoNumber, kNoWhole},
        {"5000,", kNoNumber, kNoWhole},
        {"1,,000", kNoNumber, kNoWhole},
        {"1.000,5", kNoNumber, kNoWhole},
        {"1.5,000", kNoNumber, kNoWhole},
        // Myanmar digits, as a Burmese keyboard types them, alone or with separators and Latin.
        {"၅၀၀၀", 5000, 5000},
        {"၁,၂၃၄", 1234, 1234},
        {"၁၂.၅", 12.5, kNoWhole},
        {"၁2၃", 123, 123},
        // No finite number.
        {"", kNoNumber, kNoWhole},
        {"   ", kNoNumber, kNoWhole},
        {"abc", kNoNumber, kNoWhole},
        {"12abc", kNoNumber, kNoWhole},
        {"1 000", kNoNumber, kNoWhole},
        {"inf", kNoNumber, kNoWhole},
        {"-inf", kNoNumber, kNoWhole},
        {"infinity", kNoNumber, kNoWhole},
        {"nan", kNoNumber, kNoWhole},
        {"1e999", kNoNumber, kNoWhole},
        {"-1e999", kNoNumber, kNoWhole},
        {"0x10", kNoNumber, kNoWhole},
        {".", kNoNumber, kNoWhole},
        {"-", kNoNumber, kNoWhole},
        {"99999999999999999999", kNoNumber, kNoWhole},  // past the limit, and 64 bits
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        const std::optional<double> number = readNumber(text);
        EXPECT_EQ(number.has_value(), c.number.has_value()) << c.text;
        if (number && c.number) {
            EXPECT_TRUE(std::isfinite(*number)) << c.text;
            EXPECT_DOUBLE_EQ(*number, *c.number) << c.text;
        }
        EXPECT_EQ(readWholeNumber(text), c.whole) << c.text;
    }
}

// A stored number put into a field, and that text read back: the same double, plain digits.
TEST(NumberEntryTest, NumbersWrittenIntoFieldsReadBackTheSame) {
    struct Case {
        double value;
        const char* text;
    };
    const Case cases[] = {
        {1500000, "1500000.0"},
        {250, "250.0"},
        {0, "0.0"},
        {12.5, "12.5"},
        {-3, "-3.0"},
        {0.1, "0.1"},
        {0.1 + 0.2, "0.30000000000000004"},
        {1234567.891, "1234567.891"},
        {1e11, "100000000000.0"},
        {1e-7, "0.0000001"},
        {std::numeric_limits<double>::infinity(), ""},
        {std::numeric_limits<double>::quiet_NaN(), ""},
    };
    for (const Case& c : cases) {
        const QString text = numberFieldText(c.value);
        EXPECT_EQ(text, QString::fromLatin1(c.text)) << c.text;
        if (std::isfinite(c.value)) {
            EXPECT_EQ(readNumber(text), c.value) << c.text;  // exactly, not nearly
        }
    }
}

// The one limit of every field: a size up to 10^12 reads, one past it reads as none and is told
// apart from a text that is no number, whatever the notation (a 19-digit barcode in a quantity
// field, an exponent, an overflow).
TEST(NumberEntryTest, SizesUpToTheLimitReadAndPastItAreToldApart) {
    struct Case {
        const char* text;
        std::optional<double> number;
        std::optional<qint64> whole;
        bool past;
    };
    const Case cases[] = {
        {"1000000000000", 1e12, kLargestEntry, false},
        {"1,000,000,000,000", 1e12, kLargestEntry, false},
        {"-1000000000000", -1e12, -kLargestEntry, false},
        {"၁,၀၀၀,၀၀၀,၀၀၀,၀၀၀", 1e12, kLargestEntry, false},
        {"1e12", 1e12, kNoWhole, false},
        {"999999999999.99", 999999999999.99, kNoWhole, false},
        {"1000000000000.01", kNoNumber, kNoWhole, true},
        {"1000000000001", kNoNumber, kNoWhole, true},
        {"-1000000000001", kNoNumber, kNoWhole, true},
        {"1.0000000001e12", kNoNumber, kNoWhole, true},
        {"9223372036854775807", kNoNumber, kNoWhole, true},
        {"9223372036854775808", kNoNumber, kNoWhole, true},
        {"8850123456789012345", kNoNumber, kNoWhole, true},
        {"1e308", kNoNumber, kNoWhole, true},
        {"1e999", kNoNumber, kNoWhole, true},
        {"-1e999", kNoNumber, kNoWhole, true},
        // No number at all, or a tiny one: not past the limit.
        {"abc", kNoNumber, kNoWhole, false},
        {"inf", kNoNumber, kNoWhole, false},
        {"nan", kNoNumber, kNoWhole, false},
        {"5,00", kNoNumber, kNoWhole, false},
        {"", kNoNumber, kNoWhole, false},
        {"1e-999", kNoNumber, kNoWhole, false},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(readNumber(text), c.number) << c.text;
        EXPECT_EQ(readWholeNumber(text), c.whole) << c.text;
        EXPECT_EQ(isPastEntryLimit(text), c.past) << c.text;
    }
    EXPECT_EQ(entryLimitMessage(QStringLiteral("ဈေးနှုန်း")),
              QStringLiteral("ဈေးနှုန်းကို 1,000,000,000,000 အထိသာ ထည့်နိုင်ပါသည်"));
}

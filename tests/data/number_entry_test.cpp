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
        {"99999999999999999999", 1e20, kNoWhole},  // beyond 64 bits as a whole number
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
        {1e20, "100000000000000000000.0"},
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

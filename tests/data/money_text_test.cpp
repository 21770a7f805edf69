/*
 * Checks that wholeNumberText rounds halves away from zero, writes magnitudes from 1e15 up in
 * exponent form, and shows NaN and infinities as signs. It also checks that the screen and receipt
 * suffix helpers build on it.
 */
#include "utils/money_text.h"

#include <gtest/gtest.h>

#include <limits>

TEST(MoneyTextTest, WholeNumbersRoundHalvesAwayFromZero) {
    struct Case {
        double amount;
        const char* text;
    };
    // 0.49999999999999994 is the largest double below one half, so it must give 0, not the 1 that
    // adding 0.5 and flooring yields.
    const Case cases[] = {
        {2.5, "3"},
        {-2.5, "-3"},
        {0.4, "0"},
        {-0.4, "0"},
        {1499.5, "1500"},
        {1234567, "1234567"},
        {0.49999999999999994, "0"},
        {999999999999999.0, "999999999999999"},
        // No shop holds these: never a plain number that is wrong, nor hundreds of digits.
        {1e15, "1e+15"},
        {-9.223372036854775807e18, "-9.22e+18"},
        {1e308, "1e+308"},
        {std::numeric_limits<double>::quiet_NaN(), "—"},
        {std::numeric_limits<double>::infinity(), "∞"},
        {-std::numeric_limits<double>::infinity(), "-∞"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(wholeNumberText(c.amount), QString::fromUtf8(c.text)) << c.amount;
}

TEST(MoneyTextTest, SuffixesOfTheScreensAndReceipts) {
    EXPECT_EQ(kyatText(1500), QStringLiteral("1500 ကျပ်"));
    EXPECT_EQ(kyatTextTight(-2.5), QStringLiteral("-3ကျပ်"));
    EXPECT_EQ(ksText(999.5), QStringLiteral("1000 Ks"));
    EXPECT_EQ(kyatText(std::numeric_limits<double>::infinity()), QStringLiteral("∞ ကျပ်"));
    EXPECT_EQ(oneDecimalText(12.25), QStringLiteral("12.3"));
    // -0.04 rounds to zero and shows without a minus sign.
    EXPECT_EQ(oneDecimalText(-0.04), QStringLiteral("0.0"));
}

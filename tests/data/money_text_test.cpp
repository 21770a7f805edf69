#include "utils/money_text.h"

#include <gtest/gtest.h>

#include <limits>

TEST(MoneyTextTest, WholeNumbersRoundHalvesAwayFromZero) {
    struct Case {
        double amount;
        const char* text;
    };
    const Case cases[] = {
        {2.5, "3"},
        {-2.5, "-3"},
        {0.4, "0"},
        {-0.4, "0"},
        {1499.5, "1500"},
        {1234567, "1234567"},
        {0.49999999999999994, "0"},
        {std::numeric_limits<double>::quiet_NaN(), "0"},
        {std::numeric_limits<double>::infinity(), "0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(wholeNumberText(c.amount), QString::fromLatin1(c.text)) << c.amount;
}

TEST(MoneyTextTest, SuffixesOfTheScreensAndReceipts) {
    EXPECT_EQ(kyatText(1500), QStringLiteral("1500 ကျပ်"));
    EXPECT_EQ(kyatTextTight(-2.5), QStringLiteral("-3ကျပ်"));
    EXPECT_EQ(ksText(999.5), QStringLiteral("1000 Ks"));
    EXPECT_EQ(oneDecimalText(12.25), QStringLiteral("12.3"));
    EXPECT_EQ(oneDecimalText(-0.04), QStringLiteral("0.0"));
}

// EAN-13 codes for new products.
#include "utils/barcode_generator.h"

#include <QSet>

#include <gtest/gtest.h>

#include <stdexcept>

class BarcodeGeneratorTest : public ::testing::Test {
  protected:
    static int checkDigit(const QString& digits) {
        return BarcodeGenerator::_calculateEAN13CheckDigit(digits);
    }
};

namespace {

// A whole code is valid when its thirteen digits, weighted 1, 3, 1, ... from the left, sum to a
// multiple of 10.
bool isValidEan13(const QString& code) {
    if (code.size() != 13)
        return false;
    int sum = 0;
    for (int i = 0; i < 13; ++i) {
        if (!code[i].isDigit() || code[i].unicode() > u'9')
            return false;
        sum += code[i].digitValue() * (i % 2 == 0 ? 1 : 3);
    }
    return sum % 10 == 0;
}

TEST_F(BarcodeGeneratorTest, CheckDigitOfKnownCodes) {
    struct Case {
        const char* digits;
        int expected;
    };
    const Case cases[] = {
        {"000000000000", 0}, {"400638133393", 1},  // weighted sum 89
        {"999990800000", 1},                       // weighted sum 89 again, other digits
        {"590123412345", 7}, {"978030640615", 7},  // an ISBN-13
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.digits);
        EXPECT_EQ(checkDigit(QString::fromLatin1(c.digits)), c.expected);
        EXPECT_TRUE(isValidEan13(QString::fromLatin1(c.digits) + QString::number(c.expected)));
    }
}

TEST_F(BarcodeGeneratorTest, CheckDigitRefusesAnythingButTwelveDigits) {
    for (const char* digits :
         {"", "40063813339", "4006381333931", "40063813339x", "４００６３８１３３３９３"}) {
        SCOPED_TRACE(digits);
        try {
            checkDigit(QString::fromUtf8(digits));
            ADD_FAILURE() << "accepted";
        } catch (const std::invalid_argument& error) {
            EXPECT_STREQ(error.what(), "Barcode must be 12 digits for check digit calculation");
        }
    }
}

TEST_F(BarcodeGeneratorTest, GeneratedCodesAreValidAndVary) {
    QSet<QString> seen;
    for (int i = 0; i < 500; ++i) {
        const QString code = BarcodeGenerator::generate13DigitBarcode();
        ASSERT_TRUE(isValidEan13(code)) << code.toStdString();
        seen.insert(code);
    }
    EXPECT_GT(seen.size(), 490);  // twelve random digits hardly ever repeat
    QSet<QChar> firstDigits;
    for (const QString& code : seen)
        firstDigits.insert(code[0]);
    EXPECT_EQ(firstDigits.size(), 10);  // a code may begin with any digit, 0 included
}

}  // namespace

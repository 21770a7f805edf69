/*
 * Draws twelve random decimal digits from one process-wide generator and appends their EAN-13
 * check digit, giving a 13-character code.
 */
#include "utils/barcode_generator.h"

#include <mutex>
#include <random>
#include <stdexcept>

namespace {

// One generator for the process, seeded from the system on first use, so every run draws a
// different sequence.
std::mt19937& _random() {
    static std::mt19937 generator{std::random_device{}()};
    return generator;
}

}  // namespace

QString BarcodeGenerator::generate13DigitBarcode() {
    static std::mutex mutex;
    std::uniform_int_distribution<int> digit(0, 9);
    QString code;
    code.reserve(13);
    {
        // The lock covers only the draws from the shared std::mt19937, which is not safe for
        // concurrent use; the check digit needs no lock.
        std::lock_guard lock(mutex);
        for (int i = 0; i < 12; ++i)
            code += QChar(u'0' + digit(_random()));
    }
    code += QChar(u'0' + _calculateEAN13CheckDigit(code));
    return code;
}

int BarcodeGenerator::_calculateEAN13CheckDigit(const QString& digits) {
    if (digits.size() != 12) {
        throw std::invalid_argument("Barcode must be 12 digits for check digit calculation");
    }
    int sum = 0;
    for (int i = 0; i < 12; ++i) {
        const QChar c = digits[i];
        if (c < u'0' || c > u'9') {
            throw std::invalid_argument("Barcode must be 12 digits for check digit calculation");
        }
        sum += (c.unicode() - u'0') * (i % 2 == 0 ? 1 : 3);
    }
    // The outer % 10 turns a sum ending in 0 into check digit 0 rather than 10; for example,
    // 123456789012 sums to 92, giving 8.
    return (10 - sum % 10) % 10;
}

#pragma once

#include <QString>

// Makes the 13-digit EAN-13 codes that new products receive: twelve random digits and the
// standard check digit. Static members only. Codes are not checked against stored barcodes.
class BarcodeGenerator {
  public:
    BarcodeGenerator() = delete;

    static QString generate13DigitBarcode();

  private:
    friend class BarcodeGeneratorTest;

    // The EAN-13 check digit of twelve digits (weights 1 and 3 from the left). Throws
    // std::invalid_argument unless the text is exactly twelve decimal digits.
    static int _calculateEAN13CheckDigit(const QString& digits);
};

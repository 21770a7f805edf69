#pragma once

#include <QDate>
#include <QString>
#include <QtGlobal>

// A realistic shop database for benchmarks and for tests that need volume: several years of
// sales with their lines, credit sales, opening debts and payments, expenses and stock
// adjustments, written straight through SQL in one transaction.
//
// The same size, seed and last day give a file whose tables hold exactly the same rows, byte for
// byte. The rows are consistent the way the program keeps them: every customer's balance is
// what its opening lines minus its payments leave, every sale's paid amount and balance are what
// its payments made of them (oldest unpaid sale first), and no stock decrease ever went below the
// stock of its moment.

// How many rows of each kind to write.
struct DatasetSize {
    int categories = 0;
    int units = 0;
    int products = 0;
    int customers = 0;
    int sales = 0;
    int saleItems = 0;  // between sales and 5 x sales: each sale has 1 to 5 lines
    // Ledger lines: about half the credit sales' lines, a tenth opening debts, the rest
    // payments.
    int debtLines = 0;
    int expenses = 0;
    int stockAdjustments = 0;

    // A large shop: three years of trade.
    static DatasetSize full();
    // A twentieth of it, for smoke runs and tests.
    static DatasetSize quick();
    // Every count multiplied by factor, kept within what the generator can honour.
    DatasetSize scaled(double factor) const;
};

// What was written, with a few rows that benchmarks and tests look for.
struct DatasetSummary {
    DatasetSize written;
    int creditSales = 0;
    int openingDebts = 0;
    int payments = 0;
    // The customer with the most sales that still owe something, and how many they are.
    qint64 mostUnpaidCustomerId = 0;
    int mostUnpaidSales = 0;
    double seconds = 0.0;  // time taken to write the file
};

namespace Dataset {

// Writes a new database file at path (a file already there is replaced) holding the program's
// schema at its current version and the rows of size, spread over the three years that end on
// lastDay. Throws std::runtime_error when the file cannot be written.
DatasetSummary generate(const QString& path, const DatasetSize& size, quint64 seed = 1,
                        QDate lastDay = QDate::currentDate());

}  // namespace Dataset

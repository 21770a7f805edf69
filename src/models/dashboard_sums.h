#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

#include <array>

// What the dashboard shows of the sales, summed by SQLite over the whole table in place of a
// record per sale.
struct SaleSums {
    qint64 count = 0;
    // The sum of every sale's total_amount: infinite when it leaves the doubles, no number
    // (NaN) when infinities of both signs meet.
    double revenue = 0.0;
    // The sum of total_amount of the sales dated in each month of the year asked for, January
    // first (by the whole-day bounds of the date queries).
    std::array<double, 12> months{};
    // The number of sales dated on the day asked for.
    qint64 todayCount = 0;

    bool operator==(const SaleSums& other) const = default;
};

// The expenses of one stored name (as stored: the dashboard compares names trimmed and without
// regard to case, which SQLite cannot do for every script).
struct ExpenseNameSum {
    QString name;
    // The sum of the name's finite prices, each divided by ExpenseSums::largest first, so no
    // sum can leave the doubles.
    double parts = 0.0;
    // The highest id among the name's expenses of a finite price (the expenses listed newest
    // first meet the name first there); 0 when none has one.
    qint64 newestId = 0;

    bool operator==(const ExpenseNameSum& other) const = default;
};

// What the dashboard shows of the expenses, summed by SQLite.
struct ExpenseSums {
    // The sum of every price (infinite or no number as SaleSums::revenue).
    double spent = 0.0;
    // The largest finite price's size; 0 when no price is a finite number other than 0.
    double largest = 0.0;
    // One entry per stored name, in no particular order.
    QList<ExpenseNameSum> names;
};

#pragma once

#include "models/expense.h"
#include "models/sale.h"

#include <QColor>
#include <QDate>
#include <QFuture>
#include <QList>
#include <QString>

#include <array>

// One month of the sales chart: the month's real sales amount and its bar height (0 to 100).
struct RevenueBar {
    double amount = 0.0;
    double height = 0.0;
    bool operator==(const RevenueBar& other) const = default;
};
using RevenueBars = std::array<RevenueBar, 12>;

// One section of the expense donut: the legend's name, the amount it stands for, its share of
// all expenses in percent, and its colour (the screen's to choose; invalid until it does).
struct ExpenseSection {
    QString label;
    double amount = 0.0;
    double share = 0.0;
    QColor color;
};

// What one load of the dashboard reads: the number of products and customers, every sale
// (newest first), the number of today's sales and every expense.
struct DashboardRead {
    qint64 totalProducts = 0;
    qint64 totalCustomers = 0;
    QList<Sale> sales;
    qint64 todaySalesCount = 0;
    QList<Expense> expenses;
};

// The dashboard's arithmetic, without a widget: what the counters, the sales card's bars and
// the expense card's donut show, made from the rows the data store read. The screen paints it.
class DashboardFigures {
  public:
    // The height of the largest month's bar.
    static constexpr double kBarMax = 100.0;
    // Named sections of the donut; the rest is one more section, otherLabel(). The screen
    // colours at most kNamedSections + 1 sections.
    static constexpr qsizetype kNamedSections = 3;

    static QString otherLabel() { return QStringLiteral("အခြား"); }

    // The five reads of a load, queued at once; one result, or the first failure.
    static QFuture<DashboardRead> read(const QDate& today);

    // Each month of year: the sum of the total amounts of the sales dated in it, scaled so
    // that the largest month reaches kBarMax (all 0 without sales).
    static RevenueBars revenueBars(const QList<Sale>& sales, int year);
    // The expenses grouped by their trimmed name (compared without regard to case; the group
    // shows the spelling met first, the newest), the kNamedSections largest groups and
    // otherLabel() for the rest, each with its share of the total. Expenses already named as
    // the rest, or without a name, join the rest. Empty when nothing was spent.
    static QList<ExpenseSection> expenseSections(const QList<Expense>& expenses);

    // The sum of the sales' total amounts, and of the expenses' prices.
    static double revenue(const QList<Sale>& sales);
    static double spent(const QList<Expense>& expenses);
};

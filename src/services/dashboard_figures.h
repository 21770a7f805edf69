#pragma once

#include "models/dashboard_sums.h"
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

// What one load of the dashboard reads: the number of products and customers, the sales' and
// the expenses' totals as SQLite sums them, and the newest sales (newest first, at most
// DashboardFigures::kRecentSales).
struct DashboardRead {
    qint64 totalProducts = 0;
    qint64 totalCustomers = 0;
    SaleSums sales;
    QList<Sale> recentSales;
    ExpenseSums expenses;
};

// The dashboard's arithmetic, without a widget: what the counters, the sales card's bars and
// the expense card's donut show, made from the totals the data store summed. The screen paints
// it. What a load costs follows what the screen shows, not the shop's age: no sale or expense
// is read but the newest sales listed.
class DashboardFigures {
  public:
    // The height of the largest month's bar.
    static constexpr double kBarMax = 100.0;
    // Named sections of the donut; the rest is one more section, otherLabel(). The screen
    // colours at most kNamedSections + 1 sections.
    static constexpr qsizetype kNamedSections = 3;
    // The newest sales listed.
    static constexpr int kRecentSales = 5;

    static QString otherLabel() { return QStringLiteral("အခြား"); }

    // The five reads of a load, queued at once; one result, or the first failure. The year's
    // months and the day's count are those of today.
    static QFuture<DashboardRead> read(const QDate& today);

    // Each month's amount (January first) and its bar, scaled so that the largest month reaches
    // kBarMax (all 0 without a positive month).
    static RevenueBars revenueBars(const std::array<double, 12>& months);
    // The expenses grouped by their trimmed name (compared without regard to case; the group
    // shows the spelling of its newest expense), the kNamedSections largest groups and
    // otherLabel() for the rest, each with its share of the total. Expenses already named as
    // the rest, or without a name, join the rest; a price that is no finite number has no share
    // and is left out. Empty when nothing was spent.
    static QList<ExpenseSection> expenseSections(const ExpenseSums& expenses);
};

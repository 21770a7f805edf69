#include "services/dashboard_figures.h"

#include "repositories/customer_repository.h"
#include "repositories/expense_repository.h"
#include "repositories/product_repository.h"
#include "repositories/sale_repository.h"
#include "utils/reads_into.h"

#include <QHash>

#include <algorithm>
#include <cmath>

RevenueBars DashboardFigures::revenueBars(const QList<Sale>& sales, int year) {
    RevenueBars bars{};
    for (const Sale& sale : sales) {
        const QDate date = sale.saleDate.date();
        if (date.year() == year)
            bars[date.month() - 1].amount += sale.totalAmount;
    }
    double largest = 0.0;
    for (const RevenueBar& bar : bars)
        largest = qMax(largest, bar.amount);
    if (largest > 0.0) {
        for (RevenueBar& bar : bars) {
            const double height = qMax(0.0, bar.amount) / largest * kBarMax;
            // Months that summed past the largest double stand full beside the others at 0;
            // a month of no number (an infinity less another) stands at 0.
            bar.height = std::isfinite(height) ? height : std::isinf(bar.amount) ? kBarMax : 0.0;
        }
    }
    return bars;
}

QList<ExpenseSection> DashboardFigures::expenseSections(const QList<Expense>& expenses) {
    struct Group {
        QString name;  // as first met (the newest expense of the group)
        double amount = 0.0;
    };
    const QString otherKey = otherLabel().toCaseFolded();
    QList<Group> groups;
    QHash<QString, qsizetype> groupOf;
    // Each price is summed as a part of the largest one, so no group's sum can leave the doubles
    // however large the prices are; a price that is no finite number has no share and is left
    // out (a file written elsewhere).
    double largest = 0.0;
    for (const Expense& expense : expenses) {
        if (std::isfinite(expense.price))
            largest = qMax(largest, std::fabs(expense.price));
    }
    if (!(largest > 0.0))
        return {};
    double rest = 0.0;
    for (const Expense& unscaled : expenses) {
        if (!std::isfinite(unscaled.price))
            continue;
        Expense expense = unscaled;
        expense.price /= largest;
        const QString name = expense.name.trimmed();
        const QString key = name.toCaseFolded();
        if (key.isEmpty() || key == otherKey) {
            rest += expense.price;
            continue;
        }
        const auto found = groupOf.constFind(key);
        if (found == groupOf.cend()) {
            groupOf.insert(key, groups.size());
            groups.append({name, expense.price});
        } else {
            groups[*found].amount += expense.price;
        }
    }
    std::stable_sort(groups.begin(), groups.end(),
                     [](const Group& a, const Group& b) { return a.amount > b.amount; });

    QList<ExpenseSection> sections;
    for (qsizetype i = 0; i < groups.size(); ++i) {
        if (i < kNamedSections && groups[i].amount > 0.0) {
            sections.append({groups[i].name, groups[i].amount, 0.0, {}});
        } else {
            rest += groups[i].amount;
        }
    }
    if (rest > 0.0)
        sections.append({otherLabel(), rest, 0.0, {}});

    double total = 0.0;
    for (const ExpenseSection& section : sections)
        total += section.amount;
    for (ExpenseSection& section : sections) {
        section.share = section.amount / total * 100.0;
        section.amount *= largest;  // may reach infinity: only the share is drawn
    }
    return sections;
}

double DashboardFigures::revenue(const QList<Sale>& sales) {
    double sum = 0.0;
    for (const Sale& sale : sales)
        sum += sale.totalAmount;
    return sum;
}

double DashboardFigures::spent(const QList<Expense>& expenses) {
    double sum = 0.0;
    for (const Expense& expense : expenses)
        sum += expense.price;
    return sum;
}

QFuture<DashboardRead> DashboardFigures::read(const QDate& today) {
    return ReadsInto<DashboardRead>()
        .add(ProductRepository().getAllProducts(-1),
             [](DashboardRead& read, const QList<Product>& products) {
                 read.totalProducts = products.size();
             })
        .add(CustomerRepository().getAll(-1),
             [](DashboardRead& read, const QList<Customer>& customers) {
                 read.totalCustomers = customers.size();
             })
        .add(SaleRepository().getAllSales(-1),
             [](DashboardRead& read, const QList<Sale>& sales) { read.sales = sales; })
        .add(SaleRepository().getSalesByDateRange(today, today, -1),
             [](DashboardRead& read, const QList<Sale>& sales) {
                 read.todaySalesCount = sales.size();
             })
        .add(ExpenseRepository().getAll(-1),
             [](DashboardRead& read, const QList<Expense>& expenses) { read.expenses = expenses; })
        .gathered();
}

#include "services/dashboard_figures.h"

#include "repositories/customer_repository.h"
#include "repositories/expense_repository.h"
#include "repositories/product_repository.h"
#include "repositories/sale_repository.h"
#include "utils/reads_into.h"

#include <QHash>

#include <algorithm>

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
        for (RevenueBar& bar : bars)
            bar.height = qMax(0.0, bar.amount) / largest * kBarMax;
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
    double rest = 0.0;
    for (const Expense& expense : expenses) {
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
    for (ExpenseSection& section : sections)
        section.share = section.amount / total * 100.0;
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

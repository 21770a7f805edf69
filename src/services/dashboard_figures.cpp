#include "services/dashboard_figures.h"

#include "repositories/customer_repository.h"
#include "repositories/expense_repository.h"
#include "repositories/product_repository.h"
#include "repositories/sale_repository.h"
#include "utils/reads_into.h"

#include <QHash>

#include <algorithm>
#include <cmath>

RevenueBars DashboardFigures::revenueBars(const std::array<double, 12>& months) {
    RevenueBars bars{};
    double largest = 0.0;
    for (std::size_t month = 0; month < bars.size(); ++month) {
        bars[month].amount = months[month];
        largest = qMax(largest, months[month]);
    }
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

QList<ExpenseSection> DashboardFigures::expenseSections(const ExpenseSums& expenses) {
    struct Group {
        QString name;  // the spelling of the group's newest expense
        double amount = 0.0;
        qint64 newestId = 0;
    };
    // The data store sums each stored name's prices as parts of the largest one, so no group's
    // sum can leave the doubles however large the prices are; a price that is no finite number
    // has no share and is left out (a file written elsewhere).
    const double largest = expenses.largest;
    if (!(largest > 0.0) || !std::isfinite(largest))
        return {};
    const QString otherKey = otherLabel().toCaseFolded();
    QList<Group> groups;
    QHash<QString, qsizetype> groupOf;
    double rest = 0.0;
    for (const ExpenseNameSum& stored : expenses.names) {
        if (stored.newestId == 0)
            continue;  // no finite price under the name
        const QString name = stored.name.trimmed();
        const QString key = name.toCaseFolded();
        if (key.isEmpty() || key == otherKey) {
            rest += stored.parts;
            continue;
        }
        const auto found = groupOf.constFind(key);
        if (found == groupOf.cend()) {
            groupOf.insert(key, groups.size());
            groups.append({name, stored.parts, stored.newestId});
            continue;
        }
        Group& group = groups[*found];
        group.amount += stored.parts;
        if (stored.newestId > group.newestId) {
            group.name = name;
            group.newestId = stored.newestId;
        }
    }
    // The largest first; of equal sums, the group met first in the expenses listed newest first.
    std::sort(groups.begin(), groups.end(), [](const Group& a, const Group& b) {
        return a.amount != b.amount ? a.amount > b.amount : a.newestId > b.newestId;
    });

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

QFuture<DashboardRead> DashboardFigures::read(const QDate& today) {
    return ReadsInto<DashboardRead>()
        .add(ProductRepository().getCount(),
             [](DashboardRead& read, int count) { read.totalProducts = count; })
        .add(CustomerRepository().getCount(),
             [](DashboardRead& read, int count) { read.totalCustomers = count; })
        .add(SaleRepository().getSaleSums(today.year(), today),
             [](DashboardRead& read, const SaleSums& totals) { read.sales = totals; })
        .add(SaleRepository().getAllSales(kRecentSales),
             [](DashboardRead& read, const QList<Sale>& sales) { read.recentSales = sales; })
        .add(ExpenseRepository().getExpenseSums(),
             [](DashboardRead& read, const ExpenseSums& totals) { read.expenses = totals; })
        .gathered();
}

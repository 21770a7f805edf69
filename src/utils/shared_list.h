#pragma once

#include <QList>

#include <algorithm>
#include <numeric>
#include <utility>
#include <vector>

// Filtering and sorting a list that may still share its items with another owner (a list a
// future handed on shares them with the future's own copy): changing it in place would first
// copy every item, so a shared list is rebuilt from only the items it keeps, in their new order.
// A list owned alone is changed in place.
namespace SharedList {

// Keeps the items for which keep answers true, in their order.
template <typename T, typename Keep>
void keepOnly(QList<T>& list, Keep keep) {
    const auto first = std::find_if_not(list.cbegin(), list.cend(), keep);
    if (first == list.cend())
        return;
    if (list.isDetached()) {
        list.removeIf([&keep](const T& item) { return !keep(item); });
        return;
    }
    QList<T> kept;
    kept.reserve(first - list.cbegin());
    for (auto it = list.cbegin(); it != first; ++it)
        kept.append(*it);
    for (auto it = first + 1; it != list.cend(); ++it) {
        if (keep(*it))
            kept.append(*it);
    }
    list = std::move(kept);
}

// Sorts the list by less, equal items keeping their order.
template <typename T, typename Less>
void sortStable(QList<T>& list, Less less) {
    if (std::is_sorted(list.cbegin(), list.cend(), less))
        return;
    if (list.isDetached()) {
        std::stable_sort(list.begin(), list.end(), less);
        return;
    }
    std::vector<qsizetype> order(static_cast<std::size_t>(list.size()));
    std::iota(order.begin(), order.end(), qsizetype{0});
    std::stable_sort(order.begin(), order.end(), [&list, &less](qsizetype a, qsizetype b) {
        return less(list.at(a), list.at(b));
    });
    QList<T> sorted;
    sorted.reserve(list.size());
    for (const qsizetype at : order)
        sorted.append(list.at(at));
    list = std::move(sorted);
}

}  // namespace SharedList

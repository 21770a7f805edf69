#pragma once

#include <QHash>
#include <QList>

// Where each record of a list stands, by its id, so a row finds its name without walking the
// list; of equal ids the first wins, as a search from the front would find it.
template <typename Record>
QHash<qint64, qsizetype> indexById(const QList<Record>& records) {
    QHash<qint64, qsizetype> at;
    at.reserve(records.size());
    for (qsizetype i = records.size() - 1; i >= 0; --i)
        at.insert(records[i].id.value_or(0), i);
    return at;
}

/*
 * Builds, extends, reads and compares Rows whose list of names may be shared with other rows of a
 * query.
 */
#include "models/row.h"

Row::Row(std::initializer_list<std::pair<QString, SqlValue>> entries) : Row() {
    for (const auto& [key, value] : entries)
        insert(key, value);
}

QStringList& Row::mutableNames() {
    // Copy on write: names shared with other rows of a query are never changed in place.
    if (_names.use_count() > 1)
        _names = std::make_shared<QStringList>(*_names);
    return const_cast<QStringList&>(*_names);
}

void Row::insert(const QString& key, SqlValue value) {
    const int existing = indexOf(key);
    // A duplicate key replaces its value and keeps its place, so the names never repeat.
    if (existing >= 0) {
        _values[existing] = std::move(value);
        return;
    }
    mutableNames().append(key);
    _values.append(std::move(value));
}

SqlValue Row::value(QStringView key) const {
    const int index = indexOf(key);
    return index >= 0 ? _values[index] : SqlValue{};
}

bool Row::operator==(const Row& other) const {
    // Names are compared in order, so the same columns in another order differ.
    return *_names == *other._names && _values == other._values;
}

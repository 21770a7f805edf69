#pragma once

#include "models/sql_value.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <cstring>
#include <memory>

// An ordered set of named values: a row that a query returned, or the map of a record that an
// insert or update writes. Column order is kept (it drives the INSERT column order); lookup by
// name is a short linear scan, which beats hashing for the dozen columns of a table.
// Rows of one query share their column names.
class Row {
  public:
    Row() : _names(std::make_shared<QStringList>()) {}
    Row(std::shared_ptr<const QStringList> names, QList<SqlValue> values)
        : _names(std::move(names)), _values(std::move(values)) {}
    Row(std::initializer_list<std::pair<QString, SqlValue>> entries);

    // Appends a column, or replaces the value of one that is already there.
    void insert(const QString& key, SqlValue value);

    int size() const { return static_cast<int>(_values.size()); }
    bool isEmpty() const { return _values.isEmpty(); }
    const QString& key(int index) const { return (*_names)[index]; }
    const SqlValue& at(int index) const { return _values[index]; }
    const QStringList& keys() const { return *_names; }
    const QList<SqlValue>& values() const { return _values; }

    bool contains(QStringView key) const { return indexOf(key) >= 0; }
    int indexOf(QStringView key) const {
        // The hint is kept per thread so rows read on two threads never share it.
        thread_local int next = 0;
        return indexIn(*_names, key, next);
    }
    // The position of key among names, or -1: how a row, or a statement's columns read in
    // place, find a column by name. Records read their columns by name in the table's order, so
    // the column after the last one found (next, which the call moves on) is nearly always the
    // one asked for next: it is looked at first. The hint is only a starting point.
    static int indexIn(const QStringList& names, QStringView key, int& next) {
        const int count = static_cast<int>(names.size());
        if (next < count && sameName(names[next], key))
            return next++;
        for (int i = 0; i < count; ++i) {
            if (sameName(names[i], key)) {
                next = i + 1;
                return i;
            }
        }
        return -1;
    }
    // The value under key, or NULL when the row has no such column.
    SqlValue value(QStringView key) const;
    // The value under key without copying it, or nullptr when the row has no such column.
    const SqlValue* find(QStringView key) const {
        const int index = indexOf(key);
        return index >= 0 ? &_values[index] : nullptr;
    }

    bool operator==(const Row& other) const;

  private:
    // Column names are short: their UTF-16 units compared as bytes, in place.
    static bool sameName(const QString& name, QStringView key) {
        const qsizetype size = name.size();
        return size == key.size() &&
               std::memcmp(name.constData(), key.data(), size * sizeof(QChar)) == 0;
    }

    friend class SqliteStatement;  // refills one row in place while stepping (each)
    QStringList& mutableNames();

    std::shared_ptr<const QStringList> _names;
    QList<SqlValue> _values;
};

using Rows = QList<Row>;
using SqlParams = QList<SqlValue>;

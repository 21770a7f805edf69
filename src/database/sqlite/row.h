#pragma once

#include "database/sqlite/sql_value.h"

#include <QList>
#include <QString>
#include <QStringList>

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
    int indexOf(QStringView key) const;
    // The value under key, or NULL when the row has no such column.
    SqlValue value(QStringView key) const;

    bool operator==(const Row& other) const;

  private:
    QStringList& mutableNames();

    std::shared_ptr<const QStringList> _names;
    QList<SqlValue> _values;
};

using Rows = QList<Row>;
using SqlParams = QList<SqlValue>;

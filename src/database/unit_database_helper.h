#pragma once

#include "database/plain_table.h"
#include "models/unit.h"

// Every statement on `units`. A unit that products still use cannot be deleted.
class UnitDatabaseHelper : private PlainTable<Unit> {
  public:
    static UnitDatabaseHelper& instance();

    // getAll(limit, offset = 0), getCount, search(text, limit), getSearchCount(text),
    // insert(record) -> new id, update(record) -> rows changed.
    using PlainTable::getAll;
    using PlainTable::getCount;
    using PlainTable::getSearchCount;
    using PlainTable::insert;
    using PlainTable::pageIn;  // getAll inside a task of the database thread
    using PlainTable::search;
    using PlainTable::update;

    QFuture<bool> hasProducts(qint64 id);
    // Throws AppException (and deletes nothing) while a product uses the unit.
    QFuture<int> remove(qint64 id);

  private:
    UnitDatabaseHelper();
};

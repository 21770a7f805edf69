#pragma once

#include "database/plain_table.h"
#include "models/expense.h"

// Every statement on `expenses`. The search looks at the name and the description.
class ExpenseDatabaseHelper : private PlainTable<Expense> {
  public:
    static ExpenseDatabaseHelper& instance();

    // getAll(limit, offset = 0), getCount, search(text, limit), getSearchCount(text),
    // insert(record) -> new id, update(record) -> rows changed.
    using PlainTable::getAll;
    using PlainTable::getCount;
    using PlainTable::getSearchCount;
    using PlainTable::insert;
    using PlainTable::search;
    using PlainTable::update;

    QFuture<int> remove(qint64 id);

  private:
    ExpenseDatabaseHelper();
};

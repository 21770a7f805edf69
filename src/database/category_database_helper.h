#pragma once

#include "database/plain_table.h"
#include "models/category.h"

// Every statement on `categories`. A category that products still use cannot be deleted.
class CategoryDatabaseHelper : private PlainTable<Category> {
  public:
    static CategoryDatabaseHelper& instance();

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
    // Throws AppException (and deletes nothing) while a product uses the category.
    QFuture<int> remove(qint64 id);

  private:
    CategoryDatabaseHelper();
};

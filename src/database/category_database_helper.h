#pragma once

#include "database/plain_table.h"
#include "models/category.h"

// Every statement on `categories`. A category that products still use cannot be deleted.
class CategoryDatabaseHelper {
  public:
    static CategoryDatabaseHelper& instance();

    QFuture<QList<Category>> getAll(int limit, int offset = 0);
    QFuture<int> getCount();
    QFuture<QList<Category>> search(const QString& text, int limit);
    QFuture<int> getSearchCount(const QString& text);
    QFuture<qint64> insert(const Category& category);
    QFuture<int> update(const Category& category);
    QFuture<bool> hasProducts(qint64 id);
    // Throws AppException (and deletes nothing) while a product uses the category.
    QFuture<int> remove(qint64 id);

  private:
    CategoryDatabaseHelper();

    BaseDatabaseHelper& _dbHelper;
    PlainTable<Category> _table;
};

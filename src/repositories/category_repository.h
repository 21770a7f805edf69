#pragma once

#include "database/category_database_helper.h"

// The screens' way to the categories: one per screen, forwarding every call unchanged.
class CategoryRepository {
  public:
    QFuture<QList<Category>> getAll(int limit, int offset = 0);
    QFuture<int> getCount();
    QFuture<QList<Category>> search(const QString& text, int limit, int offset = 0);
    QFuture<int> getSearchCount(const QString& text);
    QFuture<qint64> create(const Category& category);
    QFuture<int> update(const Category& category);
    QFuture<bool> hasProducts(qint64 id);
    QFuture<int> remove(qint64 id);

  private:
    CategoryDatabaseHelper* _helper = &CategoryDatabaseHelper::instance();
};

#include "database/category_database_helper.h"

#include "database/store_messages.h"

namespace {
const QString kProductCount =
    QStringLiteral("SELECT COUNT(*) as count FROM products WHERE category_id = ?");
}

CategoryDatabaseHelper& CategoryDatabaseHelper::instance() {
    static CategoryDatabaseHelper helper;
    return helper;
}

CategoryDatabaseHelper::CategoryDatabaseHelper()
    : _dbHelper(BaseDatabaseHelper::instance()),
      _table(_dbHelper, QStringLiteral("categories"), {QStringLiteral("name")}) {}

QFuture<QList<Category>> CategoryDatabaseHelper::getAll(int limit, int offset) {
    return _table.getAll(limit, offset);
}

QFuture<int> CategoryDatabaseHelper::getCount() {
    return _table.getCount();
}

QFuture<QList<Category>> CategoryDatabaseHelper::search(const QString& text, int limit) {
    return _table.search(text, limit);
}

QFuture<int> CategoryDatabaseHelper::getSearchCount(const QString& text) {
    return _table.getSearchCount(text);
}

QFuture<qint64> CategoryDatabaseHelper::insert(const Category& category) {
    return _table.insert(category);
}

QFuture<int> CategoryDatabaseHelper::update(const Category& category) {
    return _table.update(category);
}

QFuture<bool> CategoryDatabaseHelper::hasProducts(qint64 id) {
    return _table.isUsed(id, kProductCount);
}

QFuture<int> CategoryDatabaseHelper::remove(qint64 id) {
    return _table.removeUnlessUsed(id, kProductCount, StoreMessages::kCategoryInUse);
}

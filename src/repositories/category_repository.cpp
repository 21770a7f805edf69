/*
 * Every call goes straight to the process-wide CategoryDatabaseHelper instance and returns the
 * helper's future untouched; nothing is cached or checked here.
 */
#include "repositories/category_repository.h"

QFuture<QList<Category>> CategoryRepository::getAll(int limit, int offset) {
    return _helper->getAll(limit, offset);
}

QFuture<int> CategoryRepository::getCount() {
    return _helper->getCount();
}

QFuture<QList<Category>> CategoryRepository::search(const QString& text, int limit, int offset) {
    return _helper->search(text, limit, offset);
}

QFuture<int> CategoryRepository::getSearchCount(const QString& text) {
    return _helper->getSearchCount(text);
}

// create is the helper's insert, under the name the screens use.
QFuture<qint64> CategoryRepository::create(const Category& category) {
    return _helper->insert(category);
}

QFuture<int> CategoryRepository::update(const Category& category) {
    return _helper->update(category);
}

// A separate query from remove, so a caller can ask whether products still use a category before
// deleting it.
QFuture<bool> CategoryRepository::hasProducts(qint64 id) {
    return _helper->hasProducts(id);
}

QFuture<int> CategoryRepository::remove(qint64 id) {
    return _helper->remove(id);
}

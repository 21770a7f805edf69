/*
 * Forwards each unit call to the shared UnitDatabaseHelper instance and returns its future
 * unchanged; create maps to the helper's insert.
 */
#include "repositories/unit_repository.h"

QFuture<QList<Unit>> UnitRepository::getAll(int limit, int offset) {
    return _helper->getAll(limit, offset);
}

QFuture<int> UnitRepository::getCount() {
    return _helper->getCount();
}

QFuture<QList<Unit>> UnitRepository::search(const QString& text, int limit, int offset) {
    return _helper->search(text, limit, offset);
}

QFuture<int> UnitRepository::getSearchCount(const QString& text) {
    return _helper->getSearchCount(text);
}

QFuture<qint64> UnitRepository::create(const Unit& unit) {
    return _helper->insert(unit);
}

QFuture<int> UnitRepository::update(const Unit& unit) {
    return _helper->update(unit);
}

// This is a separate query from remove; calling it first and remove after is left to the screen.
QFuture<bool> UnitRepository::hasProducts(qint64 id) {
    return _helper->hasProducts(id);
}

QFuture<int> UnitRepository::remove(qint64 id) {
    return _helper->remove(id);
}

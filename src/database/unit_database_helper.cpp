#include "database/unit_database_helper.h"

#include "database/store_messages.h"

namespace {
const QString kProductCount =
    QStringLiteral("SELECT COUNT(*) as count FROM products WHERE unit_id = ?");
}

UnitDatabaseHelper& UnitDatabaseHelper::instance() {
    static UnitDatabaseHelper helper;
    return helper;
}

UnitDatabaseHelper::UnitDatabaseHelper()
    : _dbHelper(BaseDatabaseHelper::instance()),
      _table(_dbHelper, QStringLiteral("units"), {QStringLiteral("name")}) {}

QFuture<QList<Unit>> UnitDatabaseHelper::getAll(int limit, int offset) {
    return _table.getAll(limit, offset);
}

QFuture<int> UnitDatabaseHelper::getCount() {
    return _table.getCount();
}

QFuture<QList<Unit>> UnitDatabaseHelper::search(const QString& text, int limit) {
    return _table.search(text, limit);
}

QFuture<int> UnitDatabaseHelper::getSearchCount(const QString& text) {
    return _table.getSearchCount(text);
}

QFuture<qint64> UnitDatabaseHelper::insert(const Unit& unit) {
    return _table.insert(unit);
}

QFuture<int> UnitDatabaseHelper::update(const Unit& unit) {
    return _table.update(unit);
}

QFuture<bool> UnitDatabaseHelper::hasProducts(qint64 id) {
    return _table.isUsed(id, kProductCount);
}

QFuture<int> UnitDatabaseHelper::remove(qint64 id) {
    return _table.removeUnlessUsed(id, kProductCount, StoreMessages::kUnitInUse);
}

#pragma once

#include "database/plain_table.h"
#include "models/unit.h"

// Every statement on `units`. A unit that products still use cannot be deleted.
class UnitDatabaseHelper {
  public:
    static UnitDatabaseHelper& instance();

    QFuture<QList<Unit>> getAll(int limit, int offset = 0);
    QFuture<int> getCount();
    QFuture<QList<Unit>> search(const QString& text, int limit);
    QFuture<int> getSearchCount(const QString& text);
    QFuture<qint64> insert(const Unit& unit);
    QFuture<int> update(const Unit& unit);
    QFuture<bool> hasProducts(qint64 id);
    // Throws AppException (and deletes nothing) while a product uses the unit.
    QFuture<int> remove(qint64 id);

  private:
    UnitDatabaseHelper();

    BaseDatabaseHelper& _dbHelper;
    PlainTable<Unit> _table;
};

#pragma once

#include "database/unit_database_helper.h"

// The screens' way to the units: one per screen, forwarding every call unchanged.
class UnitRepository {
  public:
    QFuture<QList<Unit>> getAll(int limit, int offset = 0);
    QFuture<int> getCount();
    QFuture<QList<Unit>> search(const QString& text, int limit, int offset = 0);
    QFuture<int> getSearchCount(const QString& text);
    QFuture<qint64> create(const Unit& unit);
    QFuture<int> update(const Unit& unit);
    QFuture<bool> hasProducts(qint64 id);
    QFuture<int> remove(qint64 id);

  private:
    UnitDatabaseHelper* _helper = &UnitDatabaseHelper::instance();
};

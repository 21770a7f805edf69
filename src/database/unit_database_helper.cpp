/*
 * Binds the shared PlainTable to `units`, with name as its one listed column. A unit counts as
 * used while a product row's unit_id names it, and that count both answers hasProducts and guards
 * remove.
 */
#include "database/unit_database_helper.h"

#include "models/store_messages.h"

namespace {
const QString kUnitProductCount =
    QStringLiteral("SELECT COUNT(*) as count FROM products WHERE unit_id = ?");
}

UnitDatabaseHelper& UnitDatabaseHelper::instance() {
    static UnitDatabaseHelper helper;
    return helper;
}

UnitDatabaseHelper::UnitDatabaseHelper()
    : PlainTable(BaseDatabaseHelper::instance(), QStringLiteral("units"),
                 {QStringLiteral("name")}) {}

QFuture<bool> UnitDatabaseHelper::hasProducts(qint64 id) {
    return isUsed(id, kUnitProductCount);
}

QFuture<int> UnitDatabaseHelper::remove(qint64 id) {
    return removeUnlessUsed(id, kUnitProductCount, StoreMessages::kUnitInUse);
}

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
    : PlainTable(BaseDatabaseHelper::instance(), QStringLiteral("units"),
                 {QStringLiteral("name")}) {}

QFuture<bool> UnitDatabaseHelper::hasProducts(qint64 id) {
    return isUsed(id, kProductCount);
}

QFuture<int> UnitDatabaseHelper::remove(qint64 id) {
    return removeUnlessUsed(id, kProductCount, StoreMessages::kUnitInUse);
}

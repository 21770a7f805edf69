/*
 * Gives categories their delete rule: hasProducts and remove both count the products naming a
 * category with one shared query, while listing, name search and writes come from PlainTable.
 */
#include "database/category_database_helper.h"

#include "models/store_messages.h"

namespace {
const QString kCategoryProductCount =
    QStringLiteral("SELECT COUNT(*) as count FROM products WHERE category_id = ?");
}

CategoryDatabaseHelper& CategoryDatabaseHelper::instance() {
    static CategoryDatabaseHelper helper;
    return helper;
}

CategoryDatabaseHelper::CategoryDatabaseHelper()
    : PlainTable(BaseDatabaseHelper::instance(), QStringLiteral("categories"),
                 {QStringLiteral("name")}) {}

QFuture<bool> CategoryDatabaseHelper::hasProducts(qint64 id) {
    return isUsed(id, kCategoryProductCount);
}

QFuture<int> CategoryDatabaseHelper::remove(qint64 id) {
    // Uses the same count as hasProducts, with kCategoryInUse as the refusal message.
    return removeUnlessUsed(id, kCategoryProductCount, StoreMessages::kCategoryInUse);
}

#include "database/expense_database_helper.h"

ExpenseDatabaseHelper& ExpenseDatabaseHelper::instance() {
    static ExpenseDatabaseHelper helper;
    return helper;
}

ExpenseDatabaseHelper::ExpenseDatabaseHelper()
    : PlainTable(BaseDatabaseHelper::instance(), QStringLiteral("expenses"),
                 {QStringLiteral("name"), QStringLiteral("description")}) {}

QFuture<int> ExpenseDatabaseHelper::remove(qint64 id) {
    return removeById(id);
}

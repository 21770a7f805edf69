#pragma once

#include "support/await.h"
#include "support/table_snapshot.h"
#include "support/test_folders.h"

#include "database/base_database_helper.h"
#include "models/product.h"
#include "utils/app_exception.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

// A product with everyday prices, for tests that need one in the table.
inline Product makeProduct(const QString& name, qint64 qty = 0, qint64 categoryId = 1,
                           qint64 unitId = 1) {
    return Product{.categoryId = categoryId,
                   .unitId = unitId,
                   .name = name,
                   .barcode = QStringLiteral("1234567890128"),
                   .productQty = qty,
                   .retailPrice = 1500.0,
                   .wholeSalePrice = 1400.0,
                   .purchasePrice = 1000.0};
}

// A fresh database file in a temporary documents folder for each test, with a few ways to put
// rows in place without going through the code under test.
class DataStoreTest : public ::testing::Test {
  protected:
    TestFolders folders;

    // Runs statements of fixed text on the worker (test triggers, direct deletes).
    static void executeScript(const QString& sql) {
        await(BaseDatabaseHelper::instance().run(
            [sql](SqliteConnection& db) { db.executeScript(sql); }));
    }
    static Rows query(const QString& sql, const SqlParams& params = {}) {
        return await(BaseDatabaseHelper::instance().run(
            [sql, params](SqliteConnection& db) { return db.query(sql, params); }));
    }
    static SqlValue queryValue(const QString& sql, const SqlParams& params = {}) {
        return await(BaseDatabaseHelper::instance().run(
            [sql, params](SqliteConnection& db) { return db.queryValue(sql, params); }));
    }
    // Inserts a row map directly; answers the new id.
    static qint64 insertRow(const QString& table, const Row& row) {
        return await(BaseDatabaseHelper::instance().run(
            [table, row](SqliteConnection& db) { return db.insert(table, row); }));
    }

    static qint64 insertProduct(Product product) {
        return insertRow(QStringLiteral("products"), product.toMap());
    }
};

// The message of the AppException that the future ends with, or nothing when it ends otherwise
// (a value, or another kind of exception, which the assertion then names).
template <typename T>
std::optional<QString> refusalOf(QFuture<T> future) {
    try {
        await(future);
    } catch (const AppException& refusal) {
        return refusal.message();
    } catch (const std::exception& other) {
        ADD_FAILURE() << "expected an AppException, got: " << other.what();
        return std::nullopt;
    }
    ADD_FAILURE() << "expected an AppException, the operation succeeded";
    return std::nullopt;
}

// Lets gtest print QStrings in failure messages.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

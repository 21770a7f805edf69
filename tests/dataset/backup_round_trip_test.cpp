// A backup of a shop with volume, restored over a changed shop, gives back every row of every
// table as it was, kinds of value included, and exporting again writes the same text.
#include "dataset/dataset.h"

#include "database/base_database_helper.h"
#include "services/backup_content.h"
#include "services/database_export_service.h"
#include "support/await.h"
#include "support/table_snapshot.h"
#include "support/test_folders.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

QByteArray withoutExportTime(QByteArray text) {
    const qsizetype from = text.indexOf("\"exported_at\":\"");
    const qsizetype to = text.indexOf('"', from + 15);
    return text.remove(from, to - from);
}

QByteArray contentsOf(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

}  // namespace

TEST(BackupRoundTripTest, RestoringTheExportOverAChangedShopGivesBackEveryRow) {
    TestFolders folders;
    QDir().mkpath(folders.documents());
    Dataset::generate(BaseDatabaseHelper::databasePath(), DatasetSize::quick(), 5,
                      QDate(2026, 6, 30));
    auto& service = DatabaseExportService::instance();
    const auto before = databaseSnapshot();
    ASSERT_GT(before.size(), 20000u);

    const QString path = await(service.exportToDownloads());
    // The shop moves on: rows go, rows come, counters rise.
    await(BaseDatabaseHelper::instance().run([](SqliteConnection& db) {
        db.executeScript(QStringLiteral(
            "DELETE FROM sale_items WHERE id % 3 = 0; DELETE FROM customers WHERE id > 50;"
            "UPDATE products SET product_qty = product_qty - 1, retail_price = 0.5;"
            "INSERT INTO categories (name, created_at, updated_at) VALUES ('x', 'a', 'b');"));
    }));
    ASSERT_NE(databaseSnapshot(), before);

    await(service.importFromFile(path));
    EXPECT_EQ(databaseSnapshot(), before);

    const QString again = await(service.exportToDownloads());
    EXPECT_EQ(withoutExportTime(contentsOf(again)), withoutExportTime(contentsOf(path)));
}

// Restoring a backup: rows as they were, ids and counters, and every file that cannot be
// restored refused with the database left exactly as it was.
#include "backup_fixture.h"

#include "repositories/product_repository.h"
#include "repositories/sale_repository.h"
#include "services/backup_content.h"
#include "services/restored_shop_file.h"

#include <QFileInfo>

#include <functional>
#include <limits>
#include <optional>

namespace {

const char* const kTs = "2026-01-02T03:04:05.006";

// One backup's text: "version", "exported_at" and the given tables ("name":[rows] pieces).
QByteArray backupOf(const QByteArray& tables) {
    QByteArray text = R"({"version":1,"exported_at":"2026-01-02T03:04:05.006")";
    if (!tables.isEmpty())
        text += "," + tables;
    return text + "}";
}

QByteArray category(int id, const QByteArray& name = "\"Soap\"") {
    return QByteArray(R"({"id":)") + QByteArray::number(id) + R"(,"name":)" + name +
           R"(,"created_at":"2026-01-02T03:04:05.006","updated_at":"2026-01-02T03:04:05.006"})";
}

// A sale row whose one key is replaced (or added) as given.
QByteArray sale(const QByteArray& key, const QByteArray& value) {
    QByteArray row =
        R"({"id":1,"customer_id":1,"sale_code":"SL-1","sale_date":"TS","sale_type":"retail",)"
        R"("total_amount":4500.0,"discount":0.0,"other_cost":0.0,"paid_amount":4500.0,)"
        R"("return_amount":0.0,"balance":0.0,"note":null,"created_at":"TS","updated_at":"TS"})";
    row.replace("TS", kTs);
    const QByteArray quotedKey = "\"" + key + "\":";
    const qsizetype at = row.indexOf(quotedKey);
    if (at < 0) {
        row.insert(row.size() - 1, "," + quotedKey + value);
    } else {
        const qsizetype from = at + quotedKey.size();
        qsizetype to = from;
        int depth = 0;
        bool inText = false;
        for (; to < row.size(); ++to) {
            const char c = row[to];
            if (inText) {
                if (c == '\\')
                    ++to;
                else if (c == '"')
                    inText = false;
                continue;
            }
            if (c == '"')
                inText = true;
            else if (c == '{' || c == '[')
                ++depth;
            else if ((c == ',' || c == '}') && depth == 0)
                break;
            else if (c == '}' || c == ']')
                --depth;
        }
        row.replace(from, to - from, value);
    }
    return row;
}

}  // namespace

class BackupRestoreTest : public BackupTest {
  protected:
    // A shop with a row in most tables, so that a refused restore has something to keep.
    void SetUp() override {
        executeScript(QStringLiteral(R"(
            INSERT INTO categories VALUES (1, 'Old', '%1', '%1');
            INSERT INTO units VALUES (1, 'pcs', '%1', '%1');
            INSERT INTO customers VALUES (1, 'Daw Mya', '09', 'Yangon', 300.0, '%1', '%1');
            INSERT INTO products VALUES (1, 1, 1, 'Soap', '1', 5, 0, 1500.0, 1400.0, 1000.0,
                                         '%1', '%1');
            INSERT INTO sales VALUES (1, 1, 'SL-0', '%1', 'retail', 1500, 0, 0, 1200, 0, 300,
                                      NULL, '%1', '%1');
            INSERT INTO sale_items VALUES (1, 1, 1, 1, 1500, 1000, 1500, '%1', '%1');
            INSERT INTO customer_debts VALUES (1, 1, 'opening', 300, 'n', 1, '%1', '%1');
            INSERT INTO purchases VALUES (1, 1, 'P-1', '%1', 0, 0, 0, 0, 0, 0, NULL, '%1', '%1');
        )")
                          .arg(QLatin1String(kTs)));
    }

    // Restores the text; expects a refusal that contains part and the database untouched.
    void expectRefused(const char* what, const QByteArray& text, const QString& part) {
        SCOPED_TRACE(what);
        const auto before = databaseSnapshot();
        const QString path = writeBackup(QStringLiteral("bad.json"), text);
        const auto refusal = refusalOf(service.importFromFile(path));
        ASSERT_TRUE(refusal.has_value());
        EXPECT_TRUE(refusal->contains(part)) << refusal->toStdString();
        EXPECT_EQ(databaseSnapshot(), before);
        EXPECT_EQ(tableSnapshot(QStringLiteral("purchases")).size(), 1u);
        EXPECT_FALSE(QFileInfo::exists(besideTheShop()));
    }

    // Where a restore builds the shop's new file.
    static QString besideTheShop() {
        return RestoredShopFile::pathFor(BaseDatabaseHelper::databasePath());
    }
};

TEST_F(BackupRestoreTest, MalformedFilesAreRefusedWithTheirReasonAndChangeNothing) {
    const QByteArray deep = QByteArray(100000, '[') + QByteArray(100000, ']');
    const struct {
        const char* what;
        QByteArray text;
        const char* part;
    } cases[] = {
        {"not JSON", "version = 1", "not JSON"},
        {"an array", "[" + backupOf("\"sales\":[]") + "]", "not an object"},
        {"trailing garbage", backupOf("\"sales\":[]") + "}", "not JSON"},
        {"no version", R"({"exported_at":"x","sales":[]})", "no \"version\""},
        {"no table of a backup", backupOf(R"("units":[])"), "none of"},
        {"a table that is an object", backupOf(R"("categories":{"id":1})"),
         "\"categories\" is not an array"},
        {"a table that is a number", backupOf(R"("sales":5)"), "\"sales\" is not an array"},
        {"an element that is no object", backupOf(R"("categories":[)" + category(2) + ",5]"),
         "\"categories\": element 2 is not an object"},
        {"an empty row", backupOf(R"("categories":[{}])"), "the row has no keys"},
        {"an unknown key", backupOf("\"sales\":[" + sale("colour", "\"red\"") + "]"),
         "\"sales\", row 1: \"colour\" is not a column of the table"},
        {"rowid", backupOf("\"sales\":[" + sale("rowid", "9") + "]"), "\"rowid\" is not a column"},
        {"a name in other letters", backupOf("\"sales\":[" + sale("ID", "9") + "]"),
         "\"ID\" is not a column"},
        {"SQL in a key",
         backupOf("\"sales\":[" + sale("note\\\") VALUES (1); DROP TABLE products; --", "1") + "]"),
         "is not a column"},
        {"text in a REAL column", backupOf("\"sales\":[" + sale("total_amount", "\"4500\"") + "]"),
         "\"total_amount\" holds \"4500\", but the column holds numbers"},
        {"text in an INTEGER column", backupOf("\"sales\":[" + sale("customer_id", "\"1\"") + "]"),
         "\"customer_id\" holds \"1\", but the column holds whole numbers"},
        {"a fraction in an INTEGER column",
         backupOf("\"sales\":[" + sale("customer_id", "1.5") + "]"), "holds 1.5, but the column"},
        {"a time stamp the records cannot read",
         backupOf("\"sales\":[" + sale("sale_date", "\"yesterday\"") + "]"),
         "\"sale_date\" holds \"yesterday\", which is no date and time"},
        {"an object value", backupOf("\"sales\":[" + sale("note", R"({"a":1})") + "]"),
         "the value of \"note\" is an object"},
        {"an array value", backupOf("\"sales\":[" + sale("note", "[1]") + "]"),
         "the value of \"note\" is an array"},
        {"true or false", backupOf("\"sales\":[" + sale("note", "true") + "]"), "true or false"},
        {"duplicate ids", backupOf(R"("categories":[)" + category(3) + "," + category(3) + "]"),
         "\"categories\": the id 3 appears twice"},
        {"a key twice in a row", backupOf("\"sales\":[" + sale("id", "1,\"id\":2") + "]"),
         "the key \"id\" appears twice"},
        {"a table twice", backupOf(R"("sales":[],"sales":[])"), "the key \"sales\" appears twice"},
        {"null where a value is required",
         backupOf(R"("categories":[)" + category(2, "null") + "]"), "\"name\" may not be null"},
        {"a required key missing",
         backupOf(
             R"("categories":[{"id":2,"created_at":"2026-01-02T03:04:05.006","updated_at":"2026-01-02T03:04:05.006"}])"),
         "\"name\" is missing"},
        {"a number beyond 64 bits",
         backupOf("\"sales\":[" + sale("id", "123456789012345678901234567890") + "]"), "too large"},
        {"a number beyond any real", backupOf("\"sales\":[" + sale("discount", "1e999") + "]"),
         "the number 1e999 is too large"},
        {"a whole real past 64 bits",
         backupOf("\"sales\":[" + sale("customer_id", "9223372036854775808.0") + "]"),
         "beyond the whole numbers the column holds"},
        {"an integer below 64 bits",
         backupOf("\"sales\":[" + sale("customer_id", "-9223372036854775809") + "]"),
         "\"sales\", row 1: the value of \"customer_id\", the number -9223372036854775809 is too "
         "large"},
        {"a huge real in an INTEGER column",
         backupOf("\"sales\":[" + sale("customer_id", "1e300") + "]"), "beyond the whole numbers"},
        {"a deep nest", backupOf("\"sales\":" + deep), "element 1 is not an object"},
        // Left to SQLite, and undone by the rollback.
        {"a CHECK constraint",
         backupOf("\"sales\":[" + sale("id", "1") +
                  R"(],"customer_debts":[{"id":1,"customer_id":1,)"
                  R"("type":"loan","amount":1.0,"created_at":"2026-01-02T03:04:05.006",)"
                  R"("updated_at":"2026-01-02T03:04:05.006"}])"),
         "\"customer_debts\", row 1: CHECK constraint failed"},
    };
    for (const auto& c : cases)
        expectRefused(c.what, c.text, QString::fromUtf8(c.part));
}

TEST_F(BackupRestoreTest, AFailureHalfWayLeavesTheDatabaseAsItWas) {
    const QString path = await(service.exportToDownloads());
    executeScript(
        QStringLiteral("INSERT INTO sale_items VALUES (2, 1, 1, 2, 1500, 1000, 3000, '%1', '%1');"
                       "INSERT INTO expenses VALUES (1, 'Tea', 500, '', '%1', '%1');")
            .arg(QLatin1String(kTs)));
    // Fail on the ninth table of ten, after every table was emptied and eight refilled.
    executeScript(
        QStringLiteral("CREATE TRIGGER fail_restore BEFORE INSERT ON stock_adjustments BEGIN "
                       "SELECT RAISE(ABORT, 'injected failure'); END;"));
    const QByteArray text = readAll(path).replace(R"("stock_adjustments":[])",
                                                  R"("stock_adjustments":[{"id":1,"product_id":1,)"
                                                  R"("status":"increase","quantity":1,"note":null,)"
                                                  R"("created_at":"2026-01-02T03:04:05.006",)"
                                                  R"("updated_at":"2026-01-02T03:04:05.006"}])");
    const auto before = databaseSnapshot();
    const auto refusal = refusalOf(service.importFromFile(writeBackup("half.json", text)));
    ASSERT_TRUE(refusal.has_value());
    EXPECT_TRUE(refusal->contains(QStringLiteral("injected failure"))) << refusal->toStdString();
    EXPECT_EQ(databaseSnapshot(), before);
}

TEST_F(BackupRestoreTest, RowsComeBackWithTheirIdsAndOtherTablesStayEmpty) {
    const auto purchases = tableSnapshot(QStringLiteral("purchases"));
    const QString path = writeBackup(
        QStringLiteral("sales.json"),
        backupOf("\"sales\":[" + sale("id", "40") + "," + sale("id", "12") + "],\"units\":null"));
    EXPECT_TRUE(await(service.isValidBackupFile(path)));
    await(service.importFromFile(path));

    const QList<Sale> restored = await(SaleRepository().getAllSales(-1));
    ASSERT_EQ(restored.size(), 2);
    EXPECT_EQ(restored[0].id, 40);
    EXPECT_EQ(restored[1].id, 12);
    EXPECT_EQ(restored[0].totalAmount, 4500.0);
    EXPECT_EQ(restored[0].note, std::nullopt);
    for (const char* table : {"categories", "units", "customers", "products", "sale_items",
                              "customer_debts", "expenses"})
        EXPECT_TRUE(tableSnapshot(QString::fromLatin1(table)).empty()) << table;
    EXPECT_EQ(tableSnapshot(QStringLiteral("purchases")), purchases);
}

// The counters continue from the highest id restored, and from the highest id that restored
// rows still point at: the sale lines of a deleted product 55 must not meet a new product 55.
TEST_F(BackupRestoreTest, IdCountersPassEveryIdThatRowsReferTo) {
    QByteArray products = "[";
    for (int id : {3, 40})
        products += QByteArray(id == 3 ? "" : ",") + R"({"id":)" + QByteArray::number(id) +
                    R"(,"category_id":1,"unit_id":1,"name":"P","barcode":"1","product_qty":1,)"
                    R"("alert_qty":0,"retail_price":1500,"whole_sale_price":1400,)"
                    R"("purchase_price":1000,"created_at":"TS","updated_at":"TS"})";
    products += "]";
    QByteArray lines =
        R"([{"id":1,"sale_id":9,"product_id":55,"quantity":1,"price":1.0,"purchase_price":1.0,)"
        R"("total":1.0,"created_at":"TS","updated_at":"TS"}])";
    QByteArray debts =
        R"([{"id":1,"customer_id":1,"type":"opening","amount":1.0,"note":null,"sale_id":70,)"
        R"("created_at":"TS","updated_at":"TS"}])";
    QByteArray tables = "\"products\":" + products + ",\"sales\":[" + sale("id", "9") +
                        "],\"sale_items\":" + lines + ",\"customer_debts\":" + debts;
    await(service.importFromFile(
        writeBackup(QStringLiteral("ids.json"), backupOf(tables.replace("TS", kTs)))));

    // A whole number in a REAL column reads back as the real it stands for.
    const auto product = await(ProductRepository().getById(40));
    ASSERT_TRUE(product.has_value());
    EXPECT_EQ(product->retailPrice, 1500.0);

    EXPECT_EQ(await(ProductRepository().create(makeProduct(QStringLiteral("New")))), 56);
    EXPECT_EQ(sqlToInt(queryValue(
                  QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name = 'sales'"))),
              70);
    EXPECT_EQ(sqlToInt(queryValue(
                  QStringLiteral("SELECT COUNT(*) FROM sqlite_sequence WHERE name = 'expenses'"))),
              0);  // an empty table starts again from 1
}

// The backup screen asks about a file it read through once and restores it by reading it again:
// the file as it was checked comes back; one that changed in between (another backup, a bad one,
// none at all) is refused, and nothing changes.
TEST_F(BackupRestoreTest, TheRestoreReadsTheCheckedFileAgainAndRefusesOneThatChanged) {
    const QByteArray checked = backupOf(R"("categories":[)" + category(5) + "]");
    const struct {
        const char* what;
        std::optional<QByteArray> now;  // none: the file is gone
        const char* part;
    } cases[] = {
        {"another backup", backupOf(R"("categories":[)" + category(6) + "]"),
         "The file changed after it was checked: choose it again"},
        {"one byte more", checked + " ", "The file changed after it was checked"},
        {"a bad one", backupOf(R"("categories":[)" + category(5, "null") + "]"),
         "\"categories\", row 1: \"name\" may not be null"},
        {"gone", std::nullopt, "Cannot open the file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = writeBackup(QStringLiteral("once.json"), checked);
        const auto content = await(service.readBackupFile(path));
        ASSERT_TRUE(content->isValidBackup());
        EXPECT_EQ(content->table(QStringLiteral("categories")).rows, 1);
        if (c.now)
            writeBackup(QStringLiteral("once.json"), *c.now);
        else
            QFile::remove(path);
        const auto before = databaseSnapshot();
        const auto refusal = refusalOf(service.importAllData(content));
        ASSERT_TRUE(refusal.has_value());
        EXPECT_TRUE(refusal->contains(QString::fromUtf8(c.part))) << refusal->toStdString();
        EXPECT_EQ(databaseSnapshot(), before);
    }

    const QString path = writeBackup(QStringLiteral("once.json"), checked);
    await(service.importAllData(await(service.readBackupFile(path))));
    EXPECT_EQ(tableSnapshot(QStringLiteral("categories")).size(), 1u);
    EXPECT_EQ(sqlToInt(queryValue(QStringLiteral("SELECT id FROM categories"))), 5);
}

// The restore drops the indexes and changes settings of the shop's connection (how deleted
// pages are cleared, the sorts' helper threads) for its own work; both stand as they were after
// it, and after a refusal half-way through the file.
TEST_F(BackupRestoreTest, IndexesAndConnectionSettingsStandAsTheyWereAfterARestoreOrARefusal) {
    auto indexes = [] {
        std::vector<std::pair<QString, QString>> named;
        for (const Row& row : query(QStringLiteral(
                 "SELECT name, sql FROM sqlite_master WHERE type = 'index' ORDER BY name")))
            named.emplace_back(sqlToText(row.at(0)), sqlToText(row.at(1)));
        return named;
    };
    auto settings = [] {
        return std::pair(sqlToInt(queryValue(QStringLiteral("PRAGMA secure_delete"))),
                         sqlToInt(queryValue(QStringLiteral("PRAGMA threads"))));
    };
    const auto before = indexes();
    ASSERT_GE(before.size(), 10u);  // the opening made the shop's own
    const auto settingsBefore = settings();
    const QString good = await(service.exportToDownloads());

    const auto refusal = refusalOf(service.importFromFile(writeBackup(
        QStringLiteral("bad.json"),
        backupOf(R"("categories":[)" + category(2) + "," + category(2, "null") + "]"))));
    ASSERT_TRUE(refusal.has_value());
    EXPECT_EQ(indexes(), before);
    EXPECT_EQ(settings(), settingsBefore);

    await(service.importFromFile(good));
    EXPECT_EQ(indexes(), before);
    EXPECT_EQ(settings(), settingsBefore);
    const QString plan = sqlToText(
        query(QStringLiteral("EXPLAIN QUERY PLAN SELECT id FROM sale_items WHERE sale_id = 1"))
            .at(0)
            .at(3));
    EXPECT_TRUE(plan.contains(QStringLiteral("idx_sale_items_sale_figures"))) << plan.toStdString();
}

// A restore writes the backup's rows into a new file beside the shop's, which then takes its
// place: the shop keeps its schema and the settings of its file, the purchases (which no backup
// holds) and their counter, and nothing stays beside it; a file left there by a restore that was
// cut off is no hindrance. A shop whose file holds a trigger is restored in place, trigger kept.
TEST_F(BackupRestoreTest, TheShopKeepsItsSchemaSettingsAndPurchasesWhereverItsRowsAreWritten) {
    const struct {
        const char* what;
        const char* shop;     // run on the shop first
        QByteArray beside;    // a file left beside it
        bool linked = false;  // the shop's name a link to its file elsewhere
    } cases[] = {
        {"a shop as the program makes it", "", {}},
        {"another page size, vacuum mode and application id",
         "PRAGMA page_size = 8192; PRAGMA auto_vacuum = INCREMENTAL; VACUUM; "
         "PRAGMA application_id = 4242;",
         {}},
        {"a file left beside by a restore cut off", "", "half a shop"},
        {"a trigger", "CREATE TRIGGER kept AFTER INSERT ON categories BEGIN SELECT 1; END;", {}},
        {"a link to the shop's file", "", {}, true},
        {"write-ahead mode", "PRAGMA journal_mode = WAL;", {}},
    };
    auto schema = [] {
        std::vector<std::string> objects;
        for (const Row& row : query(QStringLiteral(
                 "SELECT type || ' ' || name || ' ' || tbl_name || ' ' || coalesce(sql, '') FROM "
                 "sqlite_master ORDER BY name")))
            objects.push_back(sqlToText(row.at(0)).toStdString());
        for (const char* setting :
             {"page_size", "auto_vacuum", "application_id", "user_version", "journal_mode"})
            objects.push_back(
                setting + std::string(" ") +
                sqlToText(queryValue(QStringLiteral("PRAGMA ") + QLatin1String(setting)))
                    .toStdString());
        return objects;
    };
    const QString path = writeBackup(
        QStringLiteral("two.json"),
        backupOf(R"("categories":[)" + category(5) + "," + category(8, "\"Rice\"") + "]"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case on a shop of its own, made as the fixture makes it.
        BaseDatabaseHelper::instance().closeConnection();
        ASSERT_TRUE(QFile::remove(BaseDatabaseHelper::databasePath()));
        SetUp();
        const QString shop = BaseDatabaseHelper::databasePath();
        const QString elsewhere = QDir(folders.root()).filePath(QStringLiteral("elsewhere.db"));
        if (c.linked) {
            BaseDatabaseHelper::instance().closeConnection();
            QFile::remove(elsewhere);
            ASSERT_TRUE(QFile::rename(shop, elsewhere));
            ASSERT_TRUE(QFile::link(elsewhere, shop));
        }
        executeScript(QString::fromLatin1(c.shop));
        if (!c.beside.isEmpty())
            writeBackup(QFileInfo(besideTheShop()).fileName(), c.beside);
        const auto schemaBefore = schema();
        const auto purchases = tableSnapshot(QStringLiteral("purchases"));

        await(service.importFromFile(path));
        EXPECT_EQ(schema(), schemaBefore);
        EXPECT_EQ(tableSnapshot(QStringLiteral("purchases")), purchases);
        EXPECT_EQ(sqlToInt(queryValue(
                      QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name = 'purchases'"))),
                  1);
        EXPECT_EQ(sqlToText(queryValue(QStringLiteral(
                      "SELECT group_concat(id || ' ' || name, ', ') FROM categories"))),
                  QStringLiteral("5 Soap, 8 Rice"));
        EXPECT_TRUE(tableSnapshot(QStringLiteral("sales")).empty());
        EXPECT_FALSE(QFileInfo::exists(besideTheShop()));
        EXPECT_EQ(QFileInfo(shop).isSymLink(), c.linked);
        // The shop goes on in the file now in its place.
        executeScript(QStringLiteral("INSERT INTO categories (name, created_at, updated_at) "
                                     "VALUES ('Tea', '%1', '%1')")
                          .arg(QLatin1String(kTs)));
        EXPECT_EQ(sqlToInt(queryValue(QStringLiteral("SELECT MAX(id) FROM categories"))), 9);
        EXPECT_EQ(sqlToText(queryValue(QStringLiteral("PRAGMA integrity_check"))),
                  QStringLiteral("ok"));
    }
}

// The rows are checked and inserted as the file is read, yet a file with several faults is
// refused for the one a check of every row before the first insert finds: the file's own
// problems first, then the first refused row of the earliest table in the tables' order
// (whatever the file's order), then what SQLite refused.
TEST_F(BackupRestoreTest, OfSeveralFaultsTheRefusalIsTheOneACheckBeforeAnyInsertFinds) {
    const QByteArray badDebt = R"("customer_debts":[{"id":1,"customer_id":1,"type":"loan",)"
                               R"("amount":1.0,"created_at":"2026-01-02T03:04:05.006",)"
                               R"("updated_at":"2026-01-02T03:04:05.006"}])";
    const QByteArray badSale = "\"sales\":[" + sale("customer_id", "\"1\"") + "]";
    const QByteArray badCategory = R"("categories":[)" + category(1, "null") + "]";
    const struct {
        const char* what;
        QByteArray text;
        const char* part;
    } cases[] = {
        {"a refused value before a CHECK constraint", backupOf(badDebt + "," + badSale),
         "\"sales\", row 1: \"customer_id\" holds \"1\""},
        {"the earlier table, not the earlier in the file", backupOf(badSale + "," + badCategory),
         "\"categories\", row 1: \"name\" may not be null"},
        {"an id twice before a later row's value",
         backupOf(R"("categories":[)" + category(3) + "," + category(3) + "," +
                  category(4, "null") + "]"),
         "\"categories\": the id 3 appears twice"},
        {"the file's shape before any row", backupOf(badSale + R"(,"units":{"id":1})"),
         "\"units\" is not an array"},
    };
    for (const auto& c : cases)
        expectRefused(c.what, c.text, QString::fromUtf8(c.part));
}

// Integer columns take every whole number of 64 bits, whether written as an integer or a real.
TEST_F(BackupRestoreTest, IntegerColumnsTakeTheWholeOf64Bits) {
    QByteArray products = "[";
    const char* quantities[] = {"9223372036854775807", "-9223372036854775808",
                                "-9223372036854775808.0", "4.0"};
    for (int i = 0; i < 4; ++i)
        products += QByteArray(i ? "," : "") + R"({"id":)" + QByteArray::number(i + 1) +
                    R"(,"category_id":1,"unit_id":1,"name":"P","barcode":"1","product_qty":)" +
                    quantities[i] +
                    R"(,"alert_qty":0,"retail_price":1500,"whole_sale_price":1400,)"
                    R"("purchase_price":1000,"created_at":"TS","updated_at":"TS"})";
    products += "]";
    await(service.importFromFile(writeBackup(
        QStringLiteral("edges.json"), backupOf("\"products\":" + products.replace("TS", kTs)))));
    const qint64 expected[] = {std::numeric_limits<qint64>::max(),
                               std::numeric_limits<qint64>::min(),
                               std::numeric_limits<qint64>::min(), 4};
    for (int id = 1; id <= 4; ++id) {
        const auto product = await(ProductRepository().getById(id));
        ASSERT_TRUE(product.has_value()) << id;
        EXPECT_EQ(product->productQty, expected[id - 1]) << id;
    }
}

// No text (or number) of a file is longer than the limit as written: the reading stops at the
// first that is, with the key it came after; one of exactly that length is kept. The count
// follows a text across the reader's blocks of a megabyte, escapes included. Cases with a small
// limit of their own; a file read with the program's own, 16 MiB.
TEST_F(BackupRestoreTest, TextsLongerThanTheLimitAreRefusedAsTheFileIsRead) {
    const std::size_t limit = 1000;
    const QByteArray atLimit(limit, 'a');
    const QByteArray past(limit + 1, 'b');
    // A name whose escaped backslash has its two halves in two blocks, then a long array of
    // numbers: taken for the text going on, it would pass the limit.
    QByteArray straddling = R"({"version":1,"exported_at":"x",)";
    const QByteArray name = R"("categories":[{"id":1,"name":"cc)";
    straddling += QByteArray((1 << 20) - 1 - straddling.size() - name.size(), ' ') + name;
    straddling += R"(\\","created_at":"TS","updated_at":"TS"}],"extra":[)" +
                  QByteArray("1,").repeated(limit) + "1]}";
    const struct {
        const char* what;
        QByteArray text;
        const char* problem;  // none: nothing stands against the file
    } cases[] = {
        {"a name of the limit's length",
         backupOf(R"("categories":[{"id":1,"name":")" + atLimit +
                  R"(","created_at":"TS","updated_at":"TS"}])"),
         nullptr},
        {"a name one byte longer",
         backupOf(R"("categories":[{"id":1,"name":")" + past +
                  R"(","created_at":"TS","updated_at":"TS"}])"),
         "longer than 1000 bytes, which no value of the shop reaches (at the key \"name\")"},
        {"an extra key's text", backupOf(R"("sales":[],"extra":")" + past + "\""),
         "(at the key \"extra\")"},
        {"a key", backupOf(R"("sales":[],")" + past + "\":1"), "longer than 1000 bytes"},
        {"escapes counted as written",
         backupOf(R"("sales":[],"extra":")" + QByteArray("\\n").repeated(limit / 2 + 1) + "\""),
         "longer than 1000 bytes"},
        {"a number", backupOf(R"("sales":[],"extra":)" + QByteArray(limit + 1, '1')),
         "longer than 1000 bytes"},
        {"an escape across two blocks", straddling, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QByteArray text = c.text;
        text.replace("\"TS\"", QByteArray("\"") + kTs + "\"");
        const auto content =
            BackupContent::parse(std::string_view(text.constData(), text.size()), {}, limit);
        if (!c.problem) {
            EXPECT_TRUE(content->restoreProblem().isEmpty())
                << content->restoreProblem().toStdString();
            continue;
        }
        EXPECT_FALSE(content->isValidBackup());
        EXPECT_TRUE(content->restoreProblem().contains(QString::fromUtf8(c.problem)))
            << content->restoreProblem().left(300).toStdString();
    }

    const QByteArray huge(static_cast<qsizetype>(BackupContent::kMaxTextBytes) + 1, 'e');
    const auto content = await(service.readBackupFile(writeBackup(
        QStringLiteral("huge.json"), backupOf(R"("sales":[],"extra":")" + huge + "\""))));
    EXPECT_FALSE(content->isValidBackup());
    EXPECT_TRUE(content->restoreProblem().contains(QStringLiteral("longer than 16777216 bytes")))
        << content->restoreProblem().left(300).toStdString();
}

// A text the export would write longer than the limit makes the export fail, naming its place.
TEST_F(BackupRestoreTest, TheExportRefusesATextNoReadingWouldTake) {
    executeScript(QStringLiteral("UPDATE customers SET address = printf('%.*c', %1, 'x')")
                      .arg(BackupContent::kMaxTextBytes + 1));
    const auto refusal = refusalOf(service.exportToDownloads());
    ASSERT_TRUE(refusal.has_value());
    EXPECT_TRUE(
        refusal->contains(QStringLiteral("\"customers\", row 1: \"address\" holds a text longer")))
        << refusal->toStdString();
}

namespace {

// A debt line with every key, or (short) without "note" and "sale_id" and with its keys in
// another order; its amount, note and sale are its id, so a value bound to the wrong row or
// column shows.
QByteArray debtLine(int id, bool shortKeys, const QByteArray& type = "opening") {
    const QByteArray n = QByteArray::number(id);
    const QByteArray times = R"("created_at":"TS","updated_at":"TS")";
    QByteArray row = shortKeys ? R"({"amount":)" + n + R"(.0,"id":)" + n +
                                     R"(,"customer_id":1,"type":")" + type + "\"," + times + "}"
                               : R"({"id":)" + n + R"(,"customer_id":1,"type":")" + type +
                                     R"(","amount":)" + n + R"(.0,"note":"n)" + n +
                                     R"(","sale_id":)" + n + "," + times + "}";
    return row.replace("TS", kTs);
}

QByteArray debtTable(int rows, const std::function<bool(int)>& shortKeys, int refusedRow = 0) {
    QByteArray table = "\"sales\":[],\"customer_debts\":[";
    for (int id = 1; id <= rows; ++id)
        table += (id == 1 ? "" : ",") +
                 debtLine(id, shortKeys(id), id == refusedRow ? "loan" : "opening");
    return table + "]";
}

}  // namespace

// Long tables go in many rows per statement: every row comes back with its own values whatever
// its key list and wherever a run of rows ends, and a row that SQLite refuses is named by its
// place in the file, with nothing changed.
TEST_F(BackupRestoreTest, LongTablesComeBackRowForRowAndARefusedRowIsNamed) {
    // Runs broken by a stretch of short rows, a short row alone and a short last row.
    auto shortKeys = [](int id) { return (id >= 70 && id <= 75) || id == 140 || id == 150; };
    await(service.importFromFile(
        writeBackup(QStringLiteral("long.json"), backupOf(debtTable(150, shortKeys)))));
    const auto lines = tableSnapshot(QStringLiteral("customer_debts"));
    ASSERT_EQ(lines.size(), 150u);
    for (int id = 1; id <= 150; ++id) {
        const QString n = QString::number(id);
        const QString noteAndSale = shortKeys(id) ? QStringLiteral("note=NULL, sale_id=NULL")
                                                  : QStringLiteral("note='n%1', sale_id=%1").arg(n);
        EXPECT_EQ(lines[static_cast<std::size_t>(id - 1)],
                  QStringLiteral("customer_debts: id=%1, customer_id=1, type='opening', "
                                 "amount=%1r, %2, created_at='%3', updated_at='%3'")
                      .arg(n, noteAndSale, QLatin1String(kTs))
                      .toStdString());
    }

    // The first and last row of a run, one inside a run after a short stretch, and the last.
    auto allLong = [](int) { return false; };
    for (int refused : {1, 64, 65, 100, 129, 150})
        expectRefused(
            "a CHECK constraint in a long table",
            backupOf(debtTable(150, refused == 100 ? std::function<bool(int)>(shortKeys) : allLong,
                               refused)),
            QStringLiteral("\"customer_debts\", row %1: CHECK constraint failed").arg(refused));
}

namespace {

QByteArray productRow(const QByteArray& id, const QByteArray& name = "\"P\"",
                      const QByteArray& barcode = "\"1\"") {
    QByteArray row = R"({"id":)" + id + R"(,"category_id":1,"unit_id":1,"name":)" + name +
                     R"(,"barcode":)" + barcode +
                     R"(,"product_qty":1,"alert_qty":0,"retail_price":1500.0,)"
                     R"("whole_sale_price":1400.0,"purchase_price":1000.0,"created_at":"TS",)"
                     R"("updated_at":"TS"})";
    return row.replace("TS", kTs);
}

QByteArray saleLine(const QByteArray& saleId, const QByteArray& productId) {
    QByteArray row = R"({"id":1,"sale_id":)" + saleId + R"(,"product_id":)" + productId +
                     R"(,"quantity":1,"price":1.0,"purchase_price":1.0,"total":1.0,)"
                     R"("created_at":"TS","updated_at":"TS"})";
    return row.replace("TS", kTs);
}

QByteArray quoted(const QString& text) {
    return "\"" + text.toUtf8() + "\"";
}

}  // namespace

// An id near 2^63 would leave AUTOINCREMENT no id for the next row: ids, and the ids that raise
// a counter, go up to 2^53 and no further. A one-line field never took more than 32 767 UTF-16
// units: a longer name, code or note is refused (counted in UTF-16 units, not bytes), while the
// texts of several lines keep the reading's own limit.
TEST_F(BackupRestoreTest, IdsAndOneLineTextsLeaveTheShopRoomToGoOn) {
    const QByteArray bound = "9007199254740992";  // 2^53
    const QString burmese(32767, QChar(0x1000));
    QString faces;
    for (int i = 0; i < 16383; ++i)
        faces += QStringLiteral("😀");
    const QByteArray longLine(32768, 'x');

    const QString tooLong =
        QStringLiteral(", a text of 32768 characters, longer than a one-line field takes (32767)");
    const struct {
        const char* what;
        QByteArray tables;
        QString part;
    } refused[] = {
        {"a category id one past the bound",
         "\"categories\":[" + category(1).replace(R"({"id":1,)", R"({"id":9007199254740993,)") +
             "]",
         QStringLiteral("\"categories\", row 1: \"id\" holds 9007199254740993, past the highest "
                        "id a restore takes (9007199254740992), which would leave no id for new "
                        "rows")},
        {"a sale id at the 64-bit maximum", "\"sales\":[" + sale("id", "9223372036854775807") + "]",
         QStringLiteral("\"sales\", row 1: \"id\" holds 9223372036854775807, past the highest id")},
        {"an id written as a whole real",
         "\"products\":[" + productRow("1") + "," + productRow("9007199254740994.0") + "]",
         QStringLiteral("\"products\", row 2: \"id\" holds 9007199254740994.0, past the highest")},
        {"a sale line's product past the bound",
         "\"sales\":[],\"sale_items\":[" + saleLine("1", "9007199254740993") + "]",
         QStringLiteral("\"sale_items\", row 1: \"product_id\" holds 9007199254740993, past")},
        {"a sale's customer past the bound",
         "\"sales\":[" + sale("customer_id", "9223372036854775807") + "]",
         QStringLiteral("\"sales\", row 1: \"customer_id\" holds 9223372036854775807, past")},
        {"a Burmese name one unit too long",
         "\"categories\":[" + category(1, quoted(burmese + QChar(0x1000))) + "]",
         QStringLiteral("\"categories\", row 1: \"name\" holds \"") + burmese.left(40) +
             QStringLiteral("…\"") + tooLong},
        {"a name of faces one unit too long",
         "\"products\":[" + productRow("1", quoted(faces + QStringLiteral("😀"))) + "]",
         QStringLiteral("\"products\", row 1: \"name\" holds \"") + faces.left(40) +
             QStringLiteral("…\"") + tooLong},
        {"a barcode", "\"products\":[" + productRow("1", "\"P\"", "\"" + longLine + "\"") + "]",
         QStringLiteral("\"products\", row 1: \"barcode\" holds \"%1…\"").arg(QString(40, 'x')) +
             tooLong},
        {"a sale's note", "\"sales\":[" + sale("note", "\"" + longLine + "\"") + "]",
         QStringLiteral("\"sales\", row 1: \"note\" holds \"%1…\"").arg(QString(40, 'x')) +
             tooLong},
    };
    for (const auto& c : refused)
        expectRefused(c.what, backupOf(c.tables), c.part);

    // At the bounds every row comes back, and the shop adds the next row after it.
    const QString address(40000, QLatin1Char('a'));
    QByteArray customers = R"("customers":[{"id":1,"name":"C","phone":"09","address":)" +
                           quoted(address) +
                           R"(,"balance":0.0,"created_at":"TS","updated_at":"TS"}])";
    customers.replace("TS", kTs);
    const QByteArray atBounds =
        "\"categories\":[" + category(9, quoted(burmese)) + "],\"units\":[],\"products\":[" +
        productRow(bound, quoted(faces + QLatin1Char('a'))) + "]," + customers +
        ",\"sales\":[],\"sale_items\":[" + saleLine(bound, bound) + "]";
    await(service.importFromFile(writeBackup(QStringLiteral("bounds.json"), backupOf(atBounds))));
    EXPECT_EQ(sqlToText(queryValue(QStringLiteral("SELECT name FROM categories WHERE id = 9"))),
              burmese);
    EXPECT_EQ(sqlToText(queryValue(QStringLiteral("SELECT address FROM customers"))), address);
    EXPECT_EQ(sqlToText(queryValue(QStringLiteral("SELECT name FROM products"))),
              faces + QLatin1Char('a'));
    EXPECT_EQ(await(ProductRepository().create(makeProduct(QStringLiteral("New")))),
              (qint64{1} << 53) + 1);
    EXPECT_EQ(sqlToInt(queryValue(
                  QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name = 'sales'"))),
              qint64{1} << 53);
}

// The backup file: its exact form, what the folder lists and deletes, and what makes a file a
// backup.
#include "backup_fixture.h"

#include "models/product.h"
#include "services/backup_json_writer.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <sys/stat.h>
#include <charconv>
#include <cmath>
#include <limits>

namespace {

const QString kTime = QStringLiteral("2026-01-02T03:04:05.006");

}  // namespace

TEST(BackupJsonWriterTest, RealsAreShortestPlainDigitsWithAFractionMark) {
    // realText must give the shortest digits that read back as the same double, with no exponent
    // and always a fraction part: 1500 becomes "1500.0", and 0.1 + 0.2 keeps all seventeen digits
    // because "0.3" would read back as a different double.
    const std::pair<double, const char*> cases[] = {
        {1500.0, "1500.0"},
        {1000000.0, "1000000.0"},  // Qt's shortest form would say 1e+06
        {0.1, "0.1"},
        {-2.5, "-2.5"},
        {0.0, "0.0"},
        {-0.0, "-0.0"},
        {1e-7, "0.0000001"},
        {123456789.125, "123456789.125"},
        {1e21, "1000000000000000000000.0"},
        {0.1 + 0.2, "0.30000000000000004"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(BackupJsonWriter::realText(value), text) << value;

    // Every double comes back exactly from its text, the extremes included.
    for (const double value :
         {std::numeric_limits<double>::max(), std::numeric_limits<double>::denorm_min(), 2.0 / 3.0,
          1e300, -1e-300}) {
        // The extremes test the plain form hardest: max has a 309-digit integer part and
        // denorm_min sits hundreds of zeros after the point, yet neither may fall back to an
        // exponent.
        const std::string text = BackupJsonWriter::realText(value);
        EXPECT_EQ(text.find_first_of("eE"), std::string::npos) << text;
        double back = 0;
        // from_chars reads the plain decimal form back as the nearest double, so equality shows
        // the text round-trips exactly.
        std::from_chars(text.data(), text.data() + text.size(), back);
        EXPECT_EQ(back, value) << text;
    }
    // Infinity has no plain decimal form, so realText throws instead of writing any text.
    EXPECT_THROW(BackupJsonWriter::realText(std::numeric_limits<double>::infinity()),
                 std::runtime_error);
}

TEST(BackupJsonWriterTest, OnlyQuotesBackslashesAndControlCodesAreEscaped) {
    // Quotes and backslashes get a backslash in front; other printable characters are left alone.
    EXPECT_EQ(BackupJsonWriter::quoted("say \"hi\" \\ now"), R"("say \"hi\" \\ now")");
    EXPECT_EQ(BackupJsonWriter::quoted("a\nb\tc\rd\be\ff\x01g\x1f"),
              R"("a\nb\tc\rd\be\ff\u0001g\u001f")");
    // Multi-byte UTF-8, an emoji, a slash and HTML signs all pass through byte for byte, only
    // wrapped in quotes.
    const std::string burmese = "ဆပ်ပြာ 🧼 / <b>&";
    EXPECT_EQ(BackupJsonWriter::quoted(burmese), "\"" + burmese + "\"");
}

// Rows put in place by hand, exported, and the file compared byte for byte with the text a
// person wrote out from the format: the key order, reals with ".0", integers plain, null, only
// the necessary escapes, Burmese and emoji as they are.
TEST_F(BackupTest, ExportWritesExactlyTheFormat) {
    // Each %1 is replaced by kTime through arg, so every timestamp column holds the text that the
    // expected file marks as "T".
    executeScript(QStringLiteral(R"(
        INSERT INTO categories VALUES (1, 'ဆပ်ပြာ 🧼', '%1', '%1');
        INSERT INTO customers VALUES (1, 'Ko "Aung" \ B', '09-1', 'line1
line2', 2500.5, '%1', '%1');
        INSERT INTO products VALUES (1, 1, 1, 'Soap', '1234567890128', 3, 0, 1500.0, 1000000.0,
                                     0.1, '%1', '%1');
        INSERT INTO sales VALUES (7, 1, 'SL-1', '%1', 'retail', 4500, 0, 0, 4500, 0, 0, NULL, '%1',
                                  '%1');
        INSERT INTO customer_debts VALUES (1, 1, 'payment', 200, NULL, NULL, '%1', '%1');
        INSERT INTO purchases VALUES (1, 1, 'P-1', '%1', 0, 0, 0, 0, 0, 0, NULL, '%1', '%1');
    )")
                      .arg(kTime));
    // A tab and a control code, which SQL text cannot carry plainly.
    await(BaseDatabaseHelper::instance().run([](SqliteConnection& db) {
        db.execute(QStringLiteral("INSERT INTO expenses VALUES (1, ?, 0.25, ?, ?, ?)"),
                   {sqlText(QStringLiteral("Tea\tbreak")), sqlText(QStringLiteral("x") + QChar(1)),
                    sqlText(kTime), sqlText(kTime)});
    }));

    // The two clock readings bracket the export, so the number in the file name must be a
    // millisecond count taken during it.
    const qint64 before = QDateTime::currentMSecsSinceEpoch();
    const QString path = await(service.exportToDownloads());
    const qint64 after = QDateTime::currentMSecsSinceEpoch();

    const QFileInfo file(path);
    // The export lands in the documents folder, not in downloads, even though the call is named
    // exportToDownloads.
    EXPECT_EQ(file.absolutePath(), QDir(folders.documents()).absolutePath());
    const QRegularExpressionMatch name =
        QRegularExpression(QStringLiteral("^pos_backup_(\\d+)\\.json$")).match(file.fileName());
    ASSERT_TRUE(name.hasMatch()) << file.fileName().toStdString();
    EXPECT_GE(name.captured(1).toLongLong(), before);
    EXPECT_LE(name.captured(1).toLongLong(), after);

    // exported_at is the one value the test cannot know in advance, so it is lifted from the file,
    // checked to parse as a LocalDateTime and spliced into the expected text.
    const QByteArray text = readAll(path);
    const QRegularExpressionMatch stamp =
        QRegularExpression(QStringLiteral("\"exported_at\":\"([^\"]*)\""))
            .match(QString::fromUtf8(text));
    ASSERT_TRUE(stamp.hasMatch());
    EXPECT_TRUE(LocalDateTime::parse(stamp.captured(1)).has_value());

    // Only the quoted token "T" is swapped for the time, so a capital T inside another value, as
    // in "Tea\tbreak", stays untouched.
    const QString t = kTime;
    // The expected text fixes the key order of the head and of every table, writes empty tables as
    // [] and NULL as null, and shows amounts inserted as 4500 or 200 as 4500.0 and 200.0 while
    // product_qty 3 stays 3.
    const QString expected =
        QStringLiteral(R"({"version":1,"exported_at":")") + stamp.captured(1) +
        QStringLiteral(
            R"(",)"
            R"("categories":[{"id":1,"name":"ဆပ်ပြာ 🧼","created_at":"T","updated_at":"T"}],)"
            R"("units":[],)"
            R"("customers":[{"id":1,"name":"Ko \"Aung\" \\ B","phone":"09-1",)"
            R"("address":"line1\nline2","balance":2500.5,"created_at":"T","updated_at":"T"}],)"
            R"("suppliers":[],)"
            R"("products":[{"id":1,"category_id":1,"unit_id":1,"name":"Soap",)"
            R"("barcode":"1234567890128","product_qty":3,"alert_qty":0,)"
            R"("retail_price":1500.0,"whole_sale_price":1000000.0,"purchase_price":0.1,)"
            R"("created_at":"T","updated_at":"T"}],)"
            R"("sales":[{"id":7,"customer_id":1,"sale_code":"SL-1","sale_date":"T",)"
            R"("sale_type":"retail","total_amount":4500.0,"discount":0.0,"other_cost":0.0,)"
            R"("paid_amount":4500.0,"return_amount":0.0,"balance":0.0,"note":null,)"
            R"("created_at":"T","updated_at":"T"}],)"
            R"("sale_items":[],)"
            R"("expenses":[{"id":1,"name":"Tea\tbreak","price":0.25,"description":"x\u0001",)"
            R"("created_at":"T","updated_at":"T"}],)"
            R"("stock_adjustments":[],)"
            R"("customer_debts":[{"id":1,"customer_id":1,"type":"payment","amount":200.0,)"
            R"("note":null,"sale_id":null,"created_at":"T","updated_at":"T"}]})")
            .replace(QStringLiteral("\"T\""), QLatin1Char('"') + t + QLatin1Char('"'));
    // One comparison covers the whole file, so any extra space, newline or reordered key fails the
    // test.
    EXPECT_EQ(QString::fromUtf8(text), expected);
}

TEST_F(BackupTest, ExportRefusesARealThatIsNotFiniteAndLeavesNoFile) {
    Product product = makeProduct(QStringLiteral("Soap"));
    insertProduct(product);
    executeScript(QStringLiteral("UPDATE products SET purchase_price = 9e999"));  // infinity

    // refusalOf yields the failure message, or nothing when the export succeeded; the message must
    // name the table, the row number and the column that broke.
    const auto refusal = refusalOf(service.exportAndSave());
    ASSERT_TRUE(refusal.has_value());
    EXPECT_TRUE(refusal->contains(QStringLiteral("\"products\", row 1: \"purchase_price\"")))
        << refusal->toStdString();
    EXPECT_TRUE(refusal->contains(QStringLiteral("not finite"))) << refusal->toStdString();
    // No file with the backup prefix may remain in documents, so the refusal comes before any file
    // is left behind.
    EXPECT_TRUE(QDir(folders.documents())
                    .entryList({QStringLiteral("pos_backup_*")}, QDir::Files | QDir::Hidden)
                    .isEmpty());
}

TEST_F(BackupTest, TheListHoldsTheFolderFilesEndingInLowerCaseJson) {
    EXPECT_TRUE(await(service.getBackupFiles()).isEmpty());  // the folder may not exist yet
    // With Documents renamed away the list is still empty rather than a failure; the old name is
    // restored before any files are added.
    QDir(folders.root()).rename(QStringLiteral("Documents"), QStringLiteral("gone"));
    EXPECT_TRUE(await(service.getBackupFiles()).isEmpty());
    QDir(folders.root()).rename(QStringLiteral("gone"), QStringLiteral("Documents"));

    // Of the entries made below, only the exported file and notes.json qualify: LOUD.JSON fails
    // the lower-case ending, backup.json.txt ends otherwise and folder.json is a directory.
    const QString exported = await(service.exportToDownloads());
    const QString other = writeBackup(QStringLiteral("notes.json"), "{}");
    writeBackup(QStringLiteral("LOUD.JSON"), "{}");
    writeBackup(QStringLiteral("backup.json.txt"), "{}");
    QDir(folders.documents()).mkdir(QStringLiteral("folder.json"));
    // Links (one pointing nowhere, one to a backup) and a pipe are no files of the folder.
    const QString documents = folders.documents() + QLatin1Char('/');
    // The link points at gone.json, which never exists, so broken.json dangles.
    ASSERT_TRUE(QFile::link(documents + QStringLiteral("gone.json"),
                            documents + QStringLiteral("broken.json")));
    // link.json leads to a real backup, yet as a link it is still left out of the list.
    ASSERT_TRUE(QFile::link(other, documents + QStringLiteral("link.json")));
    // mkfifo returns 0 on success; pipe.json is then a named pipe, which is not a regular file.
    ASSERT_EQ(mkfifo(QFile::encodeName(documents + QStringLiteral("pipe.json")).constData(), 0600),
              0);

    // The listing has no set order, so both lists are sorted before their full paths are compared.
    QStringList listed = await(service.getBackupFiles());
    listed.sort();
    QStringList expected{exported, other};
    expected.sort();
    EXPECT_EQ(listed, expected);
}

TEST_F(BackupTest, DeleteRemovesTheFileAndAMissingOneIsNoError) {
    const QString path = writeBackup(QStringLiteral("old.json"), "{}");
    await(service.deleteBackupFile(path));
    EXPECT_FALSE(QFileInfo::exists(path));
    // Deleting the now missing path a second time must finish without throwing.
    EXPECT_NO_THROW(await(service.deleteBackupFile(path)));
}

// What is there but is no file is not deleted, and the delete says so rather than succeed.
TEST_F(BackupTest, DeletingWhatIsNoFileFailsAndLeavesIt) {
    const QString documents = folders.documents() + QLatin1Char('/');
    // The documents folder need not exist yet, so it is made before the link and the directory are
    // placed in it.
    QDir().mkpath(documents);
    const QString broken = documents + QStringLiteral("broken.json");
    ASSERT_TRUE(QFile::link(documents + QStringLiteral("gone.json"), broken));
    const QString folder = documents + QStringLiteral("folder.json");
    QDir().mkpath(folder);
    for (const QString& path : {broken, folder}) {
        const auto refusal = refusalOf(service.deleteBackupFile(path));
        ASSERT_TRUE(refusal.has_value()) << path.toStdString();
        EXPECT_TRUE(refusal->contains(QStringLiteral("it is no file"))) << refusal->toStdString();
        // QFileInfo::exists is false for a dangling link, so isSymLink is what shows the link is
        // still there.
        EXPECT_TRUE(QFileInfo(path).isSymLink() || QFileInfo(path).isDir());
    }
}

TEST_F(BackupTest, AFileIsABackupByItsKeysAlone) {
    // A text counts as a backup only as one top-level JSON object holding version, exported_at and
    // a qualifying table key, whatever their values; units alone does not qualify, and trailing
    // text or an empty file fails to parse.
    const struct {
        const char* what;
        QByteArray text;
        bool valid;
    } cases[] = {
        {"sales only", R"({"version":1,"exported_at":"x","sales":[]})", true},
        {"categories, any values", R"({"version":"?","exported_at":5,"categories":7})", true},
        {"units only", R"({"version":1,"exported_at":"x","units":[]})", false},
        {"no version", R"({"exported_at":"x","products":[]})", false},
        {"an array", R"([{"version":1,"exported_at":"x","sales":[]}])", false},
        {"not JSON", "version: 1", false},
        {"trailing text", R"({"version":1,"exported_at":"x","sales":[]} and more)", false},
        {"empty", "", false},
    };
    for (const auto& c : cases) {
        // Every case rewrites the same case.json, so each check reads only that case's text.
        const QString path = writeBackup(QStringLiteral("case.json"), c.text);
        EXPECT_EQ(await(service.isValidBackupFile(path)), c.valid) << c.what;
    }
    // A path with no file behind it reads as not a backup instead of failing.
    EXPECT_FALSE(
        await(service.isValidBackupFile(folders.documents() + QStringLiteral("/none.json"))));
}

// What the shop keeper is told when the shop's file cannot be used: a file this version does not
// understand (a newer version's, another program's, one without a table or column it reads) is
// refused at opening and left byte for byte as it was; the common failures of the file (not a
// database, cannot be opened, full, held by another connection, read-only) reach the screens in
// the program's own Burmese words, with SQLite's English on the console.
#include "database/store_failure.h"
#include "database/base_database_helper.h"
#include "database/schema.h"
#include "models/store_messages.h"
#include "repositories/category_repository.h"
#include "repositories/product_repository.h"
#include "support/await.h"
#include "support/test_folders.h"
#include "utils/failure.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <unistd.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <random>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::HasSubstr;

namespace {

QByteArray bytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Runs sql on the file at path with the sqlite3 command, as another program would write it.
void sqlite3Command(const QString& path, const QString& sql) {
    QProcess sqlite;
    sqlite.start(QStringLiteral("sqlite3"), {path, sql});
    ASSERT_TRUE(sqlite.waitForFinished()) << "sqlite3 did not run";
    ASSERT_EQ(sqlite.exitCode(), 0) << sqlite.readAllStandardError().toStdString();
}

// A shop's file of this version, with a category in it, as the program leaves it.
void writeShop(const TestFolders& folders) {
    await(CategoryRepository().create(Category{.name = QStringLiteral("Drinks")}));
    BaseDatabaseHelper::instance().closeConnection();
    ASSERT_TRUE(QFile::exists(folders.databasePath()));
}

// The failure a screen receives for future, or none when it succeeds.
template <typename T>
std::optional<Failure> failureOf(QFuture<T> future) {
    try {
        await(std::move(future));
    } catch (...) {
        return Failure(std::current_exception());
    }
    return std::nullopt;
}

QStringList filesIn(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

class StoreFailureTest : public ::testing::Test {
  protected:
    TestFolders folders;
};

TEST_F(StoreFailureTest, AFileThisVersionDoesNotUnderstandIsRefusedAndLeftAsItWas) {
    struct Case {
        const char* name;
        std::function<void(const TestFolders&)> make;
        QString shown;
        const char* console;
    };
    const Case cases[] = {
        {"made by a newer version",
         [](const TestFolders& f) {
             writeShop(f);
             sqlite3Command(f.databasePath(),
                            "CREATE TABLE loyalty_points (id INTEGER PRIMARY KEY, points INTEGER); "
                            "PRAGMA user_version = 99;");
         },
         StoreMessages::kFileFromNewerVersion, "schema version 99 is above this program's 7"},
        {"made by a newer version, in WAL mode",
         [](const TestFolders& f) {
             writeShop(f);
             sqlite3Command(f.databasePath(),
                            "PRAGMA journal_mode = WAL; PRAGMA user_version = 8;");
         },
         StoreMessages::kFileFromNewerVersion, "schema version 8 is above this program's 7"},
        {"another program's, with one table of its own",
         [](const TestFolders& f) {
             QDir().mkpath(f.documents());
             sqlite3Command(f.databasePath(),
                            "CREATE TABLE notes (id INTEGER PRIMARY KEY, body TEXT); "
                            "INSERT INTO notes (body) VALUES ('buy rice');");
         },
         StoreMessages::kForeignFile, "schema version 0 but already holds notes"},
        {"of this version, without products.barcode",
         [](const TestFolders& f) {
             writeShop(f);
             sqlite3Command(f.databasePath(), "ALTER TABLE products DROP COLUMN barcode;");
         },
         StoreMessages::columnMissing(QStringLiteral("products"), QStringLiteral("barcode")),
         "table products has no column barcode"},
        {"of this version, without the stock adjustments",
         [](const TestFolders& f) {
             writeShop(f);
             sqlite3Command(f.databasePath(), "DROP TABLE stock_adjustments;");
         },
         StoreMessages::tableMissing(QStringLiteral("stock_adjustments")),
         "no table stock_adjustments"},
        // The upgrade runs, then the check of what it left finds the column missing: the whole
        // upgrade rolls back.
        {"of version 6, whose products lack barcode",
         [](const TestFolders& f) {
             writeShop(f);
             sqlite3Command(f.databasePath(),
                            "ALTER TABLE customers DROP COLUMN balance; "
                            "ALTER TABLE products DROP COLUMN barcode; PRAGMA user_version = 6;");
         },
         StoreMessages::columnMissing(QStringLiteral("products"), QStringLiteral("barcode")),
         "table products has no column barcode"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestFolders caseFolders;
        c.make(caseFolders);
        const QByteArray before = bytesOf(caseFolders.databasePath());
        ASSERT_FALSE(before.isEmpty());

        ::testing::internal::CaptureStdout();
        const std::optional<Failure> search =
            failureOf(ProductRepository().search(QStringLiteral("rice"), 20));
        const std::string console = ::testing::internal::GetCapturedStdout();
        ASSERT_TRUE(search.has_value()) << "the file opened";
        EXPECT_EQ(search->text(), c.shown);
        EXPECT_THAT(console, HasSubstr(c.console));
        EXPECT_THAT(console, HasSubstr("during open, closing..."));
        // Nothing is kept of the failed opening: the next read is refused the same way.
        const std::optional<Failure> list = failureOf(CategoryRepository().getAll(20));
        ASSERT_TRUE(list.has_value());
        EXPECT_EQ(list->text(), c.shown);

        BaseDatabaseHelper::instance().closeConnection();
        EXPECT_TRUE(bytesOf(caseFolders.databasePath()) == before) << "the file was written to";
        EXPECT_EQ(filesIn(caseFolders.documents()), QStringList{QStringLiteral("tillbase.db")})
            << "a journal was left beside the file";
    }
}

TEST_F(StoreFailureTest, TheCommonFailuresOfTheFileAreToldInBurmese) {
    struct Case {
        const char* name;
        // Makes the failure happen; answers what must outlive the ask (a second connection).
        std::function<std::shared_ptr<void>(TestFolders&)> make;
        std::function<std::optional<Failure>()> ask;
        QString shown;
        const char* english;  // SQLite's words, on the console
    };
    auto listCategories = [] { return failureOf(CategoryRepository().getAll(20)); };
    const Case cases[] = {
        {"random bytes",
         [](TestFolders& f) -> std::shared_ptr<void> {
             QDir().mkpath(f.documents());
             std::mt19937 random(34);
             QByteArray bytes(8192, Qt::Uninitialized);
             for (char& byte : bytes)
                 byte = static_cast<char>(random());
             QFile file(f.databasePath());
             EXPECT_TRUE(file.open(QIODevice::WriteOnly));
             file.write(bytes);
             return nullptr;
         },
         listCategories, StoreMessages::kFileNotADatabase, "file is not a database"},
        {"a folder where the file should be",
         [](TestFolders& f) -> std::shared_ptr<void> {
             EXPECT_TRUE(QDir().mkpath(f.databasePath()));
             return nullptr;
         },
         listCategories, StoreMessages::kFileCannotOpen, "unable to open database file"},
        {"a documents folder that cannot be made",
         [](TestFolders& f) -> std::shared_ptr<void> {
             f.makeDocumentsUnwritable();
             return nullptr;
         },
         listCategories, StoreMessages::kFileCannotOpen, "unable to open database file"},
        {"a file that can grow no more",
         [](TestFolders& f) -> std::shared_ptr<void> {
             writeShop(f);
             await(BaseDatabaseHelper::instance().run([](SqliteConnection& db) {
                 const qint64 pages = sqlToInt(db.queryValue(QStringLiteral("PRAGMA page_count")));
                 db.query(QStringLiteral("PRAGMA max_page_count = %1").arg(pages));
             }));
             return nullptr;
         },
         [] {
             return failureOf(
                 CategoryRepository().create(Category{.name = QString(20000, QLatin1Char('x'))}));
         },
         StoreMessages::kDiskFull, "database or disk is full"},
        {"held by another connection",
         [](TestFolders& f) -> std::shared_ptr<void> {
             writeShop(f);
             await(BaseDatabaseHelper::instance().database());
             auto other = std::make_shared<SqliteConnection>(f.databasePath());
             other->executeScript(QStringLiteral("BEGIN EXCLUSIVE"));
             return other;  // the store gives up after its wait
         },
         listCategories, StoreMessages::kFileBusy, "database is locked"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestFolders caseFolders;
        const std::shared_ptr<void> held = c.make(caseFolders);
        const QByteArray before = bytesOf(caseFolders.databasePath());

        ::testing::internal::CaptureStdout();
        const std::optional<Failure> failure = c.ask();
        const std::string console = ::testing::internal::GetCapturedStdout();
        ASSERT_TRUE(failure.has_value()) << "it succeeded";
        EXPECT_EQ(failure->text(), c.shown);
        EXPECT_THAT(console,
                    HasSubstr(std::string("⚠️ Database operation failed: ") + c.english));

        BaseDatabaseHelper::instance().closeConnection();
        EXPECT_TRUE(bytesOf(caseFolders.databasePath()) == before) << "the file was changed";
    }
}

TEST_F(StoreFailureTest, AReadOnlyFileTellsASaveInBurmeseAndKeepsItsBytes) {
    writeShop(folders);
    const QFile::Permissions readable = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
    const QFile::Permissions folder =
        readable | QFile::WriteOwner | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;
    ASSERT_TRUE(QFile::setPermissions(folders.databasePath(), readable));
    ASSERT_TRUE(QFile::setPermissions(folders.root(), folder));
    ASSERT_TRUE(QFile::setPermissions(folders.documents(), folder));
    const QByteArray before = bytesOf(folders.databasePath());

    // Tests run as root, whom no permission stops: the save runs in a process of its own that
    // has given root up.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            dup2(STDERR_FILENO, STDOUT_FILENO);  // the console lines, for the check below
            if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
                std::_Exit(4);
            const std::optional<Failure> failure =
                failureOf(CategoryRepository().create(Category{.name = QStringLiteral("Rice")}));
            if (!failure)
                std::_Exit(3);
            std::fprintf(stderr, "shown: %s\n", failure->text().toUtf8().constData());
            std::_Exit(failure->text() == StoreMessages::kFileReadOnly ? 0 : 5);
        },
        ::testing::ExitedWithCode(0),
        "⚠️ Database operation failed: attempt to write a readonly database");

    EXPECT_TRUE(bytesOf(folders.databasePath()) == before) << "the read-only file was changed";
}

}  // namespace

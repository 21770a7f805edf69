// The backup screen: exporting, restoring and deleting as a shop keeper does it, with what the
// screen shows and what the database and the documents folder then hold.
#include "settings_fixture.h"

#include "screens/main/components/side_menu.h"
#include "screens/settings/backup_file_delegate.h"
#include "screens/settings/backup_screen.h"
#include "services/backup_content.h"
#include "services/database_export_service.h"
#include "support/file_size_limit.h"
#include "support/table_snapshot.h"
#include "widgets/confirm_dialog.h"
#include "widgets/drawer.h"
#include "widgets/elided_label.h"
#include "widgets/loading_indicator.h"
#include "widgets/screen_frame.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QToolButton>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kTs = QStringLiteral("2026-01-02T03:04:05.006");

class BackupScreenTest : public SettingsScreenTest {
  protected:
    QStringList chooserAnswers;  // what the file dialog answers, one per opening
    int chooserOpened = 0;

    BackupScreen* openBackup(int width = 1280, int height = 800) {
        auto* screen =
            new BackupScreen([this](QWidget*, std::function<void(const QString&)> chosen) {
                ++chooserOpened;
                chosen(chooserAnswers.isEmpty() ? QString() : chooserAnswers.takeFirst());
            });
        open(screen, width, height);
        waitFor(
            [screen] { return screen->findChild<QLabel*>(QStringLiteral("noFiles")) != nullptr; });
        return screen;
    }
    static void shopRows() {
        await(BaseDatabaseHelper::instance().run([](SqliteConnection& db) {
            db.executeScript(
                QStringLiteral("INSERT INTO categories VALUES (1, 'ဆပ်ပြာ', '%1', '%1');"
                               "INSERT INTO units VALUES (1, 'pcs', '%1', '%1');"
                               "INSERT INTO products VALUES (1, 1, 1, 'Soap', '1', 5, 0, 1500.0, "
                               "1400.0, 1000.0, "
                               "'%1', '%1');")
                    .arg(kTs));
        }));
    }
    QString writeFile(const QString& name, const QByteArray& text) const {
        QDir().mkpath(folders.documents());
        const QString path = QDir(folders.documents()).filePath(name);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(text);
        return path;
    }
    // The shown dialog of that name (one answered may linger until it is deleted).
    static ConfirmDialog* dialogNamed(const QWidget* screen, const QString& name) {
        ConfirmDialog* dialog = nullptr;
        waitFor([&] {
            for (ConfirmDialog* found : screen->findChildren<ConfirmDialog*>(name)) {
                if (found->isVisible())
                    dialog = found;
            }
            return dialog != nullptr;
        });
        return dialog;
    }
    static QPushButton* exportButton(const BackupScreen* screen) {
        return named<QPushButton>(screen, QStringLiteral("exportButton"));
    }
    static QPushButton* importButton(const BackupScreen* screen) {
        return named<QPushButton>(screen, QStringLiteral("importButton"));
    }
    static QListView* fileList(const BackupScreen* screen) {
        return named<QListView>(screen, QStringLiteral("backupFileList"));
    }
    static ScreenFrame* frame(const BackupScreen* screen) {
        return screen->findChild<ScreenFrame*>();
    }
    // The paths of the listed backup files, in their order.
    static QStringList listedFiles(const BackupScreen* screen) {
        const QAbstractItemModel* files = fileList(screen)->model();
        QStringList paths;
        for (int row = 0; row < files->rowCount(); ++row)
            paths.append(files->index(row, 0).data().toString());
        return paths;
    }
    // Whether the status card shows and tells of a success (green) rather than a failure (red).
    static bool saysSucceeded(const BackupScreen* screen) {
        const auto* status = named<QLabel>(screen, QStringLiteral("statusText"));
        return status->isVisible() && status->property("tone") == QStringLiteral("positive");
    }
    static QString statusText(const BackupScreen* screen) {
        const auto* label = screen->findChild<QLabel*>(QStringLiteral("statusText"));
        return label && label->isVisible() ? label->text() : QString();
    }
    // The busy text a button shows beside its spinner, or nothing while it is idle.
    static QString busyText(const QPushButton* button) {
        const auto* label = button->findChild<QLabel*>();
        return label && label->isVisible() ? label->text() : QString();
    }
    // Whether the whole of widget lies within the part of the page's scroll area in view.
    static bool inView(const BackupScreen* screen, const QWidget* widget) {
        const QWidget* viewport =
            named<QScrollArea>(screen, QStringLiteral("backupScroll"))->viewport();
        const QRect shown(widget->mapTo(viewport, QPoint(0, 0)), widget->size());
        return widget->isVisible() && viewport->rect().contains(shown);
    }
    // A backup of today's shop, in a file beside the documents folder (so it is not listed).
    QString exportedShop() const {
        const QString exported = await(DatabaseExportService::instance().exportToDownloads());
        const QString path = folders.root() + QStringLiteral("/shop.json");
        QFile::rename(exported, path);
        return path;
    }
    static QByteArray readAll(const QString& path) {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }
    // A named pipe: a file whose reading waits until the test writes it whole (writeAll).
    QString pipe(const QString& name) const {
        const QString path = folders.root() + QLatin1Char('/') + name;
        EXPECT_EQ(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        return path;
    }
    // Waits until the pipe is being read, then writes text into it and closes it.
    static void writeAll(const QString& pipePath, const QByteArray& text) {
        const int fd = ::open(QFile::encodeName(pipePath).constData(), O_WRONLY);
        ASSERT_GE(fd, 0);
        EXPECT_EQ(::write(fd, text.constData(), static_cast<size_t>(text.size())), text.size());
        ::close(fd);
    }
};

TEST_F(BackupScreenTest, WithNoFilesTheCardSaysSoAndTheHeaderCountsNone) {
    BackupScreen* screen = openBackup(1280);
    EXPECT_TRUE(screen->findChild<QLabel*>(QStringLiteral("noFiles"))->isVisible());
    EXPECT_FALSE(fileList(screen)->isVisible());
    EXPECT_FALSE(screen->findChild<QLabel*>(QStringLiteral("fileCount"))->isVisible());
    EXPECT_EQ(named<QLabel>(screen, QStringLiteral("headerInfo"))->text(),
              QStringLiteral("Backup ဖိုင်များ: 0"));
    EXPECT_TRUE(named<QLabel>(screen, QStringLiteral("headerInfo"))->isVisible());
    EXPECT_TRUE(statusText(screen).isEmpty());
}

TEST_F(BackupScreenTest, AnExportShowsItsBusyStateThenTheNewFileItsPathAndAGreenStatus) {
    shopRows();
    BackupScreen* screen = openBackup();
    QTest::mouseClick(exportButton(screen), Qt::LeftButton);
    // While it runs: its own button busy, and no restore can start beside it.
    EXPECT_TRUE(showsBusy(exportButton(screen)));
    EXPECT_EQ(busyText(exportButton(screen)), QStringLiteral("Exporting..."));
    EXPECT_FALSE(exportButton(screen)->isEnabled());
    EXPECT_FALSE(importButton(screen)->isEnabled());
    // A click already on its way when the button went off opens no file dialog either.
    Q_EMIT importButton(screen)->clicked();
    EXPECT_EQ(chooserOpened, 0);

    ASSERT_TRUE(waitFor([screen] { return !showsBusy(exportButton(screen)); }));
    ASSERT_EQ(listedFiles(screen).size(), 1);
    const QString path = listedFiles(screen).first();
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_EQ(screen->findChild<ElidedLabel*>(QStringLiteral("exportPath"))->fullText(), path);
    EXPECT_TRUE(saysSucceeded(screen));
    EXPECT_TRUE(statusText(screen).startsWith(QStringLiteral("✅ Export အောင်မြင်ပါသည်။")));
    EXPECT_TRUE(messageShown(QStringLiteral("Export အောင်မြင်ပါသည်")));
    EXPECT_EQ(exportButton(screen)->text(), QStringLiteral("Export လုပ်မည်"));
    EXPECT_TRUE(busyText(exportButton(screen)).isEmpty());
    EXPECT_TRUE(importButton(screen)->isEnabled());
    EXPECT_EQ(screen->findChild<QLabel*>(QStringLiteral("fileCount"))->text(), QStringLiteral("1"));
    EXPECT_EQ(named<QLabel>(screen, QStringLiteral("headerInfo"))->text(),
              QStringLiteral("Backup ဖိုင်များ: 1"));

    // The header's refresh hides the status card and reads the folder again.
    writeFile(QStringLiteral("other.json"), "{}");
    QTest::mouseClick(frame(screen)->trailingButton(), Qt::LeftButton);
    EXPECT_TRUE(statusText(screen).isEmpty());
    EXPECT_TRUE(waitFor([screen] { return listedFiles(screen).size() == 2; }));
}

// An export the disk cannot hold in full (a file-size limit stands in for a full disk) says the
// system's reason in red and leaves no file, not even the part that was written.
TEST_F(BackupScreenTest, AnExportTheDiskCannotHoldSaysWhyInRedAndLeavesNoFile) {
    shopRows();
    await(BaseDatabaseHelper::instance().run([](SqliteConnection& db) {
        db.executeScript(QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 2 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
            "INSERT INTO products SELECT i, 1, 1, 'Product ' || i, i, 5, 0, 1500.0, 1400.0, "
            "1000.0, '2026-01-02T03:04:05.006', '2026-01-02T03:04:05.006' FROM n"));
    }));
    BackupScreen* screen = openBackup();
    {
        // A part of the backup's size; meanwhile the export only reads the shop.
        FileSizeLimit limit(16 * 1024);
        QTest::mouseClick(exportButton(screen), Qt::LeftButton);
        ASSERT_TRUE(waitFor([screen] { return !showsBusy(exportButton(screen)); }));
    }
    EXPECT_FALSE(saysSucceeded(screen));
    const QString status = statusText(screen);
    EXPECT_TRUE(status.startsWith(QStringLiteral("❌ Export မအောင်မြင်ပါ: Exception: Cannot write ") +
                                  folders.documents() + QStringLiteral("/pos_backup_")))
        << status.toStdString();
    EXPECT_TRUE(status.endsWith(QStringLiteral(".json: File too large"))) << status.toStdString();
    EXPECT_TRUE(messageShown(QStringLiteral("Export မအောင်မြင်ပါ")));
    EXPECT_TRUE(listedFiles(screen).isEmpty());
    EXPECT_TRUE(QDir(folders.documents())
                    .entryList({QStringLiteral("pos_backup*")}, QDir::AllEntries | QDir::Hidden)
                    .isEmpty());
    EXPECT_TRUE(importButton(screen)->isEnabled());
}

TEST_F(BackupScreenTest, ARestoreAsksFirstThenPutsBackTheShopAsItWas) {
    shopRows();
    const QString path = await(DatabaseExportService::instance().exportToDownloads());
    const auto saved = databaseSnapshot();
    await(BaseDatabaseHelper::instance().run([](SqliteConnection& db) {
        db.executeScript(QStringLiteral("DELETE FROM products; UPDATE categories SET name = 'x'"));
    }));
    const auto changed = databaseSnapshot();

    BackupScreen* screen = openBackup();
    // "မလုပ်တော့ပါ" changes nothing and says nothing.
    chooserAnswers = {path, path};
    QTest::mouseClick(importButton(screen), Qt::LeftButton);
    ConfirmDialog* question = dialogNamed(screen, QStringLiteral("restoreQuestion"));
    ASSERT_NE(question, nullptr);
    EXPECT_FALSE(exportButton(screen)->isEnabled());  // not while a restore is being decided
    QTest::mouseClick(question->cancelButton(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([screen] { return importButton(screen)->isEnabled(); }));
    EXPECT_EQ(databaseSnapshot(), changed);
    EXPECT_TRUE(shown.isEmpty());

    QTest::mouseClick(importButton(screen), Qt::LeftButton);
    question = dialogNamed(screen, QStringLiteral("restoreQuestion"));
    ASSERT_NE(question, nullptr);
    QTest::mouseClick(named<QPushButton>(question, QStringLiteral("confirmButton")),
                      Qt::LeftButton);
    ASSERT_TRUE(
        waitFor([screen] { return !showsBusy(importButton(screen)) && saysSucceeded(screen); }));
    EXPECT_EQ(databaseSnapshot(), saved);
    EXPECT_EQ(statusText(screen),
              QStringLiteral("✅ Import အောင်မြင်ပါသည်။ ဒေတာအားလုံး ပြန်လည်ရောက်ရှိပါပြီ။"));
    EXPECT_TRUE(messageShown(QStringLiteral("Import အောင်မြင်ပါသည်")));
    ConfirmDialog* done = dialogNamed(screen, QStringLiteral("restoreDone"));
    ASSERT_NE(done, nullptr);
    EXPECT_EQ(named<QLabel>(done, QStringLiteral("dialogTitle"))->text(),
              QStringLiteral("အောင်မြင်ပါသည်"));
    EXPECT_FALSE(done->cancelButton()->isVisible());
    QTest::mouseClick(named<QPushButton>(done, QStringLiteral("confirmButton")), Qt::LeftButton);
}

TEST_F(BackupScreenTest, AFileThatIsNoBackupIsRefusedBeforeAnyQuestion) {
    shopRows();
    const auto before = databaseSnapshot();
    BackupScreen* screen = openBackup();
    // No table of a backup; a number no real holds.
    for (const QByteArray& text :
         {QByteArray(R"({"version":1,"exported_at":"x","units":[]})"),
          QByteArray(R"({"version":1,"exported_at":"x","sales":[1e999]})")}) {
        shown.clear();
        chooserAnswers = {writeFile(QStringLiteral("units.json"), text)};
        QTest::mouseClick(importButton(screen), Qt::LeftButton);
        EXPECT_TRUE(messageShown(QStringLiteral("ဖိုင်မမှန်ကန်ပါ။ မှန်ကန်သော Backup ဖိုင်ကို ရွေးပါ။")));
        EXPECT_EQ(screen->findChild<ConfirmDialog*>(), nullptr);
        EXPECT_TRUE(waitFor([screen] { return importButton(screen)->isEnabled(); }));
        EXPECT_EQ(databaseSnapshot(), before);
    }

    // Closing the file dialog without a choice does nothing at all.
    shown.clear();
    QTest::mouseClick(importButton(screen), Qt::LeftButton);
    EXPECT_EQ(chooserOpened, 3);
    QCoreApplication::processEvents();
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_TRUE(exportButton(screen)->isEnabled());
}

// Values the tables' columns cannot hold are refused before anything is deleted, in red.
TEST_F(BackupScreenTest, AFailedRestoreLeavesTheDataAndSaysWhyInRed) {
    shopRows();
    const auto before = databaseSnapshot();
    BackupScreen* screen = openBackup();
    auto product = [](const char* quantity) {
        return QByteArray(R"({"version":1,"exported_at":"x","products":[{"id":1,"category_id":1,)"
                          R"("unit_id":1,"name":"Soap","barcode":"1","product_qty":)") +
               quantity +
               R"(,"alert_qty":0,"retail_price":1.0,"whole_sale_price":1.0,"purchase_price":1.0,)"
               R"("created_at":"2026-01-02T03:04:05.006","updated_at":"2026-01-02T03:04:05.006"}]})";
    };
    auto category = [](const char* id, const QByteArray& name) {
        return QByteArray(R"({"version":1,"exported_at":"x","categories":[{"id":)") + id +
               R"(,"name":)" + name +
               R"(,"created_at":"2026-01-02T03:04:05.006","updated_at":"2026-01-02T03:04:05.006"}]})";
    };
    const struct {
        const char* what;
        QByteArray text;
        const char* says;
    } cases[] = {
        {"a time stamp that is none",
         R"({"version":1,"exported_at":"x","categories":[{"id":1,"name":"A","created_at":"soon",)"
         R"("updated_at":"soon"}]})",
         "no date and time"},
        {"a whole real past 64 bits", product("9223372036854775808.0"),
         "\"product_qty\" holds 9223372036854775808.0, beyond the whole numbers the column holds"},
        {"an integer past 64 bits", product("9223372036854775808"),
         "\"product_qty\", the number 9223372036854775808 is too large"},
        {"a fraction", product("2.5"), "holds 2.5, but the column holds whole numbers"},
        {"a real past every real", product("1e999"), "1e999 is too large"},
        // After such a restore the shop could add no category (AUTOINCREMENT has no id left).
        {"an id that leaves no room", category("9223372036854775807", "\"A\""),
         "\"categories\", row 1: \"id\" holds 9223372036854775807, past the highest id a "
         "restore takes (9007199254740992), which would leave no id for new rows"},
        // A name no one-line field takes, which a list would have to lay out whole.
        {"a name longer than a field takes", category("2", "\"" + QByteArray(32768, 'n') + "\""),
         "\"categories\", row 1: \"name\" holds \"nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn…\", a "
         "text of 32768 characters, longer than a one-line field takes (32767)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        shown.clear();
        chooserAnswers = {writeFile(QStringLiteral("bad.json"), c.text)};
        QTest::mouseClick(importButton(screen), Qt::LeftButton);
        if (std::string_view(c.what) == "a real past every real") {
            // A number no real holds makes the file no backup at all: refused before asking.
            ASSERT_TRUE(messageShown(QStringLiteral("ဖိုင်မမှန်ကန်ပါ။ မှန်ကန်သော Backup ဖိုင်ကို ရွေးပါ။")));
            EXPECT_EQ(screen->findChild<ConfirmDialog*>(QStringLiteral("restoreQuestion")),
                      nullptr);
            const auto content = await(DatabaseExportService::instance().readBackupFile(
                folders.documents() + QStringLiteral("/bad.json")));
            EXPECT_TRUE(content->restoreProblem().contains(QString::fromUtf8(c.says)))
                << content->restoreProblem().toStdString();
            continue;
        }
        ConfirmDialog* question = dialogNamed(screen, QStringLiteral("restoreQuestion"));
        ASSERT_NE(question, nullptr);
        QTest::mouseClick(named<QPushButton>(question, QStringLiteral("confirmButton")),
                          Qt::LeftButton);
        ASSERT_TRUE(messageShown(QStringLiteral("Import မအောင်မြင်ပါ")));
        EXPECT_FALSE(showsBusy(importButton(screen)));
        EXPECT_FALSE(saysSucceeded(screen));
        EXPECT_TRUE(
            statusText(screen).startsWith(QStringLiteral("❌ Import မအောင်မြင်ပါ: Exception: ")))
            << statusText(screen).toStdString();
        EXPECT_TRUE(statusText(screen).contains(QString::fromUtf8(c.says)))
            << statusText(screen).toStdString();
        EXPECT_EQ(screen->findChild<QLabel*>(QStringLiteral("statusText"))->property("tone"),
                  QStringLiteral("danger"));
        EXPECT_EQ(databaseSnapshot(), before);
        ASSERT_TRUE(waitFor([screen] { return importButton(screen)->isEnabled(); }));
    }

    // The status card's close icon hides it.
    QTest::mouseClick(screen->findChild<QToolButton*>(QStringLiteral("statusClose")),
                      Qt::LeftButton);
    EXPECT_TRUE(statusText(screen).isEmpty());
}

// The question is about the file as it was read when chosen; OK reads it again as it restores.
// A file written over while the question stood is refused in red, and nothing changes.
TEST_F(BackupScreenTest, AFileChangedWhileTheQuestionStandsIsRefused) {
    shopRows();
    const QString path = exportedShop();
    const auto before = databaseSnapshot();
    BackupScreen* screen = openBackup();
    chooserAnswers = {path};
    QTest::mouseClick(importButton(screen), Qt::LeftButton);
    ConfirmDialog* question = dialogNamed(screen, QStringLiteral("restoreQuestion"));
    ASSERT_NE(question, nullptr);
    writeFile(
        QStringLiteral("other.json"),
        R"({"version":1,"exported_at":"x","categories":[{"id":9,"name":"Other",)"
        R"("created_at":"2026-01-02T03:04:05.006","updated_at":"2026-01-02T03:04:05.006"}]})");
    QFile::remove(path);
    QFile::rename(folders.documents() + QStringLiteral("/other.json"), path);

    QTest::mouseClick(named<QPushButton>(question, QStringLiteral("confirmButton")),
                      Qt::LeftButton);
    ASSERT_TRUE(messageShown(QStringLiteral("Import မအောင်မြင်ပါ")));
    EXPECT_EQ(statusText(screen),
              QStringLiteral("❌ Import မအောင်မြင်ပါ: Exception: The file changed after it was "
                             "checked: choose it again to restore it as it is now"));
    EXPECT_FALSE(saysSucceeded(screen));
    EXPECT_EQ(databaseSnapshot(), before);
}

TEST_F(BackupScreenTest, TheDeleteIconAsksThenDeletesTheFile) {
    const QString path = writeFile(QStringLiteral("pos_backup_1.json"), "{}");
    BackupScreen* screen = openBackup(800);
    ASSERT_TRUE(waitFor([screen] { return listedFiles(screen).size() == 1; }));
    QListView* list = fileList(screen);
    ASSERT_TRUE(list->isVisible());
    const QRect row = list->visualRect(list->model()->index(0, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      BackupFileDelegate::deleteButtonRect(row).center());
    ConfirmDialog* question = dialogNamed(screen, QStringLiteral("deleteQuestion"));
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(named<QLabel>(question, QStringLiteral("dialogContent"))->text(),
              QStringLiteral("ဤ Backup ဖိုင်ကို ဖျက်မှာလား?"));
    QTest::mouseClick(named<QPushButton>(question, QStringLiteral("confirmButton")),
                      Qt::LeftButton);
    EXPECT_TRUE(messageShown(QStringLiteral("ဖိုင်ဖျက်ပြီးပါပြီ")));
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_TRUE(listedFiles(screen).isEmpty());
    EXPECT_EQ(BackupFileDelegate::shownName(QStringLiteral("/a/b/pos_backup_1.json")),
              QStringLiteral("pos_backup_1.json"));
}

// A broken link is no backup to list, and a delete that leaves what it was to delete says so.
TEST_F(BackupScreenTest, OnlyFilesAreListedAndADeleteThatLeavesTheFileSaysItFailed) {
    QDir().mkpath(folders.documents());
    ASSERT_TRUE(QFile::link(folders.documents() + QStringLiteral("/gone.json"),
                            folders.documents() + QStringLiteral("/broken.json")));
    const QString path = writeFile(QStringLiteral("pos_backup_1.json"), "{}");
    BackupScreen* screen = openBackup(800);
    ASSERT_TRUE(waitFor([screen] { return !listedFiles(screen).isEmpty(); }));
    EXPECT_EQ(listedFiles(screen), QStringList{path});
    EXPECT_EQ(screen->findChild<QLabel*>(QStringLiteral("fileCount"))->text(), QStringLiteral("1"));

    // Between the list and the answer the file became a folder, which a delete cannot remove.
    QFile::remove(path);
    QDir().mkpath(path);
    QListView* list = fileList(screen);
    QTest::mouseClick(
        list->viewport(), Qt::LeftButton, {},
        BackupFileDelegate::deleteButtonRect(list->visualRect(list->model()->index(0, 0)))
            .center());
    ConfirmDialog* question = dialogNamed(screen, QStringLiteral("deleteQuestion"));
    ASSERT_NE(question, nullptr);
    QTest::mouseClick(named<QPushButton>(question, QStringLiteral("confirmButton")),
                      Qt::LeftButton);
    EXPECT_TRUE(messageShown(QStringLiteral("ဖိုင်ဖျက်ရာတွင်အမှားရှိပါသည်")));
    EXPECT_FALSE(shown.contains(QStringLiteral("ဖိုင်ဖျက်ပြီးပါပြီ")));
    EXPECT_TRUE(QFileInfo(path).isDir());
}

// At 1000 x 700 a second backup page opens over the first. While the first page's file is still
// being read (a pipe the test writes only later), the new page cannot start anything; when the
// reading ends, the page that was left neither asks nor restores, and the new page is free.
TEST_F(BackupScreenTest, APageLeftWhileItsFileIsReadNeitherAsksNorRestores) {
    shopRows();
    const QByteArray backup = readAll(exportedShop());
    await(BaseDatabaseHelper::instance().run(
        [](SqliteConnection& db) { db.executeScript(QStringLiteral("DELETE FROM products")); }));
    const auto before = databaseSnapshot();

    BackupScreen* first = openBackup(1000, 700);
    const QString slow = pipe(QStringLiteral("slow.json"));
    chooserAnswers = {slow};
    QTest::mouseClick(importButton(first), Qt::LeftButton);
    // Reading: the button shows its busy sign, the spinner beside the text, not over it.
    ASSERT_TRUE(waitFor([first] { return showsBusy(importButton(first)); }));
    EXPECT_EQ(busyText(importButton(first)), QStringLiteral("Importing..."));
    EXPECT_FALSE(importButton(first)->isEnabled());
    auto* spinner = importButton(first)->findChild<LoadingIndicator*>();
    auto* label = importButton(first)->findChild<QLabel*>();
    ASSERT_TRUE(waitFor([&] { return spinner->isVisible() && label->width() > 0; }));
    const int textStart =
        label->x() + label->contentsRect().x() +
        QStyle::alignedRect(Qt::LeftToRight, label->alignment(),
                            label->fontMetrics().size(0, label->text()), label->contentsRect())
            .x();
    EXPECT_LT(spinner->geometry().right(), textStart);

    named<QToolButton>(first, QStringLiteral("menuButton"))->click();
    auto* menu = first->findChild<Drawer*>()->findChild<SideMenu*>();
    ASSERT_NE(menu, nullptr);
    clickMiddle(menuEntry(menu, QStringLiteral("ဒေတာအရန်သိမ်းရန်")));
    auto* second = topAs<BackupScreen>();
    ASSERT_NE(second, nullptr);
    ASSERT_NE(second, first);
    EXPECT_FALSE(first->isVisible());
    EXPECT_FALSE(importButton(second)->isEnabled());  // one restore at a time, program-wide
    EXPECT_FALSE(exportButton(second)->isEnabled());

    writeAll(slow, backup);
    ASSERT_TRUE(waitFor([second] { return importButton(second)->isEnabled(); }));
    EXPECT_FALSE(showsBusy(importButton(first)));
    EXPECT_TRUE(root->findChildren<ConfirmDialog*>().isEmpty());
    QCoreApplication::processEvents();
    EXPECT_TRUE(root->findChildren<ConfirmDialog*>().isEmpty());
    EXPECT_FALSE(showsBusy(importButton(first)));
    EXPECT_EQ(databaseSnapshot(), before);
    EXPECT_TRUE(exportButton(second)->isEnabled());
}

// After an export or a restore started from lower down the page, the status card with the
// outcome is in view, at the two sizes where the cards stand one under the other.
TEST_F(BackupScreenTest, TheOutcomeComesIntoViewAfterAnExportAndARestore) {
    shopRows();
    const QString path = exportedShop();
    for (const QSize size : {QSize(800, 600), QSize(1000, 700)}) {
        SCOPED_TRACE(size.width());
        BackupScreen* screen = openBackup(size.width(), size.height());
        auto* scroll = named<QScrollArea>(screen, QStringLiteral("backupScroll"));
        for (QPushButton* button : {exportButton(screen), importButton(screen)}) {
            SCOPED_TRACE(button->objectName().toStdString());
            scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
            scroll->ensureWidgetVisible(button);
            ASSERT_TRUE(inView(screen, button));
            const bool restoring = button == importButton(screen);
            chooserAnswers = {path};
            QTest::mouseClick(button, Qt::LeftButton);
            if (restoring) {
                ConfirmDialog* question = dialogNamed(screen, QStringLiteral("restoreQuestion"));
                ASSERT_NE(question, nullptr);
                QTest::mouseClick(named<QPushButton>(question, QStringLiteral("confirmButton")),
                                  Qt::LeftButton);
            }
            ASSERT_TRUE(waitFor([screen] {
                return !showsBusy(exportButton(screen)) && !showsBusy(importButton(screen)) &&
                       !statusText(screen).isEmpty();
            }));
            QCoreApplication::processEvents();
            EXPECT_TRUE(saysSucceeded(screen)) << statusText(screen).toStdString();
            EXPECT_TRUE(inView(screen, screen->findChild<QWidget*>(QStringLiteral("statusCard"))));
            if (ConfirmDialog* done =
                    screen->findChild<ConfirmDialog*>(QStringLiteral("restoreDone")))
                QTest::mouseClick(named<QPushButton>(done, QStringLiteral("confirmButton")),
                                  Qt::LeftButton);
        }
        root.reset();
    }
}

// At the smallest window, with the page scrolled down to the restore card: a click of
// "Import လုပ်မည်" scrolls nothing (a cancelled choice, a question), and once the restore ends
// the page moves once, to bring the outcome into view, and stays there when its dialog closes.
TEST_F(BackupScreenTest, AClickScrollsNothingAndTheOutcomeComesIntoViewOnce) {
    shopRows();
    const QString path = exportedShop();
    BackupScreen* screen = openBackup(800, 600);
    auto* scroll = named<QScrollArea>(screen, QStringLiteral("backupScroll"));
    QScrollBar* bar = scroll->verticalScrollBar();
    // An outcome already shows above (an earlier export), so the page scrolls far.
    QTest::mouseClick(exportButton(screen), Qt::LeftButton);
    ASSERT_TRUE(waitFor([screen] { return saysSucceeded(screen); }));
    bar->setValue(bar->maximum());
    scroll->ensureWidgetVisible(importButton(screen));
    QCoreApplication::processEvents();
    const int scrolled = bar->value();
    ASSERT_GT(scrolled, 0);

    for (int click = 0; click < 2; ++click) {
        chooserAnswers = {QString()};  // the choice cancelled
        QTest::mouseClick(importButton(screen), Qt::LeftButton);
        QCoreApplication::processEvents();
        EXPECT_EQ(bar->value(), scrolled) << "click " << click;
    }

    chooserAnswers = {path};
    QTest::mouseClick(importButton(screen), Qt::LeftButton);
    ConfirmDialog* question = dialogNamed(screen, QStringLiteral("restoreQuestion"));
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(bar->value(), scrolled);
    // While the restore runs, the earlier outcome gone from above, what is in view stays put.
    auto importTop = [screen, scroll] {
        return importButton(screen)->mapTo(scroll->viewport(), QPoint(0, 0)).y();
    };
    const int before = importTop();
    QTest::mouseClick(named<QPushButton>(question, QStringLiteral("confirmButton")),
                      Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(importTop(), before);
    ConfirmDialog* done = dialogNamed(screen, QStringLiteral("restoreDone"));
    ASSERT_NE(done, nullptr);
    EXPECT_TRUE(saysSucceeded(screen));
    EXPECT_TRUE(inView(screen, screen->findChild<QWidget*>(QStringLiteral("statusCard"))));
    // The outcome in view, closing its dialog moves nothing more.
    const int shown = bar->value();
    QTest::mouseClick(named<QPushButton>(done, QStringLiteral("confirmButton")), Qt::LeftButton);
    ASSERT_TRUE(waitFor([done] { return !done->isVisible(); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(bar->value(), shown);
}

}  // namespace

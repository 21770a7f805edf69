// The backup screen: exporting, restoring and deleting as a shop keeper does it, with what the
// screen shows and what the database and the documents folder then hold.
#include "settings_fixture.h"

#include "screens/settings/backup_file_delegate.h"
#include "screens/settings/backup_screen.h"
#include "services/database_export_service.h"
#include "support/table_snapshot.h"
#include "widgets/confirm_dialog.h"
#include "widgets/elided_label.h"
#include "widgets/screen_frame.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QToolButton>

namespace {

const QString kTs = QStringLiteral("2026-01-02T03:04:05.006");

class BackupScreenTest : public SettingsScreenTest {
  protected:
    QStringList chooserAnswers;  // what the file dialog answers, one per opening
    int chooserOpened = 0;

    BackupScreen* openBackup(int width = 1280) {
        auto* screen =
            new BackupScreen([this](QWidget*, std::function<void(const QString&)> chosen) {
                ++chooserOpened;
                chosen(chooserAnswers.isEmpty() ? QString() : chooserAnswers.takeFirst());
            });
        open(screen, width);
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
    static ConfirmDialog* dialogNamed(const QWidget* screen, const QString& name) {
        ConfirmDialog* dialog = nullptr;
        waitFor([&] { return (dialog = screen->findChild<ConfirmDialog*>(name)) != nullptr; });
        return dialog;
    }
    static QString statusText(const BackupScreen* screen) {
        const auto* label = screen->findChild<QLabel*>(QStringLiteral("statusText"));
        return label && label->isVisible() ? label->text() : QString();
    }
};

}  // namespace

TEST_F(BackupScreenTest, WithNoFilesTheCardSaysSoAndTheHeaderCountsNone) {
    BackupScreen* screen = openBackup(1280);
    EXPECT_TRUE(screen->findChild<QLabel*>(QStringLiteral("noFiles"))->isVisible());
    EXPECT_FALSE(screen->fileList()->isVisible());
    EXPECT_FALSE(screen->findChild<QLabel*>(QStringLiteral("fileCount"))->isVisible());
    EXPECT_EQ(screen->frame()->wideInfoLabel()->text(), QStringLiteral("Backup ဖိုင်များ: 0"));
    EXPECT_TRUE(screen->frame()->wideInfoLabel()->isVisible());
    EXPECT_TRUE(statusText(screen).isEmpty());
}

TEST_F(BackupScreenTest, AnExportShowsItsBusyStateThenTheNewFileItsPathAndAGreenStatus) {
    shopRows();
    BackupScreen* screen = openBackup();
    QTest::mouseClick(screen->exportButton(), Qt::LeftButton);
    // While it runs: its own button busy, and no restore can start beside it.
    EXPECT_TRUE(screen->isExporting());
    EXPECT_EQ(screen->exportButton()->text(), QStringLiteral("Exporting..."));
    EXPECT_FALSE(screen->exportButton()->isEnabled());
    EXPECT_FALSE(screen->importButton()->isEnabled());
    screen->_importData();
    EXPECT_EQ(chooserOpened, 0);

    ASSERT_TRUE(waitFor([screen] { return !screen->isExporting(); }));
    ASSERT_EQ(screen->backupFiles().size(), 1);
    const QString path = screen->backupFiles().first();
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_EQ(screen->findChild<ElidedLabel*>(QStringLiteral("exportPath"))->fullText(), path);
    EXPECT_TRUE(screen->isSuccess());
    EXPECT_TRUE(statusText(screen).startsWith(QStringLiteral("✅ Export အောင်မြင်ပါသည်။")));
    EXPECT_TRUE(messageShown(QStringLiteral("Export အောင်မြင်ပါသည်")));
    EXPECT_EQ(screen->exportButton()->text(), QStringLiteral("Export လုပ်မည်"));
    EXPECT_TRUE(screen->importButton()->isEnabled());
    EXPECT_EQ(screen->findChild<QLabel*>(QStringLiteral("fileCount"))->text(), QStringLiteral("1"));
    EXPECT_EQ(screen->frame()->wideInfoLabel()->text(), QStringLiteral("Backup ဖိုင်များ: 1"));

    // The header's refresh hides the status card and reads the folder again.
    writeFile(QStringLiteral("other.json"), "{}");
    QTest::mouseClick(screen->frame()->trailingButton(), Qt::LeftButton);
    EXPECT_TRUE(statusText(screen).isEmpty());
    EXPECT_TRUE(waitFor([screen] { return screen->backupFiles().size() == 2; }));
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
    QTest::mouseClick(screen->importButton(), Qt::LeftButton);
    ConfirmDialog* question = dialogNamed(screen, QStringLiteral("restoreQuestion"));
    ASSERT_NE(question, nullptr);
    EXPECT_FALSE(screen->exportButton()->isEnabled());  // not while a restore is being decided
    QTest::mouseClick(question->cancelButton(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([screen] { return screen->importButton()->isEnabled(); }));
    EXPECT_EQ(databaseSnapshot(), changed);
    EXPECT_TRUE(shown.isEmpty());

    QTest::mouseClick(screen->importButton(), Qt::LeftButton);
    question = dialogNamed(screen, QStringLiteral("restoreQuestion"));
    ASSERT_NE(question, nullptr);
    QTest::mouseClick(question->confirmButton(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([screen] { return !screen->isImporting() && screen->isSuccess(); }));
    EXPECT_EQ(databaseSnapshot(), saved);
    EXPECT_EQ(statusText(screen),
              QStringLiteral("✅ Import အောင်မြင်ပါသည်။ ဒေတာအားလုံး ပြန်လည်ရောက်ရှိပါပြီ။"));
    EXPECT_TRUE(messageShown(QStringLiteral("Import အောင်မြင်ပါသည်")));
    ConfirmDialog* done = dialogNamed(screen, QStringLiteral("restoreDone"));
    ASSERT_NE(done, nullptr);
    EXPECT_EQ(done->titleLabel()->text(), QStringLiteral("အောင်မြင်ပါသည်"));
    EXPECT_FALSE(done->cancelButton()->isVisible());
    QTest::mouseClick(done->confirmButton(), Qt::LeftButton);
}

TEST_F(BackupScreenTest, AFileThatIsNoBackupIsRefusedBeforeAnyQuestion) {
    shopRows();
    const auto before = databaseSnapshot();
    BackupScreen* screen = openBackup();
    chooserAnswers = {
        writeFile(QStringLiteral("units.json"), R"({"version":1,"exported_at":"x","units":[]})")};
    QTest::mouseClick(screen->importButton(), Qt::LeftButton);
    EXPECT_TRUE(messageShown(QStringLiteral("ဖိုင်မမှန်ကန်ပါ။ မှန်ကန်သော Backup ဖိုင်ကို ရွေးပါ။")));
    EXPECT_EQ(screen->findChild<ConfirmDialog*>(), nullptr);
    EXPECT_TRUE(screen->importButton()->isEnabled());
    EXPECT_EQ(databaseSnapshot(), before);

    // Closing the file dialog without a choice does nothing at all.
    shown.clear();
    QTest::mouseClick(screen->importButton(), Qt::LeftButton);
    EXPECT_EQ(chooserOpened, 2);
    QCoreApplication::processEvents();
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_TRUE(screen->exportButton()->isEnabled());
}

TEST_F(BackupScreenTest, AFailedRestoreLeavesTheDataAndSaysWhyInRed) {
    shopRows();
    const auto before = databaseSnapshot();
    BackupScreen* screen = openBackup();
    chooserAnswers = {writeFile(
        QStringLiteral("bad.json"),
        R"({"version":1,"exported_at":"x","categories":[{"id":1,"name":"A","created_at":"soon",)"
        R"("updated_at":"soon"}]})")};
    QTest::mouseClick(screen->importButton(), Qt::LeftButton);
    ConfirmDialog* question = dialogNamed(screen, QStringLiteral("restoreQuestion"));
    ASSERT_NE(question, nullptr);
    QTest::mouseClick(question->confirmButton(), Qt::LeftButton);
    ASSERT_TRUE(messageShown(QStringLiteral("Import မအောင်မြင်ပါ")));
    EXPECT_FALSE(screen->isImporting());
    EXPECT_FALSE(screen->isSuccess());
    EXPECT_TRUE(statusText(screen).startsWith(QStringLiteral("❌ Import မအောင်မြင်ပါ: Exception: ")))
        << statusText(screen).toStdString();
    EXPECT_TRUE(statusText(screen).contains(QStringLiteral("no date and time")));
    EXPECT_EQ(databaseSnapshot(), before);

    // The status card's close icon hides it.
    QTest::mouseClick(screen->findChild<QToolButton*>(QStringLiteral("statusClose")),
                      Qt::LeftButton);
    EXPECT_TRUE(statusText(screen).isEmpty());
}

TEST_F(BackupScreenTest, TheDeleteIconAsksThenDeletesTheFile) {
    const QString path = writeFile(QStringLiteral("pos_backup_1.json"), "{}");
    BackupScreen* screen = openBackup(800);
    ASSERT_TRUE(waitFor([screen] { return screen->backupFiles().size() == 1; }));
    QListView* list = screen->fileList();
    ASSERT_TRUE(list->isVisible());
    const QRect row = list->visualRect(list->model()->index(0, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      BackupFileDelegate::deleteButtonRect(row).center());
    ConfirmDialog* question = dialogNamed(screen, QStringLiteral("deleteQuestion"));
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->contentLabel()->text(), QStringLiteral("ဤ Backup ဖိုင်ကို ဖျက်မှာလား?"));
    QTest::mouseClick(question->confirmButton(), Qt::LeftButton);
    EXPECT_TRUE(messageShown(QStringLiteral("ဖိုင်ဖျက်ပြီးပါပြီ")));
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_TRUE(screen->backupFiles().isEmpty());
    EXPECT_EQ(BackupFileDelegate::shownName(QStringLiteral("/a/b/pos_backup_1.json")),
              QStringLiteral("pos_backup_1.json"));
}

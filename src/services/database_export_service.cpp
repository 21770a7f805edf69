#include "services/database_export_service.h"

#include "database/base_database_helper.h"
#include "services/background_task.h"
#include "services/backup_content.h"
#include "services/backup_export.h"
#include "services/backup_restore.h"
#include "services/restored_shop_file.h"
#include "utils/app_exception.h"
#include "utils/console.h"
#include "utils/error_text.h"
#include "utils/platform_folders.h"
#include "utils/whole_file.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace {

// A file of its own: no folder, no link (one that points nowhere is listed by QDir::Files),
// no pipe or device.
bool isRegularFile(const QFileInfo& entry) {
    return entry.isFile() && !entry.isSymLink();
}

}  // namespace

DatabaseExportService& DatabaseExportService::instance() {
    static DatabaseExportService service(BaseDatabaseHelper::instance());
    return service;
}

QString DatabaseExportService::backupFileName(qint64 millisecondsSinceEpoch) {
    return QStringLiteral("pos_backup_%1.json").arg(millisecondsSinceEpoch);
}

QFuture<QString> DatabaseExportService::exportToDownloads() {
    return exportFile(/*forScreen=*/false);
}

QFuture<QString> DatabaseExportService::exportAndSave() {
    return exportFile(/*forScreen=*/true);
}

QFuture<QString> DatabaseExportService::exportFile(bool forScreen) {
    // One task on the worker: the ten reads share one read transaction, and the file is written
    // as they stream, so no restore can come between two tables.
    return _database.run([forScreen](SqliteConnection& db) -> QString {
        try {
            const QString folder = PlatformFolders::documents();
            if (!QDir().mkpath(folder))
                throw AppException(QStringLiteral("Cannot create the folder ") + folder);
            const QString path =
                folder + QLatin1Char('/') + backupFileName(QDateTime::currentMSecsSinceEpoch());
            // Written beside the final name and renamed over it when whole: a failed export
            // leaves no half-written backup to be listed (or restored) later.
            // Done only when every byte reached the disk; a full disk drops the file and says
            // the system's reason.
            QSaveFile file(path);
            WholeFile::open(file);
            BackupExport::writeAll(db, file, LocalDateTime::now());
            WholeFile::commit(file);
            consoleLine(QStringLiteral("✅ Export successful: ") + path);
            return path;
        } catch (const std::exception& error) {
            consoleLine(QStringLiteral("❌ Export error: ") + errorText(error));
            if (forScreen)
                consoleLine(QStringLiteral("Export error: ") + errorText(error));
            throw;
        }
    });
}

QFuture<QStringList> DatabaseExportService::getBackupFiles() {
    return runInBackground([]() -> QStringList {
        QStringList paths;
        try {
            const QDir folder(PlatformFolders::documents());
            if (!folder.exists())
                return paths;
            const QFileInfoList entries =
                folder.entryInfoList(QDir::Files | QDir::Hidden, QDir::Unsorted);
            for (const QFileInfo& entry : entries) {
                if (isRegularFile(entry) &&
                    entry.fileName().endsWith(QLatin1String(".json"), Qt::CaseSensitive))
                    paths.append(folder.path() + QLatin1Char('/') + entry.fileName());
            }
        } catch (const std::exception& error) {
            consoleLine(QStringLiteral("Get backup files error: ") + errorText(error));
            paths.clear();
        }
        return paths;
    });
}

QFuture<void> DatabaseExportService::deleteBackupFile(const QString& path) {
    return runInBackground([path] {
        try {
            const QFileInfo entry(path);
            if (!entry.exists() && !entry.isSymLink())
                return;  // nothing there, not even a link that points nowhere
            if (!isRegularFile(entry))
                throw AppException(QStringLiteral("Cannot delete %1: it is no file").arg(path));
            QFile file(path);
            if (!file.remove())
                throw AppException(
                    QStringLiteral("Cannot delete %1: %2").arg(path, file.errorString()));
            const QFileInfo after(path);
            if (after.exists() || after.isSymLink())
                throw AppException(QStringLiteral("Cannot delete %1: it is still there").arg(path));
            consoleLine(QStringLiteral("✅ Backup file deleted: ") + path);
        } catch (const std::exception& error) {
            consoleLine(QStringLiteral("Delete backup file error: ") + errorText(error));
            throw;
        }
    });
}

QFuture<bool> DatabaseExportService::isValidBackupFile(const QString& path) {
    return runInBackground([path] {
        try {
            return BackupContent::read(path)->isValidBackup();
        } catch (...) {
            return false;
        }
    });
}

QFuture<std::shared_ptr<const BackupContent>> DatabaseExportService::readBackupFile(
    const QString& path) {
    return runInBackground([path] { return BackupContent::read(path); });
}

QFuture<void> DatabaseExportService::importFromFile(const QString& path) {
    // One reading: the restore checks every row as it reads the file.
    return restore(path, nullptr);
}

QFuture<void> DatabaseExportService::importAllData(std::shared_ptr<const BackupContent> content) {
    const QString path = content->path();
    return restore(path, std::move(content));
}

QFuture<void> DatabaseExportService::restore(const QString& path,
                                             std::shared_ptr<const BackupContent> checked) {
    return _database.run([path, checked](SqliteConnection& db) {
        try {
            // The rows into the file's tables, in one transaction of its connection.
            auto restoreInto = [&path, &checked](SqliteConnection& file) {
                SqliteTransaction transaction(file);
                BackupRestore::replaceAll(
                    file, [&path](BackupRowSink* rows) { return BackupContent::read(path, rows); },
                    checked.get());
                transaction.commit();
            };
            if (RestoredShopFile::canHold(db)) {
                RestoredShopFile restored(db);
                restoreInto(restored.connection());
                restored.putInPlace();
            } else {
                restoreInto(db);
            }
        } catch (const std::exception& error) {
            consoleLine(QStringLiteral("❌ Import error: ") + errorText(error));
            throw;
        }
        consoleLine(QStringLiteral("✅ Import successful: ") + path);
    });
}

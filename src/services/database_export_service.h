#pragma once

#include <QFuture>
#include <QString>
#include <QStringList>

#include <memory>

class BackupContent;
class BaseDatabaseHelper;

// The shop's JSON backups: writes every row of the ten shop tables to
// "pos_backup_<milliseconds>.json" in the documents folder, lists and deletes such files, tells
// whether a file is a usable backup, and restores one by replacing the tables' rows in one
// transaction. The file format is BackupExport's (writing) and BackupContent's (reading); the
// shop information of the settings file is no part of it.
//
// Every operation answers a future. The export and the restore are each one task of the
// database worker (the export one read transaction, the restore one write transaction), so a
// file is one moment of the shop and a restore is all or nothing; reading, listing and deleting
// files run on the application's thread pool. Failures arrive as the original exception (an
// AppException for our own refusals, with a message that names the table, row and key), after
// the console line the operation prints.
class DatabaseExportService {
  public:
    static DatabaseExportService& instance();

    // Writes the backup (the file appears whole or not at all) and answers its path.
    QFuture<QString> exportToDownloads();
    // The same for the backup screen: a failure prints one more line.
    QFuture<QString> exportAndSave();

    // The paths of the documents folder's regular files (no links, folders or pipes) whose names
    // end in ".json" (exactly so), in the folder's order; empty when the folder is missing or
    // cannot be listed.
    QFuture<QStringList> getBackupFiles();
    // Deletes the file when there is one at path; nothing when there is nothing there. Fails
    // for what is there but no regular file, and when the file is still there afterwards.
    QFuture<void> deleteBackupFile(const QString& path);

    // JSON, an object, with "version", "exported_at" and one of "categories", "products" and
    // "sales". Never fails: any trouble answers false.
    QFuture<bool> isValidBackupFile(const QString& path);
    // Reads the file through once and checks it, holding none of its rows, for a caller that
    // first judges it (BackupContent::isValidBackup) and then restores it with importAllData.
    // Never fails: problems are in the content.
    QFuture<std::shared_ptr<const BackupContent>> readBackupFile(const QString& path);

    // Restores the file, checking it as it is read (see BackupRestore).
    QFuture<void> importFromFile(const QString& path);
    // Replaces the ten tables' rows with those of the file that content read, in one
    // transaction, reading the file again (see BackupRestore): content's problem refuses it at
    // once, and so does a file that changed since content read it.
    QFuture<void> importAllData(std::shared_ptr<const BackupContent> content);

    // "pos_backup_<milliseconds>.json".
    static QString backupFileName(qint64 millisecondsSinceEpoch);

  private:
    explicit DatabaseExportService(BaseDatabaseHelper& database) : _database(database) {}
    QFuture<QString> exportFile(bool forScreen);
    QFuture<void> restore(const QString& path, std::shared_ptr<const BackupContent> checked);

    BaseDatabaseHelper& _database;
};

#pragma once

#include "data/data_store_fixture.h"

#include "services/database_export_service.h"

#include <QDir>
#include <QFile>

// A database file of the test's own, the backup service, and backup files written by hand.
class BackupTest : public DataStoreTest {
  protected:
    DatabaseExportService& service = DatabaseExportService::instance();

    // Writes text to a file of that name in the documents folder and answers its path.
    QString writeBackup(const QString& name, const QByteArray& text) const {
        QDir().mkpath(folders.documents());
        const QString path = QDir(folders.documents()).filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
            ADD_FAILURE() << "cannot write " << path.toStdString();
        return path;
    }

    static QByteArray readAll(const QString& path) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            ADD_FAILURE() << "cannot read " << path.toStdString();
        return file.readAll();
    }
};

/*
 * Keeps a temporary root with Documents and Downloads paths under it and hands them, with
 * application support, to PlatformFolders as an override each time one changes. The destructor
 * closes the database connection and clears the override. Nothing here creates the folders
 * themselves; they are paths only.
 */
#include "test_folders.h"

#include "database/base_database_helper.h"
#include "utils/platform_folders.h"

#include <QDir>
#include <QFile>

TestFolders::TestFolders()
    : _documents(_root.path() + QStringLiteral("/Documents")),
      _downloads(_root.path() + QStringLiteral("/Downloads")) {
    apply();
}

TestFolders::~TestFolders() {
    // The connection is closed before the temporary root is removed with the object.
    BaseDatabaseHelper::instance().closeConnection();
    PlatformFolders::clearOverride();
}

QString TestFolders::documents() const {
    return _documents;
}
QString TestFolders::downloads() const {
    return _downloads;
}
QString TestFolders::applicationSupport() const {
    return _root.path() + QStringLiteral("/ApplicationSupport");
}
QString TestFolders::databasePath() const {
    return _documents + QStringLiteral("/tillbase.db");
}

void TestFolders::apply() {
    PlatformFolders::setOverride({_documents, _downloads, applicationSupport()});
}

void TestFolders::makeDocumentsUnwritable() {
    QFile blocker(_root.path() + QStringLiteral("/blocker"));
    blocker.open(QIODevice::WriteOnly);
    blocker.write("not a folder");
    blocker.close();
    // A path under a regular file can never become a folder, so any write beneath it fails.
    _documents = blocker.fileName() + QStringLiteral("/Documents");
    apply();
}

void TestFolders::restoreDocuments() {
    // Back to the path the constructor set, and handed on again.
    _documents = _root.path() + QStringLiteral("/Documents");
    apply();
}

void TestFolders::removeDownloads() {
    // An empty path is handed on as the downloads folder.
    _downloads.clear();
    apply();
}

#pragma once

#include <QString>
#include <QTemporaryDir>

// Points the program's documents, downloads and application-support folders at a fresh
// temporary directory for the life of the object, and closes the database connection when it
// goes, so the next test opens its own file.
class TestFolders {
  public:
    TestFolders();
    ~TestFolders();

    QString root() const { return _root.path(); }
    QString documents() const;
    QString downloads() const;
    QString applicationSupport() const;
    QString databasePath() const;

    // Let the documents folder's path run through a regular file, so nothing can be written
    // there (permissions stop nothing for root, which tests run as).
    void makeDocumentsUnwritable();
    void restoreDocuments();
    // The platform reports no downloads folder.
    void removeDownloads();

  private:
    void apply();

    QTemporaryDir _root;
    QString _documents;
    QString _downloads;
};

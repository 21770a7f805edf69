#pragma once

#include <QString>

#include <memory>

class SqliteConnection;

// A new shop file beside the shop's own, for a restore to fill and then to put in the shop's
// place: the restore's rows are written once, into pages no other row held, rather than each
// page of the shop journaled and written over. It is made with the shop's page size, text
// encoding and vacuum mode, the shop's tables, indexes and views as their own SQL gives them,
// its schema version and application id, and the rows (and id counters) of the tables that a
// backup does not hold (the purchases), as they stand in the shop; it takes the shop file's
// permissions.
//
// It is written without a journal: until it is put in place nothing else reads it, and a
// failure anywhere removes it, the shop untouched. putInPlace() syncs it, then lets the shop's
// connection rename it over the shop's file in one step (SqliteConnection::replaceFileWith), so
// that after a power cut the shop's file is the old one or the restored one, whole.
class RestoredShopFile {
  public:
    // Whether a restore can go through a new file: the shop's file is no link nor in write-ahead
    // mode, and its schema holds only tables, indexes and views (and SQLite's id counters). A
    // trigger would act on the rows a restore deletes from the shop, and a table of SQLite's own
    // (statistics) or a virtual one cannot be made by its SQL alone: such a file is restored in
    // place.
    static bool canHold(SqliteConnection& shop);

    // Removes a file left at the name by a restore that was cut off, then makes the new file.
    explicit RestoredShopFile(SqliteConnection& shop);
    // Removes the file unless it was put in place.
    ~RestoredShopFile();
    RestoredShopFile(const RestoredShopFile&) = delete;
    RestoredShopFile& operator=(const RestoredShopFile&) = delete;

    // The new file's connection, for the restore's transaction.
    SqliteConnection& connection() { return *_file; }

    // Closes the new file, forces it to the disk and puts it in the shop's place; the shop's
    // connection then reads it.
    void putInPlace();

    // The new file's name: the shop's own + ".restoring".
    static QString pathFor(const QString& shopPath);

  private:
    // Closes the new file and removes it.
    void discard();

    SqliteConnection& _shop;
    QString _path;
    std::unique_ptr<SqliteConnection> _file;
    bool _placed = false;
};

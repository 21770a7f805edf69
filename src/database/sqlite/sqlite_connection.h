#pragma once

#include "database/sqlite/sqlite_statement.h"
#include "models/row.h"

#include <QHash>

#include <functional>
#include <memory>

struct sqlite3;

// One open SQLite file. Not thread-safe: it belongs to the database worker thread.
// Statements are prepared once per SQL text and reused.
class SqliteConnection {
  public:
    // How long a statement waits for a lock that another connection holds.
    static constexpr int kBusyTimeoutMs = 5000;

    // Opens (creating when missing) the file at path for reading and writing.
    explicit SqliteConnection(const QString& path);
    ~SqliteConnection();
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    const QString& path() const { return _path; }
    // The SQLite handle, for SqliteRawStatement. Throws once the connection has lost its file
    // (see replaceFileWith).
    sqlite3* handle() const;
    // False only after replaceFileWith could not open the file again.
    bool isOpen() const { return _db != nullptr; }

    // Puts the complete, synced SQLite file at built in this connection's place, and opens it
    // at this connection's path: the statements are finalised, the file closed, built renamed
    // over it (one step: after a power cut the path holds the old file or the new one, whole)
    // and the folder synced so that the rename itself is on the disk. Outside a transaction
    // only. When the rename fails, the old file opens again and the failure is thrown, built
    // left where it was; when the new file cannot be opened, the failure is thrown and the
    // connection stays closed (isOpen).
    void replaceFileWith(const QString& built);

    // A SELECT (or a PRAGMA that answers rows): every row, in SQLite's order.
    Rows query(const QString& sql, const SqlParams& params = {});
    // A SELECT whose rows are handed to onRow one at a time as they are read, none collected
    // (see SqliteStatement::each). For long results that become records at once.
    void each(const QString& sql, const SqlParams& params,
              const std::function<void(const Row&)>& onRow);
    // each with the columns read in place (see SqliteStatement::eachInPlace).
    void eachInPlace(const QString& sql, const SqlParams& params,
                     const std::function<void(const RecordFields::FieldSource&)>& onRow);
    // The first column of the first row, or NULL when there is no row.
    SqlValue queryValue(const QString& sql, const SqlParams& params = {});
    // A statement without rows; answers the number of rows changed.
    int execute(const QString& sql, const SqlParams& params = {});
    // Runs one or more statements of fixed text (schema, BEGIN/COMMIT), without parameters.
    void executeScript(const QString& sql);

    // INSERT INTO table every key of values in order; a NULL value is written as the literal NULL.
    // Answers the id of the new row. A table whose ids have reached the 64-bit maximum takes no
    // new row (AUTOINCREMENT answers SQLITE_FULL): that fails with StoreMessages::kNoIdLeft, not
    // as a full disk.
    qint64 insert(const QString& table, const Row& values);
    // UPDATE table SET every key of values (NULL as the literal) WHERE where; whereArgs are
    // bound after the values. Answers the number of rows changed.
    int update(const QString& table, const Row& values, const QString& where,
               const SqlParams& whereArgs);
    // DELETE FROM table WHERE where. Answers the number of rows deleted.
    int remove(const QString& table, const QString& where, const SqlParams& whereArgs);

    qint64 lastInsertRowId() const;
    int changes() const;
    bool inTransaction() const;

    int userVersion();
    void setUserVersion(int version);

  private:
    SqliteStatement& statement(const QString& sql);
    // Opens _path into _db, or throws with _db left null.
    void open();

    QString _path;
    sqlite3* _db = nullptr;
    QHash<QString, std::shared_ptr<SqliteStatement>> _statements;
};

// Stops what steps on the connection once stop() answers true, for its lifetime: SQLite asks
// it every kEvery steps of its machine, so a long statement ends early with SQLITE_INTERRUPT
// (SqliteError). The check runs on the connection's own thread, inside the statement that is
// stepping, so it can only end a statement of the work it was set up around. It never ends a
// statement while the connection holds a write transaction. One at a time per connection.
class SqliteStopCheck {
  public:
    static constexpr int kEvery = 1000;
    SqliteStopCheck(SqliteConnection& connection, std::function<bool()> stop);
    ~SqliteStopCheck();
    SqliteStopCheck(const SqliteStopCheck&) = delete;
    SqliteStopCheck& operator=(const SqliteStopCheck&) = delete;

  private:
    static int onProgress(void* self);

    sqlite3* _db;
    std::function<bool()> _stop;
};

// Begins a transaction in its constructor and rolls it back in its destructor unless commit()
// ran, so an exception anywhere in between leaves the file as it was.
class SqliteTransaction {
  public:
    // Deferred: a read transaction (one consistent view of the file for several statements).
    enum class Mode { Immediate, Exclusive, Deferred };
    explicit SqliteTransaction(SqliteConnection& connection, Mode mode = Mode::Immediate);
    ~SqliteTransaction();
    SqliteTransaction(const SqliteTransaction&) = delete;
    SqliteTransaction& operator=(const SqliteTransaction&) = delete;

    void commit();

  private:
    SqliteConnection& _connection;
    bool _done = false;
};

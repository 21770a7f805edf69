#pragma once

#include "models/record_fields.h"
#include "models/row.h"

#include <functional>

struct sqlite3;
struct sqlite3_stmt;

// A prepared statement. The connection keeps one per SQL text and reuses it; every use binds
// its values by position, steps, and resets.
class SqliteStatement {
  public:
    SqliteStatement(sqlite3* db, const QString& sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    const QString& sql() const { return _sql; }

    // Binds params in order, runs the statement to its end and collects every row.
    Rows query(const SqlParams& params);
    // Binds params in order and hands every row to onRow as it is stepped, without collecting
    // them: one Row is refilled in place for each, so a copy that onRow keeps stays as it was
    // (it detaches) but nothing is held beyond the call. onRow must not use this statement.
    void each(const SqlParams& params, const std::function<void(const Row&)>& onRow);
    // Like each, but no Row is made: onRow reads the columns of the row being stepped in place,
    // by name, each text made into a QString only when the record keeps it. For long reads of
    // records whose texts are mostly distinct (each shares the texts that repeat). The source is
    // valid during its call only.
    void eachInPlace(const SqlParams& params,
                     const std::function<void(const RecordFields::FieldSource&)>& onRow);
    // Binds params in order and runs a statement that returns no rows.
    void execute(const SqlParams& params);

  private:
    void bindAll(const SqlParams& params);
    // Binds params, steps to the end and calls onStep(rows read before) on each row; the
    // statement is reset and unbound however it ends.
    template <typename OnStep>
    void stepAll(const SqlParams& params, OnStep onStep);
    void readColumns(QList<SqlValue>& values) const;
    void fail(int code) const;
    class ResetGuard;

    sqlite3* _db;
    sqlite3_stmt* _stmt = nullptr;
    QString _sql;
    std::shared_ptr<const QStringList> _columnNames;
    Row _scratch;  // the row each() refills, kept so its texts' buffers serve the next call too
};

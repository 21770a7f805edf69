#pragma once

#include <QString>
#include <QtGlobal>

#include <string>
#include <variant>
#include <vector>

#include <sqlite3.h>

// The baseline: a second connection to the same file that runs SQL straight through
// sqlite3_prepare_v2 / sqlite3_step, reading every column of every row as SQLite hands it over,
// with no queue, no thread and no conversion. What the program's own path costs beyond this is
// the price of its design.
using RawValue = std::variant<std::monostate, qint64, double, std::string>;
using RawParams = std::vector<RawValue>;

class RawDatabase {
  public:
    explicit RawDatabase(const QString& path);
    ~RawDatabase();
    RawDatabase(const RawDatabase&) = delete;
    RawDatabase& operator=(const RawDatabase&) = delete;

    // Prepared once and kept, the way the program keeps its statements.
    sqlite3_stmt* prepare(const std::string& sql);

    // Binds params, steps to the end touching every column of every row, and resets. Answers
    // a sum over what was read, so the work cannot be optimised away.
    qint64 readAll(sqlite3_stmt* statement, const RawParams& params = {});
    qint64 readAll(const std::string& sql, const RawParams& params = {}) {
        return readAll(prepare(sql), params);
    }
    // Reads every column of the current row as SQLite hands it over; answers a sum of it.
    static qint64 touchRow(sqlite3_stmt* statement);
    // Binds params and runs a statement that answers no rows; answers the rows changed.
    int execute(sqlite3_stmt* statement, const RawParams& params = {});
    int execute(const std::string& sql, const RawParams& params = {}) {
        return execute(prepare(sql), params);
    }
    // Binds params and calls onRow(statement) for every row, which reads what it needs with
    // sqlite3_column_*.
    template <typename OnRow>
    void each(sqlite3_stmt* statement, const RawParams& params, OnRow onRow) {
        bind(statement, params);
        int rc;
        while ((rc = sqlite3_step(statement)) == SQLITE_ROW)
            onRow(statement);
        finish(statement, rc);
    }
    // Fixed text without parameters (BEGIN, COMMIT, PRAGMA).
    void script(const std::string& sql);
    qint64 lastInsertRowId() const;

  private:
    void bind(sqlite3_stmt* statement, const RawParams& params);
    // Resets the statement; throws when the steps ended in an error.
    void finish(sqlite3_stmt* statement, int rc);
    [[noreturn]] void fail(const std::string& what) const;

    sqlite3* _db = nullptr;
    std::vector<std::pair<std::string, sqlite3_stmt*>> _statements;
};

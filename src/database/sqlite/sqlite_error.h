#pragma once

#include <QString>

#include <stdexcept>

// A failure reported by SQLite that is no failure of the file itself (a constraint, a statement
// that does not fit the schema). what() is SQLite's own message, which screens show after their
// own error prefix.
class SqliteError : public std::runtime_error {
  public:
    SqliteError(const QString& message, int code)
        : std::runtime_error(message.toStdString()), _code(code) {}
    int code() const { return _code; }

  private:
    int _code;
};

// Throws what SQLite's result code (primary or extended) with its message means for the shop: a
// StoreFailure in the program's own words for the failures of the file (locked, full, cannot be
// opened, read-only, not a database or damaged), a SqliteError otherwise. Every failure of a
// SQLite call goes through here.
[[noreturn]] void throwSqliteFailure(int code, const QString& message);

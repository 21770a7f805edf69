#pragma once

#include <QString>

#include <stdexcept>

// A failure reported by SQLite. what() is SQLite's own message, which screens show after their
// own error prefix.
class SqliteError : public std::runtime_error {
  public:
    SqliteError(const QString& message, int code)
        : std::runtime_error(message.toStdString()), _code(code) {}
    int code() const { return _code; }

  private:
    int _code;
};

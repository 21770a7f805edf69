#pragma once

#include <QByteArray>
#include <QString>

#include <exception>

// A failure of the shop's database file itself, as the shop keeper is told it: the file is held by
// another program, the disk is full, the file cannot be opened or written, it is no database of
// ours or one this version cannot read. what() and message() are the program's own Burmese words
// (what a screen shows through Failure::text()); detail() keeps the cause in English (SQLite's own
// words, or what the opening found) for the console.
class StoreFailure : public std::exception {
  public:
    enum class Kind {
        Busy,           // another connection holds the file's lock (SQLITE_BUSY, SQLITE_LOCKED)
        Full,           // the disk or the file is full (SQLITE_FULL)
        CannotOpen,     // the file or its folder cannot be opened or made (SQLITE_CANTOPEN)
        ReadOnly,       // the file may be read but not written (SQLITE_READONLY)
        NotADatabase,   // no SQLite file, or a damaged one (SQLITE_NOTADB, SQLITE_CORRUPT)
        NewerVersion,   // made by a newer version of the program
        ForeignFile,    // another program's SQLite file
        MissingColumn,  // a table or a column this version reads is not in the file
    };

    StoreFailure(Kind kind, const QString& message, const QString& detail)
        : _kind(kind), _message(message), _detail(detail), _what(message.toUtf8()) {}

    Kind kind() const { return _kind; }
    const QString& message() const { return _message; }
    const QString& detail() const { return _detail; }
    const char* what() const noexcept override { return _what.constData(); }

    // What the console says of error: a StoreFailure's detail, any other exception's what().
    static QString consoleText(const std::exception& error);

  private:
    Kind _kind;
    QString _message;
    QString _detail;
    QByteArray _what;
};

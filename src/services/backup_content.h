#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

// One value of a row as the backup file holds it: null, a JSON integer, a JSON real or a text
// (UTF-8, held by the reading for as long as its row is handed on).
struct BackupValue {
    enum class Kind : quint8 { Null, Integer, Real, Text };

    Kind kind = Kind::Null;
    quint32 size = 0;  // bytes of a text
    union {
        qint64 integer = 0;
        double real;
        const char* text;
    };

    std::string_view textView() const { return {text, size}; }
};

// One row of a table as the reading meets it, valid only while it is handed on: its table (an
// index into BackupContent::tableNames()), its place in the table's array (from 1), its keys in
// the file's order (a list the table's rows share while their keys are the same: keyList tells
// which) and one value per key.
struct BackupRow {
    int table = 0;
    qint64 number = 0;
    quint32 keyList = 0;
    const std::vector<std::string>* keys = nullptr;
    const BackupValue* values = nullptr;
};

// Told the rows of a backup one at a time, in file order, as the file is read. Nothing is told
// after the reading's first problem. An exception thrown here ends the reading and goes on to
// the reading's caller.
class BackupRowSink {
  public:
    virtual ~BackupRowSink() = default;
    virtual void row(const BackupRow& row) = 0;
};

// What one table of the file holds.
struct BackupTable {
    bool present = false;  // the file holds the table's key with an array
    qint64 rows = 0;       // the rows read before the reading's first problem
};

// A backup file read once, in one pass, without a document tree and without holding its rows:
// what it holds and what is wrong with it. Reading never throws (but for what a sink throws);
// the problems are kept for the caller to report:
// - the file cannot be read, or its text is no JSON, or it holds a text longer than
//   kMaxTextBytes, where the reading stops (isJson false, problem says why);
// - the JSON is no object (isObject false);
// - the object lacks the keys of a backup (see isValidBackup);
// - its shape is not that of a backup: a table that is neither an array nor null, an element
//   that is no object, a key twice in one object, a value that is an object, an array or a
//   truth value, a number too large for the store. Such a file may still be valid in the sense
//   of isValidBackup (the values are not looked at there); it cannot be restored.
// Whether the values suit the tables' columns is checked against the database itself, as the
// restore reads the file again (see BackupRestore).
class BackupContent {
  public:
    // The longest token a file may hold: a text (a key or a value, counted between its
    // quotation marks as the file writes it, escapes included) or a number. No value of the
    // shop comes near it (a one-line field takes at most 32 767 characters, under 128 KiB of
    // UTF-8); a longer one is refused while the file is read, before the reader holds it, so
    // a reading never holds more than a row's few such texts. The export refuses to write a
    // longer text, so every backup it writes can be read back.
    static constexpr std::size_t kMaxTextBytes = 16 * 1024 * 1024;

    // The tables of a backup, in the file's order: categories first, customer_debts last.
    static const QStringList& tableNames();

    // Reads the file, handing each row to rows when given.
    static std::shared_ptr<const BackupContent> read(const QString& path,
                                                     BackupRowSink* rows = nullptr);
    // The same from JSON text in memory (tests, the fuzzer), with a limit of their own for the
    // longest token (at most kMaxTextBytes), so its edges are met without megabytes.
    static std::shared_ptr<const BackupContent> parse(std::string_view json,
                                                      const QString& path = QString(),
                                                      std::size_t maxTextBytes = kMaxTextBytes,
                                                      BackupRowSink* rows = nullptr);

    const QString& path() const { return _path; }
    bool isJson() const { return _isJson; }
    bool isObject() const { return _isObject; }
    // A usable backup as the backup list judges it: JSON, an object, with "version" and
    // "exported_at" and at least one of "categories", "products" and "sales".
    bool isValidBackup() const;
    // Why the file cannot be restored; empty when nothing in the file alone stands against it.
    QString restoreProblem() const;

    // The table of that name (one of tableNames()).
    const BackupTable& table(const QString& name) const;

    // A digest of the bytes read: two readings of one file agree, and a file changed between
    // them (a byte, or its length) all but surely does not.
    quint64 digest() const { return _digest; }

    BackupContent();

  private:
    class Reader;
    template <typename Blocks>
    void readFrom(Blocks& blocks, BackupRowSink* rows);

    QString _path;
    bool _isJson = false;
    bool _isObject = false;
    QString _problem;  // the first one met
    QStringList _topKeys;
    std::vector<BackupTable> _tables;  // in tableNames() order
    quint64 _digest = 0;
};

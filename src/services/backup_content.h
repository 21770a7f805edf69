#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include "utils/chunk_list.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

// One value of a row as the backup file holds it: null, a JSON integer, a JSON real or a text
// (UTF-8, kept in the content's own store). Sixteen bytes, so a large shop's rows fit in a
// fraction of what a JSON document tree would take.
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

// The rows of one table of the file, in file order. Each row names its keys through a key list
// (rows written by the export all share one) and holds its values one after another.
struct BackupTable {
    struct RowRef {
        quint32 keyList = 0;
        quint64 firstValue = 0;
    };

    bool present = false;  // the file holds the table's key with an array
    std::vector<std::vector<std::string>> keyLists;
    ChunkList<RowRef> rows;
    ChunkList<BackupValue> values;

    const std::vector<std::string>& keysOf(const RowRef& row) const {
        return keyLists[row.keyList];
    }
};

// A backup file read once, in one pass and without a document tree: what it holds and what is
// wrong with it. Reading never throws; the problems are kept for the caller to report:
// - the file cannot be read, or its text is no JSON, or it holds a text longer than
//   kMaxTextBytes, where the reading stops (isJson false, problem says why);
// - the JSON is no object (isObject false);
// - the object lacks the keys of a backup (see isValidBackup);
// - its shape is not that of a backup: a table that is neither an array nor null, an element
//   that is no object, a key twice in one object, a value that is an object, an array or a
//   truth value, a number too large for the store. Such a file may still be valid in the sense
//   of isValidBackup (the values are not looked at there); it cannot be restored.
// Whether the values suit the tables' columns is checked against the database itself, when the
// restore runs (see BackupRestore).
class BackupContent {
  public:
    // The longest token a file may hold: a text (a key or a value, counted between its
    // quotation marks as the file writes it, escapes included) or a number. No value of the
    // shop comes near it (a one-line field takes at most 32 767 characters, under 128 KiB of
    // UTF-8); a longer one is refused while the file is read, before the reader holds it, so
    // a reading never holds more than this beyond the file's rows. The export refuses to write
    // a longer text, so every backup it writes can be read back.
    static constexpr std::size_t kMaxTextBytes = 16 * 1024 * 1024;

    // The tables of a backup, in the file's order: categories first, customer_debts last.
    static const QStringList& tableNames();

    static std::shared_ptr<const BackupContent> read(const QString& path);
    // The same from JSON text in memory (tests, the fuzzer), with a limit of their own for the
    // longest token (at most kMaxTextBytes), so its edges are met without megabytes.
    static std::shared_ptr<const BackupContent> parse(std::string_view json,
                                                      const QString& path = QString(),
                                                      std::size_t maxTextBytes = kMaxTextBytes);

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

    BackupContent();
    ~BackupContent();

  private:
    class Reader;
    class TextStore;
    template <typename Blocks>
    void readFrom(Blocks& blocks);

    QString _path;
    bool _isJson = false;
    bool _isObject = false;
    QString _problem;  // the first one met
    QStringList _topKeys;
    std::vector<BackupTable> _tables;  // in tableNames() order
    std::unique_ptr<TextStore> _texts;
};

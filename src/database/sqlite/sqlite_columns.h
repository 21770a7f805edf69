#pragma once

#include "models/record_fields.h"
#include "utils/local_date_time.h"

#include <QString>

#include <sqlite3.h>

#include <optional>

// The current row of a statement stepped through SqliteRawStatement, read column by column
// straight from SQLite's own values: no Row and no QString for a value that becomes a number, a
// flag or a time. Each read refuses what RecordFields refuses, with the same message
// (RecordFormatError naming the column). A column given as -1 (one the statement lacks) reads as
// NULL.
class SqliteColumns {
  public:
    // A text's UTF-8 bytes, valid until the statement steps again.
    struct Text {
        const char* bytes = "";
        int size = 0;

        QString toString() const { return QString::fromUtf8(bytes, size); }
        // Whether it is word, a word of ASCII letters (one of a few fixed words: a text with
        // other bytes is never one of them, whichever way its bytes are read).
        bool is(const QString& word) const { return QLatin1StringView(bytes, size) == word; }
    };

    explicit SqliteColumns(sqlite3_stmt* stmt) : _stmt(stmt) {}

    // The place of the column of that name, or -1.
    int indexOf(const char* name) const;

    std::optional<qint64> optionalInteger(int column, const char* name) const {
        sqlite3_value* value = valueOf(column);
        const int type = value ? sqlite3_value_type(value) : SQLITE_NULL;
        if (type == SQLITE_INTEGER)
            return sqlite3_value_int64(value);
        if (type != SQLITE_NULL)
            refuse(name, "expected an integer");
        return std::nullopt;
    }
    qint64 integer(int column, const char* name) const {
        const std::optional<qint64> value = optionalInteger(column, name);
        if (!value)
            refuse(name, "required integer is missing");
        return *value;
    }
    // A REAL column: an integer reads as the same real number; NULL as fallback.
    double realOr(int column, const char* name, double fallback) const {
        return real(column, name, &fallback);
    }
    double real(int column, const char* name) const { return real(column, name, nullptr); }
    // A text (a blob's bytes too, as every read takes them); none when NULL.
    std::optional<Text> optionalText(int column, const char* name) const {
        sqlite3_value* value = valueOf(column);
        const int type = value ? sqlite3_value_type(value) : SQLITE_NULL;
        if (type == SQLITE_NULL)
            return std::nullopt;
        if (type != SQLITE_TEXT && type != SQLITE_BLOB)
            refuse(name, "expected text");
        const auto* bytes = reinterpret_cast<const char*>(sqlite3_value_text(value));
        return Text{bytes ? bytes : "", sqlite3_value_bytes(value)};
    }
    Text text(int column, const char* name) const {
        const std::optional<Text> value = optionalText(column, name);
        if (!value)
            refuse(name, "required text is missing");
        return *value;
    }
    LocalDateTime dateTime(int column, const char* name) const {
        const Text value = text(column, name);
        const std::optional<LocalDateTime> time = LocalDateTime::parseUtf8(value.bytes, value.size);
        if (!time)
            refuse(name, "not an ISO-8601 date-time");
        return *time;
    }

  private:
    double real(int column, const char* name, const double* fallback) const {
        sqlite3_value* value = valueOf(column);
        switch (value ? sqlite3_value_type(value) : SQLITE_NULL) {
            case SQLITE_FLOAT:
                return sqlite3_value_double(value);
            case SQLITE_INTEGER:
                return static_cast<double>(sqlite3_value_int64(value));
            case SQLITE_NULL:
                if (!fallback)
                    refuse(name, "required number is missing");
                return *fallback;
            default:
                refuse(name, "expected a number");
        }
    }
    // The column's value, read once (see SqliteStatement).
    sqlite3_value* valueOf(int column) const {
        return column < 0 ? nullptr : sqlite3_column_value(_stmt, column);
    }
    [[noreturn]] static void refuse(const char* name, const char* what);

    sqlite3_stmt* _stmt;
};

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
// NULL. The rules are the records' own (RecordFields), applied to the value in place.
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
        return RecordFields::optionalInt(fieldOf(valueOf(column)), name);
    }
    qint64 integer(int column, const char* name) const {
        return RecordFields::requiredInt(fieldOf(valueOf(column)), name);
    }
    // A REAL column: an integer reads as the same real number; NULL as fallback.
    double realOr(int column, const char* name, double fallback) const {
        return RecordFields::realOr(fieldOf(valueOf(column)), name, fallback);
    }
    double real(int column, const char* name) const {
        return RecordFields::requiredReal(fieldOf(valueOf(column)), name);
    }
    // A text (a blob's bytes too, as every read takes them); none when NULL.
    std::optional<Text> optionalText(int column, const char* name) const {
        sqlite3_value* value = valueOf(column);
        const RecordFields::FieldValue field = fieldOf(value);
        if (field.kind() == RecordFields::FieldValue::Kind::Null)
            return std::nullopt;
        RecordFields::requireText(field, name);
        return textOf(value);
    }
    Text text(int column, const char* name) const {
        sqlite3_value* value = valueOf(column);
        RecordFields::requireText(fieldOf(value), name);
        return textOf(value);
    }
    // The column's value as SQL's sums add it: a NULL as 0, a text or blob by the number it
    // begins with (else 0), as TOTAL does.
    double summand(int column) const { return sqlite3_column_double(_stmt, column); }
    LocalDateTime dateTime(int column, const char* name) const {
        return RecordFields::dateTime(fieldOf(valueOf(column)), name);
    }

  private:
    // The column's value, read once (see SqliteStatement).
    sqlite3_value* valueOf(int column) const {
        return column < 0 ? nullptr : sqlite3_column_value(_stmt, column);
    }
    static Text textOf(sqlite3_value* value) {
        const auto* bytes = reinterpret_cast<const char*>(sqlite3_value_text(value));
        return Text{bytes ? bytes : "", sqlite3_value_bytes(value)};
    }
    // The value as the records' rules read it: the same kinds, a text's UTF-8 bytes in place.
    static RecordFields::FieldValue fieldOf(sqlite3_value* value) {
        switch (value ? sqlite3_value_type(value) : SQLITE_NULL) {
            case SQLITE_INTEGER:
                return RecordFields::FieldValue::integer(sqlite3_value_int64(value));
            case SQLITE_FLOAT:
                return RecordFields::FieldValue::real(sqlite3_value_double(value));
            case SQLITE_TEXT:
            case SQLITE_BLOB: {
                const auto* bytes = reinterpret_cast<const char*>(sqlite3_value_text(value));
                return RecordFields::FieldValue::utf8(bytes, sqlite3_value_bytes(value));
            }
            default:
                return {};
        }
    }

    sqlite3_stmt* _stmt;
};

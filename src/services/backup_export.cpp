/*
 * Streams the shop's tables into one JSON object inside a deferred read transaction. writeAll
 * writes "version" and "exported_at" and then calls writeTable for each name in tableNames().
 * writeTable selects every column of a table, builds each column's key text once, and writes each
 * row as an object, value by value, through BackupJsonWriter. Any value a backup cannot hold is
 * sent to refuse, which throws and ends the export.
 */
#include "services/backup_export.h"

#include "database/sqlite/sqlite_connection.h"
#include "database/sqlite/sqlite_raw_statement.h"
#include "services/backup_content.h"
#include "services/backup_json_writer.h"
#include "utils/app_exception.h"

#include <sqlite3.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// sqlite3_column_text gives null for a NULL value, so an empty literal stands in and the view
// never points at null. The length comes from sqlite3_column_bytes, taken after the text, so it
// counts the UTF-8 the text call produced.
std::string_view columnText(sqlite3_stmt* stmt, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    return {text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(stmt, column))};
}

// The row it names counts from 1, because writeTable has already incremented row before it writes
// the row's columns.
[[noreturn]] void refuse(const QString& table, qint64 row, const char* column,
                         const QString& what) {
    throw AppException(QStringLiteral("Cannot export \"%1\", row %2: \"%3\" %4")
                           .arg(table)
                           .arg(row)
                           .arg(QString::fromUtf8(column), what));
}

void writeTable(SqliteConnection& db, BackupJsonWriter& out, const QString& table) {
    // The name is one of our own ten, never outside text.
    SqliteRawStatement select(db.handle(), QStringLiteral("SELECT * FROM \"%1\"").arg(table));
    sqlite3_stmt* stmt = select.get();
    const int columns = sqlite3_column_count(stmt);
    // Each column's key with its punctuation, made once: {"id": then ,"name": ...
    std::vector<std::string> keys;
    // The first key opens the row's object and every later one carries its comma, so a row is just
    // key, value, key, value, then '}'. For columns id and name the keys are {"id": and ,"name":.
    for (int i = 0; i < columns; ++i) {
        std::string key(i == 0 ? "{" : ",");
        key += BackupJsonWriter::quoted(sqlite3_column_name(stmt, i));
        key += ':';
        keys.push_back(std::move(key));
    }
    out.key(table.toStdString());
    out.punctuation('[');
    qint64 row = 0;
    while (select.step()) {
        // A comma goes before every row but the first. For the third row, row is 2 here, so a
        // comma is written and row becomes 3.
        if (row++ > 0)
            out.punctuation(',');
        for (int i = 0; i < columns; ++i) {
            out.raw(keys[static_cast<std::size_t>(i)]);
            switch (sqlite3_column_type(stmt, i)) {
                case SQLITE_INTEGER:
                    out.integer(sqlite3_column_int64(stmt, i));
                    break;
                case SQLITE_FLOAT: {
                    const double value = sqlite3_column_double(stmt, i);
                    if (!std::isfinite(value))
                        refuse(table, row, sqlite3_column_name(stmt, i),
                               QStringLiteral("holds a number that is not finite, which a backup "
                                              "cannot hold"));
                    out.real(value);
                    break;
                }
                case SQLITE_TEXT: {
                    const std::string_view text = columnText(stmt, i);
                    // Escapes only lengthen a text: a long one is refused before it is written.
                    if (text.size() > BackupContent::kMaxTextBytes ||
                        out.string(text) > BackupContent::kMaxTextBytes)
                        refuse(table, row, sqlite3_column_name(stmt, i),
                               QStringLiteral("holds a text longer than %1 bytes, which a backup "
                                              "cannot hold")
                                   .arg(BackupContent::kMaxTextBytes));
                    break;
                }
                case SQLITE_NULL:
                    out.null();
                    break;
                // The only stored kind left after integer, float, text and null is a blob.
                default:
                    refuse(table, row, sqlite3_column_name(stmt, i),
                           QStringLiteral("holds binary data, which a backup cannot hold"));
            }
        }
        out.punctuation('}');
    }
    out.punctuation(']');
}

}  // namespace

void BackupExport::writeAll(SqliteConnection& db, QIODevice& device,
                            const LocalDateTime& exportedAt) {
    // Commit comes only after flush, so a refused value or a failing write leaves this function
    // before the commit.
    SqliteTransaction read(db, SqliteTransaction::Mode::Deferred);
    BackupJsonWriter out(device);
    out.punctuation('{');
    out.key("version");
    out.integer(1);
    out.punctuation(',');
    out.key("exported_at");
    out.string(exportedAt.toIsoString().toStdString());
    // Each table follows "exported_at" or the previous table, so every one needs a leading comma.
    for (const QString& table : BackupContent::tableNames()) {
        out.punctuation(',');
        writeTable(db, out, table);
    }
    out.punctuation('}');
    out.flush();
    read.commit();
}

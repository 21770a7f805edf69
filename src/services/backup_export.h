#pragma once

#include "utils/local_date_time.h"

class QIODevice;
class SqliteConnection;

// Writes the backup object of the shop's ten tables to a device, on the database worker: one
// read transaction around all ten reads, so the file is one moment of the shop, and every row
// streamed from SQLite's own bytes into the text (nothing of the shop is held in memory).
//
// The object: "version" 1, "exported_at" (exportedAt as stored times are written), then each
// table of BackupContent::tableNames() as an array of its rows in the order SQLite returns them;
// each row an object of the table's columns in the table's order, each value by its stored kind
// (see BackupJsonWriter). A real that is not finite (SQLite can hold an infinity), a text longer
// than BackupContent::kMaxTextBytes as written, or a binary value makes the export fail with an
// AppException naming the table, row and column: a file that could not be restored is never
// written.
namespace BackupExport {

void writeAll(SqliteConnection& db, QIODevice& out, const LocalDateTime& exportedAt);

}  // namespace BackupExport
